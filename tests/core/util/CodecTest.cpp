// The code page of the units' texts (CP932) against the UTF-8 that Orvex holds.
#include "core/util/Codec.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace orvex
