/*
 * Builds the settings reply that a simulated unit sends and reads a settings-write frame the way a
 * unit does, both through the shared commset_wire writer and reader helpers. Both sides start with
 * the identity block and the channel block and then branch on the family: the reply branches on
 * the family's decoder, and the parse branches on its frame kind and tail. The parse works on a
 * copy of the caller's base record, so fields that a layout does not carry keep their values. Only
 * at the end does it check whether the reader ran past the frame.
 */
#include "core/commset/SettingsUnitSide.h"

#include "core/commset/CommSettingsWire.h"
#include "core/commset/CommsetFamilies.h"
#include "core/protocol/Frame.h"

namespace orvex {

namespace {
using namespace commset_wire;

// In the non-general frames these seven bytes come before the channel block; ParsedSettingsFrame
// names them in order.
constexpr std::size_t kTimedByteCount = 7;
// A first-generation reply without a protocol carries six 16-bit values that nothing uses.
constexpr std::size_t kUnusedFirstGenerationBytes = 12;
} // namespace

std::vector<std::uint8_t> encodeSettingsReply(const CommsetFamily& family, const CommSettings& s,
                                              std::uint8_t replyLetter) {
    WireWriter w;
    w.put(kFrameMark, 1);
    w.put(replyLetter, 1);
    // This is the result byte, and a simulated reply always reports 0.
    w.put(0, 1);
    writeIdentity(w, s);
    writeFields(w, channelBlock(), s);
    switch (family.decoder) {
    case SettingsDecoder::Displacement:
        writeFields(w, displacementTail(), s);
        break;
    case SettingsDecoder::Qm9Cassette:
        writeQm9CassetteTail(w, s);
        break;
    case SettingsDecoder::General: {
        w.put(static_cast<std::uint32_t>(s.baudCode), 1);
        // The layout flag comes from the unit's firmware version through the family's pick, not
        // from the record's extendedFormat, so a simulated first-generation unit answers in the
        // old layout.
        const std::int32_t extended = family.decodedExtendedFormat.pick(s.firmwareVersion);
        if (family.replyTail == GeneralTail::Cassette)
            w.put(static_cast<std::uint32_t>(extended), 1); // the unit's own layout flag
        // Only the first-generation layout without protocol flags carries the padding: extended 0
        // with protocolFlags 0 appends 12 zero bytes after the baud code (and after the layout
        // flag for cassettes).
        if (extended == 0 && s.protocolFlags == 0)
            for (std::size_t i = 0; i < kUnusedFirstGenerationBytes; ++i)
                w.put(0, 1);
        if (family.replyTail == GeneralTail::Cassette && extended == 1)
            writeOptionBlock(w, s);
        if (family.replyTail == GeneralTail::Converter)
            writeFields(w, converterTail(), s);
        break;
    }
    }
    return w.take();
}

std::optional<ParsedSettingsFrame> parseSettingsFrame(const CommsetFamily& family, std::span<const std::uint8_t> frame,
                                                      const CommSettings& base) {
    // The mark, the letter and the mode byte must all be present before the body is read.
    if (frame.size() < 3 || frame[0] != kFrameMark || (frame[1] != cmd::Write && frame[1] != cmd::WriteAddressed))
        return std::nullopt;
    ParsedSettingsFrame parsed;
    parsed.letter = frame[1];
    parsed.directed = frame[2] == 1;
    parsed.settings = base;
    CommSettings& s = parsed.settings;
    WireReader r(frame);
    // The body starts right after the mark, the letter and the mode byte.
    r.seek(3);
    // A false result from readIdentity refuses the whole frame, not just the identity fields.
    if (!readIdentity(r, s))
        return std::nullopt;
    if (family.frame == SettingsFrameKind::General) {
        readFields(r, channelBlock(), s, true);
        s.baudCode = static_cast<std::int32_t>(r.take(1));
        switch (family.frameTail) {
        case GeneralTail::Cassette:
            s.extendedFormat = static_cast<std::int32_t>(r.take(1));
            // Only the extended layout carries the option block; with flag 0 the option fields
            // keep their values from base.
            if (s.extendedFormat == 1)
                readOptionBlock(r, s);
            break;
        case GeneralTail::Converter:
            readFields(r, converterTail(), s, true);
            break;
        case GeneralTail::FlagByte:
            s.extendedFormat = static_cast<std::int32_t>(r.take(1));
            break;
        case GeneralTail::None:
            break;
        }
    } else {
        // The array is zero-initialised, and a short frame still fills it with zeros before the
        // length check below refuses it.
        std::array<std::uint8_t, kTimedByteCount> timed{};
        for (std::uint8_t& b : timed)
            b = static_cast<std::uint8_t>(r.take(1));
        parsed.timedBytes = timed;
        readFields(r, channelBlock(), s, true);
        if (family.frame == SettingsFrameKind::Displacement)
            readFields(r, displacementTail(), s, true);
        else
            readQm9CassetteTail(r, s);
    }
    // Missing bytes read as 0 above; a frame shorter than its layout is refused here.
    if (r.position() > frame.size())
        return std::nullopt;
    return parsed;
}

} // namespace orvex
