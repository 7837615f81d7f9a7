/*
 * Parses a settings box into an unsigned number, capped so long runs never wrap.
 */
#include "core/commset/BoxNumber.h"

#include <algorithm>

namespace orvex {

std::optional<std::uint64_t> parseBoxNumber(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    std::uint64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // The cap applies after every digit, so 4294967296 and any longer run both read as 2^32.
        number = std::min(number * 10 + static_cast<std::uint64_t>(c - '0'), kBoxNumberTooLarge);
    }
    return number;
}

} // namespace orvex
