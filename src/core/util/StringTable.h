#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace orvex {

// One language's texts, keyed by the system's numbers ("10103") and by dialog and menu keys
// ("D142.1113", "D142.caption", "M128.32779"). Texts are UTF-8.
//
// Table file format (the language modules and the files under res/lang): one entry per line,
// KEY <tab> TEXT; blank lines and lines starting with '#' are ignored; in TEXT, \n stands for a
// line break, \t for a tab and \\ for a backslash.
class StringTable {
public:
    StringTable() = default;

    // Parses table text; returns false (and keeps what parsed) when a line is malformed.
    bool parse(std::string_view content);
    // Loads a table file; false when it cannot be read.
    bool loadFile(const std::string& path);

    // The text of a key; a missing key gives the key itself in brackets so that a gap shows.
    std::string text(std::string_view key) const;
    std::string text(int number) const { return text(std::to_string(number)); }
    bool has(std::string_view key) const { return m_texts.count(std::string(key)) != 0; }
    std::size_t size() const { return m_texts.size(); }
    const std::unordered_map<std::string, std::string>& entries() const { return m_texts; }

    // The built-in Japanese table, compiled into the program.
    static const StringTable& builtinJapanese();

private:
    std::unordered_map<std::string, std::string> m_texts;
};

// An argument of formatText.
using FormatArg = std::variant<std::int64_t, std::string>;

// Formats a table text with a small, fixed set of conversions that the tables use:
// %d, %s, %x, %X, %02X, %04X, %02d, %03d and %% consume the arguments in order; %1 .. %9 take the
// argument by position. Anything else is copied as it stands, and a conversion without an
// argument is left in place. Never reads past the arguments given.
std::string formatText(std::string_view format, std::initializer_list<FormatArg> args);
// The same with arguments gathered at run time.
std::string formatText(std::string_view format, std::span<const FormatArg> args);

} // namespace orvex
