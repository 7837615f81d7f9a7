/*
 * Reads the unit login section of the settings store key by key into one UnitAccess per command,
 * and lists the section's twelve keys.
 */
#include "core/address/UnitAccessKeys.h"

#include <algorithm>

namespace orvex {

std::vector<TextKey> unitAccessKeys() {
    using namespace keys::access;
    return {QmyPassword, Px5nPassword, JdK4Password,   Qm9NuPassword, Qm9CpuPassword, Hv5Password,
            KzPassword,  LoggerUser,   LoggerPassword, MacUser,       MacPassword,    MacAccessCode};
}

namespace {
// Requires exactly six ASCII digits: "537912" passes, while "53791", "53791a" and an empty text
// fail.
bool isSixDigits(const std::string& s) {
    return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

UnitAccess readUnitAccess(const SettingsStore& settings) {
    using namespace keys::access;
    UnitAccess a;
    a.qmyPassword = QmyPassword.read(settings);
    a.px5nPassword = Px5nPassword.read(settings);
    a.jdk4Password = JdK4Password.read(settings);
    a.qm9NuPassword = Qm9NuPassword.read(settings);
    a.qm9CpuPassword = Qm9CpuPassword.read(settings);
    a.hv5Password = Hv5Password.read(settings);
    a.kzPassword = KzPassword.read(settings);
    a.loggerUser = LoggerUser.read(settings);
    a.loggerPassword = LoggerPassword.read(settings);
    a.macUser = MacUser.read(settings);
    a.macPassword = MacPassword.read(settings);
    a.macAccessCode = MacAccessCode.read(settings);
    // Only the access code is validated. A stored code that fails falls back to the key's default,
    // so the MAC request always gets six digits; the other texts are taken as read.
    if (!isSixDigits(a.macAccessCode))
        a.macAccessCode = MacAccessCode.defaultValue;
    return a;
}

} // namespace orvex
