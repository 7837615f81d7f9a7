/*
 * Converts 32-bit IPv4 addresses to dotted-decimal text, most significant byte first, and reads
 * hexadecimal text into a 32-bit value.
 */
#include "TextFunctions.h"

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

bool parseHex(std::string_view text, std::uint32_t& value) {
    value = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool valid = true;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            valid = false; // the scan still runs to the end
        // A bad character still shifts in a zero digit. Example: " 1a" gives 0x1A. A ninth digit
        // shifts the first one out, so only the last eight digits remain.
        value = (value << 4) | digit;
    }
    return valid;
}

} // namespace orvex
