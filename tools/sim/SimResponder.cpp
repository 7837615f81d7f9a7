#include "SimResponder.h"

#include "SimFirmware.h"
#include "SimSettings.h"

#include "core/protocol/Frame.h"
#include "core/protocol/SearchReply.h"

#include <algorithm>

namespace orvex::sim {

namespace {
// A reply letter that no wait accepts for the command (0xC0 is the search reply letter).
std::uint8_t wrongLetterFor(std::uint8_t letter) {
    return letter == cmd::Search ? 0xC1 : 0xC0;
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
