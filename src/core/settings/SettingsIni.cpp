/*
 * Reads and edits settings files in the QSettings INI format while leaving the rest of the file's
 * text untouched. SettingsIni holds the raw content and, after each parse, a list of entries (full
 * key and byte range of the value) and a list of sections (key prefix, whether a header exists,
 * where the last line ends). Lookups search the entries from the end, so the last duplicate wins,
 * and decode the value text through unescapeValue and variantText, with @Variant bytes going to
 * decodeSettingsVariant. Every edit splices text into the content and then parses again, so
 * recorded offsets hold only until the next change.
 */
#include "core/settings/SettingsIni.h"

#include "core/util/IniDocument.h"

#include <cstdint>
#include <optional>

namespace orvex {

namespace {

// ---- UTF-8 and UTF-16 ----------------------------------------------------------------------

constexpr char32_t kReplacement = 0xFFFD;

// The code points of UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int length = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // Lead bytes C0, C1 and F5 to FF get no length and so become U+FFFD; overlong three- and
        // four-byte forms are rejected after the continuation bytes are combined.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            cp = b & 0x07;
        }
        // A truncated sequence or a bad continuation byte replaces only the lead byte. Decoding
        // resumes at the next byte, so each following byte is judged on its own.
        bool ok = length > 0 && i + length <= s.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode are no valid UTF-8.
        ok = ok && !(length == 3 && cp < 0x800) && !(length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) &&
             !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!ok) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Writes 1 to 4 bytes chosen by the code point's range; e.g. U+00E9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string toUtf16(std::u32string_view cps) {
    std::u16string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) {
        // Code points above the BMP become a surrogate pair; e.g. U+1F600 minus 0x10000 is 0xF600,
        // which gives D83D DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// UTF-16 code units (as escapes in the file give them) to UTF-8; a lone surrogate is U+FFFD.
std::string fromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // A high surrogate followed by a low one is joined; e.g. D83D DE00 gives U+1F600 and takes
        // both units.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::u16string utf16OfUtf8(std::string_view s) {
    return toUtf16(decodeUtf8(s));
}

// Compares code units with ASCII characters one by one; used to recognise the '@' forms.
bool startsWith(std::u16string_view s, std::string_view ascii) {
    if (s.size() < ascii.size())
        return false;
    for (std::size_t i = 0; i < ascii.size(); ++i)
        if (s[i] != static_cast<char16_t>(ascii[i]))
            return false;
    return true;
}

// ---- characters of the format ----------------------------------------------------------------

bool isLineSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
// The only characters readLine stops at; everything else is passed over by its inner loop.
bool isSpecial(char c) {
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}
bool isTrimSpace(char c) {
    // Wider than isLineSpace: trimming also strips vertical tab and form feed.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isTrimSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isTrimSpace(s.back()))
        s.remove_suffix(1);
    return s;
}
int hexValue(char32_t c) {
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A' + 10);
    return -1;
}
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// One logical line: where it starts, how long it is, and its first '=' outside quotes (or npos).
// Blank lines and lines starting with ';' are skipped; a ';' outside quotes ends a line; a '\'
// takes the next character (a line break too) with it; quotes may hold line breaks.
bool readLine(std::string_view data, std::size_t& pos, std::size_t& lineStart, std::size_t& lineLength,
              std::size_t& equals) {
    const std::size_t n = data.size();
    bool inQuotes = false;
    equals = std::string_view::npos;
    lineStart = pos;
    // Blanks and line breaks before a line are skipped, so an empty line never forms a line of its
    // own.
    while (lineStart < n && isLineSpace(data[lineStart]))
        ++lineStart;
    std::size_t i = lineStart;
    while (i < n) {
        char ch = data[i];
        // Runs over ordinary characters; reaching the end of the data ends the line there.
        while (!isSpecial(ch)) {
            if (++i == n)
                goto done;
            ch = data[i];
        }
        ++i;
        if (ch == '=') {
            // Only the first '=' outside quotes separates key from value; later ones belong to the
            // value.
            if (!inQuotes && equals == std::string_view::npos)
                equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            // A break inside quotes belongs to the line, and an unquoted one ends the line before
            // it.
            if (i == lineStart + 1) {
                ++lineStart;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        } else if (ch == '\\') {
            // The escaped character is taken whatever it is. A CR LF or LF CR pair after the
            // backslash counts as one break, so an escaped break continues the line.
            if (i < n) {
                const char next = data[i++];
                if (i < n) {
                    const char after = data[i];
                    if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else { // ';'
            // A ';' that begins a line makes the rest of that line a comment: the start moves past
            // it and past the following blanks, and scanning goes on with the next line. Anywhere
            // else an unquoted ';' ends the line before itself.
            if (i == lineStart + 1) {
                while (i < n && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < n && isLineSpace(data[i]))
                    ++i;
                lineStart = i;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        }
    }
done:
    // pos is left on the break or ';' that ended the line; the next call skips a break as leading
    // space and treats a ';' as the start of a comment.
    pos = i;
    lineLength = i - lineStart;
    // A zero length means the data ran out, which ends the parse loop.
    return lineLength > 0;
}

// A section or value name from the file: %XX, %UXXXX and '\' (for '/') undone.
std::string unescapeKey(std::string_view key) {
    // Works in UTF-16 so that %UXXXX yields one code unit; a surrogate pair given as two %U
    // escapes is joined by fromUtf16.
    const std::u16string s = utf16OfUtf8(key);
    std::u16string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const char16_t ch = s[i];
        // Every backslash becomes '/', the separator between section and name.
        if (ch == u'\\') {
            out.push_back(u'/');
            ++i;
            continue;
        }
        // A '%' as the last unit is kept as it stands.
        if (ch != u'%' || i == s.size() - 1) {
            out.push_back(ch);
            ++i;
            continue;
        }
        std::size_t first = i + 1;
        std::size_t digits = 2;
        if (s[first] == u'U') {
            ++first;
            digits = 4;
        }
        unsigned value = 0;
        // Too few digits, or digits that are not hex, keep the '%' and rescan from the next unit.
        // So "%zz" stays as it is, while "%41" becomes 'A' and "%U00E9" becomes 'é'.
        bool ok = first + digits <= s.size();
        for (std::size_t k = 0; ok && k < digits; ++k) {
            const int h = hexValue(s[first + k]);
            ok = h >= 0;
            value = value * 16 + static_cast<unsigned>(h);
        }
        if (!ok) {
            out.push_back(u'%');
            ++i;
            continue;
        }
        out.push_back(static_cast<char16_t>(value));
        i = first + digits;
    }
    return fromUtf16(out);
}

// The value text: escapes undone, quotes taken off, a list when an unquoted ',' splits it.
// Returns the items; `isList` tells whether the text was a list.
std::vector<std::u16string> unescapeValue(std::string_view str, bool& isList) {
    // Each pair is an escape letter and the character it stands for.
    static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                           {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                           {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    std::vector<std::u16string> items;
    std::u16string current;
    isList = false;
    bool inQuotes = false;
    bool currentQuoted = false;
    bool chopAtEnd = true; // a backslash (or \x) ending the text keeps the blanks before it
    // chopLimit marks how much of the current item is protected from trimming, so blanks that came
    // from escapes or quotes survive.
    std::size_t chopLimit = 0;
    std::size_t i = 0;
    const std::size_t n = str.size();

    auto chopTrailingSpaces = [&] {
        // Only unprotected blanks past chopLimit are removed from the end.
        while (current.size() > chopLimit && (current.back() == u' ' || current.back() == u'\t'))
            current.pop_back();
    };
    auto skipSpaces = [&] {
        while (i < n && (str[i] == ' ' || str[i] == '\t'))
            ++i;
        chopLimit = current.size();
    };

    // Leading blanks of the value, and of each list item, are dropped.
    skipSpaces();
    while (i < n) {
        const char c = str[i];
        if (c == '\\') {
            ++i;
            // A lone backslash at the very end ends the text and turns off the final trim.
            if (i >= n) {
                chopAtEnd = false;
                break;
            }
            const char e = str[i++];
            bool simple = false;
            for (const auto& escape : kEscapes) {
                if (e == escape[0]) {
                    current.push_back(static_cast<char16_t>(escape[1]));
                    simple = true;
                    break;
                }
            }
            if (simple) {
                chopLimit = current.size();
                continue;
            }
            // Octal takes as many digits from 0 to 7 as follow, and hex as many hex digits; both
            // are truncated to 16 bits. E.g. \101 and \x41 both give 'A'.
            if (e == 'x' || (e >= '0' && e <= '7')) {
                const bool hex = e == 'x';
                char16_t value = hex ? 0 : static_cast<char16_t>(e - '0');
                if (hex && i >= n) {
                    chopAtEnd = false;
                    break;
                }
                if (hex && hexValue(static_cast<unsigned char>(str[i])) < 0) {
                    chopLimit = current.size();
                    continue; // "\x" without digits stands for nothing
                }
                while (i < n) {
                    const int d = hex ? hexValue(static_cast<unsigned char>(str[i]))
                                      : ((str[i] >= '0' && str[i] <= '7') ? str[i] - '0' : -1);
                    if (d < 0)
                        break;
                    value = static_cast<char16_t>((value << (hex ? 4 : 3)) + d);
                    ++i;
                }
                current.push_back(value);
            } else if (e == '\n' || e == '\r') {
                if (i < n && (str[i] == '\n' || str[i] == '\r') && str[i] != e)
                    ++i; // a continued line
            }
            // Any other escaped character stands for nothing.
            chopLimit = current.size();
        } else if (c == '"') {
            // Quotes are removed; through currentQuoted they also keep the item from being trimmed
            // at its end, and a closing quote skips the blanks after it.
            ++i;
            currentQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipSpaces();
        } else if (c == ',' && !inQuotes) {
            // An unquoted ',' makes the value a list; e.g. " a , b " gives the items "a" and "b".
            if (!currentQuoted)
                chopTrailingSpaces();
            isList = true;
            items.push_back(std::move(current));
            current.clear();
            currentQuoted = false;
            ++i;
            skipSpaces();
        } else {
            // A plain run up to the next backslash, quote or comma is converted from UTF-8 in one
            // piece.
            std::size_t j = i + 1;
            while (j < n && str[j] != '\\' && str[j] != '"' && str[j] != ',')
                ++j;
            current += utf16OfUtf8(str.substr(i, j - i));
            i = j;
        }
    }
    if (!currentQuoted && chopAtEnd)
        chopTrailingSpaces();
    // The last item is always pushed, so the result is never empty and a text without commas
    // yields one item.
    items.push_back(std::move(current));
    return items;
}

// The text of one QDataStream value (stream version 4.0) of the types a setting could hold.
class StreamReader {
public:
    explicit StreamReader(std::string_view bytes) : m_bytes(bytes) {}
    // Reads a big-endian unsigned integer of count bytes; a read past the end fails and leaves the
    // position unchanged.
    bool read(std::size_t count, std::uint64_t& value) {
        if (m_pos + count > m_bytes.size())
            return false;
        value = 0;
        for (std::size_t k = 0; k < count; ++k)
            value = (value << 8) | static_cast<unsigned char>(m_bytes[m_pos++]);
        return true;
    }
    bool bytes(std::size_t count, std::string_view& out) {
        if (m_pos + count > m_bytes.size())
            return false;
        out = m_bytes.substr(m_pos, count);
        m_pos += count;
        return true;
    }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

// Reinterprets the low bits as the signed type; e.g. 0xFFFFFFFF as int32_t gives "-1".
template <typename T> std::string signedText(std::uint64_t raw) {
    return std::to_string(static_cast<T>(raw));
}

StoredText textOf(std::string text) {
    return {StoredText::Text, std::move(text)};
}

StoredText unreadable() {
    return {StoredText::Unreadable, {}};
}

// The Latin-1 bytes of code units; none when a unit is beyond Latin-1.
std::optional<std::string> latin1(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char16_t c : s) {
        if (c > 0xFF)
            return std::nullopt;
        out += static_cast<char>(c);
    }
    return out;
}

// One stored text after the escapes: the '@' forms as QSettings reads them.
StoredText variantText(const std::u16string& s) {
    // Only a text that starts with '@' and ends with ')' is taken as a typed form; any other '@'
    // text goes on to the '@@' check and otherwise reads as plain text.
    if (!s.empty() && s.front() == u'@') {
        if (s.back() == u')') {
            if (startsWith(s, "@ByteArray(")) {
                // ByteArray contents are code units; any unit beyond 0xFF becomes '?', so latin1
                // cannot fail, and the resulting bytes are then read as UTF-8.
                std::u16string inner = s.substr(11, s.size() - 12);
                for (char16_t& c : inner)
                    if (c > 0xFF)
                        c = u'?';
                return textOf(fromUtf16(utf16OfUtf8(*latin1(inner))));
            }
            if (startsWith(s, "@String("))
                return textOf(fromUtf16(s.substr(8, s.size() - 9)));
            if (startsWith(s, "@Variant(")) {
                // A unit beyond 0xFF inside @Variant makes the value unreadable, because it cannot
                // be a stream byte.
                const std::optional<std::string> bytes = latin1(std::u16string_view(s).substr(9, s.size() - 10));
                return bytes ? decodeSettingsVariant(*bytes) : unreadable();
            }
            // Date, rectangle, size and point values have no text form here.
            if (startsWith(s, "@DateTime(") || startsWith(s, "@Rect(") || startsWith(s, "@Size(") ||
                startsWith(s, "@Point("))
                return unreadable();
            // @Invalid() reads as absent, so the caller's default applies.
            if (s == u"@Invalid()")
                return {StoredText::Absent, {}};
        }
        // '@@' stands for a text that itself begins with '@'; one '@' is dropped.
        if (startsWith(s, "@@"))
            return textOf(fromUtf16(std::u16string_view(s).substr(1)));
    }
    return textOf(fromUtf16(s));
}

// Fixed width with leading zeros; e.g. 0xE9 with 2 digits gives "E9".
std::string hexUpper(unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int k = digits - 1; k >= 0; --k) {
        out[static_cast<std::size_t>(k)] = kDigits[value & 0xF];
        value >>= 4;
    }
    return out;
}

// Only as many digits as needed, but at least one; e.g. 0 gives "0" and 0x1F gives "1f".
std::string hexLower(unsigned value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    do {
        out.insert(out.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return out;
}

std::string sectionHeader(std::string_view section) {
    // [General] holds the values of no section, so a section of that name is written [%General].
    if (equalsNoCase(section, "general"))
        return "[%" + std::string(section) + "]";
    // Other names are escaped like keys; e.g. "a b" becomes "[a%20b]".
    return "[" + escapeSettingsKey(section) + "]";
}

// Joins section and name with '/', the same form parse gives entry keys. An empty section leaves
// the bare name, which matches entries under [General] or before any header.
std::string fullKey(std::string_view section, std::string_view name) {
    return section.empty() ? std::string(name) : std::string(section) + "/" + std::string(name);
}

// The line ending the file already uses; the system's for a file without one.
std::string lineEnding(const std::string& content) {
    // Only the first break is examined; a file whose first break is CR LF gives "\r\n" even if
    // later lines use LF.
    const std::size_t nl = content.find_first_of("\r\n");
    if (nl == std::string::npos)
        return std::string(defaultIniLineEnding());
    if (content[nl] == '\r')
        return (nl + 1 < content.size() && content[nl + 1] == '\n') ? "\r\n" : "\r";
    return "\n";
}

} // namespace

std::string escapeSettingsKey(std::string_view utf8) {
    std::string out;
    // Works on UTF-16 units: letters, digits, '_', '-' and '.' are kept and '/' becomes '\'. Other
    // units up to 0xFF become %XX and larger ones %UXXXX, so 'é' gives "%E9" and a character above
    // the BMP gives two %U escapes.
    for (char16_t ch : utf16OfUtf8(utf8)) {
        if (ch == u'/') {
            out += '\\';
        } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
                   ch == u'_' || ch == u'-' || ch == u'.') {
            out += static_cast<char>(ch);
        } else if (ch <= 0xFF) {
            out += "%" + hexUpper(ch, 2);
        } else {
            out += "%U" + hexUpper(ch, 4);
        }
    }
    return out;
}

std::string escapeSettingsText(std::string_view utf8) {
    // Invalid UTF-8 in the input has already become U+FFFD here.
    std::u32string text = decodeUtf8(utf8);
    // A NUL inside the text, or a leading '@', would otherwise read as something else.
    if (text.find(U'\0') != std::u32string::npos)
        text = U"@String(" + text + U")";
    else if (!text.empty() && text.front() == U'@')
        text.insert(text.begin(), U'@');

    std::string out;
    // ';', ',' and '=' anywhere force quotes around the whole text, and so does a leading or
    // trailing space, which reading would otherwise trim.
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;
    for (char32_t ch : text) {
        if (ch == U';' || ch == U',' || ch == U'=')
            needsQuotes = true;
        // After \0 or a \x escape, a following hex digit would be read as part of that escape, so
        // each such digit is written as its own \x escape; e.g. NUL followed by '1' becomes
        // "\0\x31".
        if (escapeNextIfHexDigit && hexValue(ch) >= 0) {
            out += "\\x" + hexLower(ch);
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (ch) {
        case U'\0':
            out += "\\0";
            escapeNextIfHexDigit = true;
            break;
        case U'\a':
            out += "\\a";
            break;
        case U'\b':
            out += "\\b";
            break;
        case U'\f':
            out += "\\f";
            break;
        case U'\n':
            out += "\\n";
            break;
        case U'\r':
            out += "\\r";
            break;
        case U'\t':
            out += "\\t";
            break;
        case U'\v':
            out += "\\v";
            break;
        case U'"':
        case U'\\':
            out += '\\';
            out += static_cast<char>(ch);
            break;
        default:
            // Other control characters use the shortest hex form; e.g. 0x01 gives "\x1".
            if (ch <= 0x1F) {
                out += "\\x" + hexLower(ch);
                escapeNextIfHexDigit = true;
            } else {
                // Everything else, non-ASCII text included, is written as UTF-8.
                appendUtf8(out, ch);
            }
        }
    }
    // The quotes are added around the escaped text, so escaped quotes inside it stay escaped.
    if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' ')))
        out = "\"" + out + "\"";
    return out;
}

StoredText decodeSettingsValue(std::string_view raw) {
    bool isList = false;
    std::vector<std::u16string> items = unescapeValue(raw, isList);
    // A single item gets the full '@' handling of variantText.
    if (!isList)
        return variantText(items.front());
    // A list reads as its items joined; one that holds anything but texts is no text.
    std::string joined;
    for (std::size_t k = 0; k < items.size(); ++k) {
        std::u16string_view item = items[k];
        // In a list only '@@'-escaped items are allowed, and any other '@' item makes the whole
        // value unreadable; "a, b", for example, reads as "a, b".
        if (!item.empty() && item.front() == u'@') {
            if (item.size() < 2 || item[1] != u'@')
                return unreadable();
            item.remove_prefix(1);
        }
        if (k > 0)
            joined += ", ";
        joined += fromUtf16(item);
    }
    return textOf(std::move(joined));
}

StoredText decodeSettingsVariant(std::string_view bytesText) {
    StreamReader in(bytesText);
    std::uint64_t type = 0;
    std::uint64_t v = 0;
    // The 4-byte big-endian type id selects the layout, and an unknown id is unreadable.
    if (!in.read(4, type))
        return unreadable();
    switch (type) {
    case 1: // bool
        // Any nonzero byte reads as true.
        return in.read(1, v) ? textOf(v ? "true" : "false") : unreadable();
    case 2: // int
        return in.read(4, v) ? textOf(signedText<std::int32_t>(v)) : unreadable();
    case 3: // unsigned int
        return in.read(4, v) ? textOf(std::to_string(v)) : unreadable();
    case 4:   // qlonglong
    case 129: // long
        return in.read(8, v) ? textOf(signedText<std::int64_t>(v)) : unreadable();
    case 5:   // qulonglong
    case 132: // unsigned long
        return in.read(8, v) ? textOf(std::to_string(v)) : unreadable();
    case 130: // short
        return in.read(2, v) ? textOf(signedText<std::int16_t>(v)) : unreadable();
    case 133: // unsigned short
        return in.read(2, v) ? textOf(std::to_string(v)) : unreadable();
    case 10: { // QString: byte length (all bits set for a null text), UTF-16 big-endian
        if (!in.read(4, v))
            return unreadable();
        if (v == 0xFFFFFFFFu)
            return textOf({});
        std::string_view units;
        // An odd byte count, or one that runs past the data, is unreadable; e.g. length 4 with
        // bytes 00 41 00 42 gives "AB".
        if (v % 2 != 0 || !in.bytes(static_cast<std::size_t>(v), units))
            return unreadable();
        std::u16string s;
        for (std::size_t k = 0; k < units.size(); k += 2)
            s.push_back(static_cast<char16_t>((static_cast<unsigned char>(units[k]) << 8) |
                                              static_cast<unsigned char>(units[k + 1])));
        return textOf(fromUtf16(s));
    }
    case 12: { // QByteArray: length (all bits set for a null array), bytes read as UTF-8
        if (!in.read(4, v))
            return unreadable();
        if (v == 0xFFFFFFFFu)
            return textOf({});
        std::string_view bytes;
        if (!in.bytes(static_cast<std::size_t>(v), bytes))
            return unreadable();
        // The bytes are decoded as UTF-8, so invalid sequences become U+FFFD.
        return textOf(fromUtf16(utf16OfUtf8(bytes)));
    }
    default:
        return unreadable();
    }
}

// Parses at once, so value() and the setters can use the recorded offsets from the start.
SettingsIni::SettingsIni(std::string content, NameCase nameCase) : m_content(std::move(content)), m_case(nameCase) {
    parse();
}

bool SettingsIni::sameKey(std::string_view a, std::string_view b) const {
    // The case-insensitive mode folds only ASCII letters, and non-ASCII characters must match
    // exactly.
    return m_case == NameCase::Exact ? a == b : equalsNoCase(a, b);
}

void SettingsIni::parse() {
    m_entries.clear();
    m_sections.clear();
    // The first section stands for the lines before any header; its empty prefix matches that of
    // [General], but it has no header.
    m_sections.push_back({"", false, 0});
    std::string_view data = m_content;
    // A UTF-8 byte order mark is skipped so that it does not become part of the first key.
    std::size_t pos = data.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    std::size_t lineStart = 0, lineLength = 0, equals = 0;
    while (readLine(data, pos, lineStart, lineLength, equals)) {
        const std::string_view line = data.substr(lineStart, lineLength);
        const std::size_t lineEnd = lineStart + lineLength;
        // A line starting with '[' is a header: text after ']' is ignored, and when ']' is missing
        // the rest of the line is the name.
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            if (close == std::string_view::npos)
                close = line.size();
            const std::string_view name = trimmed(line.substr(1, close - 1));
            std::string prefix;
            // [General] maps to the empty prefix and [%General] to a section literally named
            // General; any other name is unescaped, e.g. [a%20b] gives the prefix "a b/".
            if (!equalsNoCase(name, "general")) {
                prefix = equalsNoCase(name, "%general") ? std::string(name.substr(1)) : unescapeKey(name);
                prefix += '/';
            }
            m_sections.push_back({std::move(prefix), true, lineEnd});
            continue;
        }
        Section& section = m_sections.back();
        // Every line under the section moves lastLineEnd forward, lines without '=' too, so a new
        // value goes after all of them.
        section.lastLineEnd = lineEnd;
        // A line without '=' stays in the text but holds no value.
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(data.substr(lineStart, equals - lineStart));
        // The value range starts right after '=' and runs to the end of the line untrimmed;
        // unescapeValue and setEncoded deal with the blanks.
        m_entries.push_back({section.prefix + unescapeKey(key), equals + 1, lineEnd});
    }
}

StoredText SettingsIni::value(std::string_view section, std::string_view name) const {
    const std::string key = fullKey(section, name);
    // Searched from the end, so of duplicate keys the last one counts.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (sameKey(it->key, key))
            return decodeSettingsValue(
                std::string_view(m_content).substr(it->valueBegin, it->valueEnd - it->valueBegin));
    return {};
}

void SettingsIni::setText(std::string_view section, std::string_view name, std::string_view utf8) {
    setEncoded(section, name, escapeSettingsText(utf8));
}

void SettingsIni::setInt(std::string_view section, std::string_view name, int value) {
    setEncoded(section, name, std::to_string(value));
}

void SettingsIni::setEncoded(std::string_view section, std::string_view name, const std::string& encoded) {
    const std::string key = fullKey(section, name);
    // The value that counts is replaced where it stands, the blanks around it kept.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (!sameKey(it->key, key))
            continue;
        // Only the last matching entry is rewritten, the one value() reads; earlier duplicates
        // stay as they are.
        std::size_t begin = it->valueBegin;
        std::size_t end = it->valueEnd;
        // Blanks around the value are kept out of the replaced range, so the file's spacing around
        // '=' survives.
        while (begin < end && (m_content[begin] == ' ' || m_content[begin] == '\t'))
            ++begin;
        while (end > begin && (m_content[end - 1] == ' ' || m_content[end - 1] == '\t'))
            --end;
        m_content.replace(begin, end - begin, encoded);
        // Parsing again refreshes every offset that the splice has shifted.
        parse();
        return;
    }

    const std::string eol = lineEnding(m_content);
    const std::string line = escapeSettingsKey(name) + "=" + encoded;
    const std::string prefix = section.empty() ? std::string() : std::string(section) + "/";
    // Otherwise the last header whose prefix matches gets the new line. The header-less first
    // section is passed over, so a value with no section goes under an existing [General] or under
    // a new one.
    for (auto it = m_sections.rbegin(); it != m_sections.rend(); ++it) {
        if (!it->hasHeader || !sameKey(it->prefix, prefix))
            continue;
        // After the section's last line and its line ending.
        std::size_t at = m_content.find_first_of("\r\n", it->lastLineEnd);
        // When the section's last line is also the file's last line and has no break, an ending is
        // added before the new line.
        if (at == std::string::npos) {
            m_content += eol + line;
        } else {
            // A CR LF pair is stepped over as one break, so the new line is inserted after it.
            at += (m_content[at] == '\r' && at + 1 < m_content.size() && m_content[at + 1] == '\n') ? 2 : 1;
            m_content.insert(at, line + eol);
        }
        parse();
        return;
    }

    // A new section goes at the end, after a blank line when the file has content; an unterminated
    // last line gets its ending first.
    if (!m_content.empty()) {
        if (m_content.back() != '\n' && m_content.back() != '\r')
            m_content += eol;
        m_content += eol; // a blank line between sections
    }
    // E.g. writing ("Lang", "Version") with 320 to an empty file gives "[Lang]", a line ending,
    // "Version=320" and another line ending.
    m_content += (section.empty() ? std::string("[General]") : sectionHeader(section)) + eol + line + eol;
    parse();
}

} // namespace orvex
