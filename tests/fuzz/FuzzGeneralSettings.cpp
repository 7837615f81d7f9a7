// General settings replies of every family that uses them, decoded with each family's layout.
#include "SettingsReplyFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    if (size < 1)
        return 0;
    static const char kCodes[] = "%-@QRUXY";
    const auto code = static_cast<std::uint8_t>(kCodes[(data[0] >> 2) % 8]);
    fuzz::checkSettingsReply(*commsetFamilyFor(code), code, data[0], {data + 1, size - 1});
    return 0;
}
