#include "core/commands/EnableRules.h"

#include "core/commands/CommandIds.h"
#include "core/units/ModelCodes.h"
#include "core/units/UnitRecord.h"

namespace orvex {

namespace {
bool ruleA(const UnitRecord* u) {
    if (!u)
        return true; // the handler reports the missing selection
    const std::uint8_t code = u->modelCode;
    if (code == model::Qm9Cpu) {
        unsigned version = static_cast<unsigned>(u->firmwareVersion[0]) << 8 | u->firmwareVersion[1];
        if ((version >> 12) >= 0xA)
            version &= 0x0FFF;
        return version >= 0x0432;
    }
    return !isVisionSystem(code) && !isLaserMarker(code);
}

bool ruleB(const UnitRecord* u) {
    if (!u)
        return true;
    const std::uint8_t code = u->modelCode;
    return !(isLaserMarker(code) || code == model::Sq2 || code == model::Px5nA || code == model::Px5nY ||
             code == model::Hv501 || code == model::Hv502);
}

bool ruleC(const UnitRecord* u) {
    return u && (u->modelCode == model::QmyNc8 || u->modelCode == model::Converter || u->modelCode == model::RzNc8);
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
