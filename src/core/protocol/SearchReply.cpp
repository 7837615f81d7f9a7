#include "core/protocol/SearchReply.h"

#include "core/protocol/DatagramLink.h"
#include "core/protocol/Frame.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace orvex {

namespace {
constexpr std::size_t kNameOffset = 32;

std::uint32_t readBe32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

void writeBe32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}
} // namespace

UnitRecord decodeSearchReply(const std::uint8_t* data, std::size_t length) {
    // Decode from a zero-filled copy so that a short datagram never makes us read past its end:
    // the bytes it lacks read as 0, as in the cleared receive buffer.
    std::array<std::uint8_t, kReceiveBufferSize> b{};
    if (data)
        std::memcpy(b.data(), data, std::min(length, b.size()));

    UnitRecord r{};
    r.dhcp = b[3];
    r.ipAddress = readBe32(&b[4]);
    r.subnetMask = readBe32(&b[8]);
    r.defaultGateway = readBe32(&b[12]);
    std::copy_n(&b[16], 6, r.macAddress.begin());
    std::copy_n(&b[22], 2, r.firmwareVersion.begin());
    std::copy_n(&b[24], 2, r.listenPort.begin());
    r.operatingState = b[26];
    r.modelCode = b[27];
    r.status = b[29];
    r.statusDetail = b[30];

    // A name longer than the record holds is cut to kMaxNameBytes; the terminator stays and
    // nameLength tells the bytes actually held. The ports still follow the full name.
    const std::size_t n = b[31];
    r.nameLength = static_cast<std::uint8_t>(std::min(n, kMaxNameBytes));
    std::copy_n(&b[kNameOffset], r.nameLength, reinterpret_cast<std::uint8_t*>(r.unitName.data()));
    std::copy_n(&b[kNameOffset + n], 2, r.listenPort2.begin());
    std::copy_n(&b[kNameOffset + n + 2], 2, r.subVersion.begin());
    return r;
}

std::vector<std::uint8_t> encodeSearchReply(const UnitRecord& r, std::uint8_t result) {
    const std::size_t n = std::min<std::size_t>(r.nameLength, kMaxNameBytes);
    std::vector<std::uint8_t> b(kNameOffset + n + 4, 0);
    b[0] = kFrameMark;
    b[1] = 0xC0;
    b[2] = result;
    b[3] = r.dhcp;
    writeBe32(&b[4], r.ipAddress);
    writeBe32(&b[8], r.subnetMask);
    writeBe32(&b[12], r.defaultGateway);
    std::copy(r.macAddress.begin(), r.macAddress.end(), &b[16]);
    std::copy(r.firmwareVersion.begin(), r.firmwareVersion.end(), &b[22]);
    std::copy(r.listenPort.begin(), r.listenPort.end(), &b[24]);
    b[26] = r.operatingState;
    b[27] = r.modelCode;
    b[29] = r.status;
    b[30] = r.statusDetail;
    b[31] = static_cast<std::uint8_t>(n);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(r.unitName.data()), n, &b[kNameOffset]);
    std::copy(r.listenPort2.begin(), r.listenPort2.end(), &b[kNameOffset + n]);
    std::copy(r.subVersion.begin(), r.subVersion.end(), &b[kNameOffset + n + 2]);
    return b;
}

void setUnitName(UnitRecord& record, std::string_view nameBytes) {
    record.unitName.fill(0);
    const std::size_t n = std::min(nameBytes.size(), kMaxNameBytes);
    std::copy_n(nameBytes.data(), n, record.unitName.data());
    record.nameLength = static_cast<std::uint8_t>(n);
}

} // namespace orvex
