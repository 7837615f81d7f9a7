#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// How a settings file matches section and value names: exactly (as QSettings did on Linux), or
// without regard to ASCII case (as it did on Windows, and as the registry does).
enum class NameCase { Exact, Ignore };

// What a settings file holds for one value: nothing, something that is no text (a stored list
// with other types in it, a point, a date, a type it cannot name), or a text (UTF-8).
struct StoredText {
    enum Kind { Absent, Unreadable, Text };
    Kind kind = Absent;
    std::string text;
};

// The text of Orvex's INI settings file, in the form that QSettings gives its INI files, so that
// the files the earlier QSettings-based store wrote read unchanged and that store could still
// read ours:
//   - a value "Section/Name" lives in [Section] as Name=...; section and value names are written
//     with %XX (%UXXXX beyond Latin-1) for everything but ASCII letters, digits, '_', '-' and '.',
//     and '\' for '/'; a section "General" is written [%General], and keys of [General] that hold
//     a '\' name values of other sections;
//   - values are parsed as QSettings parses them: blanks around them dropped, double quotes taken
//     off (they may span lines), the escapes \a \b \f \n \r \t \v \" \\ \? \' \xHHHH and octal,
//     a '\' at a line's end continuing it, ';' starting a comment, an unquoted ',' making a list
//     (read as its items joined by ", "), "@@" for a leading '@', "@String(...)",
//     "@ByteArray(...)", "@Invalid()" (absent) and "@Variant(...)" (booleans, integers, texts and
//     byte arrays; other types are unreadable), bytes that are no UTF-8 read as U+FFFD;
//   - when a value is stored twice, the last one counts (also across repeated sections).
// Edits change only the value they write: everything else in the file stays byte for byte.
class SettingsIni {
public:
    explicit SettingsIni(std::string content = {}, NameCase nameCase = NameCase::Exact);

    StoredText value(std::string_view section, std::string_view name) const;
    void setText(std::string_view section, std::string_view name, std::string_view utf8);
    void setInt(std::string_view section, std::string_view name, int value);

    const std::string& content() const { return m_content; }

private:
    struct Entry {
        std::string key;        // "Section/Name", UTF-8
        std::size_t valueBegin; // after the '='
        std::size_t valueEnd;   // the end of the logical line (a comment after it excluded)
    };
    struct Section {
        std::string prefix;      // "Section/"; empty for [General] and what precedes any header
        bool hasHeader;          // false for the lines before the first header
        std::size_t lastLineEnd; // the end of its header or of its last line
    };

    void parse();
    void setEncoded(std::string_view section, std::string_view name, const std::string& encoded);
    bool sameKey(std::string_view a, std::string_view b) const;

    std::string m_content;
    NameCase m_case;
    std::vector<Entry> m_entries;
    std::vector<Section> m_sections;
};

// The pieces of the format, each as QSettings has it.
std::string escapeSettingsKey(std::string_view utf8);         // "Column Width 01" -> "Column%20Width%2001"
std::string escapeSettingsText(std::string_view utf8);        // a text value as the file holds it
StoredText decodeSettingsValue(std::string_view raw);         // the bytes after a key's '='
StoredText decodeSettingsVariant(std::string_view bytesText); // the Latin-1 text inside "@Variant(...)"

} // namespace orvex
