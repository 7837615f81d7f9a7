#pragma once
#include <string>

namespace orvex {

// The system's own places and environment, as UTF-8 texts, for the services. On Windows through
// the Windows API; elsewhere after the XDG conventions that Qt also follows.

// An environment variable; empty when unset.
std::string environmentText(const char* name);

// Full path of the running executable; empty when unknown.
std::string executablePath();

// The user's configuration folder: %APPDATA% on Windows; elsewhere $XDG_CONFIG_HOME when it is
// an absolute path, else $HOME/.config.
std::string configFolder();

// The user's documents folder: the shell's Documents folder on Windows; elsewhere the
// XDG_DOCUMENTS_DIR of user-dirs.dirs, else $HOME/Documents. Empty when unknown.
std::string userDocumentsFolder();

} // namespace orvex
