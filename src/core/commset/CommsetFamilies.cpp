/*
 * Defines the settings families as constant tables, plus the lookups that pick forms, letters and
 * dialogs from them. A family is found from the unit's model code. Its ByFirmware members are then
 * resolved against the selected unit's or the record's firmwareVersion, and the write letter
 * against the record's extendedFormat. The read request, reply wait, dialog, write frame and write
 * wait all draw on the same table entry, so changing one field affects only the step that reads
 * it.
 */
#include "core/commset/CommsetFamilies.h"

#include "core/commset/AmpoCommSetForm.h"
#include "core/commset/CassetteForms.h"
#include "core/commset/CommSettings.h"
#include "core/commset/ConverterCheck.h"
#include "core/commset/JDK4CommSetForm.h"
#include "core/commset/PX5NACommSetForm.h"
#include "core/commset/Qm9CommRules.h"
#include "core/units/UnitFamilies.h"

namespace orvex {

namespace {
using F = ReadForm;
using D = SettingsDecoder;
using T = GeneralTail;
using K = SettingsFrameKind;
// The same read form whatever the firmware.
constexpr ByFirmware<ReadForm> kAlwaysAddressed{F::Addressed, F::Addressed};
constexpr ByFirmware<ReadForm> kAlwaysShort{F::Short, F::Short};
// 'P' for first-generation units, else 'R': the read wait letter of most families.
constexpr ByFirmware<std::uint8_t> kReadWaitByFirmware{'R', 'P'};
// The write wait splits the same way as the read wait, with 'S' in the usual slot and 'Q' in the
// firmware slot.
constexpr ByFirmware<std::uint8_t> kWriteWaitByFirmware{'S', 'Q'};
// Builds a pair with the same letter in both slots, so the firmware does not change it.
constexpr ByFirmware<std::uint8_t> kAlways(std::uint8_t letter) {
    return {letter, letter};
}
constexpr ByFirmware<std::int32_t> kExtended{1, 1};
// Both slots are 'Q', so extendedFormat does not change the write letter.
constexpr ByExtendedFormat kWriteQ{'Q', 'Q'};
} // namespace

// ByFirmware pairs are {usual, firmware (1, 0)}; write letters are {extended, not extended}.

const CommsetFamily kCommsetCassetteQmy = {
    .tag = "QM-Y NC8",
    .readForm = {F::Addressed, F::Short},
    .addressedReadLetter = 'R',
    .readWaitLetter = kReadWaitByFirmware,
    .decoder = D::General,
    .replyTail = T::Cassette,
    .decodedExtendedFormat = {1, 0},
    .dialogId = 143,
    .udpDialogId = 160,
    .frame = K::General,
    .frameTail = T::Cassette,
    .writeLetter = {'S', 'Q'},
    .writeWaitLetter = kWriteWaitByFirmware,
    .check = checkCassetteSettings,
};

// Unlike the QM-Y cassette, this family reads in addressed form for any firmware and has
// decodedExtendedFormat 1 in both slots. It writes with 'S' whether or not the record is extended.
const CommsetFamily kCommsetCassetteRz = {
    .tag = "RZ NC8",
    .readForm = kAlwaysAddressed,
    .addressedReadLetter = 'R',
    .readWaitLetter = kReadWaitByFirmware,
    .decoder = D::General,
    .replyTail = T::Cassette,
    .decodedExtendedFormat = kExtended,
    .dialogId = 143,
    .udpDialogId = 160,
    .frame = K::General,
    .frameTail = T::Cassette,
    .writeLetter = {'S', 'S'},
    .writeWaitLetter = kWriteWaitByFirmware,
    .check = checkCassetteSettings,
    .unitEe = UnitEeChoice::Always,
};

// The converter reads in short form, so readRequestLetter gives 'P' whatever addressedReadLetter
// holds. udpDialogId 0 keeps it on dialog 153.
const CommsetFamily kCommsetConverter = {
    .tag = "signal converter",
    .readForm = kAlwaysShort,
    .addressedReadLetter = 'P',
    .readWaitLetter = kReadWaitByFirmware,
    .decoder = D::General,
    .replyTail = T::Converter,
    .decodedExtendedFormat = kExtended,
    .dialogId = 153,
    .udpDialogId = 0,
    .frame = K::General,
    .frameTail = T::Converter,
    .writeLetter = kWriteQ,
    .writeWaitLetter = kAlways('Q'),
    .check = checkConverterSettings,
};

const CommsetFamily kCommsetDisplacement = {
    .tag = "JD-K4",
    .readForm = kAlwaysAddressed,
    .addressedReadLetter = 'P',
    .readWaitLetter = kAlways('P'),
    .decoder = D::Displacement,
    .replyTail = T::None,
    .decodedExtendedFormat = kExtended,
    .dialogId = 175,
    .udpDialogId = 0,
    .frame = K::Displacement,
    .frameTail = T::None,
    .writeLetter = kWriteQ,
    .writeWaitLetter = kAlways('Q'),
    .check = &checkJdk4Settings,
    .confirm = &confirmJdk4Settings,
};

const CommsetFamily kCommsetQm9Cassette = {
    .tag = "QM9 CNX2",
    .readForm = kAlwaysAddressed,
    .addressedReadLetter = 'P',
    .readWaitLetter = kReadWaitByFirmware,
    .decoder = D::Qm9Cassette,
    .replyTail = T::None,
    .decodedExtendedFormat = kExtended,
    .dialogId = 180,
    .udpDialogId = 0,
    .frame = K::Qm9,
    .frameTail = T::None,
    .writeLetter = kWriteQ,
    .writeWaitLetter = kAlways('Q'),
    .check = checkQm9Settings,
    .confirm = confirmQm9Settings,
};

// Replies use the general decoder, but writes use the QM9 timed frame, sharing dialog 180 and the
// QM9 checks with the QM9 cassette.
const CommsetFamily kCommsetQm9Unit = {
    .tag = "QM9 CPU / NU-LAN",
    .readForm = kAlwaysShort,
    .addressedReadLetter = 'P',
    .readWaitLetter = kReadWaitByFirmware,
    .decoder = D::General,
    .replyTail = T::None,
    .decodedExtendedFormat = kExtended,
    .dialogId = 180,
    .udpDialogId = 0,
    .frame = K::Qm9,
    .frameTail = T::None,
    .writeLetter = kWriteQ,
    .writeWaitLetter = kAlways('Q'),
    .check = checkQm9Settings,
    .confirm = confirmQm9Settings,
};

// The write frame carries 'Q', but the write wait runs with 'S'.
const CommsetFamily kCommsetPx8nNu = {
    .tag = "PX8N-NU",
    .readForm = kAlwaysAddressed,
    .addressedReadLetter = 'P',
    .readWaitLetter = kReadWaitByFirmware,
    .decoder = D::General,
    .replyTail = T::None,
    .decodedExtendedFormat = kExtended,
    .dialogId = 187,
    .udpDialogId = 0,
    .frame = K::General,
    .frameTail = T::None,
    .writeLetter = kWriteQ,
    .writeWaitLetter = kAlways('S'),
    .check = &checkAmpoSettings,
    .confirm = &confirmAmpoSettings,
};

// The FlagByte tail adds the extendedFormat byte after baudCode.
const CommsetFamily kCommsetPx5n = {
    .tag = "PX5N",
    .readForm = kAlwaysAddressed,
    .addressedReadLetter = 'P',
    .readWaitLetter = kReadWaitByFirmware,
    .decoder = D::General,
    .replyTail = T::None,
    .decodedExtendedFormat = kExtended,
    .dialogId = 189,
    .udpDialogId = 0,
    .frame = K::General,
    .frameTail = T::FlagByte,
    .writeLetter = kWriteQ,
    .writeWaitLetter = kAlways('Q'),
    .check = &checkPx5nSettings,
    .confirm = &confirmPx5nSettings,
};

// Differs from PX5N only in customerWebPage.
const CommsetFamily kCommsetPx5nY = {
    .tag = "PX5N-Y",
    .readForm = kAlwaysAddressed,
    .addressedReadLetter = 'P',
    .readWaitLetter = kReadWaitByFirmware,
    .decoder = D::General,
    .replyTail = T::None,
    .decodedExtendedFormat = kExtended,
    .dialogId = 189,
    .udpDialogId = 0,
    .frame = K::General,
    .frameTail = T::FlagByte,
    .writeLetter = kWriteQ,
    .writeWaitLetter = kAlways('Q'),
    .check = &checkPx5nSettings,
    .confirm = &confirmPx5nSettings,
    .customerWebPage = true,
};

const CommsetFamily* commsetFamilyFor(std::uint8_t modelCode) {
    // Yields null for a model whose unit family has no settings table. readCommSettings and
    // runCommSettings check for that before any other lookup.
    return unitFamily(modelCode).commset;
}

ReadForm readFormFor(const CommsetFamily& family, const UnitRecord& selected) {
    return family.readForm.pick(selected.firmwareVersion);
}

std::uint8_t readRequestLetter(const CommsetFamily& family, const UnitRecord& selected) {
    // The short form always uses 'P'. addressedReadLetter matters only in the addressed form.
    return readFormFor(family, selected) == ReadForm::Short ? 'P' : family.addressedReadLetter;
}

std::uint8_t readWaitLetterFor(const CommsetFamily& family, const UnitRecord& selected) {
    return family.readWaitLetter.pick(selected.firmwareVersion);
}

std::uint8_t writeLetterFor(const CommsetFamily& family, const CommSettings& settings) {
    // Picked by the record's extendedFormat, not by firmware.
    return family.writeLetter.pick(settings.extendedFormat);
}

std::uint8_t writeWaitLetterFor(const CommsetFamily& family, const CommSettings& settings) {
    // Uses the firmwareVersion held in the edited record, not the selected unit's.
    return family.writeWaitLetter.pick(settings.firmwareVersion);
}

int dialogIdFor(const CommsetFamily& family, const CommSettings& settings) {
    // Opens the UDP form only when the family has one and protocolFlags has bit 0x80. A cassette
    // record with protocolFlags 0x81 opens 160, and one with 0x01 opens 143. The converter always
    // opens 153.
    return family.udpDialogId != 0 && (settings.protocolFlags & 0x80) != 0 ? family.udpDialogId : family.dialogId;
}

} // namespace orvex
