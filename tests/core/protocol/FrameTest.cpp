#include "core/protocol/Frame.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace orvex {
namespace {

// The reply letters each command accepts; an empty set means the letter is not checked.
const std::map<std::uint8_t, std::set<int>> kAccepted = {
    {'@', {0xC0}},       {'A', {0xC1}},       {'B', {}},           {'C', {0xC3}}, {'P', {0xD0, 0xD2}},
    {'R', {0xD0, 0xD2}}, {'Q', {0xD1, 0xD3}}, {'S', {0xD1, 0xD3}}, {'f', {0xE6}}, {0x60, {}},
    {0x61, {}},          {0x62, {}},          {'Z', {}},
};

TEST(ClassifyReply, ReplyLetterTableOverEveryByte) {
    for (const auto& [letter, accepted] : kAccepted) {
        for (int reply = 0; reply < 256; ++reply) {
            const std::uint8_t datagram[] = {0x88, static_cast<std::uint8_t>(reply), 0x03, 0xAA};
            const int expected = accepted.empty() || accepted.count(reply) ? 3 : 5;
            EXPECT_EQ(classifyReply(letter, datagram, sizeof datagram), expected)
                << "letter " << letter << " reply letter " << reply;
        }
    }
}

TEST(ClassifyReply, ResultCodeAndMarkCases) {
    struct Case {
        std::uint8_t letter;
        std::vector<std::uint8_t> bytes;
        int expected;
    };
    const Case cases[] = {
        {'A', {0x88, 0xC1, 0x00}, 0},
        {'A', {0x88, 0xC1, 0x07}, 7},
        {'A', {0x88, 0xC1, 0xFF}, 255},
        {'A', {0x88, 0xC0, 0x00}, 5}, // a late search reply during an IP setting
        {'A', {0x89, 0xC1, 0x00}, -1},
        {'B', {0x00, 0xC2, 0x00}, -1}, // the mark is checked even where the letter is not
        {'A', {}, -1},
        {'B', {0x88}, 0}, // missing bytes read as 0
        {'A', {0x88}, 5}, // reply letter 0 is not 0xC1
        {'@', {0x88, 0xC0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyReply(c.letter, c.bytes.data(), c.bytes.size()), c.expected)
            << "letter " << c.letter << " size " << c.bytes.size();
}

TEST(ClassifyReply, CollectingWaits) {
    for (int letter = 0; letter < 256; ++letter)
        EXPECT_EQ(isCollectingWait(static_cast<std::uint8_t>(letter)), letter == '@' || letter == 'P' || letter == 'R');
}

} // namespace
} // namespace orvex
