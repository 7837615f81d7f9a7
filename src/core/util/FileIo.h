#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace orvex {

// Reads a whole file. A missing file gives true and empty content; false when it exists but
// cannot be read.
bool readWholeFile(const std::filesystem::path& path, std::string& content, bool* existed = nullptr);

// Replaces a file's content so that a crash leaves either the old or the new file, never a mix:
// writes a temporary file in the same folder, flushes it to disk and renames it over the target.
// The target's permissions are kept; a symbolic link is followed so that the link stays a link.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view content);

} // namespace orvex
