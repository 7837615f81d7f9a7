// Search replies from the network: decoding never reads past the datagram, the record keeps its
// terminator, encoding gives the record back, and classification stays in its range.
#include "core/protocol/Frame.h"
#include "core/protocol/SearchReply.h"

#include <cstdlib>
#include <cstring>

namespace {
void check(bool ok) {
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    const UnitRecord record = decodeSearchReply(data, size);
    check(record.unitName[kMaxNameBytes] == 0);
    check(record.nameLength <= kMaxNameBytes);
    check(std::strlen(record.unitName.data()) <= record.nameLength);
    check(record.modelCode == (size > 27 ? data[27] : 0));

    const std::uint8_t result = size > 2 ? data[2] : 0;
    const std::vector<std::uint8_t> encoded = encodeSearchReply(record, result);
    check(encoded.size() == 36u + record.nameLength);
    check(decodeSearchReply(encoded.data(), encoded.size()) == record);
    check(classifyReply(cmd::Search, encoded.data(), encoded.size()) == result);

    // A complete reply with a name that fits comes back byte for byte (the unused byte 28 aside).
    const std::size_t n = size > 31 ? data[31] : 0;
    if (size >= 36 + n && n <= kMaxNameBytes && data[0] == kFrameMark && data[1] == 0xC0) {
        std::vector<std::uint8_t> expected(data, data + 36 + n);
        expected[28] = 0;
        check(encoded == expected);
    }

    for (std::uint8_t letter : {cmd::Search, cmd::SetIp, cmd::SetMac, cmd::Firmware, cmd::ReadShort, cmd::Write,
                                cmd::ReadAddressed, cmd::WriteAddressed, cmd::Output, cmd::LoadStart}) {
        const int state = classifyReply(letter, data, size);
        check(state >= -1 && state <= 255);
        check((state == -1) == (size == 0 || data[0] != kFrameMark));
    }
    return 0;
}
