#include "core/util/Codec.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace orvex {

namespace {

// Length of the UTF-8 sequence that starts with `b` (1 for stray continuation bytes).
std::size_t utf8SequenceLength(unsigned char b);

#ifdef _WIN32
// The system's code page 932, one character at a time, with iconv's rule for what fails: every
// byte that starts no convertible character becomes one '?', and the next byte starts afresh.
constexpr UINT kCp932 = 932;

std::string cp932Decode(std::string_view in) {
    std::string out;
    std::size_t pos = 0;
    while (pos < in.size()) {
        const auto b = static_cast<unsigned char>(in[pos]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++pos;
            continue;
        }
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        const bool single = b >= 0xA1 && b <= 0xDF; // half-width katakana
        const std::size_t n = lead ? 2 : 1;
        wchar_t wide[2] = {};
        int got = 0;
        if ((lead || single) && pos + n <= in.size())
            got = MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, in.data() + pos, static_cast<int>(n), wide, 2);
        if (got <= 0) {
            out += '?';
            ++pos;
            continue;
        }
        char utf8[8];
        const int length = WideCharToMultiByte(CP_UTF8, 0, wide, got, utf8, sizeof utf8, nullptr, nullptr);
        out.append(utf8, static_cast<std::size_t>(length > 0 ? length : 0));
        pos += n;
    }
    return out;
}

std::string cp932Encode(std::string_view in) {
    std::string out;
    std::size_t pos = 0;
    while (pos < in.size()) {
        const auto b = static_cast<unsigned char>(in[pos]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++pos;
            continue;
        }
        std::size_t n = std::min(utf8SequenceLength(b), in.size() - pos);
        wchar_t wide[4] = {};
        const int got =
            n > 1 ? MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, in.data() + pos, static_cast<int>(n), wide, 4)
                  : 0;
        char bytes[8];
        BOOL usedDefault = FALSE;
        const int length = got > 0 ? WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide, got, bytes, sizeof bytes,
                                                         nullptr, &usedDefault)
                                   : 0;
        if (length <= 0 || usedDefault) {
            // Not valid UTF-8, or a character that CP932 does not have: a '?' per byte.
            out += '?';
            ++pos;
            continue;
        }
        out.append(bytes, static_cast<std::size_t>(length));
        pos += n;
    }
    return out;
}
#else
std::string convert(std::string_view in, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);
    std::string out;
    std::vector<char> buf(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    while (srcLeft > 0) {
        char* dst = buf.data();
        std::size_t dstLeft = buf.size();
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf.data(), static_cast<std::size_t>(dst - buf.data()));
        if (r == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // An invalid or incomplete sequence: replace one byte and go on.
            out += '?';
            ++src;
            --srcLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}
std::string cp932Decode(std::string_view in) {
    return convert(in, "CP932", "UTF-8");
}
std::string cp932Encode(std::string_view in) {
    return convert(in, "UTF-8", "CP932");
}
#endif

// Length of the UTF-8 sequence that starts with `b` (1 for stray continuation bytes).
std::size_t utf8SequenceLength(unsigned char b) {
    if (b >= 0xF0 && b <= 0xF7)
        return 4;
    if (b >= 0xE0)
        return b <= 0xEF ? 3 : 1;
    if (b >= 0xC0)
        return 2;
    return 1;
}
} // namespace

std::string cp932ToUtf8(std::string_view bytes) {
    return cp932Decode(bytes);
}
std::string utf8ToCp932(std::string_view text) {
    return cp932Encode(text);
}

std::size_t cp932Length(std::string_view text) {
    return utf8ToCp932(text).size();
}

std::string cutToCp932Bytes(std::string_view text, std::size_t limit) {
    std::size_t used = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t n = std::min(utf8SequenceLength(static_cast<unsigned char>(text[pos])), text.size() - pos);
        const std::size_t bytes = cp932Length(text.substr(pos, n));
        if (used + bytes > limit)
            break;
        used += bytes;
        pos += n;
    }
    return std::string(text.substr(0, pos));
}

std::optional<std::string> firstCharacterOutsideCp932(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // One character: the lead byte and the continuation bytes that are there.
        const std::size_t expected = utf8SequenceLength(static_cast<unsigned char>(text[pos]));
        std::size_t n = 1;
        while (n < expected && pos + n < text.size() && (static_cast<unsigned char>(text[pos + n]) & 0xC0) == 0x80)
            ++n;
        const std::string_view character = text.substr(pos, n);
        // A failed conversion shows as '?', which no CP932 character has as its second byte.
        if (character != "?" && utf8ToCp932(character).find('?') != std::string::npos)
            return std::string(character);
        pos += n;
    }
    return std::nullopt;
}

std::string characterName(std::string_view character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    const std::size_t n = character.empty() ? 0 : utf8SequenceLength(byte(0));
    char text[16];
    bool valid = n > 0 && n == character.size() && (n == 1 ? byte(0) < 0x80 : true);
    for (std::size_t i = 1; valid && i < n; ++i)
        valid = (byte(i) & 0xC0) == 0x80;
    if (!valid) {
        std::snprintf(text, sizeof text, "0x%02X", character.empty() ? 0u : unsigned{byte(0)});
        return text;
    }
    std::uint32_t code = n == 1 ? byte(0) : byte(0) & (0x7Fu >> n);
    for (std::size_t i = 1; i < n; ++i)
        code = code << 6 | (byte(i) & 0x3Fu);
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return "\"" + std::string(character) + "\" (" + text + ")";
}

std::string cutCp932Bytes(std::string_view bytes, std::size_t limit) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[pos]);
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        const std::size_t n = lead && pos + 1 < bytes.size() ? 2 : 1;
        if (pos + n > limit)
            break;
        pos += n;
    }
    return std::string(bytes.substr(0, pos));
}

} // namespace orvex
