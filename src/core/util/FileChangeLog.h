#pragma once
#include "core/util/ChangeLog.h"

#include <filesystem>
#include <functional>
#include <string>

namespace orvex {

// The change log in a file: each line is opened, appended with its line break, flushed and
// closed, so that a crash loses no line written before it and several programs may append in
// turn. The first line that cannot be written calls `reportFailure` with the path; later failures
// are silent, and the command goes on either way.
class FileChangeLog : public ChangeLog {
public:
    FileChangeLog(std::filesystem::path path, std::function<void(const std::string& path)> reportFailure)
        : m_path(std::move(path)), m_reportFailure(std::move(reportFailure)) {}

    void append(std::string_view line) override;
    const std::filesystem::path& path() const { return m_path; }

    // The log's file name; it lives in the folder of the settings file.
    static constexpr const char* kFileName = "orvex-changes.log";

private:
    std::filesystem::path m_path;
    std::function<void(const std::string&)> m_reportFailure;
    bool m_reported = false;
};

} // namespace orvex
