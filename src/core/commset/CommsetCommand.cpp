#include "core/commset/CommsetCommand.h"

#include "core/commset/CommSettingsFrames.h"
#include "core/commset/CommSettingsRead.h"
#include "core/commset/CommsetFamilies.h"
#include "core/protocol/Exchange.h"
#include "core/settings/SettingsKeys.h"
#include "core/units/UnitRecord.h"
#include "core/util/Clock.h"
#include "core/util/Messages.h"

namespace orvex {

namespace {
// The dialog step: the family's dialog on the record until one ends with OK (the record to write)
// or for good (nothing). A cassette form that closed with dialogDone 0 hands its record, edits
// included, to the form its protocol choice names.
std::optional<CommSettings> editUntilDone(const CommsetFamily& family, CommSettings current, const UnitRecord& unit,
                                          CommsetDialogs& dialogs) {
    for (;;) {
        // Each form starts as "closed for good"; only a switch of forms clears it.
        current.dialogDone = 1;
        CommsetDialogResult result = dialogs.editSettings(dialogIdFor(family, current), current, unit);
        if (result.ok)
            return result.settings;
        if (family.udpDialogId == 0 || result.settings.dialogDone != 0)
            return std::nullopt;
        current = std::move(result.settings);
    }
}
} // namespace

CommandResult runCommSettings(const Services& services, RunState& state, const UnitRecord* selected,
                              CommsetDialogs& dialogs) {
    const CommsetFamily* family = selected ? commsetFamilyFor(selected->modelCode) : nullptr;
    if (!family) {
        warn(services.messages, services.texts, commsetmsg::SelectSettingsUnit);
        return {CommandEnd::NoSelection, 0};
    }
    const UnitRecord unit = *selected; // nothing below may hold on to the list

    SettingsRead read = readCommSettings(services, state, unit);
    if (!read.sent)
        return {CommandEnd::SendFailed, 0};
    if (!read.settings)
        return {CommandEnd::NotFound, 0};

    // Only a first-generation cassette reads as the short layout.
    if (read.settings->extendedFormat == 0 &&
        services.messages.show(tableMessage(services.texts, commsetmsg::UnsupportedVersion, MsgIcon::Question,
                                            MsgButtons::YesNo)) != MsgAnswer::Yes)
        return {CommandEnd::Cancelled, 0};

    std::optional<CommSettings> confirmed = editUntilDone(*family, std::move(*read.settings), unit, dialogs);
    if (!confirmed)
        return {CommandEnd::Cancelled, 0};

    const bool directed = keys::UseCheckFlg.read(services.settings) == 1;
    const int language = keys::Language.read(services.settings) & 0xFF;
    const SettingsWrite write = buildSettingsWrite(*family, *confirmed, services.clock.localTime(), language, directed);
    return exchangeWithUnit(services, state.currentDestination, write.frame, write.waitLetter);
}

} // namespace orvex
