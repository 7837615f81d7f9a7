/*
 * Reads and writes whole files in binary mode, so the bytes pass unchanged, and converts LF text
 * to the line endings this system gives new INI content.
 */
#include "TestFiles.h"

#include <fstream>
#include <iterator>

namespace orvex::test {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const std::filesystem::path& path, const std::string& content) {
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string nativeLines(std::string text) {
#ifdef _WIN32
    std::string out;
    for (char c : text) {
        // Each LF gets a CR in front of it, so "a\nb" becomes "a\r\nb".
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
#else
    return text;
#endif
}

} // namespace orvex::test
