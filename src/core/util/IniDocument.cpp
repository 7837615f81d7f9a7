/*
 * Edits INI text held in memory as bytes, touching only the range an edit owns. Each call splits
 * the current content into Line offsets with splitLines, finds the section header, section end and
 * key line with locate, and then replaces, inserts or appends text. Offsets are never kept between
 * calls, since any edit shifts them. The free functions read a file with readWholeFile, apply
 * setValue key by key and write once, in place or atomically according to IniFileOwner.
 */
#include "core/util/IniDocument.h"

#include "core/util/FileIo.h"

namespace orvex {

namespace {

// Byte offsets into the content the lines were split from.
struct Line {
    std::size_t begin = 0;   // offset of the line's first byte
    std::size_t textEnd = 0; // offset just after its text (before the line ending)
    std::size_t end = 0;     // offset just after its line ending
};

// The four bytes a, CR, LF, b give lines {0,1,3} and {3,4,4}; a final line ending starts no empty
// line, and empty text gives no lines.
std::vector<Line> splitLines(const std::string& s) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t nl = s.find('\n', pos);
        Line line;
        line.begin = pos;
        if (nl == std::string::npos) {
            line.textEnd = line.end = s.size();
        } else {
            // The check nl > pos keeps an empty line from reading the byte before its own start.
            line.textEnd = (nl > pos && s[nl - 1] == '\r') ? nl - 1 : nl;
            line.end = nl + 1;
        }
        // A lone CR inside the text stays part of the text.
        lines.push_back(line);
        pos = line.end;
    }
    return lines;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Only ASCII letters are folded; every other byte must match exactly.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The text of a line without a leading byte-order mark (only the first line can carry one).
std::string_view lineText(const std::string& s, const Line& line) {
    std::string_view text(s.data() + line.begin, line.textEnd - line.begin);
    if (line.begin == 0 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text;
}

// The section name when the line is a section header.
std::optional<std::string_view> sectionName(std::string_view text) {
    text = trim(text);
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    // The last ']' closes the name, so '[a]b]' names 'a]b'.
    std::size_t close = text.rfind(']');
    if (close == std::string_view::npos || close == 0)
        return std::nullopt;
    return trim(text.substr(1, close - 1));
}

bool isComment(std::string_view text) {
    text = trim(text);
    return !text.empty() && (text.front() == ';' || text.front() == '#');
}

// The key of a key line (text before the first '=', blanks removed).
std::optional<std::string_view> keyName(std::string_view text) {
    // A comment line is never a key, even when it holds '='.
    if (isComment(text))
        return std::nullopt;
    std::size_t eq = text.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return trim(text.substr(0, eq));
}

// Where a key lives: the section's header line and the key's line, as indexes into the lines.
struct Location {
    // header is empty when no section matched, and sectionEnd counts only when header is set.
    std::optional<std::size_t> header;
    std::size_t sectionEnd = 0; // index of the line after the section
    std::optional<std::size_t> keyLine;
};

// Only the first matching header is searched, up to the next header or the end; keys before any
// header or in a repeated section are never found.
Location locate(const std::string& s, const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Location loc;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::optional<std::string_view> name = sectionName(lineText(s, lines[i]));
        if (!loc.header) {
            if (name && equalsNoCase(*name, section)) {
                loc.header = i;
                loc.sectionEnd = lines.size();
            }
            continue;
        }
        if (name) {
            loc.sectionEnd = i;
            break;
        }
        if (!loc.keyLine) {
            std::optional<std::string_view> k = keyName(lineText(s, lines[i]));
            if (k && equalsNoCase(*k, key))
                loc.keyLine = i;
        }
    }
    return loc;
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

std::string_view defaultIniLineEnding() {
#ifdef _WIN32
    return "\r\n";
#else
    return "\n";
#endif
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    section = trim(section);
    key = trim(key);
    // Rejected names would change how the line parses: a key starting with '[' would read as a
    // header, and one starting with ';' or '#' as a comment.
    if (section.empty() || key.empty() || hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value) ||
        section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos || key.front() == '[' ||
        key.front() == ';' || key.front() == '#')
        return false;

    std::vector<Line> lines = splitLines(m_content);
    std::string eol(defaultIniLineEnding());
    // The line ending of the first terminated line is reused, so a CRLF file gets CRLF; only text
    // without any line ending takes the platform default.
    for (const Line& line : lines) {
        if (line.end > line.textEnd) {
            eol = m_content.substr(line.textEnd, line.end - line.textEnd);
            break;
        }
    }

    Location loc = locate(m_content, lines, section, key);
    if (loc.keyLine) {
        const Line& line = lines[*loc.keyLine];
        // The first '=' of the line is the one keyName split at. The value starts after the blanks
        // that follow it, so 'k = old' becomes 'k = new', and everything up to the line ending is
        // replaced.
        std::size_t valueStart = m_content.find('=', line.begin) + 1;
        while (valueStart < line.textEnd && isBlank(m_content[valueStart]))
            ++valueStart;
        m_content.replace(valueStart, line.textEnd - valueStart, value);
        return true;
    }

    std::string keyLine = std::string(key) + "=" + std::string(value);
    if (loc.header) {
        std::size_t last = *loc.header;
        // The new key goes after the section's last non-blank line: adding y=2 to '[A]', 'x=1', a
        // blank line and '[B]' puts it right after x=1 and keeps the blank line before [B].
        for (std::size_t i = *loc.header + 1; i < loc.sectionEnd; ++i)
            if (!trim(lineText(m_content, lines[i])).empty())
                last = i;
        const Line& after = lines[last];
        // An unterminated last line gets the ending before the new key, and the file then ends
        // unterminated after that key.
        if (after.end == after.textEnd) { // the file's last line has no line ending yet
            m_content.insert(after.end, eol + keyLine);
        } else {
            m_content.insert(after.end, keyLine + eol);
        }
        return true;
    }

    // Appending only adds bytes at the end, so the offsets in lines.back() stay valid across both
    // additions. For example, '[A]' LF 'x=1' with no final ending becomes '[A]' LF 'x=1' LF LF
    // '[B]' LF 'y=2' LF.
    if (!m_content.empty()) {
        if (lines.back().end == lines.back().textEnd)
            m_content += eol;
        if (!trim(lineText(m_content, lines.back())).empty())
            m_content += eol; // one blank line between sections
    }
    m_content += "[" + std::string(section) + "]" + eol + keyLine + eol;
    return true;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    std::vector<Line> lines = splitLines(m_content);
    Location loc = locate(m_content, lines, trim(section), trim(key));
    if (!loc.keyLine)
        return std::nullopt;
    std::string_view text = lineText(m_content, lines[*loc.keyLine]);
    // Only a pair of quotes at both ends is removed; a value made of a single '"' stays as it is.
    std::string_view v = trim(text.substr(text.find('=') + 1));
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

bool writeIniValues(const std::filesystem::path& path, std::string_view section,
                    const std::vector<std::pair<std::string, std::string>>& values, IniFileOwner owner) {
    std::string content;
    // A missing file reads as empty content, so a new file is built.
    if (!readWholeFile(path, content))
        return false;
    IniDocument doc(content);
    // A rejected pair stops the work before any write, so the file stays as it was.
    for (const auto& [key, value] : values)
        if (!doc.setValue(section, key, value))
            return false;
    // Unchanged text is still written when the file did not exist, so an empty list of values
    // creates an empty file.
    if (doc.content() == content && std::filesystem::exists(path))
        return true;
    return owner == IniFileOwner::OtherSoftware ? writeFileInPlace(path, doc.content())
                                                : writeFileAtomically(path, doc.content());
}

bool writeIniValue(const std::filesystem::path& path, std::string_view section, std::string_view key,
                   std::string_view value, IniFileOwner owner) {
    return writeIniValues(path, section, {{std::string(key), std::string(value)}}, owner);
}

std::optional<std::string> readIniValue(const std::filesystem::path& path, std::string_view section,
                                        std::string_view key) {
    std::string content;
    bool existed = false;
    // A read error and a missing file both give nothing.
    if (!readWholeFile(path, content, &existed) || !existed)
        return std::nullopt;
    return IniDocument(content).value(section, key);
}

} // namespace orvex
