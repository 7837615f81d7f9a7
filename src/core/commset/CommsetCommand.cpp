#include "core/commset/CommsetCommand.h"

#include "core/commset/CommSettingsFrames.h"
#include "core/commset/CommSettingsRead.h"
#include "core/commset/CommsetFamilies.h"
#include "core/protocol/Exchange.h"
#include "core/settings/SettingsKeys.h"
#include "core/units/UnitRecord.h"
#include "core/util/Clock.h"
#include "core/util/Messages.h"
#include "core/util/TextFunctions.h"

#include <string>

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
    if (family->confirm)
        confirmed = family->confirm(*confirmed, unit);

    const bool directed = keys::UseCheckFlg.read(services.settings) == 1;
    const int language = keys::Language.read(services.settings) & 0xFF;
    const SettingsWrite write = buildSettingsWrite(*family, *confirmed, services.clock.localTime(), language, directed);
    const CommandResult result = exchangeWithUnit(services, state.currentDestination, write.frame, write.waitLetter);
    logUnitWrite(services, unit, "settings-write", loggedCommSettings(*confirmed, write), result);
    return result;
}

std::vector<LoggedValue> loggedCommSettings(const CommSettings& s, const SettingsWrite& write) {
    auto n = [](auto v) { return std::to_string(v); };
    return {{"letter", std::string(1, static_cast<char>(write.letter))},
            {"bytes", n(write.frame.size())},
            {"protocol", n(s.protocolFlags)},
            {"connection", n(s.connectionFlags)},
            {"baud", n(s.baudCode)},
            {"serverPort", n(s.serverPort)},
            {"peer", ipToText(s.peerAddress)},
            {"peerPort", n(s.peerPort)},
            {"localPort", n(s.localPort)},
            {"protocol2", n(s.protocolFlags2)},
            {"connection2", n(s.connectionFlags2)},
            {"baud2", n(s.baudCode2)},
            {"serverPort2", n(s.serverPort2)},
            {"peer2", ipToText(s.peerAddress2)},
            {"peerPort2", n(s.peerPort2)},
            {"localPort2", n(s.localPort2)}};
}

} // namespace orvex
