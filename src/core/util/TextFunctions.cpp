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
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool valid = true;
    for (; i < text.size(); ++i) {
        int digit = hexDigitValue(text[i]);
        if (digit < 0) {
            valid = false; // the scan still runs to the end
            digit = 0;
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return valid;
}

} // namespace orvex
