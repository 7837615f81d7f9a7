/*
 * Writes and reads communication-settings files and builds the operator's messages around a load.
 * Saving puts the family's magic and a five-byte header before the stored frame. Reading walks the
 * same layout back: it refuses foreign or short files and cuts the frame by the family's length
 * rule. It then puts in the MAC address and converts a first-generation write before the caller
 * sends the frame. The SettingsFileLoad it returns feeds settingsLoadQuestion when refusal is None
 * and settingsFileRefusalMessage otherwise.
 */
#include "core/commset/SettingsFile.h"

#include "core/commset/CommSettings.h"
#include "core/commset/SettingsFileFamilies.h"
#include "core/protocol/Frame.h"
#include "core/units/UnitRecord.h"
#include "core/util/TextFunctions.h"

#include <algorithm>

namespace orvex {

namespace {
// Message numbers of the load's questions.
enum : int {
    // The load's question numbers given to tableMessage; kAskUpload is the plain confirmation, and
    // the other four carry version arguments.
    kAskUpload = 61205,
    kAskConverterVersion = 61204,
    kAskFileFirst = 61258,
    kAskUnitFirst = 61259,
    kAskBoth = 61260
};

// After the magic, rest[2] and rest[3] are read as the version and rest[4] as the length byte; the
// frame starts at rest[5].
constexpr std::size_t kHeaderBytes = 5;         // format mark, two version bytes, length byte
// N is frame byte 9 (the name length) and M the byte right after the name. With N = 5 and M = 3,
// an extended frame is 488 bytes and the shortest accepted frame is 51.
constexpr std::size_t kExtendedFrameBase = 480; // 480 + N + M
constexpr std::size_t kShortestFrameBase = 43;  // identity part, channel block and baudCode: 43 + N + M
// The six MAC bytes sit at frame bytes 3 to 8, just before the name length at byte 9.
constexpr std::size_t kMacOffset = 3;
constexpr std::size_t kNameLengthOffset = 9;
// The first-generation conversion clears frame bytes 44 + N + M to 468 + N + M.
constexpr std::size_t kClearedFrom = 44, kClearedTo = 468;

// The size test comes first, so std::equal only runs when the file holds the whole magic.
bool startsWith(std::span<const std::uint8_t> file, std::string_view magic) {
    return file.size() >= magic.size() && std::equal(magic.begin(), magic.end(), file.begin());
}

// Needs the frame mark and then either write letter; a frame of one byte or none fails, and the
// reader calls it damaged.
bool isSettingsWrite(std::span<const std::uint8_t> frame) {
    return frame.size() > 1 && frame[0] == kFrameMark && (frame[1] == cmd::Write || frame[1] == cmd::WriteAddressed);
}

// N + M of a frame, or none when the frame ends before its access length.
std::optional<std::size_t> nameAndAccessLength(std::span<const std::uint8_t> frame) {
    // Byte 9 must exist to give N, and byte 10 + N to give M. With N = 5 the frame needs at least
    // 16 bytes, or the caller refuses the file as damaged.
    if (frame.size() <= kNameLengthOffset)
        return std::nullopt;
    const std::size_t n = frame[kNameLengthOffset];
    const std::size_t accessAt = kNameLengthOffset + 1 + n;
    if (frame.size() <= accessAt)
        return std::nullopt;
    return n + frame[accessAt];
}

// Every other field keeps its default, so a refused load has an empty frame, a zero version and a
// zero wait letter.
SettingsFileLoad refused(SettingsFileRefusal why) {
    SettingsFileLoad load;
    load.refusal = why;
    return load;
}
} // namespace

// Appends magic, mark, version, length byte and frame in that order; the length byte keeps only
// the low eight bits, so a 600-byte frame stores 88.
std::vector<std::uint8_t> encodeSettingsFile(const SettingsFileFamily& family,
                                             const std::array<std::uint8_t, 2>& version,
                                             std::span<const std::uint8_t> frame) {
    std::vector<std::uint8_t> file(family.magic.begin(), family.magic.end());
    file.insert(file.end(), std::begin(kSettingsFileMark), std::end(kSettingsFileMark));
    file.insert(file.end(), version.begin(), version.end());
    file.push_back(static_cast<std::uint8_t>(frame.size() % 256));
    file.insert(file.end(), frame.begin(), frame.end());
    return file;
}

// The checks run in a fixed order and the first failure wins: foreign magic, short header, no
// write frame, an addressed frame for a first-generation unit, unreadable N and M, then too short
// a frame.
SettingsFileLoad readSettingsFile(const SettingsFileFamily& family, const UnitRecord& unit,
                                  std::span<const std::uint8_t> file) {
    if (!startsWith(file, family.magic)) {
        // A family sharing this family's magic is skipped, so the two cassette families never
        // refuse each other's files here; any other family's magic is reported as OtherFamily.
        for (const SettingsFileFamily* other : settingsFileFamilies()) {
            if (other->magic != family.magic && startsWith(file, other->magic)) {
                SettingsFileLoad load = refused(SettingsFileRefusal::OtherFamily);
                load.fileFamily = other;
                return load;
            }
        }
        return refused(SettingsFileRefusal::NotSettingsFile);
    }
    std::span<const std::uint8_t> rest = file.subspan(family.magic.size());
    if (rest.size() < kHeaderBytes)
        return refused(SettingsFileRefusal::Damaged);
    SettingsFileLoad load;
    load.fileVersion = {rest[2], rest[3]};
    const std::size_t lengthByte = rest[4];
    const std::span<const std::uint8_t> stored = rest.subspan(kHeaderBytes);
    if (!isSettingsWrite(stored))
        return refused(SettingsFileRefusal::Damaged);
    // This is decided from the selected unit, not from the file's version bytes, so one file can
    // be refused for one cassette and converted for another.
    const bool unitIsFirstGeneration = isFirmware10(unit.firmwareVersion);
    // What a first-generation unit would make of an extended frame is unknown: it is not sent.
    if (family.convertsFirstGeneration && unitIsFirstGeneration && stored[1] == cmd::WriteAddressed)
        return refused(SettingsFileRefusal::ExtendedIntoFirstGeneration);

    const std::optional<std::size_t> nm = nameAndAccessLength(stored);
    if (!nm)
        return refused(SettingsFileRefusal::Damaged);
    // The family picks the length rule by the selected unit's firmware. LengthByte takes exactly
    // the header's count of bytes and refuses a file that holds fewer.
    if (family.frameLength.pick(unit.firmwareVersion) == LoadedFrameLength::LengthByte) {
        if (stored.size() < lengthByte)
            return refused(SettingsFileRefusal::Damaged);
        load.frame.assign(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(lengthByte));
    } else {
        // Extended ignores the length byte, copies what the file holds and fills the rest with
        // zeros. For example, 300 stored bytes with N + M = 8 yield 488 bytes, the last 188 of
        // them zero.
        const std::size_t length = kExtendedFrameBase + *nm;
        const std::size_t held = std::min(length, stored.size());
        load.frame.assign(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(held));
        load.frame.resize(length, 0);
    }
    // Even the shortest settings write carries the identity part, the channel block and baudCode.
    if (std::min(stored.size(), load.frame.size()) < kShortestFrameBase + *nm)
        return refused(SettingsFileRefusal::Damaged);

    // This runs after the length checks, which leave at least 43 + N + M bytes, so bytes 3 to 8
    // exist.
    if (family.takesSelectedMac)
        std::copy(unit.macAddress.begin(), unit.macAddress.end(), load.frame.begin() + kMacOffset);
    // A plain write to a unit that is not first generation becomes an addressed write with its
    // option bytes zeroed. fill's end is exclusive, hence the + 1, so byte 468 + N + M is cleared
    // as well.
    if (family.convertsFirstGeneration && !unitIsFirstGeneration && load.frame[1] == cmd::Write) {
        load.frame[1] = cmd::WriteAddressed;
        std::fill(load.frame.begin() + static_cast<std::ptrdiff_t>(kClearedFrom + *nm),
                  load.frame.begin() + static_cast<std::ptrdiff_t>(kClearedTo + *nm + 1), 0);
    }
    // Read back after any MAC insertion. It is the selected unit's MAC when the family takes it
    // and the file's own otherwise, and settingsLoadQuestion compares it with the unit.
    std::copy_n(load.frame.begin() + kMacOffset, load.targetMac.size(), load.targetMac.begin());
    // A family letter of 0 waits under the frame's own letter, which for a converted frame is the
    // addressed one.
    load.waitLetter = family.waitLetter != 0 ? family.waitLetter : load.frame[1];
    return load;
}

// A zero high nibble in the first byte means three digits, padded with a fourth 0. So 0x02 0x15
// gives 2, 1, 5, 0, while 0x21 0x05 gives 2, 1, 0, 5.
std::array<int, 4> versionDigits(const std::array<std::uint8_t, 2>& version) {
    const int b1 = version[0], b2 = version[1];
    if ((b1 >> 4) == 0)
        return {b1 & 0xF, b2 >> 4, b2 & 0xF, 0};
    return {b1 >> 4, b1 & 0xF, b2 >> 4, b2 & 0xF};
}

Message settingsLoadQuestion(const StringTable& texts, const SettingsFileFamily& family, const UnitRecord& unit,
                             const SettingsFileLoad& load) {
    const std::array<std::uint8_t, 2>& f = load.fileVersion;
    const std::array<std::uint8_t, 2>& u = unit.firmwareVersion;
    // Equal versions skip the family's check and always ask the plain upload question.
    const bool same = f == u;
    Message m;
    auto ask = [&](int number, std::initializer_list<FormatArg> args) {
        m = tableMessage(texts, number, MsgIcon::Question, MsgButtons::YesNo, args);
    };
    switch (same ? FileVersionCheck::None : family.versionCheck) {
    case FileVersionCheck::None:
        ask(kAskUpload, {});
        break;
    case FileVersionCheck::Exact:
        // Exact passes the four raw bytes as numbers, the file's two first and then the unit's.
        ask(kAskConverterVersion, {std::int64_t{f[0]}, std::int64_t{f[1]}, std::int64_t{u[0]}, std::int64_t{u[1]}});
        break;
    case FileVersionCheck::Cassette: {
        const std::array<int, 4> fd = versionDigits(f), ud = versionDigits(u);
        // A first-generation side is passed as 1 and 0 instead of its four digits; the file side
        // is tested before the unit side.
        if (isFirmware10(f))
            ask(kAskFileFirst, {std::int64_t{1}, std::int64_t{0}, std::int64_t{ud[0]}, std::int64_t{ud[1]},
                                std::int64_t{ud[2]}, std::int64_t{ud[3]}});
        else if (isFirmware10(u))
            ask(kAskUnitFirst, {std::int64_t{fd[0]}, std::int64_t{fd[1]}, std::int64_t{fd[2]}, std::int64_t{fd[3]},
                                std::int64_t{1}, std::int64_t{0}});
        else
            ask(kAskBoth, {std::int64_t{fd[0]}, std::int64_t{fd[1]}, std::int64_t{fd[2]}, std::int64_t{fd[3]},
                           std::int64_t{ud[0]}, std::int64_t{ud[1]}, std::int64_t{ud[2]}, std::int64_t{ud[3]}});
        break;
    }
    }
    // The other-unit line is appended to whichever question was chosen, after a blank line.
    if (load.targetMac != unit.macAddress)
        m.text += "\n\n" +
                  formatText(texts.text("CS.file.otherUnit"), {macToText(load.targetMac), macToText(unit.macAddress)});
    return m;
}

// fileFamily is read only for OtherFamily, the one refusal for which readSettingsFile sets it.
Message settingsFileRefusalMessage(const StringTable& texts, const SettingsFileFamily& family,
                                   const SettingsFileLoad& load, const std::string& path) {
    std::string text;
    switch (load.refusal) {
    case SettingsFileRefusal::OtherFamily:
        text = formatText(texts.text("CS.file.otherFamily"),
                          {path, texts.text(load.fileFamily->kindKey), texts.text(family.kindKey)});
        break;
    case SettingsFileRefusal::Damaged:
        text = formatText(texts.text("CS.file.damaged"), {path});
        break;
    case SettingsFileRefusal::ExtendedIntoFirstGeneration:
        text = formatText(texts.text("CS.file.firstGeneration"), {path});
        break;
    // None gets the same not-a-settings-file text as NotSettingsFile.
    case SettingsFileRefusal::NotSettingsFile:
    case SettingsFileRefusal::None:
        text = formatText(texts.text("CS.file.notSettings"), {path});
        break;
    }
    return Message{0, text, MsgIcon::Warning, MsgButtons::Ok};
}

} // namespace orvex
