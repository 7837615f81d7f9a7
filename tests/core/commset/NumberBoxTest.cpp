// The numeric boxes of the settings dialogs: what counts as an unsigned number.
#include "core/commset/NumberBox.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(NumberBox, TakesUnsignedDecimalWithBlanksAround) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {"0", 0u},
        {"9094", 9094u},
        {" 600\t", 600u},
        {"007", 7u},
        {"4294967295", 4294967295u},
        // Too large for the box: the largest value, outside every accepted range.
        {"4294967296", 4294967295u},
        {"99999999999999999999999", 4294967295u},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"12a", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"１２", std::nullopt}, // full-width digits are not digits of the box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberBoxValue(c.text), c.value);
    }
}

} // namespace
} // namespace orvex
