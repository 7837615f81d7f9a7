#include "core/commset/CommSettingsDecoders.h"

#include "core/commset/CommSettingsWire.h"
#include "core/commset/CommsetFamilies.h"

namespace orvex {

namespace {
using namespace commset_wire;

constexpr std::size_t kMacOffset = 3;
// First-generation replies without a protocol carry six 16-bit values that nothing uses.
constexpr std::size_t kUnusedFirstGenerationBytes = 12;

// The common part up to and including the channel block. False when the name or the access text
// does not fit the record.
bool readCommonPart(WireReader& r, CommSettings& s) {
    r.seek(kMacOffset);
    if (!readIdentity(r, s))
        return false;
    readFields(r, channelBlock(), s);
    return true;
}

// The general decoder; `withBaudCode` is false for the two decoders whose tails begin at o + 31.
// Leaves the reader just past what it read.
bool readGeneral(const CommsetFamily& family, const UnitRecord& selected, WireReader& r, CommSettings& s,
                 bool withBaudCode) {
    if (!readCommonPart(r, s))
        return false;
    if (withBaudCode)
        s.baudCode = static_cast<std::int32_t>(r.take(1));
    // The cassettes' own layout byte is passed over: the selected unit's version decides.
    if (family.replyTail == GeneralTail::Cassette)
        r.skip(1);
    s.extendedFormat = family.decodedExtendedFormat.pick(selected.firmwareVersion);
    if (s.extendedFormat == 0 && s.protocolFlags == 0)
        r.skip(kUnusedFirstGenerationBytes);
    if (family.replyTail == GeneralTail::Cassette && s.extendedFormat == 1)
        readOptionBlock(r, s);
    if (family.replyTail == GeneralTail::Converter)
        readFields(r, converterTail(), s);
    return true;
}
} // namespace

std::optional<CommSettings> decodeGeneralSettings(const CommsetFamily& family, const UnitRecord& selected,
                                                  std::span<const std::uint8_t> datagram) {
    WireReader r(datagram);
    CommSettings s;
    if (!readGeneral(family, selected, r, s, true))
        return std::nullopt;
    return s;
}

std::optional<CommSettings> decodeDisplacementSettings(const UnitRecord& selected,
                                                       std::span<const std::uint8_t> datagram) {
    WireReader r(datagram);
    CommSettings s;
    if (!readGeneral(kCommsetDisplacement, selected, r, s, false))
        return std::nullopt;
    readFields(r, displacementTail(), s);
    return s;
}

std::optional<CommSettings> decodeCassetteSettings(const UnitRecord& selected, std::span<const std::uint8_t> datagram) {
    WireReader r(datagram);
    CommSettings s;
    if (!readGeneral(kCommsetQm9Cassette, selected, r, s, false))
        return std::nullopt;
    readQm9CassetteTail(r, s);
    return s;
}

std::optional<CommSettings> decodeCommSettings(const CommsetFamily& family, const UnitRecord& selected,
                                               std::span<const std::uint8_t> datagram) {
    switch (family.decoder) {
    case SettingsDecoder::Displacement:
        return decodeDisplacementSettings(selected, datagram);
    case SettingsDecoder::Qm9Cassette:
        return decodeCassetteSettings(selected, datagram);
    case SettingsDecoder::General:
        break;
    }
    return decodeGeneralSettings(family, selected, datagram);
}

} // namespace orvex
