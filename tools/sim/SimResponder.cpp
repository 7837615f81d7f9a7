#include "SimResponder.h"

#include "protocol/Frame.h"

#include <algorithm>

namespace orvex::sim {

namespace {
// A reply letter that no wait accepts for the command (0xC0 is the search reply letter).
std::uint8_t wrongLetterFor(std::uint8_t letter) { return letter == cmd::Search ? 0xC1 : 0xC0; }

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
} // namespace

std::vector<std::uint8_t> searchReplyOf(const UnitRecord& r, std::uint8_t result) {
    const std::size_t n = r.nameLength;
    std::vector<std::uint8_t> out(36 + n, 0);
    out[0] = kFrameMark;
    out[1] = cmd::Search | 0x80;
    out[2] = result;
    out[3] = r.dhcp;
    put32(out, 4, r.ipAddress);
    put32(out, 8, r.subnetMask);
    put32(out, 12, r.defaultGateway);
    std::copy(r.macAddress.begin(), r.macAddress.end(), out.begin() + 16);
    std::copy(r.firmwareVersion.begin(), r.firmwareVersion.end(), out.begin() + 22);
    std::copy(r.listenPort.begin(), r.listenPort.end(), out.begin() + 24);
    out[26] = r.operatingState;
    out[27] = r.modelCode;
    out[29] = r.status;
    out[30] = r.statusDetail;
    out[31] = r.nameLength;
    std::copy_n(r.unitName.begin(), n, out.begin() + 32);
    std::copy(r.listenPort2.begin(), r.listenPort2.end(), out.begin() + static_cast<std::ptrdiff_t>(32 + n));
    std::copy(r.subVersion.begin(), r.subVersion.end(), out.begin() + static_cast<std::ptrdiff_t>(34 + n));
    return out;
}

std::vector<SimReply> respond(const std::vector<SimUnit>& units, const std::uint8_t* data, std::size_t length) {
    std::vector<SimReply> replies;
    if (length < 2 || data[0] != kFrameMark || (data[1] & 0x80) != 0)
        return replies;
    const std::uint8_t letter = data[1];
    for (const SimUnit& u : units) {
        if (u.silent)
            continue;
        std::vector<std::uint8_t> reply;
        if (letter == cmd::Search) {
            reply = searchReplyOf(u.record, u.resultFor(letter));
        } else {
            // Units are addressed by the MAC address at the start of every command's payload.
            if (length < 9 || !std::equal(u.record.macAddress.begin(), u.record.macAddress.end(), data + 3))
                continue;
            reply = {kFrameMark, static_cast<std::uint8_t>(letter | 0x80), u.resultFor(letter)};
            if (auto p = u.payloads.find(letter); p != u.payloads.end())
                reply.insert(reply.end(), p->second.begin(), p->second.end());
        }
        if (u.wrongLetter)
            reply[1] = wrongLetterFor(letter);
        if (u.sendNotFinalFirst)
            replies.push_back({u.delayMs, {kFrameMark, reply[1], kStateNotFinal}});
        replies.push_back({u.delayMs, std::move(reply)});
    }
    return replies;
}

} // namespace orvex::sim
