/*
 * Checks cellText, which turns one UnitRecord into the text of one list column for a string table,
 * and the tables that tie each column to a title id, a stored number and a menu command. Most
 * tests build a unit with makeUnit from a model code, change a few fields through a setter lambda
 * and compare the cell with the expected text in a table run by runCases, so a new rule is usually
 * one more row. In the Port, DHCP, Firmware, State and Status tables the model code picks the
 * format, so the same field value appears under several codes with different results.
 */
#include "core/list/ListCells.h"
#include "ListTestTexts.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvex {
namespace {

using test::listTexts;
using test::makeUnit;

// One table row: a label for failure output, the model code given to makeUnit, an optional setter,
// the column index and the exact cell text expected.
struct CellCase {
    const char* what;
    std::uint8_t code;
    // May be empty; the row then checks the unit exactly as makeUnit built it.
    std::function<void(UnitRecord&)> set;
    int column;
    std::string expected;
};

// Every row starts from a fresh unit, so one row's setter never leaks into the next.
void runCases(const std::vector<CellCase>& cases) {
    for (const CellCase& c : cases) {
        // Labels any failure in this loop iteration with the row's text, since all rows share one
        // EXPECT line.
        SCOPED_TRACE(c.what);
        UnitRecord r = makeUnit(c.code);
        if (c.set)
            c.set(r);
        // The whole cell is compared, so padding, separators and trailing blanks all count.
        EXPECT_EQ(cellText(r, c.column, listTexts()), c.expected);
    }
}

// Returns a setter that stores both ports high byte first, e.g. 10001 = 0x2711 becomes {0x27,
// 0x11}.
auto ports(std::uint16_t p1, std::uint16_t p2) {
    return [=](UnitRecord& r) {
        r.listenPort = {static_cast<std::uint8_t>(p1 >> 8), static_cast<std::uint8_t>(p1)};
        r.listenPort2 = {static_cast<std::uint8_t>(p2 >> 8), static_cast<std::uint8_t>(p2)};
    };
}

TEST(ListCells, NameIpMacAndModelType) {
    // The address is held with its first part in the high byte: 0xC0A80105 shows as 192.168.1.5.
    UnitRecord r = makeUnit('%', "\x83\x89\x83\x43\x83\x93\x41", 0xC0A80105u); // ラインA in CP932
    r.macAddress = {0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56};
    EXPECT_EQ(cellText(r, column::Name, listTexts()), "ラインA");
    EXPECT_EQ(cellText(r, column::Ip, listTexts()), "192.168.1.5");
    // Each byte is two upper-case hex digits, joined by colons.
    EXPECT_EQ(cellText(r, column::Mac, listTexts()), "00:C0:8F:12:34:56");
    EXPECT_EQ(cellText(r, column::Model, listTexts()), "QM-Y NC8");

    // A name of 100 bytes is shown whole; a record without a terminator stops at 100 bytes.
    UnitRecord full = makeUnit('%', std::string(100, 'n'));
    EXPECT_EQ(cellText(full, column::Name, listTexts()), std::string(100, 'n'));
    // Overwrites all 100 bytes, leaving no terminator, so the cell must stop at the array's end.
    full.unitName.fill('x');
    EXPECT_EQ(cellText(full, column::Name, listTexts()), std::string(100, 'x'));
    // A unit built without a name gives an empty cell.
    EXPECT_EQ(cellText(makeUnit('%'), column::Name, listTexts()), "");
    // A byte that is no CP932 text shows as one '?', the rest of the name as it is.
    EXPECT_EQ(cellText(makeUnit('%', "AB\xFF"
                                     "CD"),
                       column::Name, listTexts()),
              "AB?CD");
}

// Covers each model code that has a text, plus three codes ('Z', 0 and '/') that all fall back to
// one shared text.
TEST(ListCells, ModelTypeOfEveryFamily) {
    const std::pair<char, const char*> models[] = {
        {'$', "Loglynx"},
        {'%', "QM-Y NC8"},
        {'&', "HV16B2"},
        {'\'', "KZ300"},
        {'(', "KZ330"},
        {')', "KZ400"},
        {'*', "KZ400H"},
        {'+', "KZ100"},
        {',', "Logmini"},
        {'-', "RZ NC8"},
        {'.', "SQ2 Control unit"},
        {'0', "MR-A"},
        {'1', "MR-200"},
        {'2', "MR-600"},
        {'3', "MR-B"},
        {'4', "MR-C"},
        {'5', "MR-D"},
        {'6', "MR-E"},
        {'7', "MR-F"},
        {'8', "MRシリーズ"},
        {'9', "TW-C"},
        {':', "TWシリーズ"},
        {'@', "信号変換器"},
        {'Q', "QM9 CPU"},
        {'R', "QM9 NU-LAN"},
        {'S', "QM9 CNX2"},
        {'T', "JD-K4"},
        {'U', "PX8N-NU"},
        {'V', "KZ140"},
        {'W', "KZ160"},
        {'X', "PX5N-A"},
        {'Y', "PX5N-Y"},
        {'[', "HV501"},
        {'\\', "HV502"},
        {'Z', "不明"},
        {'\0', "不明"},
        {'/', "不明"},
    };
    for (const auto& [code, text] : models) {
        SCOPED_TRACE(code);
        // The cast keeps codes above 0x7F from turning negative before they reach makeUnit.
        EXPECT_EQ(cellText(makeUnit(static_cast<std::uint8_t>(code)), column::Model, listTexts()), text);
    }
}

TEST(ListCells, PortColumn) {
    // Rules read from these rows: the converter shows both ports as at least four digits joined by
    // '/'; KZ300 and KZ160 ignore the ports; PX5N shows a zero first port as dashes and leaves out
    // a zero second port; QM-Y leaves out a second port of 0 or 65535; QM9 CPU maps 0 and 65535 to
    // fixed texts; an unknown code shows both.
    runCases({
        {"converter both ports", '@', ports(80, 10001), column::Port, "0080/10001"},
        {"converter zero ports", '@', ports(0, 0), column::Port, "0000/0000"},
        {"KZ300 ignores ports", '\'', ports(9094, 0), column::Port, "----"},
        {"KZ160 ignores ports", 'W', ports(80, 81), column::Port, "----"},
        {"PX5N-A p1 0, p2 set", 'X', ports(0, 502), column::Port, "----/0502"},
        {"PX5N-Y p2 0", 'Y', ports(9094, 0), column::Port, "9094"},
        {"PX5N-A 65535 is a number", 'X', ports(65535, 65535), column::Port, "65535/65535"},
        {"QM-Y NC8 9094", '%', ports(9094, 0), column::Port, "9094"},
        {"QM-Y NC8 80", '%', ports(80, 0), column::Port, "0080"},
        {"QM-Y NC8 two ports", '%', ports(9094, 10001), column::Port, "9094/10001"},
        {"QM-Y NC8 p2 65535 hidden", '%', ports(9094, 65535), column::Port, "9094"},
        {"QM9 CPU 0", 'Q', ports(0, 80), column::Port, "----"},
        {"QM9 CPU FFFF", 'Q', ports(65535, 0), column::Port, "なし"},
        {"unknown code", 'Z', ports(1, 2), column::Port, "0001/0002"},
    });
}

// Only the value 1 reads as ON; 0 and 2 both read as OFF for every listed code.
TEST(ListCells, DhcpColumn) {
    const auto on = [](UnitRecord& r) { r.dhcp = 1; };
    const auto odd = [](UnitRecord& r) { r.dhcp = 2; };
    std::vector<CellCase> cases;
    // Each listed code gets three rows: ON, unset and the value 2.
    for (char code : std::string("$%'()*+,-.VWXY[\\0123456789:QRSTU")) {
        cases.push_back({"ON", static_cast<std::uint8_t>(code), on, column::Dhcp, "ON"});
        cases.push_back({"OFF", static_cast<std::uint8_t>(code), nullptr, column::Dhcp, "OFF"});
        cases.push_back({"2 is OFF", static_cast<std::uint8_t>(code), odd, column::Dhcp, "OFF"});
    }
    // For these codes the column is dashes even with DHCP set to 1.
    for (char code : std::string("&@Z/")) {
        cases.push_back({"dashes", static_cast<std::uint8_t>(code), on, column::Dhcp, "----"});
    }
    runCases(cases);
}

// The sub-version defaults to 0,0, which the KZ300 rows show as no sub-version text at all.
auto versions(std::uint8_t a, std::uint8_t b, std::uint8_t c = 0, std::uint8_t d = 0) {
    return [=](UnitRecord& r) {
        r.firmwareVersion = {a, b};
        r.subVersion = {c, d};
    };
}

TEST(ListCells, FirmwareVersionColumn) {
    // The firmware bytes show as hex nibbles: a zero high nibble is dropped (0x01,0x23 gives
    // 1.23), otherwise it leads (0xA4,0x3F gives A.43F); KZ300 always shows all four nibbles
    // (0.123) and adds its sub-version in the same form unless both bytes are zero. Non-MR formats
    // end in a blank followed by the sub-version text, which may be empty. In the MR series the
    // sub-version's first byte is a third part and its second byte (0xCD here) does not appear.
    runCases({
        {"QM-Y 1.23", '%', versions(0x01, 0x23), column::Firmware, "1.23 "},
        {"QM-Y 1.234", '%', versions(0x12, 0x34), column::Firmware, "1.234 "},
        {"QM-Y sub-version ignored", '%', versions(0x01, 0x23, 0x02, 0x10), column::Firmware, "1.23 "},
        {"KZ300 with sub-version", '\'', versions(0x01, 0x23, 0x02, 0x10), column::Firmware, "0.123 2.10"},
        {"KZ300 without sub-version", '\'', versions(0x01, 0x23), column::Firmware, "0.123 "},
        {"KZ300 sub-version high nibble", '\'', versions(0x11, 0x23, 0x12, 0x34), column::Firmware, "1.123 1.234"},
        {"KZ300 sub-version with a zero second byte", '\'', versions(0x01, 0x23, 0x02, 0x00), column::Firmware,
         "0.123 2.00"},
        {"KZ300 sub-version with a zero first byte", '\'', versions(0x01, 0x23, 0x00, 0x12), column::Firmware,
         "0.123 0.12"},
        {"KZ330 sub-version ignored", '(', versions(0x01, 0x23, 0x02, 0x10), column::Firmware, "0.123 "},
        {"MR series", '8', versions(0x01, 0x02, 0x34, 0x00), column::Firmware, "1.2.34"},
        {"MR series high nibble", '8', versions(0x12, 0x3F, 0xAB, 0xCD), column::Firmware, "1.2F.AB"},
        {"MR-A is not MR series", '0', versions(0x01, 0x02, 0x34), column::Firmware, "1.02 "},
        {"hex digits upper-case", 'Q', versions(0xA4, 0x3F), column::Firmware, "A.43F "},
        {"zero", 'Z', versions(0, 0), column::Firmware, "0.00 "},
    });
}

auto stateOf(std::uint8_t v) {
    return [=](UnitRecord& r) { r.operatingState = v; };
}

TEST(ListCells, OperatingStateColumn) {
    // The converter, JD-K4 and PX5N-Y map their own values, and a value without text gives "---";
    // the MR series, QM-Y and QM9 always give "---"; HV16 and an unknown code share one text.
    std::vector<CellCase> cases = {
        {"converter 3", '@', stateOf(3), column::State, "ハード設定"},
        {"converter 4", '@', stateOf(4), column::State, "ソフト設定"},
        {"converter 5", '@', stateOf(5), column::State, "テストモード"},
        {"converter 0", '@', stateOf(0), column::State, "---"},
        {"converter 9", '@', stateOf(9), column::State, "---"},
        {"MR-A 0", '0', stateOf(0), column::State, "停止中"},
        {"TW 1", ':', stateOf(1), column::State, "運転中"},
        {"MR-B 2", '3', stateOf(2), column::State, "---"},
        {"MR series 0", '8', stateOf(0), column::State, "---"},
        {"MR series 1", '8', stateOf(1), column::State, "---"},
        {"JD-K4 9", 'T', stateOf(9), column::State, "連続出力"},
        {"JD-K4 2", 'T', stateOf(2), column::State, "初期化"},
        {"JD-K4 0", 'T', stateOf(0), column::State, "---"},
        {"PX5N-A 0", 'X', stateOf(0), column::State, "停止中"},
        {"PX5N-A 1", 'X', stateOf(1), column::State, "運転中"},
        {"PX5N-Y 6", 'Y', stateOf(6), column::State, "強制出力中"},
        {"PX5N-Y 7", 'Y', stateOf(7), column::State, "アップデート中"},
        {"PX5N-Y 200", 'Y', stateOf(200), column::State, "運転中"},
        {"QM-Y 0", '%', stateOf(0), column::State, "---"},
        {"QM9 1", 'Q', stateOf(1), column::State, "---"},
        {"HV16 2", '&', stateOf(2), column::State, "初期化"},
        {"unknown 255", 'Z', stateOf(255), column::State, "初期化"},
    };
    // For these codes 0 is the stopped text and 5 the running text.
    for (char code : std::string("$,.'()*+VW")) {
        cases.push_back({"stopped", static_cast<std::uint8_t>(code), stateOf(0), column::State, "停止中"});
        cases.push_back({"running", static_cast<std::uint8_t>(code), stateOf(5), column::State, "運転中"});
    }
    runCases(cases);
}

auto statusOf(std::uint8_t v, std::uint8_t detail = 0) {
    return [=](UnitRecord& r) {
        r.status = v;
        r.statusDetail = detail;
    };
}

TEST(ListCells, StatusColumn) {
    // Unlisted values show as the error text with the value in lower-case hex, not padded (0xab,
    // 0x4). MR-A puts the status and its detail as two upper-case digits each (0x1A, 0x02 gives
    // 1A02); PX5N shows four upper-case digits; the codes with dashes ignore the value.
    std::vector<CellCase> cases = {
        {"converter 0", '@', statusOf(0), column::Status, "正常"},
        {"converter 6", '@', statusOf(6), column::Status, "VerUpエラー"},
        {"converter 7", '@', statusOf(7), column::Status, "VerUpエラー"},
        {"converter 0xab", '@', statusOf(0xAB), column::Status, "異常(0xab)"},
        {"Loglynx 2", '$', statusOf(2), column::Status, "DHCP Error"},
        {"SQ2 0", '.', statusOf(0), column::Status, "----"},
        {"Logmini 1", ',', statusOf(1), column::Status, "----"},
        {"MR-A status and detail", '0', statusOf(0x1A, 0x02), column::Status, "1A02"},
        {"MR series", '8', statusOf(0, 0), column::Status, "0000"},
        {"PX5N-A", 'X', statusOf(0x12), column::Status, "0012"},
        {"PX5N-Y FF", 'Y', statusOf(0xFF), column::Status, "00FF"},
        {"HV16B2", '&', statusOf(0), column::Status, "----"},
        {"QM9 CPU", 'Q', statusOf(2), column::Status, "----"},
        {"KZ300", '\'', statusOf(0), column::Status, "----"},
        {"unknown", 'Z', statusOf(0), column::Status, "----"},
        {"JD-K4 0", 'T', statusOf(0), column::Status, "正常"},
        {"JD-K4 2", 'T', statusOf(2), column::Status, "DHCP Error"},
        {"JD-K4 6", 'T', statusOf(6), column::Status, "VerUpエラー"},
        {"JD-K4 8", 'T', statusOf(8), column::Status, "設定異常"},
        {"JD-K4 4 is not listed", 'T', statusOf(4), column::Status, "異常(0x4)"},
        {"QM9 CNX2 0", 'S', statusOf(0), column::Status, "正常"},
        {"QM9 CNX2 2", 'S', statusOf(2), column::Status, "DHCP Error"},
        {"QM9 CNX2 4", 'S', statusOf(4), column::Status, "DHCP Error"},
        {"QM9 CNX2 6", 'S', statusOf(6), column::Status, "VerUpエラー"},
        {"QM9 CNX2 8", 'S', statusOf(8), column::Status, "設定異常"},
        {"QM9 CNX2 unlisted", 'S', statusOf(0x10), column::Status, "異常(0x10)"},
    };
    // QM-Y and the RZ code share one table: 2 and 4 give the same text, as do 6 and 7, while 1, 5
    // and 255 are unlisted.
    for (char code : std::string("%-")) {
        const auto c = static_cast<std::uint8_t>(code);
        cases.push_back({"0", c, statusOf(0), column::Status, "正常"});
        cases.push_back({"1", c, statusOf(1), column::Status, "異常(0x1)"});
        cases.push_back({"2", c, statusOf(2), column::Status, "DHCP Error"});
        cases.push_back({"3", c, statusOf(3), column::Status, "IP重複エラー"});
        cases.push_back({"4", c, statusOf(4), column::Status, "DHCP Error"});
        cases.push_back({"5 unlisted", c, statusOf(5), column::Status, "異常(0x5)"});
        cases.push_back({"6", c, statusOf(6), column::Status, "VerUpエラー"});
        cases.push_back({"7", c, statusOf(7), column::Status, "VerUpエラー"});
        cases.push_back({"255 unlisted", c, statusOf(255), column::Status, "異常(0xff)"});
    }
    runCases(cases);
}

// With both fields set, the HV display still shows dashes in the DHCP and Status columns.
TEST(ListCells, HvDisplayShowsDashesForDhcpAndStatus) {
    UnitRecord r = makeUnit('&');
    r.dhcp = 1;
    r.status = 2;
    EXPECT_EQ(cellText(r, column::Dhcp, listTexts()), "----");
    EXPECT_EQ(cellText(r, column::Status, listTexts()), "----");
}

TEST(ListCells, ColumnTablesAndCommands) {
    // Each array runs in column-index order. The title ids rise with the column except the port
    // column (index 2), which has the last id.
    const int titles[] = {10000, 10001, 10008, 10002, 10003, 10004, 10005, 10006, 10007};
    // The stored numbers are the index plus one, except for the port column, which is stored as 9
    // and shifts DHCP through Status down to 3 to 8.
    const int stored[] = {1, 2, 9, 3, 4, 5, 6, 7, 8};
    // Commands follow the same pattern from 32783, with the port column at 32791.
    const int commands[] = {32783, 32784, 32791, 32785, 32786, 32787, 32788, 32789, 32790};
    for (int c = 0; c < column::Count; ++c) {
        EXPECT_EQ(columnTitleId(c), titles[c]);
        EXPECT_EQ(columnStoreNumber(c), stored[c]);
        EXPECT_EQ(commandForColumn(c), commands[c]);
        // The lookup must invert commandForColumn for every column.
        EXPECT_EQ(columnForCommand(commands[c]), c);
    }
    // The commands just below and just above the range map to no column (-1).
    EXPECT_EQ(columnForCommand(32782), -1);
    EXPECT_EQ(columnForCommand(32792), -1);
}

} // namespace
} // namespace orvex
