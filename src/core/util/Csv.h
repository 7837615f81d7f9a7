#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// One record of a CSV text: its fields and the line on which it starts (1 for the first line).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

// Why a CSV text could not be read, and on which line.
struct CsvError {
    enum class Kind { None, UnclosedQuote, TextAfterQuote };
    Kind kind = Kind::None;
    int line = 0;
    bool ok() const { return kind == Kind::None; }
};

// Reads CSV as spreadsheets write it: fields separated by ',', records ended by LF or CRLF, a
// field in double quotes may hold commas, line breaks and doubled quotes. A UTF-8 byte order
// mark at the start is dropped, and so is the ' that csvField put before a cell a spreadsheet
// would take as a formula. Empty lines give no record. On failure `records` holds what came before.
CsvError readCsv(std::string_view text, std::vector<CsvRecord>& records);

// One field as CSV: quoted when it holds a comma, a quote, a line break or leading or trailing
// blanks; a cell that begins with '=', '+', '-', '@' or a tab (which a spreadsheet would run as a
// formula), or with ' (so that the mark reads back unchanged), gets a leading '.
std::string csvField(std::string_view text);

// One record as a CSV line ended by CRLF.
std::string csvLine(const std::vector<std::string>& fields);

// The UTF-8 byte order mark, which lets spreadsheets read a CSV file as UTF-8.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

} // namespace orvex
