// The 'A' and 'B' requests of every family, byte for byte, and the MAC dialog's field checks.
#include "core/address/AddressRequest.h"
#include "core/address/AddressFamilies.h"
#include "core/address/UnitAccessKeys.h"
#include "core/settings/MemorySettingsStore.h"
#include "core/settings/SettingsStore.h"
#include "core/units/UnitRecord.h"
#include "core/util/Codec.h"

#include <gtest/gtest.h>

#include <cstring>

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Packs four octets into one 32-bit value with the first octet in the top byte. For example,
// ip(192, 168, 1, 5) is 0xC0A80105, which the expected requests carry as C0 A8 01 05, most
// significant byte first.
constexpr std::uint32_t ip(unsigned a, unsigned b, unsigned c, unsigned d) {
    return a << 24 | b << 16 | c << 8 | d;
}
// Every record made here carries this MAC. macBytes() turns it into the six bytes expected at
// offsets 3 to 8 of every request.
const MacAddress kMac{0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56};

UnitRecord makeRecord(std::uint8_t code, std::string_view nameBytes = "UNIT", std::uint8_t dhcp = 0) {
    UnitRecord r;
    r.modelCode = code;
    r.macAddress = kMac;
    r.dhcp = dhcp;
    r.ipAddress = ip(192, 168, 1, 5);
    r.subnetMask = ip(255, 255, 255, 0);
    r.defaultGateway = ip(192, 168, 1, 1);
    // The port is stored big-endian: 0x21 * 256 + 0x34 = 8500, which initialAddressSettings reads
    // back as listenPort.
    r.listenPort = {0x21, 0x34};
    r.firmwareVersion = {0x02, 0x10};
    // At most 100 bytes are copied, and nameLength is set to the same count, so a longer name is
    // silently shortened here, before any field limit applies.
    std::memcpy(r.unitName.data(), nameBytes.data(), std::min(nameBytes.size(), std::size_t{100}));
    r.nameLength = static_cast<std::uint8_t>(std::min(nameBytes.size(), std::size_t{100}));
    return r;
}

Bytes bytes(std::initializer_list<std::uint8_t> b) {
    return Bytes(b);
}
// Joins the parts in order, so an expected request can be written field by field in wire order.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Gives the characters alone, with no length byte. Callers add each length prefix as its own byte.
Bytes text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}
Bytes macBytes() {
    return Bytes(kMac.begin(), kMac.end());
}

// Access values are read from an empty store, so every password and the MAC access code take their
// built-in defaults, such as "qxv" for the loggers and "537912" for the MAC request.
const UnitAccess kAccess = [] {
    MemorySettingsStore empty;
    return readUnitAccess(empty);
}();

// A logger ('$') with DHCP chosen sends the short layout: 0x88, 'A', mode 0, the MAC, the name
// "admin" rather than the record's "UNIT", the password, and the DHCP byte 1. No addresses follow.
TEST(AddressRequest, LoglynxAutomaticAddressIsLayoutS) {
    UnitRecord r = makeRecord('$');
    AddressSettings s = initialAddressSettings(r, kAccess);
    s.useDhcp = 1;
    EXPECT_EQ(buildAddressRequest(r, s, false), concat({bytes({0x88, 'A', 0}), macBytes(), bytes({5}), text("admin"),
                                                        bytes({3}), text("qxv"), bytes({1})}));
}

// With DHCP off, the logger request is 32 bytes: the same 19-byte prefix (3 header bytes + 6 MAC +
// 1 + 5 + 1 + 3), then 13 more bytes.
TEST(AddressRequest, LoglynxFixedAddressIsLayoutG) {
    UnitRecord r = makeRecord('$', "LOGGER", 1);
    AddressSettings s = initialAddressSettings(r, kAccess);
    EXPECT_EQ(s.useDhcp, 1); // the record's DHCP state opens the dialog
    s.useDhcp = 0;
    Bytes d = buildAddressRequest(r, s, false);
    ASSERT_EQ(d.size(), 32u);
    EXPECT_EQ(Bytes(d.begin(), d.begin() + 19),
              concat({bytes({0x88, 'A', 0}), macBytes(), bytes({5}), text("admin"), bytes({3}), text("qxv")}));
    // The last 13 bytes are the DHCP byte 0, then the address, mask and gateway at four bytes
    // each.
    EXPECT_EQ(Bytes(d.end() - 13, d.end()),
              bytes({0x00, 0xC0, 0xA8, 0x01, 0x05, 0xFF, 0xFF, 0xFF, 0x00, 0xC0, 0xA8, 0x01, 0x01}));
}

// HV16B2 ('&') counts as a display. Its mode byte is 1 even when the request is not directed. It
// sends a password length of 0 and a DHCP byte of 0, and it ends with the port as two big-endian
// bytes plus two zero bytes: 3 + 6 + 1 + 5 + 1 + 1 + 12 + 4 = 33.
TEST(AddressRequest, Hv16b2DisplayCarriesThePortAndModeOne) {
    UnitRecord r = makeRecord('&', "LINE1");
    AddressSettings s = initialAddressSettings(r, kAccess);
    EXPECT_EQ(s.listenPort, 8500u); // from the record's big-endian port
    Bytes d = buildAddressRequest(r, s, false);
    EXPECT_EQ(d, concat({bytes({0x88, 'A', 1}), macBytes(), bytes({5}), text("LINE1"), bytes({0, 0}),
                         bytes({0xC0, 0xA8, 1, 5, 0xFF, 0xFF, 0xFF, 0, 0xC0, 0xA8, 1, 1}), bytes({0x21, 0x34, 0, 0})}));
    EXPECT_EQ(d.size(), 33u);
}

// An HV5 display ('\\') does send its password and the dialog's DHCP choice. The port 65534 goes
// out as FF FE.
TEST(AddressRequest, Hv5DisplaySendsItsPasswordDhcpAndPort) {
    UnitRecord r = makeRecord('\\', "HV", 1);
    AddressSettings s = initialAddressSettings(r, kAccess);
    s.listenPort = 65534;
    EXPECT_EQ(buildAddressRequest(r, s, false),
              concat({bytes({0x88, 'A', 1}), macBytes(), bytes({2}), text("HV"), bytes({3}), text("vek"), bytes({1}),
                      bytes({0xC0, 0xA8, 1, 5, 0xFF, 0xFF, 0xFF, 0, 0xC0, 0xA8, 1, 1}), bytes({0xFF, 0xFE, 0, 0})}));
}

// A converter ('@') sends a password length of 0 and a DHCP byte of 0 even though passwordText and
// useDhcp are set here, so neither dialog value reaches the bytes.
TEST(AddressRequest, ConverterSendsNoPasswordAndNoDhcp) {
    UnitRecord r = makeRecord('@', "CONV", 1);
    AddressSettings s = initialAddressSettings(r, kAccess);
    s.passwordText = "shown";
    s.useDhcp = 1;
    Bytes d = buildAddressRequest(r, s, false);
    EXPECT_EQ(d, concat({bytes({0x88, 'A', 0}), macBytes(), bytes({4}), text("CONV"), bytes({0, 0}),
                         bytes({0xC0, 0xA8, 1, 5, 0xFF, 0xFF, 0xFF, 0, 0xC0, 0xA8, 1, 1})}));
}

// An emptied name leaves a length byte of 0 at offset 9, so the password length 5 and "QMYNU" move
// up to offsets 10 to 15. The size is 24 + 0 + 5 = 29.
TEST(AddressRequest, EmptiedNameGivesZeroLengthBeforeThePassword) {
    UnitRecord r = makeRecord('%', "NC8");
    AddressSettings s = initialAddressSettings(r, kAccess);
    s.nameText.clear();
    Bytes d = buildAddressRequest(r, s, false);
    EXPECT_EQ(Bytes(d.begin() + 9, d.begin() + 16), concat({bytes({0, 5}), text("QMYNU")}));
    EXPECT_EQ(d.size(), 29u);
}

// PX5N ('X') keeps a 64-byte name whole. The name fills offsets 10 to 73, so the password length
// sits at 10 + 64 = 74 and "PX5N" at 75 to 78. The size is 24 + 64 + 4 = 92.
TEST(AddressRequest, Px5nSixtyFourCharacterName) {
    const std::string name(64, 'N');
    UnitRecord r = makeRecord('X', name);
    AddressSettings s = initialAddressSettings(r, kAccess);
    EXPECT_EQ(s.nameText, name);
    Bytes d = buildAddressRequest(r, s, false);
    EXPECT_EQ(d.size(), 92u);
    EXPECT_EQ(d[9], 64);
    EXPECT_EQ(d[74], 4);
    EXPECT_EQ(Bytes(d.begin() + 75, d.begin() + 79), text("PX5N"));
}

// Every row of the family table: layout, password, DHCP byte, mode byte in both modes.
TEST(AddressRequest, EveryFamily) {
    // Describes each family: the password as it is sent (empty means length 0), and whether the
    // DHCP byte follows the dialog or is always 0. It also marks displays (mode 1 and four
    // trailing port bytes) and loggers (the name "admin" and the short layout when DHCP is on).
    struct FamilyCase {
        std::uint8_t code;
        const char* password; // as sent
        bool dhcpFromDialog;
        bool display;
        bool logger;
    };
    const FamilyCase cases[] = {
        {'%', "QMYNU", true, false, false},  {'-', "QMYNU", true, false, false},  {'X', "PX5N", true, false, false},
        {'Y', "PX5N", true, false, false},   {'@', "", false, false, false},      {'\'', "Kz300", false, false, false},
        {'(', "Kz300", false, false, false}, {')', "Kz300", false, false, false}, {'*', "Kz300", false, false, false},
        {'+', "Kz300", false, false, false}, {'V', "Kz300", false, false, false}, {'W', "Kz300", false, false, false},
        {'T', "JD-K4", true, false, false},  {'Q', "QM9CPU", true, false, false}, {'R', "JD-K4", true, false, false},
        {'S', "QM9NU", true, false, false},  {'U', "JD-K4", true, false, false},  {'&', "", false, true, false},
        {'[', "vek", true, true, false},     {'\\', "vek", true, true, false},    {'$', "qxv", true, false, true},
        {',', "qxv", true, false, true},     {'.', "qxv", true, false, true},     {'0', "", false, false, false},
        {':', "", false, false, false},      {'~', "", false, false, false},
    };
    // Each family is built both undirected and directed, and with both DHCP choices. The record
    // itself always has dhcp 1 and the name "NAME".
    for (const FamilyCase& c : cases) {
        for (bool directed : {false, true}) {
            for (std::uint8_t dhcp : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "code " << c.code << " directed " << directed << " dhcp " << +dhcp);
                UnitRecord r = makeRecord(c.code, "NAME", 1);
                AddressSettings s = initialAddressSettings(r, kAccess);
                s.useDhcp = dhcp;
                Bytes d = buildAddressRequest(r, s, directed);
                const std::string name = c.logger ? "admin" : "NAME";
                const std::size_t n = name.size(), p = std::strlen(c.password);
                const bool layoutS = c.logger && dhcp == 1;
                // The short layout is 12 + n + p bytes: 3 header bytes, 6 MAC bytes, a name length
                // byte, a password length byte and the DHCP byte. The other layouts add 12 address
                // bytes, and displays add 4 more for the port. For example, QM-Y is 24 + 4 + 5 =
                // 33.
                const std::size_t length = layoutS ? 12 + n + p : (c.display ? 28 : 24) + n + p;
                ASSERT_EQ(d.size(), length);
                EXPECT_LE(d.size(), kAddressRequestSize);
                EXPECT_EQ(d[0], 0x88);
                EXPECT_EQ(d[1], 'A');
                // The mode byte is 1 when the request is directed or the unit is a display, and 0
                // otherwise.
                EXPECT_EQ(d[2], directed || c.display ? 1 : 0);
                EXPECT_EQ(Bytes(d.begin() + 3, d.begin() + 9), macBytes());
                EXPECT_EQ(d[9], n);
                EXPECT_EQ(std::string(d.begin() + 10, d.begin() + 10 + n), name);
                EXPECT_EQ(d[10 + n], p);
                EXPECT_EQ(std::string(d.begin() + 11 + n, d.begin() + 11 + n + p), c.password);
                // The DHCP byte comes right after the password. Families whose DHCP does not
                // follow the dialog always send 0.
                EXPECT_EQ(d[11 + n + p], c.dhcpFromDialog ? dhcp : 0);
                // The short layout ends at the DHCP byte, so the address bytes are only checked
                // for the other layouts.
                if (!layoutS) {
                    EXPECT_EQ(Bytes(d.begin() + 12 + n + p, d.begin() + 16 + n + p), bytes({0xC0, 0xA8, 1, 5}));
                }
            }
        }
    }
}

// Passwords written to the store replace the defaults. The name "A" is one byte, so the password
// starts at offset 10 + 1 + 1 = 12: "NEWPW" fills 12 to 16 and "kz-other" fills 12 to 19.
TEST(AddressRequest, PasswordsComeFromTheSettings) {
    MemorySettingsStore store;
    keys::access::QmyPassword.write(store, "NEWPW");
    keys::access::KzPassword.write(store, "kz-other");
    const UnitAccess access = readUnitAccess(store);
    UnitRecord qmy = makeRecord('%', "A");
    Bytes d = buildAddressRequest(qmy, initialAddressSettings(qmy, access), false);
    EXPECT_EQ(std::string(d.begin() + 12, d.begin() + 17), "NEWPW");
    UnitRecord kz = makeRecord('V', "A");
    d = buildAddressRequest(kz, initialAddressSettings(kz, access), false);
    EXPECT_EQ(std::string(d.begin() + 12, d.begin() + 20), "kz-other");
}

// Overlong texts are cut whether they come from the store or are set on the settings directly. For
// PX5N the name is cut to 64 bytes and the password to 16, giving 24 + 64 + 16 = 104 bytes.
TEST(AddressRequest, OverlongSettingsTextsAreCutSoTheRequestFits) {
    MemorySettingsStore store;
    keys::access::Px5nPassword.write(store, std::string(200, 'p'));
    UnitRecord r = makeRecord('X', std::string(100, 'n'));
    AddressSettings s = initialAddressSettings(r, readUnitAccess(store));
    s.nameText = std::string(300, 'n'); // even values that bypassed the dialog
    s.passwordText = std::string(300, 'p');
    Bytes d = buildAddressRequest(r, s, false);
    EXPECT_EQ(d[9], 64);
    EXPECT_EQ(d[74], 16);
    EXPECT_EQ(d.size(), 24u + 64 + 16);
}

// A name taken over from the record is cut to the name field's limit, between characters.
TEST(AddressRequest, LongRecordNameIsCutToTheLimitAtACharacterBoundary) {
    // Each case gives a model code, a UTF-8 name, and the number of CP932 bytes that remain after
    // the family's name limit is applied.
    struct CutCase {
        std::uint8_t code;
        std::string nameUtf8;
        std::size_t expectedBytes;
    };
    const std::string kana15 = "アイウエオカキクケコサシスセソ"; // 15 two-byte characters
    const CutCase cases[] = {
        {'%', std::string(100, 'a'), 16},
        {'%', "a" + kana15, 15}, // 1 + 7*2 = 15; the eighth character would make 17
        {'%', kana15, 16},
        {'\'', std::string(30, 'k'), 20},
        {'X', std::string(100, 'x'), 64},
        {'&', kana15 + kana15, 16},
        {'%', "ﾃｽﾄ", 3}, // half-width katakana are one byte each
    };
    // The limits the cases expect are 16 bytes for '%' and '&', 20 for '\'' and 64 for 'X'. For
    // kana15, 16 bytes hold exactly eight two-byte characters.
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.nameUtf8);
        // The record holds CP932, so the UTF-8 case is converted before it is stored. nameText
        // comes back as UTF-8 and is converted again to compare it with the request's bytes.
        UnitRecord r = makeRecord(c.code, utf8ToCp932(c.nameUtf8));
        AddressSettings s = initialAddressSettings(r, kAccess);
        const std::string sent = utf8ToCp932(s.nameText);
        EXPECT_EQ(sent.size(), c.expectedBytes);
        // The shown name must be a prefix of the original, so the cut never splits a two-byte
        // character.
        EXPECT_EQ(c.nameUtf8.compare(0, s.nameText.size(), s.nameText), 0); // a prefix, never a broken character
        Bytes d = buildAddressRequest(r, s, false);
        EXPECT_EQ(d[9], c.expectedBytes);
        EXPECT_EQ(std::string(d.begin() + 10, d.begin() + 10 + c.expectedBytes), sent);
    }
}

// A name taken over from the record and not edited goes back byte for byte: decoding it and
// encoding it again would change these bytes and rename the unit.
TEST(AddressRequest, UneditedRecordNameGoesBackByteForByte) {
    struct NameCase {
        const char* what;
        std::string bytes;
        std::string shown; // what the name field shows
    };
    const NameCase cases[] = {
        {"NEC selected IBM extension 0xED40",
         "A\xED\x40"
         "B",
         "A纊B"},
        {"NEC special character 0x8790",
         "\x87\x90"
         "1",
         "≒1"},
        {"bytes that are no CP932 text",
         "A\xFF\xA0"
         "B",
         "A??B"},
        {"a lead byte at the end", "AB\x83", "AB?"},
        {"an embedded NUL", std::string("AB\0CD", 5), "AB"},
    };
    // The dialog shows the decoded name, with '?' for bytes that do not decode and with the text
    // ending at a NUL. The request still carries the record's original bytes and their full
    // length, and the password follows directly after them.
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        const UnitRecord r = makeRecord('%', c.bytes);
        const AddressSettings s = initialAddressSettings(r, kAccess);
        EXPECT_EQ(s.nameText, c.shown);
        const Bytes d = buildAddressRequest(r, s, false);
        ASSERT_EQ(d[9], c.bytes.size());
        EXPECT_EQ(std::string(d.begin() + 10, d.begin() + 10 + static_cast<long>(c.bytes.size())), c.bytes);
        EXPECT_EQ(std::string(d.begin() + 11 + static_cast<long>(c.bytes.size()),
                              d.begin() + 16 + static_cast<long>(c.bytes.size())),
                  "QMYNU");

        // An edited name is the operator's text in CP932.
        AddressSettings edited = s;
        // Appending one character makes the name edited, so the request switches to converting
        // nameText and the original bytes are no longer used.
        edited.nameText = s.nameText + "X";
        const Bytes e = buildAddressRequest(r, edited, false);
        EXPECT_EQ(std::string(e.begin() + 10, e.begin() + 10 + e[9]), utf8ToCp932(edited.nameText));
    }
    // Cut to the field's limit between characters: 15 bytes, the two-byte character that would
    // make 17 is left out.
    const std::string longName = std::string(15, 'a') + "\xED\x40";
    const UnitRecord r = makeRecord('%', longName);
    const Bytes d = buildAddressRequest(r, initialAddressSettings(r, kAccess), false);
    EXPECT_EQ(d[9], 15);
}

// The rules for the values the dialog opens with, and for when DHCP and the update are allowed.
TEST(AddressFamily, OpeningValues) {
    // Radios: 1113 (automatic) only for dhcp 1; the loggers for any non-zero dhcp.
    EXPECT_EQ(initialAddressSettings(makeRecord('%', "A", 2), kAccess).useDhcp, 0);
    EXPECT_EQ(initialAddressSettings(makeRecord('$', "A", 2), kAccess).useDhcp, 1);
    EXPECT_EQ(initialAddressSettings(makeRecord('@', "A", 1), kAccess).useDhcp, 0);
    // Firmware 1.00 of a QM-Y NC8 cannot use DHCP; an RZ NC8 with the same bytes can.
    UnitRecord fw100 = makeRecord('%', "A", 1);
    // The firmware bytes 01 00 are the same for both model codes below. Only the model code
    // changes the outcome.
    fw100.firmwareVersion = {0x01, 0x00};
    EXPECT_FALSE(dhcpSelectable(addressFamily('%'), fw100));
    EXPECT_EQ(initialAddressSettings(fw100, kAccess).useDhcp, 0);
    fw100.modelCode = '-';
    EXPECT_TRUE(dhcpSelectable(addressFamily('-'), fw100));
    // JD-K4 on a fixed address cannot switch to DHCP.
    EXPECT_FALSE(dhcpSelectable(addressFamily('T'), makeRecord('T', "A", 0)));
    EXPECT_TRUE(dhcpSelectable(addressFamily('T'), makeRecord('T', "A", 1)));
    // statusDetail 2 locks the IP dialogs 174, 181, 185 and 186 only.
    for (std::uint8_t code : {'T', 'S', 'R', 'U', 'Q', '[', '%'}) {
        UnitRecord r = makeRecord(code);
        r.statusDetail = 2;
        const bool locked = code == 'T' || code == 'S' || code == 'R' || code == 'U';
        EXPECT_EQ(updateAllowed(addressFamily(code), r), !locked) << code;
        r.statusDetail = 1;
        EXPECT_TRUE(updateAllowed(addressFamily(code), r)) << code;
    }
}

// The MAC request has 10 bytes of header, old MAC and the length 5, then "admin", the length 3,
// "qxv", the new MAC, two zero bytes and the six-digit access code: 10 + 5 + 1 + 3 + 6 + 2 + 6 =
// 33. This puts the code at offset 27.
TEST(MacRequest, ThirtyThreeBytesWithOldAndNewAddressAndAccessCode) {
    UnitRecord r = makeRecord('%');
    r.macAddress = {0x02, 0x00, 0x00, 0x01, 0x02, 0x03};
    Bytes d = buildMacRequest(r, {0x02, 0x00, 0x00, 0x01, 0x02, 0x04}, kAccess);
    EXPECT_EQ(d, concat({bytes({0x88, 'B', 0, 0x02, 0x00, 0x00, 0x01, 0x02, 0x03, 5}), text("admin"), bytes({3}),
                         text("qxv"), bytes({0x02, 0x00, 0x00, 0x01, 0x02, 0x04, 0, 0}), text("537912")}));
    EXPECT_EQ(d.size(), kMacRequestSize);
}

TEST(MacRequest, AccessCodeFromTheSettingsAndOnlySixDigits) {
    MemorySettingsStore store;
    keys::access::MacAccessCode.write(store, "246810");
    Bytes d = buildMacRequest(makeRecord('%'), kMac, readUnitAccess(store));
    EXPECT_EQ(std::string(d.begin() + 27, d.end()), "246810");
    // Any stored code that is not exactly six decimal digits falls back to the default "537912",
    // and so does an empty one.
    for (const char* bad : {"12345", "1234567", "12a456", ""}) {
        keys::access::MacAccessCode.write(store, bad);
        EXPECT_EQ(readUnitAccess(store).macAccessCode, "537912") << bad;
    }
}

TEST(MacFields, ParsedInOrderWithTheFirstBadFieldReported) {
    struct FieldCase {
        std::array<std::string, 6> fields;
        // Each case's expected mac is only compared when the fields are accepted.
        int field; // -1: accepted
        MacAddress mac;
    };
    // Leading spaces are allowed but trailing ones are not ("7 "). Empty or blank fields read as
    // 0. Extra leading zeros are fine ("00ff", "0000000001"). Values above FF are refused, and so
    // is a value that overflows, rather than being wrapped.
    const FieldCase cases[] = {
        {{"00", "80", "0f", "1A", "2b", "3C"}, -1, {0x00, 0x80, 0x0F, 0x1A, 0x2B, 0x3C}},
        {{" 7", "", "FF", "  ", "0", "00ff"}, -1, {0x07, 0x00, 0xFF, 0x00, 0x00, 0xFF}},
        {{" 1A", "  07", "   b", " 00", "  C0", "    ff"}, -1, {0x1A, 0x07, 0x0B, 0x00, 0xC0, 0xFF}},
        {{"00", "7 ", "00", "00", "00", "00"}, 1, {}},
        {{"00", "00", "100", "00", "00", "00"}, 2, {}},
        {{"00", "00", "00", "xy", "100", "00"}, 3, {}},
        {{"00", "00", "00", "00", "00", "-1"}, 5, {}},
        {{"100000001", "00", "00", "00", "00", "00"}, 0, {}}, // not taken as 01 after overflow
        {{"0000000001", "00", "00", "00", "00", "00"}, -1, {0x01, 0, 0, 0, 0, 0}},
    };
    // Fields are parsed in order and the first bad one is reported. In the "xy" case, field 3 is
    // named before the "100" in field 4, and message 10121 is given. An accepted result has field
    // -1 and message 0.
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.fields[0] + "," + c.fields[1] + "," + c.fields[2]);
        MacCheckResult r = checkMacFields(c.fields);
        EXPECT_EQ(r.field, c.field);
        EXPECT_EQ(r.message, c.field < 0 ? 0 : 10121);
        if (c.field < 0) {
            EXPECT_EQ(r.mac, c.mac);
        }
    }
    // hexByte gives two uppercase hex digits, keeping the leading zero.
    EXPECT_EQ(hexByte(0x0F), "0F");
    EXPECT_EQ(hexByte(0xA0), "A0");
}

} // namespace
} // namespace orvex
