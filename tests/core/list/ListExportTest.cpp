// The exported unit list: the list's nine columns, then the plan's columns, read back as a plan.
#include "core/list/ListExport.h"

#include "FakeServices.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "core/address/AddressPlan.h"
#include "core/util/Csv.h"
#include "core/util/TextFunctions.h"

#include <gtest/gtest.h>

#include <cstring>

namespace orvex {
namespace {

// Builds a record whose MAC address and address end in the same byte, so each row of the plan can
// be matched to its unit. All units share one /24 mask and gateway.
UnitRecord unit(std::uint8_t code, const std::string& nameBytes, std::uint8_t last, std::uint8_t dhcp) {
    UnitRecord r;
    r.modelCode = code;
    // Copies raw name bytes with no terminator; the length field holds the size, and each name
    // here fits the array.
    std::memcpy(r.unitName.data(), nameBytes.data(), nameBytes.size());
    r.nameLength = static_cast<std::uint8_t>(nameBytes.size());
    r.macAddress = {0x00, 0xC0, 0x8F, 0x00, 0x00, last};
    // 0xC0A80100 | 2 gives 192.168.1.2.
    r.ipAddress = 0xC0A80100u | last;
    r.subnetMask = 0xFFFFFF00u;
    r.defaultGateway = 0xC0A801FEu;
    r.dhcp = dhcp;
    return r;
}

// Names a unit may send: a formula start with a comma and quotes, CP932 text, a control
// sequence, a byte that is no CP932 text.
const std::vector<UnitRecord> kUnits = {
    unit('Q', "=cmd|' /C calc'!A0,\"x\"", 1, 0),
    unit('%', "\x83\x89\x83\x43\x83\x93", 2, 1), // ライン
    unit('@', "A\x1B[2J", 3, 0),
    unit('T', "B\xFF", 4, 0),
};

TEST(ListExport, ListColumnsThenThePlanColumnsReadBackAsAPlan) {
    const StringTable texts = StringTable::builtinJapanese();
    // The header row comes first, then one row per unit in the vector's order.
    const std::string csv = unitListCsv(kUnits, texts);

    std::vector<CsvRecord> records;
    ASSERT_TRUE(readCsv(csv, records).ok());
    ASSERT_EQ(records.size(), kUnits.size() + 1);
    // The nine list column titles as the string table gives them, then the five plan columns,
    // fourteen fields in all.
    const std::vector<std::string> header = {
        "ユニット名", "IPアドレス", "待受ポート", "DHCP", "機種タイプ", "MACアドレス", "ファームバージョン",
        "動作状態",   "ステータス", "mac",        "ip",   "mask",       "gateway",     "name"};
    EXPECT_EQ(records[0].fields, header);
    // After reading, the first field holds the name exactly as sent, with its comma and quotes
    // kept.
    EXPECT_EQ(records[1].fields[0], "=cmd|' /C calc'!A0,\"x\"");
    // Field 13 is the plan's name column; the escape byte is written as '?'.
    EXPECT_EQ(records[3].fields[13], "A?[2J") << "no control character leaves the program";
    // The formula start is guarded in the file itself.
    EXPECT_NE(csv.find("\"'=cmd|' /C calc'!A0,\"\"x\"\"\""), std::string::npos);

    std::vector<PlanRow> rows;
    // The same text must parse as an address plan, one row per unit, skipping the header.
    ASSERT_TRUE(readAddressPlan(csv, rows).ok());
    ASSERT_EQ(rows.size(), kUnits.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const UnitRecord& r = kUnits[i];
        EXPECT_EQ(rows[i].line, static_cast<int>(i) + 2);
        EXPECT_EQ(rows[i].mac, r.macAddress);
        EXPECT_EQ(rows[i].ip, ipToText(r.ipAddress));
        EXPECT_EQ(rows[i].mask, "255.255.255.0");
        EXPECT_EQ(rows[i].gateway, "192.168.1.254");
        EXPECT_EQ(rows[i].name, exportedName(r));
    }
    EXPECT_EQ(rows[0].name, "=cmd|' /C calc'!A0,\"x\"");
    EXPECT_EQ(rows[1].name, "ライン");
    EXPECT_EQ(rows[1].dhcp, true);  // the list's DHCP column: ON
    EXPECT_EQ(rows[0].dhcp, false); // OFF
    // The converter's DHCP cell is dashes, so the plan leaves that unit's setting alone.
    EXPECT_EQ(rows[2].dhcp, std::nullopt) << "---- (no DHCP choice) keeps the unit's";
}

// A fake file dialog answers from a queue, so each call's result depends on what was pushed before
// it.
TEST(ListExport, CommandWritesAtomicallyOrSaysWhy) {
    test::TempDir dir;
    const auto target = dir / "units.csv";
    test::FakeServices f;
    RunState state;
    for (const UnitRecord& r : kUnits)
        state.units.addUnit(r);

    // Cancelled: nothing written.
    EXPECT_FALSE(runExportList(f.services, state));
    EXPECT_FALSE(std::filesystem::exists(target));

    f.files.answers.push_back(target.string());
    ASSERT_TRUE(runExportList(f.services, state));
    // Both calls opened the dialog, so the successful one is the second entry recorded.
    ASSERT_EQ(f.files.saved.size(), 2u);
    EXPECT_EQ(f.files.saved[1].fileName, "orvex-units.csv");
    ASSERT_EQ(f.files.saved[1].filters.size(), 1u);
    EXPECT_EQ(f.files.saved[1].filters[0].pattern, "*.csv");
    const std::string content = test::readAll(target);
    // The file is the UTF-8 byte order mark followed by exactly what unitListCsv gives for the
    // stored records.
    EXPECT_EQ(content, std::string(kUtf8Bom) + unitListCsv(state.units.records(), f.services.texts));
    EXPECT_TRUE(f.messages.shown.empty());

    // A folder that cannot take the file: the message names it.
    const auto missing = dir / "no-such-folder" / "units.csv";
    f.files.answers.push_back(missing.string());
    EXPECT_FALSE(runExportList(f.services, state));
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_NE(f.messages.shown[0].text.find(missing.string()), std::string::npos);
    // The message must begin with the export-failed text and also contain the path that could not
    // be written.
    EXPECT_EQ(f.messages.shown[0].text.find(f.services.texts.text("LIST.exportFailed")), 0u);
}

} // namespace
} // namespace orvex
