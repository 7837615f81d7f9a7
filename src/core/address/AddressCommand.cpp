#include "core/address/AddressCommand.h"

#include "core/address/AddressFamilies.h"
#include "core/address/UnitAccessKeys.h"
#include "core/protocol/Exchange.h"
#include "core/protocol/Frame.h"
#include "core/protocol/UnitWriteLog.h"
#include "core/settings/SettingsKeys.h"
#include "core/units/UnitRecord.h"
#include "core/util/Codec.h"
#include "core/util/Messages.h"
#include "core/util/StringTable.h"
#include "core/util/TextFunctions.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orvex {

namespace {
constexpr int kSelectUnitMessage = 10103;

std::string addressText(std::span<const std::uint8_t> b) {
    return ipToText(static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
                    static_cast<std::uint32_t>(b[2]) << 8 | b[3]);
}

// What an 'A' request carries, read back from its bytes so that the log shows exactly what was
// sent: the name (not the user name of the data loggers), never the password field.
std::vector<LoggedValue> sentAddressValues(const AddressFamily& family, std::span<const std::uint8_t> request) {
    std::vector<LoggedValue> values;
    if (request.size() < 11)
        return values;
    const std::size_t n = request[9];
    if (request.size() < 12 + n)
        return values;
    if (!family.nameIsUser) {
        const auto* name = reinterpret_cast<const char*>(request.data() + 10);
        values.push_back({"name", quotedLogText(cp932ToUtf8(std::string_view(name, n)))});
    }
    const std::size_t p = request[10 + n];
    const std::size_t at = 11 + n + p; // the DHCP byte
    if (request.size() <= at)
        return values;
    values.push_back({"dhcp", std::to_string(request[at])});
    if (request.size() >= at + 13) {
        values.push_back({"ip", addressText(request.subspan(at + 1, 4))});
        values.push_back({"mask", addressText(request.subspan(at + 5, 4))});
        values.push_back({"gateway", addressText(request.subspan(at + 9, 4))});
    }
    if (request.size() >= at + 15)
        values.push_back({"port", std::to_string(request[at + 13] << 8 | request[at + 14])});
    return values;
}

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
    const CommandResult result =
        exchangeWithUnit(services, state.currentDestination, buildMacRequest(record, *newMac, access), cmd::SetMac);
    logUnitWrite(services, record, "set-mac", {{"mac", macToText(*newMac)}}, result);
    return result;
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
    const std::vector<std::uint8_t> request = buildAddressRequest(record, *confirmed, directed);
    const CommandResult result = exchangeWithUnit(services, state.currentDestination, request, cmd::SetIp);
    logUnitWrite(services, record, "set-ip", sentAddressValues(addressFamily(record.modelCode), request), result);
    return result;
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
