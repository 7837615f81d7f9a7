#include "core/commands/EnableRules.h"

#include "core/commands/CommandIds.h"
#include "core/units/UnitFamilies.h"
#include "core/units/UnitRecord.h"

namespace orvex {

namespace {
// Rule A: the family's IP-setting rule; without a selection the command reports the missing unit.
bool ruleA(const UnitRecord* u) {
    if (!u)
        return true;
    switch (unitFamily(u->modelCode).ruleA) {
    case IpSettingRule::Allowed:
        return true;
    case IpSettingRule::Refused:
        return false;
    case IpSettingRule::FromFirmware0432: {
        unsigned version = static_cast<unsigned>(u->firmwareVersion[0]) << 8 | u->firmwareVersion[1];
        if ((version >> 12) >= 0xA)
            version &= 0x0FFF;
        return version >= 0x0432;
    }
    }
    return true;
}

// Rule B: the family's firmware update; without a selection the command reports the missing unit.
bool ruleB(const UnitRecord* u) {
    return !u || unitFamily(u->modelCode).firmwareUpdate;
}

// Rule C: only with a unit whose family has a settings file.
bool ruleC(const UnitRecord* u) {
    return u && unitFamily(u->modelCode).settingsFile;
}
} // namespace

bool commandAllowedFor(int id, const UnitRecord* selected) {
    switch (id) {
    case cmdid::SetIp:
        return ruleA(selected);
    case cmdid::FirmwareUpdate:
        return ruleB(selected);
    case cmdid::SaveSettings:
    case cmdid::WriteSettings:
    case cmdid::Print:
        return ruleC(selected);
    default:
        return true;
    }
}

} // namespace orvex
