#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// Message 61719 "enter a positive integer": a numeric box that does not hold an unsigned number.
inline constexpr int kNotNumberMessage = 61719;

// The value of a numeric edit box of the settings dialogs: an unsigned decimal number, blanks
// before and after allowed. None when the text is not such a number. A number too large for 32
// bits is taken as the largest 32-bit value, which lies outside every range the dialogs accept,
// so the operator sees the range message rather than a wrapped number.
std::optional<std::uint32_t> numberBoxValue(std::string_view text);

// A record field shown in a numeric box.
inline std::string numberBoxText(std::uint32_t value) {
    return std::to_string(value);
}

} // namespace orvex
