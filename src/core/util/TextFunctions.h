#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// Dotted-decimal text of a host-order IPv4 address (first octet in the most significant byte).
std::string ipToText(std::uint32_t address);
// The same into a caller's buffer of at least 16 bytes; returns the buffer.
char* ipToText(std::uint32_t address, char* buffer, std::size_t capacity);

// Reads dotted-decimal IPv4 text: exactly four decimal numbers 0..255 separated by dots, without
// blanks, signs or leading zeros ("192.168.0.1"). `address` is host order; unchanged on failure.
bool parseIpv4(std::string_view text, std::uint32_t& address);

// The fields of an address box's text: up to four parts separated by dots, blanks around the text
// and a part allowed, blank parts allowed (nullopt; missing parts are blank too), every other part
// at most three digits of 0..255 ("10..0.7"). Nothing when the text is not of that form.
std::optional<std::array<std::optional<int>, 4>> parseIpv4Fields(std::string_view text);

// MAC address as "00:C0:8F:12:34:56".
std::string macToText(const std::array<std::uint8_t, 6>& mac);

// Reads MAC address text: six groups of two hexadecimal digits of either case separated by one
// kind of separator, ':' or '-' ("00:C0:8F:12:34:56"), or twelve digits ("00C08F123456").
// `mac` is unchanged on failure.
bool parseMacText(std::string_view text, std::array<std::uint8_t, 6>& mac);

// The value of one hexadecimal digit of either case, or -1.
int hexDigitValue(char c);

// Reads hexadecimal text: leading blanks (code 32) are skipped, every other character must be a
// hex digit of either case. `value` is the 32-bit result (more than 8 digits lose the leading
// ones); it is meaningful only when the function returns true. Empty text gives true and 0.
bool parseHex(std::string_view text, std::uint32_t& value);

} // namespace orvex
