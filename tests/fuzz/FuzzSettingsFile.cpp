// Settings data files (.cfg) read for a selected cassette or converter: whatever the file holds, a
// frame is sent only when it is a whole settings write of the family's length rules, it goes to the
// unit it names, and the question before it can be built.
#include "core/commset/CommSettings.h"
#include "core/commset/SettingsFile.h"
#include "core/commset/SettingsFileFamilies.h"
#include "core/units/UnitRecord.h"
#include "core/util/StringTable.h"

#include <algorithm>
#include <cstdlib>

namespace {
void check(bool ok) {
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    if (size < 1)
        return 0;
    static const char kCodes[] = "%-@";
    const auto code = static_cast<std::uint8_t>(kCodes[data[0] % 3]);
    const SettingsFileFamily& family = *settingsFileFamilyFor(code);
    UnitRecord unit;
    unit.modelCode = code;
    unit.firmwareVersion = {0x01, static_cast<std::uint8_t>(data[0] & 0x80 ? 0x00 : 0x20)};
    unit.macAddress = {0x02, 0x00, 0x00, 0x00, 0x00, static_cast<std::uint8_t>(data[0])};
    const SettingsFileLoad load = readSettingsFile(family, unit, {data + 1, size - 1});
    if (load.refusal != SettingsFileRefusal::None) {
        check(load.frame.empty());
        settingsFileRefusalMessage(StringTable::builtinJapanese(), family, load, "fuzz.cfg");
        return 0;
    }
    const std::vector<std::uint8_t>& f = load.frame;
    check(f.size() >= 43 && f[0] == 0x88 && (f[1] == 'Q' || f[1] == 'S'));
    check(f.size() <= 480 + 255 + 255);
    check(std::equal(load.targetMac.begin(), load.targetMac.end(), f.begin() + 3));
    if (family.takesSelectedMac)
        check(load.targetMac == unit.macAddress);
    check(load.waitLetter == (family.waitLetter != 0 ? family.waitLetter : f[1]));
    // An extended cassette's file never reaches a first-generation cassette.
    if (family.convertsFirstGeneration && isFirmware10(unit.firmwareVersion))
        check(f[1] == 'Q');
    settingsLoadQuestion(StringTable::builtinJapanese(), family, unit, load);
    return 0;
}
