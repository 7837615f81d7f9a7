#pragma once
// Byte fixtures shared by the settings tests: a selected unit, the common part of a settings reply
// and a channel block whose every field has a value of its own.
#include "core/commset/CommSettings.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace orvex::commset_test {

using Bytes = std::vector<std::uint8_t>;

inline const std::array<std::uint8_t, 6> kMac{0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56};
inline const std::array<std::uint8_t, 2> kFirmware10{0x01, 0x00};
inline const std::array<std::uint8_t, 2> kFirmware12{0x01, 0x02};

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
inline Bytes text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}
inline Bytes zeros(std::size_t n, std::uint8_t value = 0) {
    return Bytes(n, value);
}

inline UnitRecord selectedUnit(std::uint8_t code, std::array<std::uint8_t, 2> firmware = kFirmware12,
                               std::uint8_t operatingState = 0) {
    UnitRecord u;
    u.modelCode = code;
    u.firmwareVersion = firmware;
    u.macAddress = kMac;
    u.operatingState = operatingState;
    return u;
}

// Name "NC8" (N = 3), access bytes 00 FF 81 41 42 (M = 5, binary), DHCP 1, 192.168.1.5 /
// 255.255.255.0 / 192.168.1.1.
inline const Bytes kName = text("NC8");
inline const Bytes kAccess = {0x00, 0xFF, 0x81, 0x41, 0x42};
inline Bytes identityBytes() {
    return concat({Bytes(kMac.begin(), kMac.end()),
                   {3},
                   kName,
                   {5},
                   kAccess,
                   {0x01, 0xC0, 0xA8, 0x01, 0x05, 0xFF, 0xFF, 0xFF, 0x00, 0xC0, 0xA8, 0x01, 0x01}});
}

// protocolFlags 0x12, connectionFlags 0x34, serverPort 9001, serverIdleTime 61, peerAddress
// 10.1.2.3, peerPort 9002, localPort 9003, clientIdleTime 62, retryInterval 63. The wire order
// after the peer address is destination port, source port, client idle time, retry interval.
inline const Bytes kChannelBlock = {0x12, 0x34, 0x23, 0x29, 0x00, 0x3D, 0x0A, 0x01, 0x02,
                                    0x03, 0x23, 0x2A, 0x23, 0x2B, 0x00, 0x3E, 0x00, 0x3F};

inline void setIdentity(CommSettings& s) {
    s.macAddress = kMac;
    s.nameLength = 3;
    std::copy(kName.begin(), kName.end(), s.unitName.begin());
    s.accessLength = 5;
    std::copy(kAccess.begin(), kAccess.end(), s.accessText.begin());
    s.dhcp = 1;
    s.ipAddress = 0xC0A80105;
    s.subnetMask = 0xFFFFFF00;
    s.defaultGateway = 0xC0A80101;
}
inline void setChannelBlock(CommSettings& s) {
    s.protocolFlags = 0x12;
    s.connectionFlags = 0x34;
    s.serverPort = 9001;
    s.serverIdleTime = 61;
    s.peerAddress = 0x0A010203;
    s.peerPort = 9002;
    s.localPort = 9003;
    s.clientIdleTime = 62;
    s.retryInterval = 63;
}

// A settings reply: header 0x88 0xD0 0x00, the identity part, the channel block, then `rest`.
inline Bytes reply(const Bytes& rest, std::uint8_t letter = 0xD0) {
    return concat({{0x88, letter, 0x00}, identityBytes(), kChannelBlock, rest});
}

// Bytes 0x40, 0x41, ...: every field of a tail gets a value of its own that shows its offset.
inline Bytes counting(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(0x40 + i);
    return b;
}

// An option block: optResponseTimeout 3000, optEndWaitTime 40, optEndCodeLink 1,
// optEndCodeGeneral 2, infoAreaStart 20000, netInfoNotify 3, connInfoCheck 4, checkAreaWords 17,
// netInfoCheck 5, useUnitTable 6, unit k at 10.0.0.k, bit bytes E0.. and A0..
inline Bytes optionBlock() {
    Bytes b = {0x0B, 0xB8, 0x00, 0x28, 0x01, 0x02, 0x4E, 0x20, 0x03, 0x04, 0x00, 0x11, 0x05, 0x06};
    for (int k = 1; k <= 99; ++k)
        b.insert(b.end(), {0x0A, 0x00, 0x00, static_cast<std::uint8_t>(k)});
    for (int i = 0; i < 13; ++i)
        b.push_back(static_cast<std::uint8_t>(0xE0 + i));
    for (int i = 0; i < 13; ++i)
        b.push_back(static_cast<std::uint8_t>(0xA0 + i));
    return b;
}

// A QM9 cassette tail: counting bytes for the first 25, unit k at 10.0.0.k on port 0x1000 + k,
// bit bytes E0..E3 and A0..A3.
inline Bytes qm9CassetteTail() {
    Bytes tail = counting(25);
    for (int k = 1; k <= 20; ++k)
        tail.insert(tail.end(), {0x0A, 0x00, 0x00, static_cast<std::uint8_t>(k)});
    for (int k = 1; k <= 20; ++k)
        tail.insert(tail.end(), {0x10, static_cast<std::uint8_t>(k)});
    tail.insert(tail.end(), {0xE0, 0xE1, 0xE2, 0xE3, 0xA0, 0xA1, 0xA2, 0xA3});
    return tail;
}

// Offset o + 31 of the fixtures (o = 11 + N + M).
inline constexpr std::size_t kTailOffset = 11 + 3 + 5 + 31;

} // namespace orvex::commset_test
