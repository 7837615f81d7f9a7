/*
 * Holds one language's texts in a hash map and formats them with a small printf-like syntax. parse
 * merges lines into the map, so when a key appears twice the later text wins. loadFile clears the
 * map before parsing, and builtinJapanese parses the compiled-in text once on first use.
 * formatText reads the format in one pass and keeps a cursor for the sequential conversions; the
 * positional %1..%9 do not move that cursor.
 */
#include "core/util/StringTable.h"

#include "core/util/FileIo.h"

#include <vector>

namespace orvex {

std::string_view builtinJapaneseTable(); // generated from res/lang/ja

namespace {
// A backslash followed by n or t becomes a line break or a tab, and a backslash followed by any
// other character yields that character, so "\\" gives one backslash. A backslash at the very end
// has no following character and is kept as it is.
std::string unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}
} // namespace

bool StringTable::parse(std::string_view content) {
    bool ok = true;
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        if (end == std::string_view::npos)
            end = content.size();
        std::string_view line = content.substr(pos, end - pos);
        // On a last line without '\n', end equals size, so pos moves past the end and the loop
        // stops.
        pos = end + 1;
        // Strips the '\r' of CRLF line endings so that it does not end up inside a text.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        std::size_t tab = line.find('\t');
        // A line with no tab, or with an empty key (tab first), marks the result false and is
        // skipped. The remaining lines are still read. "KEY\t" with nothing after the tab is valid
        // and stores an empty text.
        if (tab == std::string_view::npos || tab == 0) {
            ok = false;
            continue;
        }
        m_texts[std::string(line.substr(0, tab))] = unescape(line.substr(tab + 1));
    }
    return ok;
}

bool StringTable::loadFile(const std::string& path) {
    std::string content;
    bool existed = false;
    // An unreadable or absent file returns false and leaves the current texts untouched.
    if (!readWholeFile(path, content, &existed) || !existed)
        return false;
    m_texts.clear();
    // Once the file was read, the result is true whatever parse reports about malformed lines.
    parse(content);
    return true;
}

std::string StringTable::text(std::string_view key) const {
    auto it = m_texts.find(std::string(key));
    if (it != m_texts.end())
        return it->second;
    // A miss returns the key in brackets: "D142.caption" gives "[D142.caption]".
    return "[" + std::string(key) + "]";
}

const StringTable& StringTable::builtinJapanese() {
    // The function-local static is built once, on the first call, and C++ guarantees that
    // initialisation runs only once even with several threads.
    static const StringTable table = [] {
        StringTable t;
        t.parse(builtinJapaneseTable());
        return t;
    }();
    return table;
}

std::string formatText(std::string_view format, std::initializer_list<FormatArg> args) {
    return formatText(format, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string formatText(std::string_view format, std::span<const FormatArg> argv) {
    std::size_t next = 0;
    // A string argument used with %d, %x or %X counts as 0.
    auto asInt = [](const FormatArg& a) -> std::int64_t {
        if (auto p = std::get_if<std::int64_t>(&a))
            return *p;
        return 0;
    };
    auto asText = [](const FormatArg& a) -> std::string {
        if (auto p = std::get_if<std::string>(&a))
            return *p;
        // An integer argument used with %s or %1..%9 is printed in decimal.
        return std::to_string(std::get<std::int64_t>(a));
    };
    auto hex = [](std::uint64_t v, bool upper, int width) {
        const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
        std::string s;
        // The do-while emits at least one digit, so 0 gives "0" before any padding.
        do {
            s.insert(s.begin(), digits[v & 0xF]);
            v >>= 4;
        } while (v);
        while (static_cast<int>(s.size()) < width)
            s.insert(s.begin(), '0');
        return s;
    };
    auto dec = [](std::int64_t v, int width) {
        // The magnitude is padded first and the sign added after, so %03d of -5 gives "-005".
        std::string s = std::to_string(v < 0 ? -v : v);
        while (static_cast<int>(s.size()) < width)
            s.insert(s.begin(), '0');
        return v < 0 ? "-" + s : s;
    };
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A '%' that is the last character is copied as it is.
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        std::string_view rest = format.substr(i + 1);
        if (rest[0] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // Positional references read one digit only, so "%12" is argument 1 followed by a literal
        // '2'. An index past the arguments copies the two characters unchanged.
        if (rest[0] >= '1' && rest[0] <= '9') {
            std::size_t index = static_cast<std::size_t>(rest[0] - '1');
            if (index < argv.size())
                out += asText(argv[index]);
            else
                out.append(format.substr(i, 2));
            ++i;
            continue;
        }
        int width = 0;
        std::size_t len = 0;
        // The width is a single digit 1..9 after '0'. The rest.size() check requires a conversion
        // character after it.
        if (rest.size() >= 3 && rest[0] == '0' && rest[1] >= '1' && rest[1] <= '9') {
            width = rest[1] - '0';
            len = 2;
        }
        if (len >= rest.size()) {
            out += format[i];
            continue;
        }
        char conv = rest[len];
        // "%02s" and a conversion with no argument left copy only the '%'. The following
        // characters are then read as ordinary text.
        if ((conv != 'd' && conv != 'x' && conv != 'X' && conv != 's') || (conv == 's' && width) ||
            next >= argv.size()) {
            out += format[i];
            continue;
        }
        const FormatArg& a = argv[next++];
        if (conv == 'd')
            out += dec(asInt(a), width);
        else if (conv == 's')
            out += asText(a);
        else
            out += hex(static_cast<std::uint64_t>(asInt(a)) & 0xFFFFFFFFu, conv == 'X', width);
        // For "%02X" with argument 10, the output is "0A". i is then advanced by 3 to the 'X', and
        // the loop's ++i moves past it.
        i += len + 1;
    }
    return out;
}

} // namespace orvex
