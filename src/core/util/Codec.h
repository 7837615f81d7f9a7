#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace orvex {

// Unit names and other texts on the wire are bytes in the Japanese Windows code page (CP932);
// Orvex holds texts as UTF-8. Bytes that cannot be converted become '?'.
std::string cp932ToUtf8(std::string_view bytes);
std::string utf8ToCp932(std::string_view text);

// Byte length of the CP932 form of UTF-8 text.
std::size_t cp932Length(std::string_view text);
// The longest prefix of UTF-8 `text` whose CP932 form has at most `limit` bytes, cut between
// characters.
std::string cutToCp932Bytes(std::string_view text, std::size_t limit);

} // namespace orvex
