#pragma once
#include "services/DesktopPlatform.h"

namespace orvex {

// The desktop platform with the shell's "open": a local program is started (no arguments, no
// command line), other local files and folders and http, https, ftp and mailto addresses go to
// the desktop's default handler. A missing file or another scheme is a failure.
class GuiPlatform : public DesktopPlatform {
public:
    bool shellOpen(const std::string& pathOrUrl) override;
};

} // namespace orvex
