#include "IniFile.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace orvex {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr const char* kNativeEol = "\r\n";
#else
constexpr const char* kNativeEol = "\n";
#endif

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

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// One line of the file: its text without the line ending, and where the next line starts.
struct Line {
    std::size_t begin;
    std::size_t textEnd; // end of the text, before "\r\n" or "\n"
    std::size_t end;     // after the line ending (== textEnd on a last line without one)
};

std::vector<Line> splitLines(const std::string& content) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t nl = content.find('\n', pos);
        if (nl == std::string::npos) {
            lines.push_back({pos, content.size(), content.size()});
            break;
        }
        std::size_t textEnd = nl > pos && content[nl - 1] == '\r' ? nl - 1 : nl;
        lines.push_back({pos, textEnd, nl + 1});
        pos = nl + 1;
    }
    return lines;
}

// A line's text; a byte-order mark at the start of the file is not part of it.
std::string_view lineText(const std::string& content, const Line& line) {
    std::string_view text(content.data() + line.begin, line.textEnd - line.begin);
    if (line.begin == 0 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text;
}

std::optional<std::string_view> sectionName(std::string_view text) {
    text = trim(text);
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    std::size_t close = text.rfind(']');
    if (close == std::string_view::npos || close == 0)
        return std::nullopt;
    return trim(text.substr(1, close - 1));
}

// The key of a "key=value" line; comments (';' or '#') and other lines have none.
std::optional<std::string_view> keyName(std::string_view text) {
    std::string_view t = trim(text);
    if (t.empty() || t.front() == ';' || t.front() == '#')
        return std::nullopt;
    std::size_t eq = text.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return trim(text.substr(0, eq));
}

// Sets `key` in `content`. An existing key keeps its spelling and the blanks around its '=';
// a new key goes after the last non-blank line of its section; a new section goes at the end,
// after one blank line.
void setValue(std::string& content, std::string_view section, std::string_view key, std::string_view value) {
    std::vector<Line> lines = splitLines(content);
    std::string eol = kNativeEol;
    for (const Line& line : lines) {
        if (line.end > line.textEnd) {
            eol = content.substr(line.textEnd, line.end - line.textEnd);
            break;
        }
    }
    const std::string entry = std::string(key) + "=" + std::string(value);

    std::size_t header = 0;
    while (header < lines.size()) {
        std::optional<std::string_view> name = sectionName(lineText(content, lines[header]));
        if (name && equalsNoCase(*name, section))
            break;
        ++header;
    }
    if (header == lines.size()) {
        if (!content.empty()) {
            if (lines.back().end == lines.back().textEnd)
                content += eol;
            if (!trim(lineText(content, lines.back())).empty())
                content += eol;
        }
        content += "[" + std::string(section) + "]" + eol + entry + eol;
        return;
    }

    std::size_t lastFilled = header;
    for (std::size_t i = header + 1; i < lines.size(); ++i) {
        std::string_view text = lineText(content, lines[i]);
        if (sectionName(text))
            break;
        std::optional<std::string_view> name = keyName(text);
        if (name && equalsNoCase(*name, key)) {
            std::size_t valueStart = content.find('=', lines[i].begin) + 1;
            while (valueStart < lines[i].textEnd && isBlank(content[valueStart]))
                ++valueStart;
            content.replace(valueStart, lines[i].textEnd - valueStart, value);
            return;
        }
        if (!trim(text).empty())
            lastFilled = i;
    }
    const Line& after = lines[lastFilled];
    if (after.end == after.textEnd) // the file ends on this line without a line ending
        content.insert(after.end, eol + entry);
    else
        content.insert(after.end, entry + eol);
}

bool readFile(const fs::path& path, std::string& content, bool& existed) {
    std::error_code ec;
    existed = fs::exists(path, ec);
    content.clear();
    if (!existed)
        return !ec;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes beside the file and renames over it, so that readers see the old or the new file.
bool replaceFile(const fs::path& path, const std::string& content, bool existed) {
    fs::path temp = path;
    temp += ".orvex-tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    if (existed)
        fs::permissions(temp, fs::status(path, ec).permissions(), ec);
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

} // namespace

bool writeIniValue(const fs::path& path, std::string_view section, std::string_view key, std::string_view value) {
    section = trim(section);
    key = trim(key);
    if (section.empty() || key.empty() || hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value) ||
        section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos || key.front() == '[' ||
        key.front() == ';' || key.front() == '#')
        return false;
    // A link is followed, so that the other program's file itself gets the value.
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        target = fs::canonical(path, ec);
        if (ec)
            return false;
    }
    std::string content;
    bool existed = false;
    if (!readFile(target, content, existed))
        return false;
    std::string updated = content;
    setValue(updated, section, key, value);
    if (existed && updated == content)
        return true;
    return replaceFile(target, updated, existed);
}

} // namespace orvex
