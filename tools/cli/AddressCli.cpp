/*
 * Turns the options of the set-ip and set-mac commands into the values the unit's address dialog
 * would produce, and maps a finished address command to an exit code. applySetIpOptions follows
 * the family from addressFamily. It refuses a locked unit first, then options for fields the
 * family lacks, then lays DHCP, addresses and texts over the opening values and runs the family's
 * checks. Each refusal is shown through Messages as a warning with an OK button and ends the call
 * with nothing; no partial result is returned.
 */
#include "AddressCli.h"

#include "CliCommand.h"
#include "CliContext.h"

#include "core/address/AddressFamilies.h"
#include "core/address/AddressRules.h"
#include "core/units/UnitRecord.h"
#include "core/util/Codec.h"
#include "core/util/Messages.h"
#include "core/util/StringTable.h"
#include "core/util/TextFunctions.h"

#include <initializer_list>

namespace orvex::cli {

namespace {
// Shows one of the command's own texts as a warning.
void refuse(const StringTable& texts, Messages& messages, std::string_view key, std::initializer_list<FormatArg> args) {
    messages.show(Message{0, formatText(texts.text(key), args), MsgIcon::Warning, MsgButtons::Ok});
}

// A text for a field limited to `limit` bytes in CP932, as the dialog's field takes it: only
// characters of the units' code page (the field refuses others), then the byte limit.
bool fits(const std::string& text, std::size_t limit, const char* option, const StringTable& texts,
          Messages& messages) {
    // The code page is checked first, so a text with an outside character is reported for that
    // character and never as too long; length is counted in CP932 bytes, where a full-width
    // character takes two.
    if (std::optional<std::string> bad = firstCharacterOutsideCp932(text)) {
        refuse(texts, messages, "CLI.address.notInCodePage", {std::string(option), characterName(*bad)});
        return false;
    }
    if (cp932Length(text) <= limit)
        return true;
    refuse(texts, messages, "CLI.address.tooLong", {std::string(option), static_cast<std::int64_t>(limit)});
    return false;
}

// An option not given leaves out untouched and passes; text that is not dotted IPv4 is shown back
// in the refusal.
bool readAddress(const std::optional<std::string>& text, std::uint32_t& out, const StringTable& texts,
                 Messages& messages) {
    if (!text)
        return true;
    if (parseIpv4(*text, out))
        return true;
    refuse(texts, messages, "CLI.badAddress", {*text});
    return false;
}
} // namespace

std::optional<AddressSettings> applySetIpOptions(const UnitRecord& record, const AddressSettings& initial,
                                                 const SetIpOptions& o, const StringTable& texts, Messages& messages) {
    const AddressFamily& family = addressFamily(record.modelCode);
    auto notForUnit = [&](const char* option) {
        refuse(texts, messages, "CLI.address.notForUnit", {std::string(option)});
        return std::nullopt;
    };
    // A unit whose family does not allow updates is refused before any option is looked at.
    if (!updateAllowed(family, record)) {
        refuse(texts, messages, "CLI.address.locked", {});
        return std::nullopt;
    }

    AddressSettings s = initial;
    // Fields the family's dialog does not have, or does not let the operator change.
    if (o.name && (family.nameIsUser || !family.nameEditable))
        return notForUnit("--name");
    if ((o.user || o.password) && family.password != PasswordSource::Operator)
        return notForUnit(o.user ? "--user" : "--password");
    if (o.port && family.layout != RequestLayout::Display)
        return notForUnit("--port");

    if (o.dhcp) {
        if (!dhcpSelectable(family, record)) {
            refuse(texts, messages, "CLI.address.noDhcp", {});
            return std::nullopt;
        }
        s.useDhcp = 1;
    } else if (o.ip || o.mask || o.gateway) {
        s.useDhcp = 0; // giving an address chooses the fixed address
    }
    if (!readAddress(o.ip, s.ipAddress, texts, messages) || !readAddress(o.mask, s.subnetMask, texts, messages) ||
        !readAddress(o.gateway, s.defaultGateway, texts, messages))
        return std::nullopt;

    if (o.name) {
        if (!fits(*o.name, family.nameLimit, "--name", texts, messages))
            return std::nullopt;
        s.nameText = *o.name;
    }
    // --user fills the same nameText as --name; on families whose name field holds the user name,
    // --name is refused, so only --user sets it.
    if (o.user) {
        if (!fits(*o.user, family.nameLimit, "--user", texts, messages))
            return std::nullopt;
        s.nameText = *o.user;
    }
    if (o.password) {
        if (!fits(*o.password, family.passwordLimit, "--password", texts, messages))
            return std::nullopt;
        s.passwordText = *o.password;
    }

    // Without --port the current port is checked as text, e.g. listenPort 8500 gives "8500", so
    // the checks always see a port.
    const std::string portText = o.port ? *o.port : std::to_string(s.listenPort);
    const CheckResult check = checkAddressInput(family.checks, {s.ipAddress, s.subnetMask, s.defaultGateway, portText});
    if (!check.ok()) {
        messages.show(checkMessage(texts, family.checks, check));
        return std::nullopt;
    }
    // Only a family with a port check writes the port text back into listenPort.
    if (family.checks.port)
        checkPortText(portText, *family.checks.port, &s.listenPort);
    return s;
}

std::optional<MacAddress> parseNewMac(const std::string& text, const StringTable& texts, Messages& messages) {
    std::array<std::string, 6> fields;
    std::size_t count = 0;
    // A colon anywhere picks ':' as the separator; otherwise '-' is used, even if the text has
    // none.
    const char separator = text.find(':') != std::string::npos ? ':' : '-';
    // Without a separator only a 12-character text is split, into six pairs, e.g. "00C08F123456"
    // gives "00", "C0" and so on; any other length leaves count at 0 and is refused below.
    if (text.find(separator) == std::string::npos) {
        // Twelve digits without separators.
        if (text.size() == 12)
            for (std::size_t i = 0; i < 6; ++i)
                fields[count++] = text.substr(i * 2, 2);
    } else {
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find(separator, start);
            // A seventh field sets count to 7 so that the check below refuses the text, e.g.
            // "1:2:3:4:5:6:7"; empty fields still count and are left to checkMacFields.
            if (count == fields.size()) {
                count = 7; // too many fields
                break;
            }
            fields[count++] = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    if (count != 6) {
        refuse(texts, messages, "CLI.address.badMac", {text});
        return std::nullopt;
    }
    // checkMacFields judges the contents of the six fields; its message comes from the string
    // table.
    const MacCheckResult result = checkMacFields(fields);
    if (!result.ok()) {
        messages.show(tableMessage(texts, result.message));
        return std::nullopt;
    }
    return result.mac;
}

int addressExitCode(const CommandResult& result) {
    switch (result.end) {
    case CommandEnd::Replied:
        // A reply with state 0 is success; any other state is the unit's error.
        return result.replyState == 0 ? kExitOk : kExitUnitError;
    case CommandEnd::SendFailed:
        return kExitLinkFailed;
    case CommandEnd::NoSelection:
    case CommandEnd::NotFound:
        return kExitNotFound;
    case CommandEnd::Cancelled:
        // A cancelled command counts as bad input.
        return kExitBadInput;
    }
    // Reached only for an end value the switch does not list.
    return kExitBadInput;
}

} // namespace orvex::cli
