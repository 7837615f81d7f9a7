/*
 * Finds environment variables, the running executable's path and the user's configuration and
 * documents folders as UTF-8 text, with one implementation per platform chosen at compile time. On
 * Windows it converts through wide strings and asks the shell for known folders. Elsewhere it
 * reads the environment, /proc/self/exe and the XDG user-dirs file. userDocumentsFolder builds on
 * configFolder and homeFolder, and both build on environmentText.
 */
#include "services/SystemFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include "services/WideText.h"

#include <shlobj.h>
#include <windows.h>
#endif

namespace orvex {

#ifdef _WIN32

std::string environmentText(const char* name) {
    const wchar_t* value = _wgetenv(wideFromUtf8(name).c_str());
    return value ? utf8FromWide(value) : std::string();
}

std::string executablePath() {
    std::wstring path(MAX_PATH, L'\0');
    // A result equal to the buffer size means the path was cut off, so the buffer doubles and the
    // call repeats. After trying up to MAX_PATH times 32, it returns empty.
    for (int attempt = 0; attempt < 6; ++attempt) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return {};
        if (n < path.size()) {
            path.resize(n);
            return utf8FromWide(path);
        }
        path.resize(path.size() * 2);
    }
    return {};
}

namespace {
std::string knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string out;
    if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK && path)
        out = utf8FromWide(path);
    // Freed whatever the call returned; CoTaskMemFree accepts the null left when nothing was
    // allocated.
    CoTaskMemFree(path);
    return out;
}
} // namespace

std::string configFolder() {
    std::string appData = environmentText("APPDATA");
    // An unset or empty APPDATA falls back to the shell's roaming application data folder.
    return appData.empty() ? knownFolder(FOLDERID_RoamingAppData) : appData;
}

std::string userDocumentsFolder() {
    return knownFolder(FOLDERID_Documents);
}

#else

std::string environmentText(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string executablePath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

namespace {
std::string homeFolder() {
    std::string home = environmentText("HOME");
    return home.empty() ? std::string("/") : home;
}
} // namespace

std::string configFolder() {
    std::string config = environmentText("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an unset one, per the XDG rule.
    if (config.empty() || config.front() != '/')
        config = homeFolder() + "/.config";
    return config;
}

std::string userDocumentsFolder() {
    // A line XDG_DOCUMENTS_DIR="$HOME/Documents" of the user's folder list, written by xdg-user-dirs.
    std::ifstream dirs(configFolder() + "/user-dirs.dirs");
    std::string line;
    const std::string home = homeFolder();
    while (std::getline(dirs, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=\"";
        // The line must start with the quoted key and end in a quote. For example,
        // XDG_DOCUMENTS_DIR="$HOME/Docs" passes and yields $HOME/Docs.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // The five characters of "$HOME" are replaced by the home folder, so "$HOME/Docs" becomes
        // home + "/Docs".
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        // Relative or empty values are skipped. An unreadable file gives no lines and falls
        // through to $HOME/Documents.
        if (!value.empty() && value.front() == '/')
            return value;
    }
    return home + "/Documents";
}

#endif

} // namespace orvex
