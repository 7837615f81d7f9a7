#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace orvex {

// A filesystem path from UTF-8 text (the core holds every text as UTF-8), and back.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string pathToUtf8(const std::filesystem::path& path);

// The folder of an executable path: the path cut after its last separator ('/' or '\'), the
// separator kept. Empty when the path has no separator.
std::string executableFolder(const std::string& executablePath);

} // namespace orvex
