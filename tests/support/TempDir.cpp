/*
 * Creates a folder under the system temp folder with a random name, drawing new names until
 * creation reports a new folder, and removes it recursively on destruction, ignoring any errors.
 */
#include "TempDir.h"

#include <random>
#include <string>
#include <system_error>

namespace orvex::test {

TempDir::TempDir() {
    namespace fs = std::filesystem;
    std::random_device random;
    for (;;) {
        m_path = fs::temp_directory_path() / ("orvex-test-" + std::to_string(random()) + std::to_string(random()));
        if (fs::create_directories(m_path))
            break; // a folder nobody else has
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

} // namespace orvex::test
