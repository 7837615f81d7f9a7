/*
 * Converts the text of a stored integer to int, accepting unsigned 32-bit values and folding them
 * into the signed range.
 */
#include "core/settings/SettingsStore.h"

#include <charconv>
#include <cstdint>

namespace orvex {

bool parseStoredInt(std::string_view text, int& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.empty())
        return false;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    std::uint64_t magnitude = 0;
    // from_chars takes no sign of its own here, so "--5" and "+-5" fail, as does any text after
    // the digits.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    if (negative) {
        // 2^31 is still allowed so that "-2147483648" yields INT_MIN through the 64-bit negation.
        if (magnitude > 0x80000000ULL)
            return false;
        out = static_cast<int>(-static_cast<std::int64_t>(magnitude));
        return true;
    }
    if (magnitude > 0xFFFFFFFFULL)
        return false;
    // The conversion wraps modulo 2^32: "3000000000" gives -1294967296 and "4294967295" gives -1.
    out = static_cast<int>(static_cast<std::uint32_t>(magnitude));
    return true;
}

} // namespace orvex
