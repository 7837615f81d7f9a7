#include "core/protocol/Search.h"

#include "core/units/UnitFamilies.h"
#include "core/protocol/ReplyWait.h"

#include <algorithm>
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

bool acceptModel(const EnvironmentSettings& env, std::uint8_t modelCode, bool serviceFile) {
    const UnitFamily& family = unitFamily(modelCode);
    if (env[family.filterRow].search != 1)
        return false;
    // Service models (the QM9 Ethernet unit, the PX8N-NU) are listed only with "ox1374.ini".
    return !family.serviceModel || serviceFile;
}

bool isNewUnit(const UnitList& units, const std::array<std::uint8_t, 6>& mac) {
    return std::none_of(units.records().begin(), units.records().end(),
                        [&](const UnitRecord& r) { return r.macAddress == mac; });
}

bool searchUnits(const Services& services, RunState& state, UnitSink& sink) {
    const int address = keys::IpAddress.read(services.settings);
    const bool directed = keys::UseCheckFlg.read(services.settings) == 1;

    state.units.clearUnits();
    state.currentDestination = directed ? static_cast<std::uint32_t>(address) : kBroadcastAddress;
    sink.clearRows();
    services.waitUi.repaint();

    std::unique_ptr<DatagramLink> link = services.links.create();
    const std::uint8_t request[3] = {kFrameMark, cmd::Search, static_cast<std::uint8_t>(directed ? 1 : 0)};
    if (!link->send(state.currentDestination, kUnitPort, request, sizeof request))
        return false;

    waitReply(services, *link, cmd::Search, [&](std::span<const std::uint8_t> datagram) {
        const UnitRecord record = decodeSearchReply(datagram.data(), datagram.size());
        // Asked for every reply: the maintenance file may come or go during a search.
        const bool serviceFile = serviceFileExists(state.workingDirectory);
        if (!acceptModel(state.env, record.modelCode, serviceFile) || !isNewUnit(state.units, record.macAddress))
            return;
        sink.addUnitRow(state.units.unitCount(), record);
        state.units.addUnit(record);
        services.waitUi.repaint();
    });
    link->close();
    return true;
}

} // namespace orvex
