#pragma once
#include "core/commset/CommSettings.h"

#include <cstdint>
#include <optional>
#include <span>

namespace orvex {

struct CommsetFamily;
struct UnitRecord;

// The settings-reply decoders. Each takes one reply datagram (result code 0, already judged by
// its letter) and the unit selected in the list, whose family decides the layout whichever unit
// sent the reply. The record starts from the defaults; bytes past the datagram's end read as 0.
// None when the reply reports a unit name above 100 bytes or an access text above 17 bytes: the
// record cannot hold them, and a settings write must send them back exactly.
// firmwareVersion and modelCode are not in a reply; pickSelectedSettings copies them in.

// The general layout: common part, baudCode, then the family's tail (the cassettes' layout byte
// and option block, or the converter tail).
std::optional<CommSettings> decodeGeneralSettings(const CommsetFamily& family, const UnitRecord& selected,
                                                  std::span<const std::uint8_t> datagram);
// 'T': common part and the 40-byte displacement-sensor tail.
std::optional<CommSettings> decodeDisplacementSettings(const UnitRecord& selected,
                                                       std::span<const std::uint8_t> datagram);
// 'S': common part and the 153-byte QM9 cassette tail.
std::optional<CommSettings> decodeCassetteSettings(const UnitRecord& selected, std::span<const std::uint8_t> datagram);

// The decoder of the selected unit's family.
std::optional<CommSettings> decodeCommSettings(const CommsetFamily& family, const UnitRecord& selected,
                                               std::span<const std::uint8_t> datagram);

} // namespace orvex
