#include "core/util/FileChangeLog.h"

#include "core/util/PathText.h"

#include <fstream>
#include <system_error>

namespace orvex {

void FileChangeLog::append(std::string_view line) {
    bool written = false;
    std::error_code ec;
    // Only a regular file (or none yet): a FIFO or a device could block or swallow the line.
    const auto status = std::filesystem::status(m_path, ec);
    if (!m_path.empty() && (status.type() == std::filesystem::file_type::not_found ||
                            status.type() == std::filesystem::file_type::regular)) {
        if (m_path.has_parent_path())
            std::filesystem::create_directories(m_path.parent_path(), ec);
        std::ofstream file(m_path, std::ios::binary | std::ios::app);
        file.write(line.data(), static_cast<std::streamsize>(line.size()));
        file.put('\n');
        file.flush();
        written = file.good();
        file.close();
        written = written && !file.fail();
    }
    if (!written && !m_reported) {
        m_reported = true;
        if (m_reportFailure)
            m_reportFailure(pathToUtf8(m_path));
    }
}

} // namespace orvex
