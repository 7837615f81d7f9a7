// JD-K4 settings replies: common part and the 40-byte displacement-sensor tail.
#include "SettingsReplyFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    if (size < 1)
        return 0;
    fuzz::checkSettingsReply(kCommsetDisplacement, 'T', data[0], {data + 1, size - 1});
    return 0;
}
