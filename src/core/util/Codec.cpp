/*
 * Converts texts between the CP932 bytes units use and UTF-8 through iconv, and measures, cuts and
 * checks UTF-8 texts by their CP932 form. The helpers step one character at a time through
 * utf8SequenceLength and convert each with utf8ToCp932, so a character CP932 cannot hold shows as
 * the '?' that convert puts in its place.
 */
#include "core/util/Codec.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <vector>

namespace orvex {

namespace {
std::string convert(std::string_view in, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    // When iconv cannot open the pair, the input comes back unchanged.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);
    std::string out;
    // Four output bytes per input byte plus slack; if that still runs short, E2BIG appends what
    // was done and loops with the buffer emptied.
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
            // Skipping one byte and resetting the converter's state lets conversion resume at the
            // next byte.
            ++src;
            --srcLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

// Length of the UTF-8 sequence that starts with `b` (1 for stray continuation bytes).
std::size_t utf8SequenceLength(unsigned char b) {
    if (b >= 0xF0 && b <= 0xF7)
        return 4;
    // Bytes 0xF8 to 0xFF start no valid sequence and count as one byte, as do continuation bytes
    // 0x80 to 0xBF.
    if (b >= 0xE0)
        return b <= 0xEF ? 3 : 1;
    if (b >= 0xC0)
        return 2;
    return 1;
}
} // namespace

std::string cp932ToUtf8(std::string_view bytes) {
    return convert(bytes, "CP932", "UTF-8");
}
std::string utf8ToCp932(std::string_view text) {
    return convert(text, "UTF-8", "CP932");
}

std::size_t cp932Length(std::string_view text) {
    return utf8ToCp932(text).size();
}

std::string cutToCp932Bytes(std::string_view text, std::size_t limit) {
    std::size_t used = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Each character is measured alone: with limit 3, "aあb" counts 1 then 2 bytes and stops
        // before b, giving "aあ"; a sequence cut short by the end takes the bytes present.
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
    // A single byte is valid only below 0x80; a lone high byte, a slice of the wrong length or a
    // bad continuation byte is named as 0xNN.
    bool valid = n > 0 && n == character.size() && (n == 1 ? byte(0) < 0x80 : true);
    for (std::size_t i = 1; valid && i < n; ++i)
        valid = (byte(i) & 0xC0) == 0x80;
    if (!valid) {
        std::snprintf(text, sizeof text, "0x%02X", character.empty() ? 0u : unsigned{byte(0)});
        return text;
    }
    // The lead byte keeps 7 - n bits (0x1F for two bytes) and each continuation byte adds six: C3
    // A9 gives 3 << 6 | 0x29 = 0xE9.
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
        // A lead byte that is the last byte counts as one; with limit 2, "A" followed by a
        // two-byte character keeps only "A".
        const std::size_t n = lead && pos + 1 < bytes.size() ? 2 : 1;
        if (pos + n > limit)
            break;
        pos += n;
    }
    return std::string(bytes.substr(0, pos));
}

} // namespace orvex
