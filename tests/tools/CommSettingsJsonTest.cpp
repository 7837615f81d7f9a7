// The communication settings as JSON for orvex-cli and orvex-sim: the forms written, the round
// trip, and overlays that are refused without touching the record.
#include "CommSettingsJson.h"

#include "core/util/Codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex::tooljson {
namespace {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

// Shared by every record built here; sameUnit copies it, and an overlay with any other MAC is
// refused.
const std::array<std::uint8_t, 6> kMac{0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56};

void setName(CommSettings& s, const std::string& bytes) {
    // Zeroing first leaves no bytes of an earlier, longer name behind the new one. The bytes are
    // copied as they are, NUL included, and nameLength is their count.
    s.unitName.fill(0);
    std::copy(bytes.begin(), bytes.end(), s.unitName.begin());
    s.nameLength = static_cast<std::uint8_t>(bytes.size());
}

// A record with a value of its own in most fields.
CommSettings richSettings(std::uint8_t code) {
    CommSettings s;
    s.modelCode = code;
    s.macAddress = kMac;
    s.firmwareVersion = {0x01, 0x02};
    s.dhcp = 1;
    s.ipAddress = 0xC0A80105;
    s.subnetMask = 0xFFFFFF00;
    s.defaultGateway = 0xC0A80101;
    // Read high byte first: 0x2386 = 35 * 256 + 134 = 9094, the listenPort the JSON shows.
    s.listenPort = {0x23, 0x86};
    s.operatingState = 3;
    // The CP932 form is 7 bytes, matching nameLength 7 and the 14 digits of unitNameHex in
    // FormsOfTheFields.
    setName(s, utf8ToCp932("ライン1"));
    s.accessLength = 5;
    // Holds 0x00 and 0xFF, so only accessTextHex ("00FF814142") can carry these bytes through a
    // round trip.
    s.accessText = {0x00, 0xFF, 0x81, 0x41, 0x42};
    s.extendedFormat = 0;
    s.protocolFlags = 0x81;
    // A negative value checks that connectionFlags is written signed (-2).
    s.connectionFlags = -2;
    s.baudCode = 4;
    s.endWaitTime = 7;
    s.serverPort = 9001;
    s.peerAddress = 0x0A010203;
    s.peerPort = 9002;
    s.localPort = 9003;
    s.clientIdleTime = 62;
    s.retryInterval = 63;
    s.receiveTimeout = 60240;
    s.peerAddress2 = 0xAC100001;
    s.delayLoopCount = 99;
    s.dialogDone = 0;
    // The largest 32-bit unsigned value; FormsOfTheFields expects it written whole, and 4294967296
    // is refused in the overlay.
    s.optResponseTimeout = 4294967295u;
    for (std::size_t i = 0; i < kUnitTableSize; ++i)
        s.unitAddress[i] = 0x0A000000u + static_cast<std::uint32_t>(i + 1);
    for (std::size_t i = 0; i < kUnitBitBytes; ++i) {
        // Byte i is 0xE0 + i and 0xA0 + i, so the hex texts run E0 to EC and A0 to AC over the 13
        // bytes the test expects.
        s.unitEnabledBits[i] = static_cast<std::uint8_t>(0xE0 + i);
        s.unitEeBits[i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    for (std::size_t i = 0; i < kUnitPortCount; ++i)
        s.unitPort[i] = static_cast<std::int32_t>(5000 + i);
    // Entry 19 is -1 so the signed form of unitPort is checked at the end of its 20 entries.
    s.unitPort[19] = -1;
    // Only 'T' records set the displacement fields. The JSON of other codes leaves them out, and
    // an overlay that sets one on '%' is refused.
    if (code == 'T') { // the extension keeps its defaults in other families' records
        s.continuousOutput = 1;
        s.outputRegister = 9000;
        s.protocolCode = 0;
        s.spareLong = 0x12345678;
        s.precision = 1;
    }
    return s;
}

// The same unit with nothing else in common.
CommSettings sameUnit(const CommSettings& s) {
    // Copies just the three identity fields that the overlay checks against the record. Every
    // other field is left at its default, so a round trip must come entirely from the JSON.
    CommSettings other;
    other.macAddress = s.macAddress;
    other.modelCode = s.modelCode;
    other.firmwareVersion = s.firmwareVersion;
    return other;
}

// The exact key order written for every code but 'T'; the comparison through keys() checks order
// as well as names.
const std::vector<std::string> kGeneralFields = {"dhcp",
                                                 "ipAddress",
                                                 "subnetMask",
                                                 "defaultGateway",
                                                 "macAddress",
                                                 "firmwareVersion",
                                                 "listenPort",
                                                 "operatingState",
                                                 "nameLength",
                                                 "unitName",
                                                 "unitNameHex",
                                                 "listenPort2",
                                                 "modelCode",
                                                 "status",
                                                 "subVersion",
                                                 "statusDetail",
                                                 "accessLength",
                                                 "accessText",
                                                 "accessTextHex",
                                                 "extendedFormat",
                                                 "protocolFlags",
                                                 "connectionFlags",
                                                 "baudCode",
                                                 "endWaitTime",
                                                 "serverPort",
                                                 "serverIdleTime",
                                                 "peerAddress",
                                                 "peerPort",
                                                 "clientIdleTime",
                                                 "localPort",
                                                 "retryInterval",
                                                 "serialFormat",
                                                 "serialExtra",
                                                 "endCode",
                                                 "flowControl",
                                                 "receiveTimeout",
                                                 "spareWord",
                                                 "protocolFlags2",
                                                 "connectionFlags2",
                                                 "baudCode2",
                                                 "endWaitTime2",
                                                 "serverPort2",
                                                 "serverIdleTime2",
                                                 "peerAddress2",
                                                 "peerPort2",
                                                 "clientIdleTime2",
                                                 "localPort2",
                                                 "retryInterval2",
                                                 "serialFormat2",
                                                 "serialExtra2",
                                                 "endCode2",
                                                 "flowControl2",
                                                 "receiveTimeout2",
                                                 "delayLoopCount",
                                                 "dialogDone",
                                                 "optEndWaitTime",
                                                 "optResponseTimeout",
                                                 "optEndCodeLink",
                                                 "optEndCodeGeneral",
                                                 "infoAreaStart",
                                                 "netInfoNotify",
                                                 "connInfoCheck",
                                                 "checkAreaWords",
                                                 "netInfoCheck",
                                                 "useUnitTable",
                                                 "unitAddress",
                                                 "unitEnabledBits",
                                                 "unitEeBits",
                                                 "telnetEnabled",
                                                 "unitPort"};
// Appended after the general fields, and only for 'T'.
const std::vector<std::string> kDisplacementFields = {
    "continuousOutput", "outputContent",   "protocolCode",  "outputRegister", "stationNumber",
    "outputInterval",   "responseTimeout", "operatingMode", "spareByte",      "spareLong",
    "spareWord2",       "precision",       "spareWord3"};

std::vector<std::string> keys(const OJson& o) {
    // Iterating an ordered_json gives the keys in the order they were written.
    std::vector<std::string> k;
    for (auto it = o.begin(); it != o.end(); ++it)
        k.push_back(it.key());
    return k;
}

TEST(CommSettingsJson, EveryFieldByNameAndTheDisplacementFieldsOnlyForT) {
    std::vector<std::string> withDisplacement = kGeneralFields;
    withDisplacement.insert(withDisplacement.end(), kDisplacementFields.begin(), kDisplacementFields.end());
    EXPECT_EQ(keys(commSettingsToJson(richSettings('T'))), withDisplacement);
    // Seven codes besides 'T' must each give only the general fields.
    for (const std::uint8_t code : {'%', '-', '@', 'S', 'Q', 'U', 'X'})
        EXPECT_EQ(keys(commSettingsToJson(richSettings(code))), kGeneralFields) << code;
}

TEST(CommSettingsJson, FormsOfTheFields) {
    const OJson j = commSettingsToJson(richSettings('T'));
    EXPECT_EQ(j["ipAddress"], "192.168.1.5");
    EXPECT_EQ(j["peerAddress2"], "172.16.0.1");
    EXPECT_EQ(j["macAddress"], "00:C0:8F:12:34:56");
    EXPECT_EQ(j["firmwareVersion"], "0102");
    EXPECT_EQ(j["modelCode"], "T");
    EXPECT_EQ(j["listenPort"], 9094);
    EXPECT_EQ(j["unitName"], "ライン1");
    // The raw name bytes as hex: 14 digits for the 7-byte name.
    EXPECT_EQ(j["unitNameHex"], "83898343839331");
    EXPECT_EQ(j["nameLength"], 7);
    EXPECT_EQ(j["accessTextHex"], "00FF814142");
    EXPECT_EQ(j["accessLength"], 5);
    EXPECT_EQ(j["connectionFlags"], -2);
    EXPECT_EQ(j["optResponseTimeout"], 4294967295u);
    // 99 addresses and 20 ports, the full tables built by richSettings.
    ASSERT_EQ(j["unitAddress"].size(), 99u);
    EXPECT_EQ(j["unitAddress"][0], "10.0.0.1");
    EXPECT_EQ(j["unitAddress"][98], "10.0.0.99");
    ASSERT_EQ(j["unitPort"].size(), 20u);
    EXPECT_EQ(j["unitPort"][0], 5000);
    EXPECT_EQ(j["unitPort"][19], -1);
    EXPECT_EQ(j["unitEnabledBits"], "E0E1E2E3E4E5E6E7E8E9EAEBEC");
    EXPECT_EQ(j["unitEeBits"], "A0A1A2A3A4A5A6A7A8A9AAABAC");
    EXPECT_EQ(j["outputRegister"], 9000);
    EXPECT_EQ(j["spareLong"], 0x12345678);
}

TEST(CommSettingsJson, GetThenOverlayGivesTheRecordBack) {
    CommSettings binaryName = richSettings('%');
    // A NUL and a lone lead byte cannot survive the unitName text, so this record round-trips only
    // if unitNameHex is applied over it.
    setName(binaryName, std::string("A\0\x82", 3)); // a NUL and a lone lead byte: the text form loses them
    for (const CommSettings& s : {richSettings('T'), richSettings('S'), binaryName}) {
        SCOPED_TRACE(static_cast<char>(s.modelCode));
        CommSettings direct = sameUnit(s);
        // nullopt means the whole object was accepted.
        EXPECT_EQ(overlayCommSettings(direct, commSettingsToJson(s)), std::nullopt);
        EXPECT_EQ(direct, s);
        // Through the text of a file, read back as a plain (sorted) JSON object.
        CommSettings viaText = sameUnit(s);
        // A plain Json sorts its keys, so nameLength comes before unitName and accessLength before
        // accessText. The overlay must give the same record whatever order the keys arrive in.
        const auto failure = overlayCommSettings(viaText, Json::parse(commSettingsToJson(s).dump(2)));
        EXPECT_EQ(failure, std::nullopt) << (failure ? failure->message(StringTable::builtinJapanese()) : "");
        EXPECT_EQ(viaText, s);
    }
}

TEST(CommSettingsJson, TextsAreWrittenInCp932AndHexWins) {
    CommSettings s = richSettings('%');
    // The half-width katakana and the full-width digit become 5 CP932 bytes, and "pw" becomes 2
    // access bytes.
    ASSERT_EQ(overlayCommSettings(s, Json{{"unitName", "ﾗｲﾝ２"}, {"accessText", "pw"}}), std::nullopt);
    EXPECT_EQ(s.nameView(), "\xD7\xB2\xDD\x82\x51");
    EXPECT_EQ(s.nameLength, 5);
    EXPECT_EQ(s.unitName[5], 0);
    EXPECT_EQ(s.accessLength, 2);
    EXPECT_EQ(s.accessText[0], 'p');
    // Before the overlay, byte 2 held 0x81 from richSettings; it is now zero.
    EXPECT_EQ(s.accessText[2], 0); // the old access bytes are gone

    // When both forms are given, the hex form is applied: "58595A" gives the name "XYZ", and an
    // empty accessTextHex gives length 0 despite "x".
    ASSERT_EQ(overlayCommSettings(s, Json{{"unitName", "ABC"},
                                          {"unitNameHex", "58595A"},
                                          {"nameLength", 3},
                                          {"accessText", "x"},
                                          {"accessTextHex", ""}}),
              std::nullopt);
    EXPECT_EQ(s.nameView(), "XYZ");
    EXPECT_EQ(s.accessLength, 0);
    EXPECT_EQ(s.accessText[0], 0);
}

TEST(CommSettingsJson, RefusalsNameTheFieldAndChangeNothing) {
    struct Case {
        Json object;
        std::string field;
    };
    // 101 bytes, refused as a name.
    const std::string tooLong(101, 'n');
    // 98 entries, one short of the table; badEntry then has 99 with a malformed last address.
    Json shortTable = Json::array();
    for (int i = 0; i < 98; ++i)
        shortTable.push_back("10.0.0.1");
    Json badEntry = shortTable;
    badEntry.push_back("10.0.0");
    Json ports = Json::array();
    // 19 numbers and then the string "1" as the 20th port.
    for (int i = 0; i < 19; ++i)
        ports.push_back(1);
    ports.push_back("1");
    const std::vector<Case> cases = {
        {Json{{"baudCode", 3}, {"zzz", 1}}, "zzz"}, // valid fields before it are not applied either
        {Json{{"serverPort", 65536}}, "serverPort"},
        {Json{{"serverPort", -1}}, "serverPort"},
        {Json{{"serverPort", "9094"}}, "serverPort"},
        {Json{{"serverPort", 9094.5}}, "serverPort"},
        {Json{{"dhcp", true}}, "dhcp"},
        {Json{{"protocolFlags", 2147483648LL}}, "protocolFlags"},
        {Json{{"optResponseTimeout", 4294967296LL}}, "optResponseTimeout"},
        {Json{{"extendedFormat", 2}}, "extendedFormat"},
        {Json{{"ipAddress", "192.168.1.256"}}, "ipAddress"},
        {Json{{"ipAddress", "192.168.1"}}, "ipAddress"},
        {Json{{"ipAddress", "192.168.1.5 "}}, "ipAddress"},
        {Json{{"peerAddress", 3232235781LL}}, "peerAddress"},
        {Json{{"unitAddress", shortTable}}, "unitAddress"},
        {Json{{"unitAddress", badEntry}}, "unitAddress"},
        {Json{{"unitPort", ports}}, "unitPort"},
        {Json{{"unitEnabledBits", "E0E1"}}, "unitEnabledBits"},
        {Json{{"unitEeBits", "G0E1E2E3E4E5E6E7E8E9EAEBEC"}}, "unitEeBits"},
        {Json{{"unitName", "名前😀"}}, "unitName"},
        {Json{{"unitName", tooLong}}, "unitName"},
        {Json{{"unitName", 5}}, "unitName"},
        {Json{{"unitNameHex", "414"}}, "unitNameHex"},
        {Json{{"unitName", "ok"}, {"unitNameHex", "4X"}}, "unitNameHex"},
        {Json{{"accessTextHex", "000102030405060708090A0B0C0D0E0F1011"}}, "accessTextHex"},
        {Json{{"accessText", "あああああああああ"}}, "accessText"}, // 18 bytes in CP932
        {Json{{"accessText", "€"}}, "accessText"},                  // not in CP932
        {Json{{"nameLength", 3}}, "nameLength"},                    // the name is 7 bytes
        {Json{{"unitName", "AB"}, {"nameLength", 7}}, "nameLength"},
        {Json{{"accessLength", 17}}, "accessLength"},
        {Json{{"macAddress", "00:C0:8F:12:34:57"}}, "macAddress"},
        {Json{{"macAddress", "00:C0:8F:12:34"}}, "macAddress"},
        {Json{{"macAddress", "00:C0:8F:12:34:5G"}}, "macAddress"},
        {Json{{"ipAddress", "192.168.001.5"}}, "ipAddress"}, // the one IPv4 reader takes no leading zeros
        {Json{{"modelCode", "T"}}, "modelCode"},
        {Json{{"firmwareVersion", "0100"}}, "firmwareVersion"},
        {Json{{"outputRegister", 9000}}, "outputRegister"}, // a displacement-sensor field on a cassette
        {Json{{"listenPort", 70000}}, "listenPort"},
        {Json{{"subVersion", "12"}}, "subVersion"},
        {Json::array(), ""},
        {Json("settings"), ""},
    };
    // A '%' record, so a displacement field such as outputRegister counts as foreign to it.
    const CommSettings original = richSettings('%');
    for (const Case& c : cases) {
        // A fresh copy for each case, so the comparison at the end shows this overlay alone
        // changed nothing.
        CommSettings s = original;
        const std::optional<CommSettingsJsonError> failure = overlayCommSettings(s, c.object);
        ASSERT_TRUE(failure.has_value()) << c.object.dump();
        // The error names the first field refused; in the first case, the unknown "zzz" is named
        // and the valid baudCode is not applied.
        EXPECT_EQ(failure->field, c.field)
            << c.object.dump() << ": " << failure->message(StringTable::builtinJapanese());
        const std::string text = failure->message(StringTable::builtinJapanese());
        // For the two non-object cases the field is "", which find always locates, so only the
        // other checks apply to them.
        EXPECT_NE(text.find(c.field), std::string::npos);
        EXPECT_EQ(text.find("[CLI."), std::string::npos) << text; // every refusal has its text
        EXPECT_EQ(s, original) << c.object.dump();
    }
}

TEST(CommSettingsJson, RefusedCharacterIsNamed) {
    CommSettings s = richSettings('%');
    // "U+1F600" in the message shows the refused character is named by its code point.
    const auto failure = overlayCommSettings(s, Json{{"unitName", "ab😀"}});
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->message(StringTable::builtinJapanese()).find("U+1F600"), std::string::npos)
        << failure->message(StringTable::builtinJapanese());

    // Text that is not UTF-8 at all (a JSON value built in code, not parsed).
    const auto broken = overlayCommSettings(s, Json{{"accessText", std::string("a\xC3(")}});
    ASSERT_TRUE(broken.has_value());
    // The broken bytes are reported against accessText, with UTF-8 in the message.
    EXPECT_EQ(broken->field, "accessText");
    EXPECT_NE(broken->message(StringTable::builtinJapanese()).find("UTF-8"), std::string::npos)
        << broken->message(StringTable::builtinJapanese());
}

TEST(CommSettingsJson, IdentityFieldsRepeatingTheUnitAreAccepted) {
    CommSettings s = richSettings('T');
    const CommSettings before = s;
    // Identity fields equal to the unit's, including a lowercase MAC, are accepted; only
    // outputRegister changes, to 8000.
    EXPECT_EQ(overlayCommSettings(s, Json{{"macAddress", "00:c0:8f:12:34:56"},
                                          {"modelCode", "T"},
                                          {"firmwareVersion", "0102"},
                                          {"outputRegister", 8000}}),
              std::nullopt);
    CommSettings expected = before;
    expected.outputRegister = 8000;
    EXPECT_EQ(s, expected);
    // The MAC address reads in every form the command line takes for a unit.
    EXPECT_EQ(overlayCommSettings(s, Json{{"macAddress", "00-C0-8F-12-34-56"}}), std::nullopt);
    EXPECT_EQ(overlayCommSettings(s, Json{{"macAddress", "00C08F123456"}}), std::nullopt);
}

} // namespace
} // namespace orvex::tooljson
