#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// A number above every field's range: what a run of digits too long for 32 bits reads as, so
// that a range check refuses it instead of seeing a wrapped value.
inline constexpr std::uint64_t kBoxNumberTooLarge = std::uint64_t{1} << 32;

// The number in a numeric box of a settings dialog: unsigned decimal digits, blanks around them
// allowed. None when the text holds anything else or nothing (message 61719, enter a positive
// integer).
std::optional<std::uint64_t> parseBoxNumber(std::string_view text);

// A field's value as its box shows it.
inline std::string boxText(std::uint64_t value) {
    return std::to_string(value);
}

} // namespace orvex
