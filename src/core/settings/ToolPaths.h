#pragma once
#include <string>

namespace orvex {

// The external tools whose default installation paths Orvex offers.
enum class Tool { LadraBasic, HvStudio, Logsetter, Ctlsetter, KzStudio, KzStudio100 };

// Default installation path of a tool. On Windows the maker's usual folders under
// "C:\Program Files"; elsewhere paths under the tools folder (toolsFolder()).
std::string defaultToolPath(Tool tool);

// The folder under which the external tools are looked for on systems other than Windows:
// the environment variable ORVEX_TOOLS_DIR, or "/opt/veltrix" when it is unset.
std::string toolsFolder();

} // namespace orvex
