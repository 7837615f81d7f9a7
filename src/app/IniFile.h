#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace orvex {

// Sets one value in an INI file the way other Windows software expects it ("[section]" lines,
// "key=value" lines, names compared without regard to ASCII case). Every other byte of the file
// stays as it was: comments, other sections and keys, line endings, a missing final line break.
// A missing key is added after the last value of its section, a missing section at the end of
// the file; a missing file is created. The new content replaces the file atomically (written
// beside it, then renamed), so a failure leaves the old file whole.
// Returns false when the file cannot be read or written (a missing folder, no access) or when a
// name or the value holds a line break, which would change the file's structure.
bool writeIniValue(const std::filesystem::path& path, std::string_view section, std::string_view key,
                   std::string_view value);

// Writes the launch hand-off for tools that learn the unit from Orvex itself: "Orvex.ini" in the
// folder of the executable, section "Application", values "Model", "IP" and "Mode" in that order.
// Failures are not reported (false is returned for the caller's log only).
bool writeLaunchIni(const std::string& executablePath, std::string_view model, std::string_view ip,
                    std::string_view mode);

// A filesystem path from UTF-8 text (the core holds every text as UTF-8).
std::filesystem::path pathFromUtf8(std::string_view utf8);
// The UTF-8 text of a filesystem path.
std::string pathToUtf8(const std::filesystem::path& path);

} // namespace orvex
