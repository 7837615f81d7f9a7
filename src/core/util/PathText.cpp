/*
 * Converts between UTF-8 text and filesystem paths, and cuts an executable path down to its
 * folder.
 */
#include "core/util/PathText.h"

namespace orvex {

std::filesystem::path pathFromUtf8(std::string_view utf8) {
#ifdef _WIN32
    // The bytes are passed as char8_t so that Windows reads them as UTF-8.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
#else
    return std::filesystem::path(std::string(utf8));
#endif
}

std::string pathToUtf8(const std::filesystem::path& path) {
#ifdef _WIN32
    std::u8string u = path.u8string();
    return std::string(u.begin(), u.end());
#else
    return path.string();
#endif
}

std::string executableFolder(const std::string& executablePath) {
    const std::size_t cut = executablePath.find_last_of("/\\");
    // For example, '/opt/x/orvex' gives '/opt/x/'.
    return cut == std::string::npos ? std::string() : executablePath.substr(0, cut + 1);
}

} // namespace orvex
