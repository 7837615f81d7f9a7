/*
 * Collects the command-line arguments as UTF-8 strings, plus a null-terminated array of pointers
 * into them.
 */
#include "services/Console.h"

#ifdef _WIN32
#include "services/WideText.h"

#include <shellapi.h>
#include <windows.h>
#endif

namespace orvex {

Console::Console(int argc, char** argv) {
#ifdef _WIN32
    int count = 0;
    // On Windows, the arguments are read again as wide text and converted to UTF-8, and the
    // console uses UTF-8 in both directions.
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            m_arguments.push_back(utf8FromWide(wide[i]));
        LocalFree(wide);
    }
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
#endif
    // When the Windows read gives nothing, or on other systems, the arguments come from argv.
    if (m_arguments.empty())
        m_arguments.assign(argv, argv + argc);
    // The pointers point into the strings' own buffers, so m_arguments must not change after this.
    for (std::string& a : m_arguments)
        m_pointers.push_back(a.data());
    m_pointers.push_back(nullptr);
}

} // namespace orvex
