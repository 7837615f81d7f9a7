#pragma once
#include <filesystem>

namespace orvex::test {

// A fresh folder of its own under the system's temporary folder, removed with everything in it.
// Tests use it instead of fixed names, so that runs in parallel never share a file.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return m_path / p; }

private:
    std::filesystem::path m_path;
};

} // namespace orvex::test
