// The code page of the units' texts (CP932) against the UTF-8 that Orvex holds.
#include "core/util/Codec.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvex {
namespace {

// Every byte that does not convert becomes exactly one '?'; the text around it is kept.
TEST(Codec, OneQuestionMarkPerByteThatDoesNotConvert) {
    struct Case {
        const char* what;
        std::string from;
        std::string to;
    };
    const Case toUtf8[] = {
        {"valid", "\x83\x89\x83\x43\x83\x93", "ライン"},
        {"invalid byte in the middle",
         "AB\xFF"
         "CD",
         "AB?CD"},
        {"two invalid bytes",
         "A\xFF\xFF"
         "B",
         "A??B"},
        {"lead byte cut off at the end", "AB\x83", "AB?"},
        {"lead byte before a byte that cannot follow it",
         "A\x83\x0A"
         "B",
         "A?\nB"},
    };
    for (const Case& c : toUtf8)
        EXPECT_EQ(cp932ToUtf8(c.from), c.to) << c.what;

    const Case toCp932[] = {
        {"valid", "ライン", "\x83\x89\x83\x43\x83\x93"},
        {"invalid byte in the middle",
         "AB\xFF"
         "CD",
         "AB?CD"},
        {"stray continuation byte",
         "A\x80"
         "B",
         "A?B"},
        {"sequence cut off at the end", "AB\xE3\x81", "AB??"},
        {"sequence cut off in the middle",
         "A\xE3\x81"
         "B",
         "A??B"},
    };
    for (const Case& c : toCp932)
        EXPECT_EQ(utf8ToCp932(c.from), c.to) << c.what;
}

TEST(Codec, CharactersOutsideTheCodePageAreFoundAndNamed) {
    struct Case {
        std::string text;
        std::optional<std::string> first;
        std::string name;
    };
    const Case cases[] = {
        {"ラインA-1 ～Ж?", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"caf\xC3\xA9!", "\xC3\xA9", "\"\xC3\xA9\" (U+00E9)"},
        {"a\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\" (U+1F600)"},
        {"\xEC\x9D\xB4", "\xEC\x9D\xB4", "\"\xEC\x9D\xB4\" (U+C774)"}, // Hangul
        {"ab\xFF", "\xFF", "0xFF"},
        {"a\xE3\x81"
         "b",
         "\xE3\x81", "0xE3"}, // a sequence cut short: only its own bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(firstCharacterOutsideCp932(c.text), c.first);
        if (c.first) {
            EXPECT_EQ(characterName(*c.first), c.name);
        }
    }
}

TEST(Codec, Cp932BytesAreCutBetweenCharacters) {
    EXPECT_EQ(cutCp932Bytes("ab\x83\x89", 4), "ab\x83\x89");
    EXPECT_EQ(cutCp932Bytes("ab\x83\x89", 3), "ab");
    EXPECT_EQ(cutCp932Bytes("\xED\x40\xFF"
                            "c",
                            3),
              "\xED\x40\xFF");                       // 0xFF is one byte
    EXPECT_EQ(cutCp932Bytes("\xB1\xB2", 1), "\xB1"); // half-width katakana
    EXPECT_EQ(cutCp932Bytes("a\x83", 2), "a\x83");   // a lead byte at the end stays one byte
}

} // namespace
} // namespace orvex
