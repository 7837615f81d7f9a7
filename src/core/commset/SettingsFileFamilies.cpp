/*
 * Defines the three settings-file families as constant tables and looks them up by model code. The
 * two cassette families share one magic, so a file's magic tells a cassette file from a converter
 * file but not one cassette family from the other. They differ in version question, length rule,
 * MAC handling and first-generation conversion. settingsFileFamilyFor maps a model code to its
 * settings family and returns the row pointing at that same one.
 */
#include "core/commset/SettingsFileFamilies.h"

namespace orvex {

// ByFirmware pairs are {usual, firmware (1, 0)}.

const SettingsFileFamily kSettingsFileCassetteQmy = {
    .commset = &kCommsetCassetteQmy,
    .magic = "QMY_ETC",
    .versionCheck = FileVersionCheck::Cassette,
    .frameLength = {LoadedFrameLength::Extended, LoadedFrameLength::LengthByte},
    .takesSelectedMac = true,
    .convertsFirstGeneration = true,
    .waitLetter = 0,
    .kindKey = "CS.file.kindCassette",
    .typeLine = "Type:QM-Y Ethernet Cassete",
    .printout = PrintoutBody::Cassette,
};

// Shares the first family's magic, uses Extended at every firmware, keeps the file's MAC and
// always asks the plain question.
const SettingsFileFamily kSettingsFileCassetteRz = {
    .commset = &kCommsetCassetteRz,
    .magic = "QMY_ETC",
    .versionCheck = FileVersionCheck::None,
    .frameLength = {LoadedFrameLength::Extended, LoadedFrameLength::Extended},
    .takesSelectedMac = false,
    .convertsFirstGeneration = false,
    .waitLetter = 0,
    .kindKey = "CS.file.kindCassette",
    .typeLine = "Type:RZ Ethernet Cassete",
    .printout = PrintoutBody::Cassette,
};

// The converter's reply is awaited under 'Q' whatever the frame's letter, and its length byte is
// used at every firmware.
const SettingsFileFamily kSettingsFileConverter = {
    .commset = &kCommsetConverter,
    .magic = "KS_RCV",
    .versionCheck = FileVersionCheck::Exact,
    .frameLength = {LoadedFrameLength::LengthByte, LoadedFrameLength::LengthByte},
    .takesSelectedMac = false,
    .convertsFirstGeneration = false,
    .waitLetter = 'Q',
    .kindKey = "CS.file.kindConverter",
    .typeLine = "Type:Signal Converter",
    .printout = PrintoutBody::Converter,
};

namespace {
constexpr const SettingsFileFamily* kFamilies[] = {&kSettingsFileCassetteQmy, &kSettingsFileCassetteRz,
                                                   &kSettingsFileConverter};
}

std::span<const SettingsFileFamily* const> settingsFileFamilies() {
    return kFamilies;
}

// A model code with no settings family, or whose settings family has no row here, gives null.
const SettingsFileFamily* settingsFileFamilyFor(std::uint8_t modelCode) {
    const CommsetFamily* commset = commsetFamilyFor(modelCode);
    for (const SettingsFileFamily* f : kFamilies)
        if (commset && f->commset == commset)
            return f;
    return nullptr;
}

} // namespace orvex
