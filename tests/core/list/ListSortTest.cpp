/*
 * Checks sortKey and sortUnits, which order a UnitList by the cell texts of its shown columns, and
 * ListLayout, which holds each column's visibility and width and loads and saves them through a
 * SettingsStore. In the key the address is padded to three digits per part, so text order is
 * numeric order; sortUnits sorts the records in place by that key, stably and byte by byte in
 * either direction, and returns, for each new row, the index its record had before. Positions
 * given to sortKey and columnAt count only shown columns, while store keys use each column's
 * stored number, not its index.
 */
#include "core/list/ListSort.h"
#include "ListTestTexts.h"
#include "core/list/ListCells.h"
#include "core/settings/MemorySettingsStore.h"
#include "core/settings/SettingsStore.h"
#include "core/units/UnitList.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using test::listTexts;
using test::makeUnit;

// Starts from the default layout and shows only the listed columns, so widths keep their defaults.
ListLayout only(std::initializer_list<int> shown) {
    ListLayout l;
    l.visible.fill(false);
    for (int c : shown)
        l.visible[static_cast<std::size_t>(c)] = true;
    return l;
}

// Collects the raw name bytes in row order, the order the assertions compare.
std::vector<std::string> names(const UnitList& units) {
    std::vector<std::string> n;
    for (const UnitRecord& r : units.records())
        n.push_back(r.nameBytes());
    return n;
}

TEST(ListSort, KeyPutsSortColumnFirstAndABlankAfterEachColumn) {
    // Columns A, B, C sorted on B: "B", "A", two blanks, "C", one blank.
    UnitRecord r = makeUnit('%', "A", 0x0A000003u, 0x01);
    const ListLayout abc = only({column::Name, column::Dhcp, column::Mac});
    // The sort column's text leads the key and its own slot is left empty but keeps its blank:
    // "OFF" + "A " + "" + " " + MAC + " ".
    EXPECT_EQ(sortKey(r, abc, 1, listTexts()), "OFFA  00:C0:8F:12:34:01 ");
    EXPECT_EQ(sortKey(r, abc, 0, listTexts()), "A OFF 00:C0:8F:12:34:01 ");
    EXPECT_EQ(sortKey(r, abc, 2, listTexts()), "00:C0:8F:12:34:01A OFF  ");
    // The address contributes three digits per part, at position 1 or, without the name, 0.
    EXPECT_EQ(sortKey(r, only({column::Name, column::Ip}), 1, listTexts()), "010.000.000.003A  ");
    EXPECT_EQ(sortKey(r, only({column::Ip, column::Model}), 0, listTexts()), "010.000.000.003 QM-Y NC8 ");
    // A position no shown column has: the columns in order.
    EXPECT_EQ(sortKey(r, only({column::Name}), 5, listTexts()), "A ");
}

TEST(ListSort, AddressesSortNumerically) {
    UnitList units;
    units.addUnit(makeUnit('%', "twenty", 0x0A000014u, 1));
    units.addUnit(makeUnit('%', "three", 0x0A000003u, 2));
    units.addUnit(makeUnit('%', "big", 0xC0A80001u, 3));
    units.addUnit(makeUnit('%', "nine", 0x09FF0000u, 4));
    const ListLayout all;
    sortUnits(units, all, 1, true, listTexts());
    EXPECT_EQ(names(units), (std::vector<std::string>{"nine", "three", "twenty", "big"}));
    sortUnits(units, all, 1, false, listTexts());
    EXPECT_EQ(names(units), (std::vector<std::string>{"big", "twenty", "three", "nine"}));
}

TEST(ListSort, StableAndByteWiseInBothDirections) {
    UnitList units;
    // Equal keys apart from the hidden name: the sort must keep their order.
    for (const char* n : {"first", "second", "third"})
        units.addUnit(makeUnit('%', n, 0x0A000001u, 7));
    units.addUnit(makeUnit('%', "\x83\x41", 0x0A000001u, 9)); // "ア": UTF-8 bytes above ASCII
    units.addUnit(makeUnit('%', "z", 0x0A000001u, 8));
    const ListLayout noName = only({column::Ip, column::Mac});
    // All addresses are equal, so the MAC's last byte (7, 7, 7, 9, 8) decides and the three equal
    // keys keep their order.
    std::vector<int> order = sortUnits(units, noName, 0, true, listTexts());
    EXPECT_EQ(names(units), (std::vector<std::string>{"first", "second", "third", "z", "\x83\x41"}));
    // order[i] is the old index of the record now in row i: "z" came from index 4 and moved to row
    // 3.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 4, 3}));
    // Descending reverses the unequal keys but still keeps the three equal ones in insertion
    // order.
    sortUnits(units, noName, 0, false, listTexts());
    EXPECT_EQ(names(units), (std::vector<std::string>{"\x83\x41", "z", "first", "second", "third"}));

    // By name, the byte order puts ASCII before the multi-byte name.
    sortUnits(units, only({column::Name}), 0, true, listTexts());
    EXPECT_EQ(names(units), (std::vector<std::string>{"first", "second", "third", "z", "\x83\x41"}));
}

TEST(ListSort, NamesOrderByTheirCodePageBytes) {
    // Half-width katakana (0xB1) comes before a second-level kanji (0xE0 0x40) in the code page,
    // although its UTF-8 form (EF BD B1) would come after the kanji's (E6 BC BE).
    UnitList units;
    units.addUnit(makeUnit('%', "\xE0\x40", 0x0A000001u, 1)); // 漾
    units.addUnit(makeUnit('%', "\xB1", 0x0A000001u, 2));     // ｱ
    units.addUnit(makeUnit('%', "A", 0x0A000001u, 3));
    sortUnits(units, only({column::Name}), 0, true, listTexts());
    EXPECT_EQ(names(units), (std::vector<std::string>{"A", "\xB1", "\xE0\x40"}));
}

TEST(ListSort, RecordsFollowTheirRowsWithHiddenColumnsAndOddRecords) {
    UnitList units;
    UnitRecord odd = makeUnit('Z', std::string(100, '\xFF'), 0, 0x30);
    odd.unitName.fill('\x81'); // no terminator, broken CP932
    odd.status = 0xEE;
    units.addUnit(odd);
    units.addUnit(makeUnit('T', "b", 0x0A000002u, 0x10));
    units.addUnit(makeUnit('Q', "c", 0x0A000001u, 0x20));
    units.addUnit(makeUnit('@', "d", 0x0A000004u, 0x05));
    const std::vector<UnitRecord> before = units.records();
    const ListLayout macOnly = only({column::Mac});
    // The odd record has no terminator, invalid bytes and an unknown code, yet it must still sort
    // and follow its row.
    const std::vector<int> order = sortUnits(units, macOnly, 0, true, listTexts());
    ASSERT_EQ(order.size(), before.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(units.records()[i], before[static_cast<std::size_t>(order[i])]);
    std::vector<std::uint8_t> macs;
    for (const UnitRecord& r : units.records())
        macs.push_back(r.macAddress[5]);
    EXPECT_EQ(macs, (std::vector<std::uint8_t>{0x05, 0x10, 0x20, 0x30}));

    // Two records with the same MAC address keep their own rows too.
    UnitList twins;
    twins.addUnit(makeUnit('%', "later", 0x0A000009u, 1));
    twins.addUnit(makeUnit('%', "early", 0x0A000001u, 1));
    sortUnits(twins, only({column::Mac, column::Ip}), 1, true, listTexts());
    EXPECT_EQ(names(twins), (std::vector<std::string>{"early", "later"}));
    sortUnits(twins, only({}), 0, true, listTexts()); // nothing shown: all keys equal, order kept
    EXPECT_EQ(names(twins), (std::vector<std::string>{"early", "later"}));
}

TEST(ListLayout, FirstStartShowsAllNineColumns120Wide) {
    MemorySettingsStore store;
    const ListLayout l = ListLayout::load(store);
    // With nothing stored, load gives the default layout.
    EXPECT_EQ(l, ListLayout{});
    EXPECT_EQ(l.shownCount(), 9);
    for (int w : l.width)
        EXPECT_EQ(w, 120);
}

TEST(ListLayout, LoadUsesTheStoredNumbersOfTheColumns) {
    MemorySettingsStore store;
    // Keys use the stored number as two digits, so the port column (index 2) is stored under 09.
    store.writeInt("Settings", "Column Item 09", 0); // the listening port column
    store.writeInt("Settings", "Column Width 09", 77);
    store.writeInt("Settings", "Column Width 03", 55); // DHCP
    store.writeInt("Settings", "Column Item 01", 0);
    const ListLayout l = ListLayout::load(store);
    EXPECT_FALSE(l.visible[column::Port]);
    EXPECT_FALSE(l.visible[column::Name]);
    EXPECT_TRUE(l.visible[column::Dhcp]);
    EXPECT_EQ(l.width[column::Port], 77);
    EXPECT_EQ(l.width[column::Dhcp], 55);
    // Name is hidden, so the address moves to position 0 and DHCP to 1, because the port column
    // between them is hidden too.
    EXPECT_EQ(l.position(column::Ip), 0);
    EXPECT_EQ(l.position(column::Dhcp), 1);
    EXPECT_EQ(l.columnAt(0), column::Ip);
    EXPECT_EQ(l.columnAt(1), column::Dhcp);
    // Only seven columns are shown, so positions 0 to 6 are valid; 7 and -1 give -1.
    EXPECT_EQ(l.columnAt(7), -1);
    EXPECT_EQ(l.columnAt(-1), -1);
    EXPECT_EQ(l.shownColumns(), (std::vector<int>{1, 3, 4, 5, 6, 7, 8}));
}

TEST(ListLayout, SaveWritesWidthsOfShownColumnsThenAllVisibilities) {
    MemorySettingsStore store;
    ListLayout l;
    l.visible[column::Mac] = false;
    l.width[column::Mac] = 999;
    l.width[column::Port] = 64;
    l.save(store);
    // The hidden MAC column's width (999) is not written, while its visibility is written as 0.
    EXPECT_FALSE(store.contains("Settings", "Column Width 05"));
    EXPECT_EQ(store.getInt("Settings", "Column Width 09", 0), 64);
    EXPECT_EQ(store.getInt("Settings", "Column Item 05", 1), 0);
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9}) {
        const std::string num = "0" + std::to_string(n);
        EXPECT_EQ(store.getInt("Settings", "Column Item " + num, 0), 1) << n;
        // Each shown column's width is written exactly once.
        EXPECT_EQ(store.writeCount("Settings", "Column Width " + num), 1) << n;
    }
    // Loading what was saved gives back the same visibilities.
    EXPECT_EQ(ListLayout::load(store).visible, l.visible);
}

} // namespace
} // namespace orvex
