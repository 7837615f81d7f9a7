/*
 * Builds the bytes a communications-settings exchange sends: the read request, and a write frame
 * whose layout the family's frame kind picks. Every write frame starts from identityPart (mark,
 * letter, mode byte, identity), so the letter sits at offset 1. The timed frames then add the
 * clock bytes. All of them continue with the channel block and a kind-specific tail laid out by
 * the commset_wire tables. buildSettingsWrite dispatches on the family and pairs the frame with
 * the letter and wait letter.
 */
#include "core/commset/CommSettingsFrames.h"

#include "core/commset/CommSettingsWire.h"
#include "core/commset/CommsetFamilies.h"
#include "core/protocol/Frame.h"

namespace orvex {

namespace {
using namespace commset_wire;

constexpr std::uint8_t kAddressedTail[] = {0x06, 0xCC};

std::uint8_t modeByte(bool directedMode) {
    return directedMode ? 1 : 0;
}

// Header and identity part, up to and including the default gateway (o + 13).
WireWriter identityPart(const CommSettings& s, std::uint8_t letter, bool directedMode) {
    WireWriter w;
    w.put(kFrameMark, 1);
    w.put(letter, 1);
    w.put(modeByte(directedMode), 1);
    writeIdentity(w, s);
    return w;
}

// Each value goes out as its low byte. The year keeps two digits, and the +100 keeps a negative
// remainder in 0 to 99: year 2031 gives 31, and year -7 gives 93.
void putTimedBytes(WireWriter& w, const LocalDateTime& now, int language) {
    w.put(static_cast<std::uint32_t>((now.year % 100 + 100) % 100), 1);
    w.put(static_cast<std::uint32_t>(now.month), 1);
    w.put(static_cast<std::uint32_t>(now.day), 1);
    w.put(static_cast<std::uint32_t>(now.hour), 1);
    w.put(static_cast<std::uint32_t>(now.minute), 1);
    w.put(static_cast<std::uint32_t>(now.second), 1);
    w.put(static_cast<std::uint32_t>(language), 1);
}
} // namespace

std::vector<std::uint8_t> buildReadRequest(const CommsetFamily& family, const UnitRecord& selected, bool directedMode) {
    std::vector<std::uint8_t> request = {kFrameMark, readRequestLetter(family, selected), modeByte(directedMode)};
    // Only the addressed form names the unit. The short form is just the three header bytes.
    if (readFormFor(family, selected) == ReadForm::Addressed) {
        request.insert(request.end(), selected.macAddress.begin(), selected.macAddress.end());
        request.insert(request.end(), std::begin(kAddressedTail), std::end(kAddressedTail));
    }
    return request;
}

std::vector<std::uint8_t> buildGeneralFrame(const CommsetFamily& family, const CommSettings& s, bool directedMode) {
    WireWriter w = identityPart(s, writeLetterFor(family, s), directedMode);
    writeFields(w, channelBlock(), s);
    w.put(static_cast<std::uint32_t>(s.baudCode), 1);
    switch (family.frameTail) {
    case GeneralTail::Cassette:
        // The extendedFormat byte is written either way. The option block follows it only when it
        // is 1, so a value of 0 ends the frame here.
        w.put(static_cast<std::uint32_t>(s.extendedFormat), 1);
        if (s.extendedFormat == 1)
            writeOptionBlock(w, s);
        break;
    case GeneralTail::Converter:
        writeFields(w, converterTail(), s);
        break;
    case GeneralTail::FlagByte:
        w.put(static_cast<std::uint32_t>(s.extendedFormat), 1);
        break;
    case GeneralTail::None:
        break;
    }
    return w.take();
}

std::vector<std::uint8_t> buildDisplacementFrame(const CommSettings& s, const LocalDateTime& now, int language,
                                                 bool directedMode) {
    WireWriter w = identityPart(s, cmd::Write, directedMode);
    putTimedBytes(w, now, language);
    writeFields(w, channelBlock(), s);
    writeFields(w, displacementTail(), s);
    return w.take();
}

std::vector<std::uint8_t> buildQm9Frame(const CommSettings& s, const LocalDateTime& now, int language,
                                        bool directedMode) {
    WireWriter w = identityPart(s, cmd::Write, directedMode);
    putTimedBytes(w, now, language);
    writeFields(w, channelBlock(), s);
    writeQm9CassetteTail(w, s);
    return w.take();
}

SettingsWrite buildSettingsWrite(const CommsetFamily& family, const CommSettings& s, const LocalDateTime& now,
                                 int language, bool directedMode) {
    SettingsWrite write;
    switch (family.frame) {
    case SettingsFrameKind::General:
        write.frame = buildGeneralFrame(family, s, directedMode);
        break;
    case SettingsFrameKind::Displacement:
        write.frame = buildDisplacementFrame(s, now, language, directedMode);
        break;
    case SettingsFrameKind::Qm9:
        write.frame = buildQm9Frame(s, now, language, directedMode);
        break;
    }
    // The letter is read back from the built frame rather than worked out again, so it matches
    // whatever letter the builder placed at offset 1: the family's write letter for general
    // frames, cmd::Write for the timed ones.
    write.letter = write.frame[1];
    // The wait letter is chosen from the record's firmwareVersion, apart from the letter the frame
    // carries.
    write.waitLetter = writeWaitLetterFor(family, s);
    return write;
}

} // namespace orvex
