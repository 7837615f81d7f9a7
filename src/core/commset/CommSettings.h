#pragma once
#include "core/units/UnitRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orvex {

// Sizes the settings record holds.
inline constexpr std::size_t kSettingsNameMax = 100; // unit-name bytes (unitName keeps a terminator after them)
inline constexpr std::size_t kAccessTextMax = 17;    // access bytes
inline constexpr std::size_t kUnitTableSize = 99;    // destination unit numbers 1 to 99
inline constexpr std::size_t kUnitBitBytes = 13;     // bit sets over unit numbers 1 to 104
inline constexpr std::size_t kUnitPortCount = 20;    // ports of destination unit numbers 1 to 20

// The default destination of both channels. No frame carries it: every family's reply sets
// peerAddress, and the one family that writes peerAddress2 also reads it.
inline constexpr std::uint32_t kDefaultPeerAddress = 0xC0A80101u; // 192.168.1.1

// One unit's communication settings: one record type for every family; each family uses the
// fields its frames carry. It begins with the fields of a UnitRecord, so the selected unit's
// identity is copied in by assigning the base. The fields from continuousOutput on form the
// displacement-sensor extension; they mean something only when modelCode is 'T' (elsewhere
// they keep their defaults). A plain value: copies are whole-record copies.
struct CommSettings : UnitRecord {
    std::int32_t accessLength = 0;                         // access bytes after the name in the frames (0..17)
    std::array<std::uint8_t, kAccessTextMax> accessText{}; // as the unit reported them; sent back unchanged
    std::int32_t extendedFormat = 1;                       // 1: extended cassette layout (option block present)
    std::int32_t protocolFlags = 0;                        // channel 1, first mode byte
    std::int32_t connectionFlags = 0;                      // channel 1, second mode byte
    std::int32_t baudCode = 1;                             // channel 1 serial speed code
    std::uint16_t endWaitTime = 0;                         // channel 1 no-terminator judgment time, ms
    std::uint16_t serverPort = 9094;
    std::uint16_t serverIdleTime = 0;                // seconds, 0 = never
    std::uint32_t peerAddress = kDefaultPeerAddress; // host order
    std::uint16_t peerPort = 9094;
    std::uint16_t clientIdleTime = 0;
    std::uint16_t localPort = 9094;
    std::uint16_t retryInterval = 0;
    std::uint16_t serialFormat = 11; // bit 0 stop bits, bits 1-2 parity, bit 3 data length
    std::int32_t serialExtra = 0;
    std::int32_t endCode = 0;     // 0 CR, 1 CR+LF, 2 none
    std::int32_t flowControl = 0; // 0 Xon/Xoff, 1 hardware, 2 none
    std::uint16_t receiveTimeout = 1000;
    std::uint16_t spareWord = 0;
    std::int32_t protocolFlags2 = 0; // channel 2
    std::int32_t connectionFlags2 = 0;
    std::int32_t baudCode2 = 1;
    std::uint16_t endWaitTime2 = 0;
    std::uint16_t serverPort2 = 9095;
    std::uint16_t serverIdleTime2 = 0;
    std::uint32_t peerAddress2 = kDefaultPeerAddress;
    std::uint16_t peerPort2 = 9095;
    std::uint16_t clientIdleTime2 = 0;
    std::uint16_t localPort2 = 9095;
    std::uint16_t retryInterval2 = 0;
    std::uint16_t serialFormat2 = 11;
    std::int32_t serialExtra2 = 0;
    std::int32_t endCode2 = 0;
    std::int32_t flowControl2 = 0;
    std::uint16_t receiveTimeout2 = 1000;
    std::uint16_t delayLoopCount = 0;
    std::int32_t dialogDone = 1; // set by the cassette dialogs: 0 = closed to switch form
    std::uint32_t optEndWaitTime = 20;
    std::uint32_t optResponseTimeout = 5000;
    std::int32_t optEndCodeLink = 0;
    std::int32_t optEndCodeGeneral = 0;
    std::uint32_t infoAreaStart = 10000;
    std::int32_t netInfoNotify = 0;
    std::int32_t connInfoCheck = 0;
    std::uint32_t checkAreaWords = 10;
    std::int32_t netInfoCheck = 0;
    std::int32_t useUnitTable = 0;
    std::array<std::uint32_t, kUnitTableSize> unitAddress{};   // host order, unit numbers 1..99
    std::array<std::uint8_t, kUnitBitBytes> unitEnabledBits{}; // bit b of byte w: unit number 8w + b + 1
    std::array<std::uint8_t, kUnitBitBytes> unitEeBits{};
    std::int32_t telnetEnabled = 0; // kept, never sent
    std::array<std::int32_t, kUnitPortCount> unitPort{};

    // Displacement-sensor extension (JD-K4, model code 'T').
    std::uint8_t continuousOutput = 0;
    std::int32_t outputContent = 0;
    std::int32_t protocolCode = 2; // 2 = MC protocol, 0 = VORLINKS
    std::uint32_t outputRegister = 100;
    std::uint16_t stationNumber = 0;
    std::uint16_t outputInterval = 1000;
    std::uint16_t responseTimeout = 500;
    std::int32_t operatingMode = 0;
    std::int32_t spareByte = 0;
    std::uint32_t spareLong = 0;
    std::uint16_t spareWord2 = 0;
    std::int32_t precision = 0;
    std::uint16_t spareWord3 = 0;

    bool operator==(const CommSettings&) const = default;

    // True when the record's family reads the displacement-sensor layout (the JD-K4).
    bool hasDisplacementExtension() const;
    // The name and access bytes a frame carries: nameLength and accessLength bounded by what the
    // record holds.
    std::string_view nameView() const;
    std::span<const std::uint8_t> accessView() const;
};

// True for the first-generation version bytes (1, 0).
inline bool isFirmware10(const std::array<std::uint8_t, 2>& version) {
    return version[0] == 1 && version[1] == 0;
}

// The settings of the selected unit among the records decoded during one read: the first whose
// macAddress is the unit's, with the unit's firmwareVersion and modelCode copied in. None when no
// record matches.
std::optional<CommSettings> pickSelectedSettings(const UnitRecord& selected,
                                                 const std::vector<CommSettings>& collected);

} // namespace orvex
