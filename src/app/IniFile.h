#pragma once
#include <filesystem>
#include <string_view>

namespace orvex {

// Sets one value in an INI file the way other Windows software expects it ("[section]" lines,
// "key=value" lines, names compared without regard to ASCII case). Every other byte of the file
// stays as it was: comments, other sections and keys, line endings, a missing final line break.
// An existing key keeps its spelling and the blanks around its '='; a missing key is added after
// the last value of its section, a missing section at the end of the file; a missing file is
// created (its folder must exist). The new content replaces the file atomically (written
// beside it, then renamed), so a failure leaves the old file whole.
// Returns false, changing nothing, when the file cannot be read or written (a missing folder, no
// access) or when a name or the value would break the line structure (a line break, '=' in the
// key, ']' in the section, an empty name).
bool writeIniValue(const std::filesystem::path& path, std::string_view section, std::string_view key,
                   std::string_view value);

} // namespace orvex
