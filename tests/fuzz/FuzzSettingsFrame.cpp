// Settings-write frames as the simulated units read them, in every family's layout: a frame is
// read only when whole, and the frame built again from what was read is the frame read.
#include "SettingsReplyFuzz.h"
#include "core/commset/SettingsUnitSide.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    if (size < 1)
        return 0;
    static const char kCodes[] = "%-@TSQRUXY";
    const auto code = static_cast<std::uint8_t>(kCodes[data[0] % 10]);
    const CommsetFamily& family = *commsetFamilyFor(code);
    CommSettings base;
    base.modelCode = code;
    base.firmwareVersion = {0x01, static_cast<std::uint8_t>(data[0] & 0x80 ? 0x00 : 0x02)};
    const std::span<const std::uint8_t> frame(data + 1, size - 1);
    const std::optional<ParsedSettingsFrame> parsed = parseSettingsFrame(family, frame, base);
    if (!parsed)
        return 0;
    const CommSettings& s = parsed->settings;
    fuzz::check(s.nameLength <= 100 && s.unitName[100] == 0 && s.accessLength >= 0 && s.accessLength <= 17);
    fuzz::check(parsed->timedBytes.has_value() == (family.frame != SettingsFrameKind::General));

    SettingsWrite again = buildSettingsWrite(family, s, LocalDateTime{}, 0, parsed->directed);
    fuzz::check(again.frame.size() <= frame.size());
    if (parsed->timedBytes) // the time and language as the frame carried them
        std::copy(parsed->timedBytes->begin(), parsed->timedBytes->end(),
                  again.frame.begin() +
                      static_cast<std::ptrdiff_t>(3 + 6 + 1 + s.nameLength + 1 + s.accessLength + 13));
    // From the MAC address on, byte for byte (the letter and mode byte are the sender's).
    fuzz::check(std::equal(again.frame.begin() + 3, again.frame.end(), frame.begin() + 3));
    return 0;
}
