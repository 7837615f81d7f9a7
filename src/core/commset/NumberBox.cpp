#include "core/commset/NumberBox.h"

#include <limits>

namespace orvex {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
} // namespace

std::optional<std::uint32_t> numberBoxValue(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
        if (number > kMax)
            number = kMax + 1; // stays above the 32-bit range however many digits follow
    }
    return number > kMax ? static_cast<std::uint32_t>(kMax) : static_cast<std::uint32_t>(number);
}

} // namespace orvex
