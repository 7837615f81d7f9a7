/*
 * Converts IPv4 and MAC addresses between numbers and text, and reads hexadecimal text. Both IPv4
 * readers go through scanIpv4, which splits the text on dots and checks each part. parseIpv4 calls
 * it in strict mode and packs the four parts into one number; parseIpv4Fields calls it in lenient
 * mode and returns the parts. parseMacText and parseHex read single digits through hexDigitValue.
 */
#include "core/util/TextFunctions.h"

#include <cstdio>

namespace orvex {

std::string ipToText(std::uint32_t address) {
    char buffer[16];
    return ipToText(address, buffer, sizeof buffer);
}

char* ipToText(std::uint32_t address, char* buffer, std::size_t capacity) {
    std::snprintf(buffer, capacity, "%u.%u.%u.%u", (address >> 24) & 0xFFu, (address >> 16) & 0xFFu,
                  (address >> 8) & 0xFFu, address & 0xFFu);
    return buffer;
}

namespace {
bool isBlank(char c) {
    // The same six characters that isspace accepts in the C locale, tested without depending on
    // the locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The dotted-decimal scanner behind both IPv4 readers. Strict: four parts, digits only, no
// leading zeros. Lenient (the address box): blanks around the text and the parts, blank and
// missing parts, leading zeros.
std::optional<std::array<std::optional<int>, 4>> scanIpv4(std::string_view text, bool strict) {
    if (!strict)
        text = trimBlanks(text);
    std::array<std::optional<int>, 4> fields{};
    std::size_t count = 0;
    for (;;) {
        // For the last part the dot search returns npos, and substr(0, npos) takes the rest of the
        // text.
        const std::size_t dot = text.find('.');
        std::string_view part = text.substr(0, dot);
        // The limit is tested before the part is looked at, so even an empty fifth part fails.
        // "1.2.3.4." is refused in both modes.
        if (count == fields.size())
            return std::nullopt; // a fifth part
        if (!strict)
            part = trimBlanks(part);
        if (!part.empty()) {
            // Parts longer than three digits are refused before any arithmetic, so value cannot
            // overflow. A single "0" passes in strict mode.
            if (part.size() > 3 || (strict && part.size() > 1 && part.front() == '0'))
                return std::nullopt;
            int value = 0;
            for (char c : part) {
                if (c < '0' || c > '9')
                    return std::nullopt;
                value = value * 10 + (c - '0');
            }
            if (value > 255)
                return std::nullopt;
            fields[count] = value;
        } else if (strict) {
            return std::nullopt;
        }
        ++count;
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
    // In lenient mode, fields that were never reached stay nullopt: "10.1" gives {10, 1, none,
    // none}, and blank text gives four nullopts.
    if (strict && count != fields.size())
        return std::nullopt;
    return fields;
}
} // namespace

bool parseIpv4(std::string_view text, std::uint32_t& address) {
    const auto fields = scanIpv4(text, true);
    if (!fields)
        return false;
    std::uint32_t value = 0;
    for (const std::optional<int>& f : *fields)
        value = value << 8 | static_cast<std::uint32_t>(*f);
    address = value;
    return true;
}

std::optional<std::array<std::optional<int>, 4>> parseIpv4Fields(std::string_view text) {
    return scanIpv4(text, false);
}

std::string macToText(const std::array<std::uint8_t, 6>& mac) {
    // 17 characters plus the terminator.
    char buf[18];
    std::snprintf(buf, sizeof buf, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return buf;
}

bool parseMacText(std::string_view text, std::array<std::uint8_t, 6>& mac) {
    // Either six two-digit groups with one kind of separator, or twelve digits.
    const char separator = text.size() == 17 ? text[2] : '\0';
    if (!(text.size() == 12 || (text.size() == 17 && (separator == ':' || separator == '-'))))
        return false;
    // Group i starts at i*step: group 5 starts at 15 with separators and at 10 without.
    const std::size_t step = separator ? 3 : 2;
    std::array<std::uint8_t, 6> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t at = i * step;
        if (separator && i > 0 && text[at - 1] != separator)
            return false;
        const int high = hexDigitValue(text[at]), low = hexDigitValue(text[at + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    mac = bytes;
    return true;
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool parseHex(std::string_view text, std::uint32_t& value) {
    value = 0;
    std::size_t i = 0;
    // Only leading spaces are skipped. A trailing space counts as an invalid digit, and text made
    // only of spaces gives true and 0.
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool valid = true;
    for (; i < text.size(); ++i) {
        int digit = hexDigitValue(text[i]);
        if (digit < 0) {
            valid = false; // the scan still runs to the end
            // An invalid character is read as digit 0, so "1G" leaves 0x10 in value and returns
            // false.
            digit = 0;
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return valid;
}

} // namespace orvex
