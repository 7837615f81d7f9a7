/*
 * Reads CSV text into records that carry their starting line, and writes fields and lines back.
 * csvField puts a ' before formula-like cells and unguarded drops it on reading, so a written cell
 * reads back as it was.
 */
#include "core/util/Csv.h"

namespace orvex {

namespace {
bool isFormulaStart(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\'';
}

// Drops the mark csvField puts before a cell that starts like a formula.
std::string unguarded(std::string field) {
    // Only a ' followed by a formula start is the mark: "'abc" stays, "''x" becomes "'x".
    if (field.size() >= 2 && field[0] == '\'' && isFormulaStart(field[1]))
        field.erase(0, 1);
    return field;
}
} // namespace

CsvError readCsv(std::string_view text, std::vector<CsvRecord>& records) {
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom)
        text.remove_prefix(kUtf8Bom.size());
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        CsvRecord record;
        record.line = line;
        bool blank = true; // the record so far is an empty line
        for (;;) {
            std::string field;
            if (i < text.size() && text[i] == '"') {
                blank = false;
                // An unclosed quote is reported on the line where it opened, not on the last line.
                const int openedOn = line;
                ++i;
                for (;;) {
                    if (i >= text.size())
                        return {CsvError::Kind::UnclosedQuote, openedOn};
                    const char c = text[i++];
                    if (c == '"') {
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n')
                        ++line;
                    field += c;
                }
                // After the closing quote only a comma, LF, CRLF or a CR at the end may follow;
                // "a"b gives TextAfterQuote.
                if (i < text.size() && text[i] != ',' && text[i] != '\n' &&
                    !(text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')))
                    return {CsvError::Kind::TextAfterQuote, line};
            } else {
                // A CR stays in an unquoted field unless LF or the end of the text follows it.
                while (i < text.size() && text[i] != ',' && text[i] != '\n' &&
                       !(text[i] == '\r' && (i + 1 == text.size() || text[i + 1] == '\n')))
                    field += text[i++];
                if (!field.empty())
                    blank = false;
            }
            record.fields.push_back(unguarded(std::move(field)));
            if (i < text.size() && text[i] == ',') {
                // A comma makes the record non-blank, so a line "," gives a record of two empty
                // fields.
                blank = false;
                ++i;
                continue;
            }
            break;
        }
        // The end of the record: CRLF, LF, a lone CR at the end, or the end of the text.
        if (i < text.size() && text[i] == '\r')
            ++i;
        if (i < text.size() && text[i] == '\n')
            ++i;
        ++line;
        // Only a line with no quote, comma or character is dropped; the line counter has still
        // moved past it.
        if (!blank)
            records.push_back(std::move(record));
    }
    return {};
}

std::string csvField(std::string_view text) {
    std::string field;
    if (!text.empty() && isFormulaStart(text.front()))
        field += '\'';
    field += text;
    // For example "=SUM(A1)" becomes '=SUM(A1) without quotes, while "a,b" and " x" are written in
    // quotes.
    const bool quote = field.find_first_of(",\"\r\n") != std::string::npos ||
                       (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quote)
        return field;
    std::string out = "\"";
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        line += csvField(fields[i]);
    }
    line += "\r\n";
    return line;
}

} // namespace orvex
