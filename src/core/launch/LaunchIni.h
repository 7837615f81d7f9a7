#pragma once
#include <string>

namespace orvex {

// Writes the launch hand-off file "Orvex.ini" in the given folder (normally the executable's
// folder): section "Application" with "Model", then "IP", then "Mode". The file is created when
// absent; every other section, value, comment and line of it stays as it was. False when it could
// not be written (callers report nothing).
bool writeLaunchIni(const std::string& folder, const std::string& model, const std::string& ip,
                    const std::string& mode);

} // namespace orvex
