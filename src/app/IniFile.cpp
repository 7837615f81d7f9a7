#include "IniFile.h"

#include <fstream>
#include <iterator>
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
    return c == ' ' || c == '\t' || c == '\r';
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

// One line of the file: its text without the terminator, and where the next line starts.
struct Line {
    std::size_t begin;
    std::size_t textEnd; // end of the text, before "\r\n" or "\n"
    std::size_t end;     // after the terminator (== textEnd on a last line without one)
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

// The section name of a "[name]" line, or nothing for any other line.
bool sectionName(std::string_view text, std::string_view& name) {
    text = trim(text);
    if (text.empty() || text.front() != '[')
        return false;
    text.remove_prefix(1);
    std::size_t close = text.find(']');
    name = trim(text.substr(0, close));
    return true;
}

// The new file content with `key` set in `section`.
std::string withValue(const std::string& content, std::string_view section, std::string_view key,
                      std::string_view value) {
    std::string eol = content.find("\r\n") != std::string::npos ? "\r\n"
                      : content.find('\n') != std::string::npos ? "\n"
                                                                : kNativeEol;
    std::string entry = std::string(key) + "=" + std::string(value);
    std::vector<Line> lines = splitLines(content);

    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
        std::string_view name;
        std::string_view text(content.data() + lines[i].begin, lines[i].textEnd - lines[i].begin);
        if (sectionName(text, name) && equalsNoCase(name, trim(section)))
            break;
    }
    if (i == lines.size()) {
        std::string out = content;
        if (!out.empty() && out.back() != '\n')
            out += eol;
        return out + "[" + std::string(section) + "]" + eol + entry + eol;
    }

    std::size_t lastFilled = i; // a new key goes after the section's last non-blank line
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
        std::string_view text(content.data() + lines[j].begin, lines[j].textEnd - lines[j].begin);
        std::string_view ignored;
        if (sectionName(text, ignored))
            break;
        if (trim(text).empty())
            continue;
        lastFilled = j;
        std::size_t eq = text.find('=');
        if (eq != std::string_view::npos && equalsNoCase(trim(text.substr(0, eq)), trim(key)))
            return content.substr(0, lines[j].begin) + entry + content.substr(lines[j].textEnd);
    }
    const Line& after = lines[lastFilled];
    if (after.end == after.textEnd) // the file ends on this line without a line break
        return content + eol + entry;
    return content.substr(0, after.end) + entry + eol + content.substr(after.end);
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

fs::path pathFromUtf8(std::string_view utf8) {
#ifdef _WIN32
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
#else
    return fs::path(std::string(utf8));
#endif
}

std::string pathToUtf8(const fs::path& path) {
#ifdef _WIN32
    std::u8string u = path.u8string();
    return std::string(u.begin(), u.end());
#else
    return path.string();
#endif
}

bool writeIniValue(const fs::path& path, std::string_view section, std::string_view key, std::string_view value) {
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value) || trim(key).empty())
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
    std::string updated = withValue(content, section, key, value);
    if (existed && updated == content)
        return true;
    return replaceFile(target, updated, existed);
}

bool writeLaunchIni(const std::string& executablePath, std::string_view model, std::string_view ip,
                    std::string_view mode) {
    std::size_t cut = executablePath.find_last_of("\\/");
    std::string folder = cut == std::string::npos ? std::string() : executablePath.substr(0, cut + 1);
    fs::path file = pathFromUtf8(folder + "Orvex.ini");
    bool ok = writeIniValue(file, "Application", "Model", model);
    ok = writeIniValue(file, "Application", "IP", ip) && ok;
    ok = writeIniValue(file, "Application", "Mode", mode) && ok;
    return ok;
}

} // namespace orvex
