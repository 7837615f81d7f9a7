#pragma once
#include <string>
#include <string_view>

namespace orvex {

// Unit names and other texts on the wire are bytes in the Japanese Windows code page (CP932);
// Orvex holds texts as UTF-8. Bytes that cannot be converted become '?'.
std::string cp932ToUtf8(std::string_view bytes);
std::string utf8ToCp932(std::string_view text);

} // namespace orvex
