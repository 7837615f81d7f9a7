#pragma once
#include <cstddef>
#include <optional>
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

// The first character of UTF-8 `text` that CP932 cannot hold, as its UTF-8 bytes (or the lone
// byte of a sequence that is no UTF-8); nothing when the whole text converts. Texts that go to a
// unit are refused with it rather than sent with a '?' in its place.
std::optional<std::string> firstCharacterOutsideCp932(std::string_view text);

// How a message names such a character: "é" (U+00E9), or 0xFF for a byte that is no UTF-8.
std::string characterName(std::string_view character);

// CP932 bytes cut to at most `limit` bytes between characters: a lead byte never loses the byte
// that follows it.
std::string cutCp932Bytes(std::string_view bytes, std::size_t limit);

} // namespace orvex
