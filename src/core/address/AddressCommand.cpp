#include "core/address/AddressCommand.h"

#include "core/address/AddressFamilies.h"
#include "core/address/UnitAccessKeys.h"
#include "core/protocol/Exchange.h"
#include "core/protocol/Frame.h"
#include "core/settings/SettingsKeys.h"
#include "core/units/UnitRecord.h"
#include "core/util/Codec.h"
#include "core/util/Messages.h"
#include "core/util/StringTable.h"

#include <initializer_list>
#include <optional>
#include <string_view>

namespace orvex {

namespace {
constexpr int kSelectUnitMessage = 10103;

// False, with the refusal shown, when a text for the unit holds a character that its code page
// cannot: the unit would get a '?' in its place. The dialogs and the command line refuse such
// input where it is typed; this catches texts from elsewhere (the settings store).
bool fitsCodePage(const Services& services, std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) {
        if (std::optional<std::string> bad = firstCharacterOutsideCp932(text)) {
            services.messages.show(Message{0,
                                           formatText(services.texts.text("ADDR.notInCodePage"), {characterName(*bad)}),
                                           MsgIcon::Warning, MsgButtons::Ok});
            return false;
        }
    }
    return true;
}

CommandResult setMac(const Services& services, const RunState& state, const UnitRecord* selected,
                     bool reportNoSelection, AddressDialogs& dialogs) {
    if (!selected) {
        if (reportNoSelection)
            warn(services.messages, services.texts, kSelectUnitMessage);
        return {CommandEnd::NoSelection, 0};
    }
    const UnitRecord record = *selected;
    const UnitAccess access = readUnitAccess(services.settings);
    std::optional<MacAddress> newMac = dialogs.editMac(record, {access.macUser, access.macPassword});
    if (!newMac || !fitsCodePage(services, {access.macUser, access.macPassword}))
        return {CommandEnd::Cancelled, 0};
    return exchangeWithUnit(services, state.currentDestination, buildMacRequest(record, *newMac, access), cmd::SetMac);
}
} // namespace

CommandResult runSetIp(const Services& services, RunState& state, const UnitRecord* selected, AddressDialogs& dialogs) {
    if (!selected) {
        warn(services.messages, services.texts, kSelectUnitMessage);
        return {CommandEnd::NoSelection, 0};
    }
    const UnitRecord record = *selected; // the dialog must not hold on to the list
    const AddressSettings initial = initialAddressSettings(record, readUnitAccess(services.settings));
    std::optional<AddressSettings> confirmed = dialogs.editAddress(record, initial);
    if (!confirmed || !fitsCodePage(services, {confirmed->nameText, confirmed->passwordText}))
        return {CommandEnd::Cancelled, 0};
    const bool directed = keys::UseCheckFlg.read(services.settings) == 1;
    return exchangeWithUnit(services, state.currentDestination, buildAddressRequest(record, *confirmed, directed),
                            cmd::SetIp);
}

CommandResult runSetMac(const Services& services, RunState& state, const UnitRecord* selected,
                        AddressDialogs& dialogs) {
    return setMac(services, state, selected, true, dialogs);
}

CommandResult runSetMacKey(const Services& services, RunState& state, const UnitRecord* selected,
                           AddressDialogs& dialogs) {
    return setMac(services, state, selected, false, dialogs);
}

} // namespace orvex
