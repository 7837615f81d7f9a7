#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace orvex {

// Reads a whole file. A missing file gives true and empty content; false when it exists but
// cannot be read.
bool readWholeFile(const std::filesystem::path& path, std::string& content, bool* existed = nullptr);

// Replaces a file's content so that a crash leaves either the old or the new file, never a mix:
// writes a temporary file in the same folder, flushes it to disk and renames it over the target.
// The target's permissions are kept; a symbolic link is followed so that the link stays a link.
// When the folder refuses the temporary file (or its rename over the target) but the file itself
// may be written, the file is rewritten in place instead. For Orvex's own files.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view content);

// Replaces a file's content through a temporary file in the same folder renamed over the target,
// and in no other way: on failure the target is as it was and the temporary file is gone. Empty
// on success, else the system's reason. For Orvex's own files that must never be left half written.
std::error_code replaceFileViaTemporary(const std::filesystem::path& path, std::string_view content);

// Reads at most `limit` bytes from the start of a file into `content`. Empty on success, else the
// system's reason (a folder, a missing file, no right to read).
std::error_code readFileHead(const std::filesystem::path& path, std::size_t limit, std::string& content);

// Rewrites a file in place, creating it when absent: the same file gets the new content and is
// cut to its length, so that its owner, group, mode and links stay as they were. For files that
// belong to other software, which may live in folders the user cannot write to. False for
// anything that is no regular file.
bool writeFileInPlace(const std::filesystem::path& path, std::string_view content);

} // namespace orvex
