#pragma once
// The checks every settings-reply fuzz target runs: a reply decodes exactly when its name and
// access text fit the record, the family's frame has its length, and the frame read back as a
// reply gives the same record.
#include "core/commset/CommSettingsDecoders.h"
#include "core/commset/CommSettingsFrames.h"
#include "core/commset/CommsetFamilies.h"

#include <cstdlib>
#include <span>
#include <vector>

namespace orvex::fuzz {

inline void check(bool ok) {
    if (!ok)
        std::abort();
}

inline std::size_t expectedFrameLength(const CommsetFamily& family, const CommSettings& s, std::size_t nm) {
    switch (family.frame) {
    case SettingsFrameKind::Displacement:
        return 89 + nm;
    case SettingsFrameKind::Qm9:
        return 202 + nm;
    case SettingsFrameKind::General:
        break;
    }
    switch (family.frameTail) {
    case GeneralTail::Cassette:
        return 44 + nm + (s.extendedFormat == 1 ? 436 : 0);
    case GeneralTail::Converter:
        return 77 + nm;
    case GeneralTail::FlagByte:
        return 44 + nm;
    case GeneralTail::None:
        break;
    }
    return 43 + nm;
}

// `control` picks the unit's version and the mode, language and time of the frame.
inline void checkSettingsReply(const CommsetFamily& family, std::uint8_t modelCode, std::uint8_t control,
                               std::span<const std::uint8_t> datagram) {
    UnitRecord unit;
    unit.modelCode = modelCode;
    unit.firmwareVersion = {0x01, static_cast<std::uint8_t>(control & 1 ? 0x00 : 0x02)};
    const std::optional<CommSettings> decoded = decodeCommSettings(family, unit, datagram);

    auto at = [&](std::size_t i) -> std::size_t { return i < datagram.size() ? datagram[i] : 0; };
    const std::size_t n = at(9);
    const std::size_t m = n <= 100 ? at(10 + n) : 0;
    check(decoded.has_value() == (n <= 100 && m <= 17));
    if (!decoded)
        return;
    CommSettings s = *decoded;
    check(s.nameLength == n && s.unitName[100] == 0);
    check(s.accessLength == static_cast<std::int32_t>(m));
    s.firmwareVersion = unit.firmwareVersion;
    s.modelCode = modelCode;

    const LocalDateTime now{2000 + control, 1 + control % 12, 1 + control % 28, control % 24, control % 60, 59, 0};
    const SettingsWrite write = buildSettingsWrite(family, s, now, control >> 7, (control & 2) != 0);
    check(write.frame.size() == expectedFrameLength(family, s, n + m));
    check(write.frame[0] == 0x88 && write.frame[1] == write.letter && write.frame[2] == ((control & 2) ? 1 : 0));

    // Read back as a reply: the timed bytes taken out, the rest is the reply layout.
    std::vector<std::uint8_t> back = write.frame;
    if (family.frame != SettingsFrameKind::General)
        back.erase(back.begin() + static_cast<std::ptrdiff_t>(n + m + 24),
                   back.begin() + static_cast<std::ptrdiff_t>(n + m + 31));
    std::optional<CommSettings> again = decodeCommSettings(family, unit, back);
    check(again.has_value());
    again->firmwareVersion = unit.firmwareVersion;
    again->modelCode = modelCode;
    check(*again == s);
}

} // namespace orvex::fuzz
