/*
 * Turns a numeric box's text into a 32-bit value: parses it with parseBoxNumber, then clamps
 * larger numbers, so "5000000000" gives 4294967295.
 */
#include "core/commset/NumberBox.h"

#include "core/commset/BoxNumber.h"

#include <algorithm>
#include <limits>

namespace orvex {

std::optional<std::uint32_t> numberBoxValue(std::string_view text) {
    const std::optional<std::uint64_t> number = parseBoxNumber(text);
    if (!number)
        return std::nullopt;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(std::min(*number, kMax));
}

} // namespace orvex
