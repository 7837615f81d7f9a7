// The communication-settings file (.cfg): its bytes, and every way a file is read for the selected
// unit (questions, the frame sent, refusals) in one table.
#include "core/commset/SettingsFile.h"
#include "CommsetTestData.h"
#include "core/commset/CommSettingsFrames.h"
#include "core/commset/CommsetFamilies.h"
#include "core/commset/SettingsFileFamilies.h"
#include "core/units/UnitFamilies.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orvex {
namespace {

using namespace commset_test;

// Version 1.20 as two bytes; the questions print it as 1.200, since versionDigits gives 1, 2, 0, 0
// for it.
const std::array<std::uint8_t, 2> kVersion120{0x01, 0x20};
// A MAC other than kMac, so a file and the selected unit can disagree; the questions spell it as
// 00:C0:8F:65:43:21.
const std::array<std::uint8_t, 6> kOtherMac{0x00, 0xC0, 0x8F, 0x65, 0x43, 0x21};
// Six name bytes, the N = 6 that held() stores in nameLength.
const Bytes kName6 = text("QMY-01");
// The access bytes hold a zero and a 0xFF, and the frame check below still finds all five after
// the length byte M = 5, so the text is carried by its length rather than ended at the zero.
const Bytes kAccess5 = {0x41, 0x00, 0xFF, 0x42, 0x43};

// The settings a cassette or converter of `code` reports: name "QMY-01" (N = 6), access bytes of
// M = 5, the fixture's channel block, a distinct option block.
CommSettings held(std::uint8_t code, std::array<std::uint8_t, 2> firmware, std::array<std::uint8_t, 6> mac = kMac) {
    CommSettings s;
    setIdentity(s);
    setChannelBlock(s);
    s.macAddress = mac;
    s.nameLength = 6;
    // Zeroing the whole name buffer first leaves only the six name bytes in it, so two records
    // built here compare equal byte for byte.
    std::fill(s.unitName.begin(), s.unitName.end(), 0);
    std::copy(kName6.begin(), kName6.end(), s.unitName.begin());
    s.accessLength = 5;
    std::copy(kAccess5.begin(), kAccess5.end(), s.accessText.begin());
    s.modelCode = code;
    s.firmwareVersion = firmware;
    // Only a '%' cassette on first-generation firmware gets the short layout (0): held('%',
    // kFirmware10) yields the 44 + 11 byte frame, while '%' on 1.20 or '-' on kFirmware12 stay
    // extended.
    s.extendedFormat = isFirmware10(firmware) && code == '%' ? 0 : 1;
    s.baudCode = 0;
    // The option values differ from the defaults the printout test expects (a Comm Timeout of 5000
    // there), so a frame that dropped or zeroed the option block would not compare equal.
    s.optResponseTimeout = 3000;
    s.useUnitTable = 1;
    // Every unit-table entry gets the same address and every enable bit is set, so a lost table
    // also shows up as a mismatch.
    s.unitAddress.fill(0x0A000001);
    s.unitEnabledBits.fill(0xFF);
    s.receiveTimeout = 60001;
    return s;
}

// Copies `count` bytes starting at `from`; callers keep from + count within b, e.g. slice(stored,
// 10, 6) is the six name bytes after the MAC and N.
Bytes slice(const Bytes& b, std::size_t from, std::size_t count) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// The general frame of s's own model family; this undirected frame is what a file stores and what
// the loads below expect to be sent.
Bytes frameOf(const CommSettings& s, bool directed = false) {
    return buildGeneralFrame(*commsetFamilyFor(s.modelCode), s, directed);
}

// `code` picks the file family and so its header, while the frame follows s.modelCode; `trailing`
// bytes go after the stored frame so the reader can be shown to ignore them.
Bytes fileOf(std::uint8_t code, const CommSettings& s, Bytes trailing = {}) {
    return concat({encodeSettingsFile(*settingsFileFamilyFor(code), s.firmwareVersion, frameOf(s)), trailing});
}

// The selected unit for `code` and firmware with its MAC replaced, so a file's MAC and the unit's
// can be made to differ.
UnitRecord unitOf(std::uint8_t code, std::array<std::uint8_t, 2> firmware, std::array<std::uint8_t, 6> mac = kMac) {
    UnitRecord u = selectedUnit(code, firmware);
    u.macAddress = mac;
    return u;
}

TEST(SettingsFileBytes, QmyCassetteFileOf491Bytes) {
    const CommSettings s = held('%', kVersion120);
    const Bytes frame = frameOf(s);
    // 480 + N + M = 480 + 6 + 5 = 491.
    ASSERT_EQ(frame.size(), 491u); // 480 + N + M
    const Bytes file = encodeSettingsFile(kSettingsFileCassetteQmy, s.firmwareVersion, frame);
    // Twelve header bytes: the seven letters, 0x01 0x03, the version 0x01 0x20, then 0xEB, which
    // is the low byte of the frame length 491 (0x1EB).
    EXPECT_EQ(slice(file, 0, 12), concat({text("QMY_ETC"), {0x01, 0x03, 0x01, 0x20, 0xEB}}));
    ASSERT_EQ(file.size(), 12u + 491u);
    // Everything after the header is the frame unchanged.
    const Bytes stored(file.begin() + 12, file.end());
    EXPECT_EQ(stored, frame);
    // The frame as the unit gets it: header, MAC, N and name, M and access, letter 'S'.
    EXPECT_EQ(slice(stored, 0, 10), concat({{0x88, 'S', 0x00}, Bytes(kMac.begin(), kMac.end()), {6}}));
    EXPECT_EQ(slice(stored, 10, 6), kName6);
    // Bytes 16 to 21: M = 5, then the five access bytes including the zero.
    EXPECT_EQ(slice(stored, 16, 6), concat({{5}, kAccess5}));
}

TEST(SettingsFileBytes, ConverterAndFirstGenerationFiles) {
    const CommSettings converter = held('@', {0x01, 0x03});
    const Bytes c = fileOf('@', converter);
    // The converter header is one byte shorter (six letters); its last byte is the frame length 77
    // + N + M = 88.
    EXPECT_EQ(slice(c, 0, 11), concat({text("KS_RCV"), {0x01, 0x03, 0x01, 0x03, 77 + 11}}));
    EXPECT_EQ(c.size(), 11u + 77u + 11u);
    const CommSettings first = held('%', kFirmware10);
    const Bytes f = fileOf('%', first);
    // A first-generation cassette keeps the QMY_ETC header with version bytes 0x01 0x00 and a 44 +
    // N + M = 55 byte frame.
    EXPECT_EQ(slice(f, 0, 12), concat({text("QMY_ETC"), {0x01, 0x03, 0x01, 0x00, 44 + 11}}));
    // The frame's letter byte, at offset 1 after the 12-byte header, is 'Q' for the first
    // generation, where the extended frame carries 'S'.
    EXPECT_EQ(f[12 + 1], 'Q');
    EXPECT_EQ(f.size(), 12u + 44u + 11u);
}

// Rule C and the settings-file families name the same units.
TEST(SettingsFileFamilies, AreTheFamiliesOfRuleC) {
    // All 256 model codes: a settings-file family exists exactly for the codes whose unit family
    // has settingsFile set.
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        EXPECT_EQ(settingsFileFamilyFor(c) != nullptr, unitFamily(c).settingsFile) << code;
    }
}

TEST(SettingsFileVersionText, DigitsOfTheVersionBytes) {
    // A first byte with a zero high nibble drops that nibble, shifting the rest left and padding a
    // 0: 0x01 0x23 gives 1, 2, 3, 0, while 0x12 0x34 keeps all four nibbles.
    EXPECT_EQ(versionDigits({0x01, 0x23}), (std::array<int, 4>{1, 2, 3, 0}));
    EXPECT_EQ(versionDigits({0x12, 0x34}), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(versionDigits({0x01, 0x02}), (std::array<int, 4>{1, 0, 2, 0}));
}

// The first-generation frame as an extended cassette gets it: letter 'S', the selected unit's MAC,
// 480 + N + M bytes with everything past the short frame zero.
Bytes convertedFirstGeneration(const Bytes& shortFrame, const std::array<std::uint8_t, 6>& mac) {
    Bytes f = shortFrame;
    // The letter becomes that of the extended layout.
    f[1] = 'S';
    // The MAC sits at bytes 3 to 8, after 0x88, the letter and 0x00.
    std::copy(mac.begin(), mac.end(), f.begin() + 3);
    // 480 + 11 matches held()'s N + M = 6 + 5; resize zero-fills everything past the short frame,
    // which is the zero option block the load expects.
    f.resize(480 + 11, 0);
    return f;
}

Bytes withMac(Bytes frame, const std::array<std::uint8_t, 6>& mac) {
    // Overwrites the frame's MAC bytes 3 to 8 and leaves the rest of the frame as built.
    std::copy(mac.begin(), mac.end(), frame.begin() + 3);
    return frame;
}

struct LoadCase {
    const char* name;
    UnitRecord unit;
    Bytes file;
    // When this is not None, question, questionHas, sent and waitLetter are left empty or zero and
    // are not checked.
    SettingsFileRefusal refusal;
    int question;                         // with no refusal
    // Each piece must occur somewhere in the question text; their order is not checked.
    std::vector<std::string> questionHas; // pieces of the question's text
    Bytes sent;                           // the frame sent
    // Compared with the waitLetter that readSettingsFile returns.
    std::uint8_t waitLetter;
};

std::vector<LoadCase> loadCases() {
    const CommSettings qmy = held('%', kVersion120);
    const CommSettings first = held('%', kFirmware10);
    // The RZ settings carry kOtherMac while its unit keeps kMac, so that question must name the
    // file's MAC.
    const CommSettings rz = held('-', kFirmware12, kOtherMac);
    const CommSettings conv = held('@', {0x01, 0x03}, kOtherMac);
    // Same firmware as its target unit (1.04), giving 61205, where conv's 1.03 gives 61204.
    const CommSettings convSame = held('@', {0x01, 0x04});
    Bytes firstWithNewVersion = fileOf('%', first);
    // Offsets 0 to 6 are the letters and 7 to 8 hold 0x01 0x03, so 9 to 10 are the version; the
    // frame behind them stays the short 'Q' one.
    firstWithNewVersion[9] = 0x01; // version bytes after "QMY_ETC" 0x01 0x03
    firstWithNewVersion[10] = 0x20;
    const Bytes converterFile = fileOf('@', conv);
    // One byte short of the length the header gives.
    const Bytes shortConverter(converterFile.begin(), converterFile.end() - 1);
    const Bytes rzFile = fileOf('-', rz);
    // The 12-byte header and only 40 frame bytes.
    const Bytes shortRz(rzFile.begin(), rzFile.begin() + 12 + 40);
    Bytes notAFrame = fileOf('%', qmy);
    // Offset 12 is the frame's first byte, 0x88 in a real frame.
    notAFrame[12] = 0x77;
    // The form in which a question names a MAC other than the unit's.
    const std::string otherUnit = "MACアドレス 00:C0:8F:65:43:21";
    return {
        {"QM-Y file into the same unit: 61205, 491 bytes with 'S'",
         unitOf('%', kVersion120),
         fileOf('%', qmy),
         SettingsFileRefusal::None,
         61205,
         {},
         frameOf(qmy),
         'S'},
        {"QM-Y 1.20 file into 1.30: 61260",
         unitOf('%', {0x01, 0x30}),
         fileOf('%', qmy),
         SettingsFileRefusal::None,
         61260,
         {"ユニットバージョン 1.200\n", "接続 ユニットバージョン 1.300\n"},
         frameOf(qmy),
         'S'},
        {"QM-Y 1.20 file into 1.02: the unit as 1.020",
         unitOf('%', {0x01, 0x02}),
         fileOf('%', qmy),
         SettingsFileRefusal::None,
         61260,
         {"ユニットバージョン 1.200\n", "接続 ユニットバージョン 1.020\n"},
         frameOf(qmy),
         'S'},
        {"QM-Y file into a unit of another MAC: the selected unit's MAC",
         unitOf('%', kVersion120, kOtherMac),
         fileOf('%', qmy, {1, 2, 3}),
         SettingsFileRefusal::None,
         61205,
         {},
         withMac(frameOf(qmy), kOtherMac),
         'S'},
        {"first-generation file into an extended cassette: 'S', zero option block",
         unitOf('%', kVersion120, kOtherMac),
         fileOf('%', first),
         SettingsFileRefusal::None,
         61258,
         {"ユニットバージョン 1.0\n", "接続 ユニットバージョン 1.200\n"},
         convertedFirstGeneration(frameOf(first), kOtherMac),
         'S'},
        {"first-generation file into a first-generation cassette: the length byte's frame",
         unitOf('%', kFirmware10),
         fileOf('%', first, {9, 9, 9}),
         SettingsFileRefusal::None,
         61205,
         {},
         frameOf(first),
         'Q'},
        {"'Q' file of version 1.20 into a first-generation cassette: 61259",
         unitOf('%', kFirmware10),
         firstWithNewVersion,
         SettingsFileRefusal::None,
         61259,
         {"ユニットバージョン 1.200\n", "接続 ユニットバージョン 1.0\n"},
         frameOf(first),
         'Q'},
        {"extended file into a first-generation cassette: refused",
         unitOf('%', kFirmware10),
         fileOf('%', qmy),
         SettingsFileRefusal::ExtendedIntoFirstGeneration,
         0,
         {},
         {},
         0},
        {"RZ file: sent whole with its own MAC, trailing bytes ignored, the unit named",
         unitOf('-', {0x02, 0x00}),
         fileOf('-', rz, {0xEE, 0xEE}),
         SettingsFileRefusal::None,
         61205,
         {otherUnit},
         frameOf(rz),
         'S'},
        {"KS_RCV file into a cassette: refused",
         unitOf('%', kVersion120),
         fileOf('@', conv),
         SettingsFileRefusal::OtherFamily,
         0,
         {},
         {},
         0},
        {"cassette file into a converter: refused",
         unitOf('@', {0x01, 0x03}),
         fileOf('%', qmy),
         SettingsFileRefusal::OtherFamily,
         0,
         {},
         {},
         0},
        {"converter 1.3 file into 1.4: 61204, its own MAC named",
         unitOf('@', {0x01, 0x04}),
         fileOf('@', conv),
         SettingsFileRefusal::None,
         61204,
         {"ユニットバージョン 1.3\n", "接続 ユニットバージョン 1.4\n", otherUnit},
         frameOf(conv),
         'Q'},
        {"converter file of the same version into its own unit: 61205",
         unitOf('@', {0x01, 0x04}),
         fileOf('@', convSame, {0x51}),
         SettingsFileRefusal::None,
         61205,
         {},
         frameOf(convSame),
         'Q'},
        {"converter file that ends early: refused",
         unitOf('@', {0x01, 0x03}),
         shortConverter,
         SettingsFileRefusal::Damaged,
         0,
         {},
         {},
         0},
        {"header cut short: refused",
         unitOf('%', kVersion120),
         concat({text("QMY_ETC"), {0x01, 0x03, 0x01}}),
         SettingsFileRefusal::Damaged,
         0,
         {},
         {},
         0},
        {"no settings write behind the header: refused",
         unitOf('%', kVersion120),
         notAFrame,
         SettingsFileRefusal::Damaged,
         0,
         {},
         {},
         0},
        {"cassette frame shorter than its identity and channel block: refused",
         unitOf('-', kFirmware12),
         shortRz,
         SettingsFileRefusal::Damaged,
         0,
         {},
         {},
         0},
        {"anything else: refused",
         unitOf('%', kVersion120),
         text("[Settings]\nA=1\n"),
         SettingsFileRefusal::NotSettingsFile,
         0,
         {},
         {},
         0},
    };
}

TEST(SettingsFileLoad, EveryCase) {
    // Built-in Japanese texts, so the question pieces above are matched in Japanese.
    const StringTable& texts = StringTable::builtinJapanese();
    for (const LoadCase& c : loadCases()) {
        SCOPED_TRACE(c.name);
        // The family follows the unit, not the file, so a file of another family is read through
        // the unit's family and refused as OtherFamily.
        const SettingsFileFamily& family = *settingsFileFamilyFor(c.unit.modelCode);
        const SettingsFileLoad load = readSettingsFile(family, c.unit, c.file);
        EXPECT_EQ(load.refusal, c.refusal);
        if (c.refusal != SettingsFileRefusal::None) {
            // A refused load carries no frame, and its warning must name the file path.
            EXPECT_TRUE(load.frame.empty());
            const Message m = settingsFileRefusalMessage(texts, family, load, "/data/unit.cfg");
            EXPECT_EQ(m.icon, MsgIcon::Warning);
            EXPECT_NE(m.text.find("/data/unit.cfg"), std::string::npos) << m.text;
            continue;
        }
        EXPECT_EQ(load.frame, c.sent);
        EXPECT_EQ(load.waitLetter, c.waitLetter);
        const Message q = settingsLoadQuestion(texts, family, c.unit, load);
        EXPECT_EQ(q.number, c.question);
        EXPECT_EQ(q.icon, MsgIcon::Question);
        EXPECT_EQ(q.buttons, MsgButtons::YesNo);
        for (const std::string& piece : c.questionHas)
            EXPECT_NE(q.text.find(piece), std::string::npos) << q.text << " lacks " << piece;
        // True when the sent frame's MAC (bytes 3 to 8) differs from the unit's; the question must
        // mention a MAC address exactly then, e.g. the RZ case sends kOtherMac to a kMac unit,
        // while the converted first-generation frame already carries the unit's kOtherMac and must
        // not.
        const bool elsewhere = !std::equal(c.unit.macAddress.begin(), c.unit.macAddress.end(), c.sent.begin() + 3);
        EXPECT_EQ(q.text.find("MACアドレス") != std::string::npos, elsewhere) << q.text;
    }
}

// A wrong family is said so, in both directions and in English too.
TEST(SettingsFileLoad, RefusalsNameTheFileAndTheFamilies) {
    StringTable en;
    // The English strings come from the language file; the test stops if it cannot be read.
    ASSERT_TRUE(en.loadFile(ORVEX_LANG_DIR "/orvexlangen.lng"));
    const CommSettings conv = held('@', {0x01, 0x03});
    const UnitRecord cassette = unitOf('%', kVersion120);
    // A converter file read through the cassette family; the message must name both families and
    // the path.
    const SettingsFileLoad load = readSettingsFile(kSettingsFileCassetteQmy, cassette, fileOf('@', conv));
    EXPECT_EQ(settingsFileRefusalMessage(en, kSettingsFileCassetteQmy, load, "/x/conv.cfg").text,
              "/x/conv.cfg holds the settings of a signal converter and cannot be written to an Ethernet cassette. "
              "Nothing was sent.");
    // An extended 1.20 file read for a version 1.0 cassette gives the
    // extended-into-first-generation refusal.
    const SettingsFileLoad first =
        readSettingsFile(kSettingsFileCassetteQmy, unitOf('%', kFirmware10), fileOf('%', held('%', kVersion120)));
    EXPECT_EQ(settingsFileRefusalMessage(en, kSettingsFileCassetteQmy, first, "/x/new.cfg").text,
              "/x/new.cfg holds the settings of a cassette with the extended layout. They cannot be written to a "
              "cassette of version 1.0. Nothing was sent.");
}

} // namespace
} // namespace orvex
