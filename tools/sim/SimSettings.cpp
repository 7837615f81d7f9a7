/*
 * Gives simulated units their communication settings and answers the settings commands.
 * defaultSettings and applySettingsJson build a unit's starting settings from its record and a
 * unit file's "settings" object. answerSettings then serves reads and writes with the unit's
 * family's encode and parse functions, and a parsed write replaces the stored settings.
 */
#include "SimSettings.h"

#include "CommSettingsJson.h"

#include "core/commset/CommsetFamilies.h"
#include "core/commset/SettingsUnitSide.h"
#include "core/protocol/Frame.h"
#include "core/settings/Language.h"
#include "services/DesktopPlatform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace orvex::sim {

namespace {
constexpr std::uint8_t kReplyBit = 0x80;
constexpr std::uint8_t kFormatError = 1;
constexpr std::size_t kMacEnd = 9; // the MAC address of an addressed request ends here
constexpr int kEnglish = 1;

// The simulator speaks English: the English language module beside the executable, when it is
// there, words its refusals of a unit file's settings.
const StringTable& refusalTexts() {
    // Built once on first use; the built-in Japanese table is used when the executable path is
    // unknown or the English module fails to load.
    static const StringTable table = [] {
        StringTable t;
        const std::filesystem::path exe = DesktopPlatform().executablePath();
        if (!exe.empty() && t.loadFile((exe.parent_path() / languageModuleName(kEnglish)).string()))
            return t;
        return StringTable::builtinJapanese();
    }();
    return table;
}
} // namespace

// Copies the record into the UnitRecord base of the settings, so they report the same identity as
// the search reply.
CommSettings defaultSettings(const UnitRecord& record) {
    CommSettings s;
    static_cast<UnitRecord&>(s) = record;
    return s;
}

void applySettingsJson(SimUnit& unit, const nlohmann::json& object, int index) {
    const std::string where = "unit " + std::to_string(index) + ": \"settings\" ";
    if (!unit.settings)
        throw UnitFileError(where + "are for units whose family has communication settings");
    // A refusal from the overlay becomes a UnitFileError whose text the refusal table words,
    // prefixed with the unit's index.
    if (auto error = tooljson::overlayCommSettings(*unit.settings, object))
        throw UnitFileError(where + error->message(refusalTexts()));
}

bool isSettingsLetter(std::uint8_t letter) {
    return letter == cmd::ReadShort || letter == cmd::ReadAddressed || letter == cmd::Write ||
           letter == cmd::WriteAddressed;
}

std::optional<std::vector<std::uint8_t>> answerSettings(SimUnit& unit, const std::uint8_t* data, std::size_t length) {
    const CommsetFamily* family = commsetFamilyFor(unit.record.modelCode);
    // Fewer than two bytes cannot hold the command letter, so such a request gets no answer.
    if (!unit.settings || !family || length < 2)
        return std::nullopt;
    const std::uint8_t letter = data[1];
    const bool write = letter == cmd::Write || letter == cmd::WriteAddressed;
    // A write always names its unit; a read does when it is longer than the short form.
    const bool addressed = write || length >= kMacEnd;
    if (addressed &&
        (length < kMacEnd || !std::equal(unit.record.macAddress.begin(), unit.record.macAddress.end(), data + 3)))
        return std::nullopt;

    const auto replyLetter = static_cast<std::uint8_t>(letter | kReplyBit);
    const std::uint8_t result = unit.resultFor(letter);
    if (result != 0)
        return std::vector<std::uint8_t>{kFrameMark, replyLetter, result};
    if (!write)
        return encodeSettingsReply(*family, *unit.settings, replyLetter);
    // The frame is read with the family's layout, with the current settings passed in; nothing is
    // stored unless it reads.
    std::optional<ParsedSettingsFrame> parsed = parseSettingsFrame(*family, {data, length}, *unit.settings);
    if (!parsed)
        return std::vector<std::uint8_t>{kFrameMark, replyLetter, kFormatError};
    // The whole parsed settings replace the stored ones, so the next read returns them.
    unit.settings = parsed->settings;
    return std::vector<std::uint8_t>{kFrameMark, replyLetter, 0};
}

} // namespace orvex::sim
