#include "core/firmware/Crc16.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace orvex {
namespace {

TEST(Crc16Modbus, KnownValues) {
    const struct {
        std::vector<std::uint8_t> bytes;
        std::uint16_t crc;
    } cases[] = {
        {{}, 0xFFFF},
        {{'1', '2', '3', '4', '5', '6', '7', '8', '9'}, 0x4B37}, // the catalogue's check value
        {{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A}, 0xCDC5},          // a read request, sent as C5 CD
    };
    for (const auto& c : cases)
        EXPECT_EQ(crc16Modbus(c.bytes), c.crc) << c.bytes.size() << " bytes";
}

} // namespace
} // namespace orvex
