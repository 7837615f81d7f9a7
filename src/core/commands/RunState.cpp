#include "core/commands/RunState.h"

#include <system_error>

namespace orvex {

// An error while checking counts as the file being absent.
bool serviceFileExists(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / "ox1374.ini", ec);
}

} // namespace orvex
