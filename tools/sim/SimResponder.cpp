#include "SimResponder.h"

#include "SimFirmware.h"
#include "SimSettings.h"

#include "core/address/AddressFamilies.h"
#include "core/protocol/Frame.h"
#include "core/protocol/SearchReply.h"

#include <algorithm>

namespace orvex::sim {

namespace {
// A reply letter that no wait accepts for the command (0xC0 is the search reply letter).
std::uint8_t wrongLetterFor(std::uint8_t letter) {
    return letter == cmd::Search ? 0xC1 : 0xC0;
}

std::uint32_t readAddress(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// What a unit does with an 'A' request it accepted: MAC, name and password behind their lengths,
// then the DHCP byte and (unless the request ends there, as a data logger's switch to DHCP does)
// the address, mask and gateway, and for the displays the listening port. The data loggers' name
// field holds the user name, which renames nothing. A request too short for its lengths changes
// nothing.
void applyAddressRequest(UnitRecord& r, const std::uint8_t* data, std::size_t length) {
    std::size_t at = 9;
    if (length <= at)
        return;
    const std::size_t nameAt = at + 1, nameLength = data[at];
    at = nameAt + nameLength;
    if (length <= at)
        return;
    at += 1 + data[at]; // the password
    if (length <= at)
        return;
    const std::uint8_t dhcp = data[at++];
    if (length >= at + 12) {
        r.ipAddress = readAddress(data + at);
        r.subnetMask = readAddress(data + at + 4);
        r.defaultGateway = readAddress(data + at + 8);
        if (addressFamily(r.modelCode).layout == RequestLayout::Display && length >= at + 14)
            r.listenPort = {data[at + 12], data[at + 13]};
    } else if (length != at) {
        return; // neither layout
    }
    r.dhcp = dhcp;
    if (!addressFamily(r.modelCode).nameIsUser)
        setUnitName(r, std::string_view(reinterpret_cast<const char*>(data + nameAt), nameLength));
}

// What a unit does with a 'B' request it accepted: the new MAC address behind the user name and
// password.
void applyMacRequest(UnitRecord& r, const std::uint8_t* data, std::size_t length) {
    std::size_t at = 9;
    if (length <= at)
        return;
    at += 1 + data[at];
    if (length <= at)
        return;
    at += 1 + data[at];
    if (length >= at + 6)
        std::copy_n(data + at, 6, r.macAddress.begin());
}
} // namespace

std::vector<SimReply> respond(std::vector<SimUnit>& units, const std::uint8_t* data, std::size_t length) {
    std::vector<SimReply> replies;
    if (length < 2 || data[0] != kFrameMark || (data[1] & 0x80) != 0)
        return replies;
    const std::uint8_t letter = data[1];
    for (SimUnit& u : units) {
        if (u.silent || u.silentFor.find(static_cast<char>(letter)) != std::string::npos)
            continue;
        std::vector<std::uint8_t> reply;
        if (letter == cmd::Search) {
            reply = encodeSearchReply(u.record, u.resultFor(letter));
        } else if (isSettingsLetter(letter) && !u.payloads.count(letter)) {
            std::optional<std::vector<std::uint8_t>> answer = answerSettings(u, data, length);
            if (!answer)
                continue;
            reply = std::move(*answer);
        } else {
            // Units are addressed by the MAC address at the start of every command's payload.
            if (length < 9 || !std::equal(u.record.macAddress.begin(), u.record.macAddress.end(), data + 3))
                continue;
            std::uint8_t result = u.resultFor(letter);
            if (isFirmwareLetter(letter)) {
                const auto checked = firmwareResult(u, data, length);
                if (!checked)
                    continue;
                result = *checked;
            }
            reply = {kFrameMark, static_cast<std::uint8_t>(letter | 0x80), result};
            if (auto p = u.payloads.find(letter); p != u.payloads.end())
                reply.insert(reply.end(), p->second.begin(), p->second.end());
            // A unit that accepts a change shows it in the next search.
            if (u.resultFor(letter) == 0 && letter == cmd::SetIp)
                applyAddressRequest(u.record, data, length);
            if (u.resultFor(letter) == 0 && letter == cmd::SetMac)
                applyMacRequest(u.record, data, length);
        }
        if (u.wrongLetter)
            reply[1] = wrongLetterFor(letter);
        if (u.sendNotFinalFirst)
            replies.push_back({u.delayMs, {kFrameMark, reply[1], kStateNotFinal}, u.answerByBroadcast});
        replies.push_back({u.delayMs, std::move(reply), u.answerByBroadcast});
    }
    return replies;
}

} // namespace orvex::sim
