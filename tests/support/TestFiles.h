#pragma once
#include <filesystem>
#include <string>

namespace orvex::test {

// The bytes of a file; empty when it cannot be read.
std::string readAll(const std::filesystem::path& path);

// Replaces a file with the bytes, creating its folders first.
void writeAll(const std::filesystem::path& path, const std::string& content);

// Line endings as new INI content gets them on this system (CRLF on Windows, LF elsewhere).
std::string nativeLines(std::string text);

} // namespace orvex::test
