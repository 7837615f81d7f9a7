#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvex {

// Dotted-decimal text of a host-order IPv4 address (first octet in the most significant byte).
std::string ipToText(std::uint32_t address);
// The same into a caller's buffer of at least 16 bytes; returns the buffer.
char* ipToText(std::uint32_t address, char* buffer, std::size_t capacity);

// The value of one hexadecimal digit of either case, or -1.
int hexDigitValue(char c);

// Reads hexadecimal text: leading blanks (code 32) are skipped, every other character must be a
// hex digit of either case. `value` is the 32-bit result (more than 8 digits lose the leading
// ones); it is meaningful only when the function returns true. Empty text gives true and 0.
bool parseHex(std::string_view text, std::uint32_t& value);

} // namespace orvex
