/*
 * Converts UTF-8 to and from UTF-16 with two Windows calls per direction: the first gets the
 * output length and the second fills a string of that size. Empty input, or a length call that
 * fails, gives an empty string.
 */
#pragma once
// UTF-8 (the core's texts) to and from the UTF-16 of the Windows API. Windows only.
#ifdef _WIN32
#include <string>
#include <string_view>

#include <windows.h>

namespace orvex {

inline std::wstring wideFromUtf8(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    // The length is 0 when the first call fails, so the string stays empty and the second call is
    // skipped.
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

inline std::string utf8FromWide(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

} // namespace orvex
#endif
