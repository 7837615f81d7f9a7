#include "core/protocol/Frame.h"

namespace orvex {

namespace {
// Reply letters a command accepts; the read letters accept each other's replies, and so do the
// write letters. Letters without a row here ('B' and the loader letters) are not checked.
struct AcceptedReply {
    std::uint8_t letter;
    std::uint8_t first;
    std::uint8_t second;
};
constexpr AcceptedReply kAccepted[] = {
    {cmd::Search, 0xC0, 0xC0},         {cmd::SetIp, 0xC1, 0xC1},         {cmd::Firmware, 0xC3, 0xC3},
    {cmd::ReadShort, 0xD0, 0xD2},      {cmd::ReadAddressed, 0xD0, 0xD2}, {cmd::Write, 0xD1, 0xD3},
    {cmd::WriteAddressed, 0xD1, 0xD3}, {cmd::Output, 0xE6, 0xE6},
};

std::uint8_t byteAt(const std::uint8_t* data, std::size_t length, std::size_t index) {
    return data && index < length ? data[index] : 0;
}
} // namespace

int classifyReply(std::uint8_t letter, const std::uint8_t* data, std::size_t length) {
    if (byteAt(data, length, 0) != kFrameMark)
        return kStateNotAFrame;
    const std::uint8_t replyLetter = byteAt(data, length, 1);
    for (const AcceptedReply& a : kAccepted) {
        if (a.letter == letter && replyLetter != a.first && replyLetter != a.second)
            return kStateWrongLetter;
    }
    return byteAt(data, length, 2);
}

bool isCollectingWait(std::uint8_t letter) {
    return letter == cmd::Search || letter == cmd::ReadShort || letter == cmd::ReadAddressed;
}

} // namespace orvex
