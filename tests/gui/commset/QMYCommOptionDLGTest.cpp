// The cassettes' option dialog (163) and the per-unit-number dialog (166) offscreen: opening with
// and without option settings in the unit, the range labels, the enable rules, the unit table's
// double-click rule, the round trip and the refusals.
#include "gui/commset/QMYCommOptionDLG.h"
#include "CassetteDialogFixture.h"
#include "core/commset/UnitTableBits.h"
#include "gui/commset/IpNumSetDlg.h"
#include "gui/commset/UnitNumberTable.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>

namespace orvex {
namespace {

using namespace cassette_test;

// Text 61268 (escaped so that no trigraph forms).
const QString kUnknownRange = QString::fromUtf8("確認エリア範囲：  DT\?\?\?-DT\?\?\?");

// A unit holding option settings, in UDP computer-link client mode (the unit table applies).
CommSettings withOptions() {
    // Every option field gets a value that differs from the defaults the erased block shows (5000,
    // 40, 10000, 10), so a test can tell a loaded value from a default.
    CommSettings s = cassetteRecord('%', 0x80, 0x01);
    s.optResponseTimeout = 700;
    s.optEndWaitTime = 30;
    s.optEndCodeLink = 1;
    s.optEndCodeGeneral = 2;
    // These two values drive the range labels. The notification area covers 10 words from the
    // start, DT4000-DT4009. Label 1136 begins right after that and spans checkAreaWords, so it
    // reads DT4010-DT4029.
    s.infoAreaStart = 4000;
    s.checkAreaWords = 20;
    s.netInfoNotify = 1;
    s.netInfoCheck = 0;
    s.connInfoCheck = 1;
    s.useUnitTable = 1;
    s.unitAddress[0] = ip(10, 0, 0, 1);
    s.unitAddress[4] = ip(10, 0, 0, 5);
    // Rows are zero-based. Row 0 is ticked in the table and row 4 shows 'EE' in use.
    setUnitBit(s.unitEnabledBits, 0, true);
    setUnitBit(s.unitEeBits, 4, true);
    return s;
}

// What a unit without option settings reports: the erased block.
CommSettings withoutOptions(int protocolFlags = 0x80, int connectionFlags = 0x01) {
    CommSettings s = cassetteRecord('%', protocolFlags, connectionFlags);
    // All bytes are erased to all ones: 0xFFFF for the 16-bit fields, 0xFF for the 8-bit ones and
    // 0xFFFFFFFF for the addresses. The dialog treats this as "no option settings" and shows its
    // defaults.
    s.optEndWaitTime = 0xFFFF;
    s.optResponseTimeout = 0xFFFF;
    s.optEndCodeLink = 0xFF;
    s.optEndCodeGeneral = 0xFF;
    s.infoAreaStart = 0xFFFF;
    s.netInfoNotify = s.connInfoCheck = s.netInfoCheck = s.useUnitTable = 0xFF;
    s.checkAreaWords = 0xFFFF;
    s.unitAddress.fill(0xFFFFFFFF);
    s.unitEnabledBits.fill(0xFF);
    s.unitEeBits.fill(0xFF);
    return s;
}

class OptionDialog : public ::testing::Test {
protected:
    std::unique_ptr<QMYCommOptionDLG> open(const CommSettings& s) {
        auto d = std::make_unique<QMYCommOptionDLG>(s, fake.services);
        d->show();
        return d;
    }
    // The unit table is control 1124.
    static UnitNumberTable* table(const QWidget& d) { return control<UnitNumberTable>(d, 1124); }
    // Reads the text of an existing item at the given zero-based row and column.
    static QString cell(const QWidget& d, int row, int column) { return table(d)->item(row, column)->text(); }
    // A double click at a point of row `row` of the table, on its check box or on its address, as
    // the window system delivers it: press, release, double click, release.
    static void doubleClick(const QWidget& d, int row, bool onCheckBox) {
        UnitNumberTable* t = table(d);
        // Scrolling first keeps the target point inside the viewport, even for rows near the end
        // of the 99.
        t->scrollToItem(t->item(row, 0));
        // The point is either the centre of the row's check-box rectangle or the centre of its
        // address cell in column 1.
        const QPoint at = onCheckBox ? t->checkBoxRect(row).center() : t->visualItemRect(t->item(row, 1)).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(t->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    test::FakeServices fake;
};

TEST_F(OptionDialog, OpensWithTheUnitsOptionSettings) {
    auto d = open(withOptions());
    EXPECT_EQ(d->windowTitle(), q("オプション設定"));
    // Box 1108 holds the response time-out, 1043 the end wait time, 1126 the information-area
    // start and 1038 the end-code list.
    EXPECT_EQ(textOf(*d, 1108), q("700"));
    EXPECT_EQ(textOf(*d, 1043), q("30"));
    EXPECT_EQ(textOf(*d, 1126), q("4000"));
    EXPECT_EQ(textOf(*d, 1038), q("CR+LF")); // computer link: optEndCodeLink
    EXPECT_TRUE(control<QCheckBox>(*d, 1127)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*d, 1130)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*d, 1128)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*d, 1120)->isChecked());
    // For this record, controls 1129 and 1110 are hidden rather than only disabled.
    EXPECT_TRUE(control(*d, 1129)->isHidden());
    EXPECT_TRUE(control(*d, 1110)->isHidden());
    // With start 4000 and the 10-word notification area, labels 1135 and 1137 read DT4000-DT4009.
    // Label 1136 reads DT4010-DT4029 because checkAreaWords is 20.
    EXPECT_EQ(textOf(*d, 1135), q("通知エリア範囲：  DT4000-DT4009"));
    EXPECT_EQ(textOf(*d, 1136), q("確認エリア範囲：  DT4010-DT4029"));
    EXPECT_EQ(textOf(*d, 1137), q("確認エリア範囲：  DT4000-DT4009"));

    UnitNumberTable* t = table(*d);
    // One row for each unit number from 1 to 99.
    ASSERT_EQ(t->rowCount(), 99);
    EXPECT_EQ(t->horizontalHeaderItem(0)->text(), q("ユニットNo．"));
    EXPECT_EQ(t->horizontalHeaderItem(1)->text(), q("IPアドレス"));
    EXPECT_EQ(t->horizontalHeaderItem(2)->text(), q("ユニットNo．'EE'"));
    // These widths are 80 and 114 when the unit holds option settings, and 50 and 140 in the test
    // for an erased block.
    EXPECT_EQ(t->columnWidth(0), 80);
    EXPECT_EQ(t->columnWidth(1), 114);
    EXPECT_EQ(cell(*d, 0, 0), q("1"));
    EXPECT_EQ(cell(*d, 0, 1), q("10.0.0.1"));
    // Column 2 follows the row's 'EE' bit: row 0 has it clear, row 4 has it set.
    EXPECT_EQ(cell(*d, 0, 2), q("未使用"));
    // Ticks follow unitEnabledBits: row 0's bit is set and row 4's is not.
    EXPECT_TRUE(t->ticked(0));
    EXPECT_EQ(cell(*d, 4, 1), q("10.0.0.5"));
    EXPECT_EQ(cell(*d, 4, 2), q("使用"));
    EXPECT_FALSE(t->ticked(4));
    EXPECT_EQ(cell(*d, 98, 0), q("99"));
    EXPECT_TRUE(enabled(*d, 1124));
}

TEST_F(OptionDialog, OpensWithTheDefaultsWhenTheUnitHoldsNoOptionSettings) {
    // Modes 0x80 and 0x81 show the same defaults. Only the end-code list differs: "NONE" for 0x81
    // and "CR" for 0x80.
    for (int pf : {0x80, 0x81}) {
        SCOPED_TRACE(pf);
        auto d = open(withoutOptions(pf, 0x01));
        EXPECT_EQ(textOf(*d, 1108), q("5000"));
        EXPECT_EQ(textOf(*d, 1043), q("40"));
        EXPECT_EQ(textOf(*d, 1126), q("10000"));
        EXPECT_EQ(textOf(*d, 1129), q("10"));
        EXPECT_EQ(textOf(*d, 1038), pf == 0x81 ? q("NONE") : q("CR"));
        for (int id : {1127, 1128, 1130, 1110})
            EXPECT_FALSE(control<QCheckBox>(*d, id)->isChecked()) << id;
        EXPECT_EQ(textOf(*d, 1135), q("通知エリア範囲：  DT10000-DT10009"));
        EXPECT_EQ(textOf(*d, 1136), q("確認エリア範囲：  DT10010-DT10019"));
        EXPECT_EQ(textOf(*d, 1137), q("確認エリア範囲：  DT10000-DT10009"));
        // With the erased block, both the unit-table check box 1120 and the table 1124 are
        // disabled.
        EXPECT_FALSE(enabled(*d, 1120));
        EXPECT_FALSE(enabled(*d, 1124));
        UnitNumberTable* t = table(*d);
        EXPECT_EQ(t->columnWidth(0), 50);
        EXPECT_EQ(t->columnWidth(1), 140);
        // All 99 rows are unticked, even though every enabled bit reads 0xFF.
        EXPECT_EQ(t->ticks(), std::vector<bool>(99, false));
        // 255.255.255.255 shows the destination address; column 2 is empty.
        EXPECT_EQ(cell(*d, 0, 1), q("192.168.1.20"));
        EXPECT_EQ(cell(*d, 0, 2), QString());
    }
}

TEST_F(OptionDialog, OkOnAUnitWithoutOptionSettingsWritesWhatTheDialogShows) {
    const CommSettings s = withoutOptions(0x80, 0x01);
    auto d = open(s);
    click(*d, 1);
    ASSERT_EQ(d->result(), QDialog::Accepted);
    const CommSettings& r = d->optionResult();
    // OK writes the displayed defaults into the record.
    EXPECT_EQ(r.optResponseTimeout, 5000u);
    EXPECT_EQ(r.optEndWaitTime, 40u);
    EXPECT_EQ(r.infoAreaStart, 10000u);
    EXPECT_EQ(r.checkAreaWords, 10u);
    // In mode 0x80 the end-code list is optEndCodeLink's, and its shown entry is stored as 0.
    EXPECT_EQ(r.optEndCodeLink, 0);
    EXPECT_EQ(r.optEndCodeGeneral, 0xFF); // the other end code is left
    // Unticked boxes are sent as unticked.
    EXPECT_EQ(r.netInfoNotify, 0);
    EXPECT_EQ(r.netInfoCheck, 0);
    EXPECT_EQ(r.connInfoCheck, 0);
    EXPECT_EQ(r.useUnitTable, 0);
    // Rows 1..99 unticked; the addresses stay as stored.
    EXPECT_EQ(r.unitEnabledBits[0], 0x00);
    // Bits are numbered from the least significant bit, row r in byte r/8. Byte 12 holds rows 96
    // to 98 in bits 0 to 2, which are cleared, while bits 3 to 7 lie beyond row 98 and keep their
    // 0xFF: 0xFF & ~0x07 = 0xF8.
    EXPECT_EQ(r.unitEnabledBits[12], 0xF8);
    // The table showed the destination address for this row, but that shown value is not written
    // back.
    EXPECT_EQ(r.unitAddress[0], 0xFFFFFFFFu);
    EXPECT_EQ(r.unitEeBits, s.unitEeBits);
}

TEST_F(OptionDialog, RangeLabelsFollowTheInformationAreaBox) {
    auto d = open(withoutOptions());
    // 2999 turns all three labels into the unknown range. 3000 is accepted by OK in a later test.
    typeInto(*d, 1126, QStringLiteral("2999"));
    for (int id : {1135, 1136, 1137})
        EXPECT_EQ(textOf(*d, id), kUnknownRange) << id;
    typeInto(*d, 1126, QStringLiteral("12000"));
    EXPECT_EQ(textOf(*d, 1135), q("通知エリア範囲：  DT12000-DT12009"));
    EXPECT_EQ(textOf(*d, 1136), q("確認エリア範囲：  DT12010-DT12019"));
    // Clearing the box leaves the labels as they were last shown.
    control<QLineEdit>(*d, 1126)->clear(); // an empty box leaves the labels
    EXPECT_EQ(textOf(*d, 1135), q("通知エリア範囲：  DT12000-DT12009"));
    // Text that is not a number also turns the labels into the unknown range.
    typeInto(*d, 1126, QStringLiteral("12a"));
    EXPECT_EQ(textOf(*d, 1137), kUnknownRange);
}

TEST_F(OptionDialog, EnableRulesByTheFormsModes) {
    // Each case is a pair of protocol and connection flags, with the enable state expected for
    // each group of controls.
    struct Case {
        const char* name;
        int pf, cf;
        bool timeout, table, netCheck, connCheck;
    } cases[] = {
        {"TCP link server", 0x00, 0x00, true, false, false, true},
        {"TCP link client", 0x00, 0x01, true, true, true, false},
        {"TCP general", 0x01, 0x01, false, false, false, false},
        {"UDP general server", 0x81, 0x00, false, true, false, false},
        {"UDP PC link", 0x83, 0x00, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommSettings s = withOptions();
        s.protocolFlags = c.pf;
        s.connectionFlags = c.cf;
        auto d = open(s);
        // Controls are checked in linked pairs: the check box 1120 with the table 1124, box 1130
        // with label 1137, and box 1128 with label 1136.
        EXPECT_EQ(enabled(*d, 1108), c.timeout);
        EXPECT_EQ(enabled(*d, 1120), c.table);
        EXPECT_EQ(enabled(*d, 1124), c.table);
        EXPECT_EQ(enabled(*d, 1130), c.netCheck);
        EXPECT_EQ(enabled(*d, 1137), c.netCheck);
        EXPECT_EQ(enabled(*d, 1128), c.connCheck);
        EXPECT_EQ(enabled(*d, 1136), c.connCheck);
        // Box 1127 is enabled in every mode listed.
        EXPECT_TRUE(enabled(*d, 1127));
        // Modes with bit 0 of the protocol flags set show "NONE" from the stored general end code.
        // The others show "CR+LF" from the stored link end code.
        EXPECT_EQ(textOf(*d, 1038), c.pf & 1 ? q("NONE") : q("CR+LF"));
    }
    auto d = open(withOptions());
    // Unticking 1120 disables the table, and ticking it again re-enables the table.
    click(*d, 1120);
    EXPECT_TRUE(enabled(*d, 1120));
    EXPECT_FALSE(enabled(*d, 1124));
    click(*d, 1120);
    EXPECT_TRUE(enabled(*d, 1124));
}

TEST_F(OptionDialog, ADoubleClickOnACheckBoxTogglesItAndOpensNothing) {
    auto d = open(withOptions());
    int opened = 0;
    // The runner stands in for running the child dialog. It counts each opening and reports that
    // the child was not accepted.
    d->setChildRunner([&](QDialog&) {
        ++opened;
        return false;
    });
    UnitNumberTable* t = table(*d);
    // Row 4 starts unticked. A double click on its check box leaves it ticked and opens no child,
    // and a second one unticks it again.
    doubleClick(*d, 4, true);
    EXPECT_TRUE(t->ticked(4));
    EXPECT_EQ(opened, 0);
    doubleClick(*d, 4, true);
    EXPECT_FALSE(t->ticked(4));
    EXPECT_EQ(opened, 0);
    // A single click toggles; a double click elsewhere on the row opens the row.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->checkBoxRect(2).center());
    EXPECT_TRUE(t->ticked(2));
    // A double click on row 4's address opens exactly one child and changes no tick.
    doubleClick(*d, 4, false);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(t->ticked(2));
    EXPECT_FALSE(t->ticked(4));
}

TEST_F(OptionDialog, EditingARowOpens166AndRebuildsTheTable) {
    auto d = open(withOptions());
    UnitNumberTable* t = table(*d);
    // Row 2 is ticked before the child opens, so the options handed to the child already carry its
    // bit.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->checkBoxRect(2).center());
    CommSettings seenOptions;
    // The runner checks that the child is the per-unit dialog for row 4, changes its address and
    // 'EE' box, clicks OK and reports whether it was accepted. Acceptance is what makes the table
    // rebuild.
    d->setChildRunner([&](QDialog& child) {
        auto* row = qobject_cast<IpNumSetDlg*>(&child);
        EXPECT_NE(row, nullptr);
        if (!row)
            return false;
        EXPECT_EQ(row->row(), 4);
        EXPECT_EQ(textOf(*row, 1122), q("ユニットNo．5　指定IPアドレス:"));
        // Keeps a copy of the options the child was given.
        seenOptions = row->options();
        control<Ipv4Edit>(*row, 1126)->setAddress(ip(172, 16, 0, 5));
        control<QCheckBox>(*row, 1144)->setChecked(false);
        click(*row, 1);
        return row->result() == QDialog::Accepted;
    });
    doubleClick(*d, 4, false);
    // The ticks were taken before 166 opened.
    EXPECT_TRUE(unitBit(seenOptions.unitEnabledBits, 2));
    // The rebuilt table shows the child's address and 'EE' choice. The ticks on rows 0 and 2
    // survive the rebuild.
    EXPECT_EQ(cell(*d, 4, 1), q("172.16.0.5"));
    EXPECT_EQ(cell(*d, 4, 2), q("未使用"));
    EXPECT_TRUE(t->ticked(2));
    EXPECT_TRUE(t->ticked(0));

    // The keyboard: Space ticks the current row, Enter opens it.
    int opened = 0;
    d->setChildRunner([&](QDialog& child) {
        // Stores the one-based unit number of the row that was opened, without accepting.
        opened = qobject_cast<IpNumSetDlg*>(&child)->row() + 1;
        return false;
    });
    // The current cell is the address column of row 6, yet Space still ticks the row. Enter then
    // opens row 6, giving unit number 7.
    t->setCurrentCell(6, 1);
    QTest::keyClick(t, Qt::Key_Space);
    EXPECT_TRUE(t->ticked(6));
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_EQ(opened, 7);

    click(*d, 1);
    ASSERT_EQ(d->result(), QDialog::Accepted);
    const CommSettings& r = d->optionResult();
    EXPECT_EQ(r.unitAddress[4], ip(172, 16, 0, 5));
    EXPECT_FALSE(unitBit(r.unitEeBits, 4));
    // 0x45 sets bits 0, 2 and 6: row 0 from the record, row 2 from the click and row 6 from Space.
    EXPECT_EQ(r.unitEnabledBits[0], 0x45); // rows 0, 2 and 6
}

TEST_F(OptionDialog, OkRoundTripAndRefusals) {
    const CommSettings s = withOptions(); // UDP computer link: the end code list is optEndCodeLink's
    auto d = open(s);
    // Making the dialog active lets focusWidget report where the focus went after a refusal.
    QApplication::setActiveWindow(d.get());
    // A time-out of 9 is refused with 61240 and the focus goes to 1108. 60000 is accepted further
    // on.
    typeInto(*d, 1108, QStringLiteral("9"));
    click(*d, 1);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61240});
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->focusWidget(), control(*d, 1108));
    typeInto(*d, 1108, QStringLiteral("60000"));
    // An empty end wait time gives 61719, while 60001 gives 61239.
    typeInto(*d, 1043, QStringLiteral(""));
    click(*d, 1);
    EXPECT_EQ(fake.messages.numbers().back(), 61719);
    typeInto(*d, 1043, QStringLiteral("60001"));
    click(*d, 1);
    EXPECT_EQ(fake.messages.numbers().back(), 61239);
    typeInto(*d, 1043, QStringLiteral("10"));
    // An information-area start of 12001 is refused with 61261 and the focus goes to 1126.
    typeInto(*d, 1126, QStringLiteral("12001"));
    click(*d, 1);
    EXPECT_EQ(fake.messages.numbers().back(), 61261);
    EXPECT_EQ(d->focusWidget(), control(*d, 1126));
    typeInto(*d, 1126, QStringLiteral("3000"));
    // The record is in computer-link mode, so index 0 of the list is written to optEndCodeLink as
    // 0, and optEndCodeGeneral keeps its 2.
    choose(*d, 1038, 0);
    // Each click flips its box. 1127 goes from ticked to unticked, so netInfoNotify becomes 0;
    // 1130 goes from unticked to ticked, so netInfoCheck becomes 1.
    click(*d, 1127);
    click(*d, 1130);
    click(*d, 1);
    ASSERT_EQ(d->result(), QDialog::Accepted);
    const CommSettings& r = d->optionResult();
    EXPECT_EQ(r.optResponseTimeout, 60000u);
    EXPECT_EQ(r.optEndWaitTime, 10u);
    EXPECT_EQ(r.infoAreaStart, 3000u);
    // No control was edited for checkAreaWords, so it keeps the record's 20.
    EXPECT_EQ(r.checkAreaWords, 20u);
    EXPECT_EQ(r.optEndCodeLink, 0);
    EXPECT_EQ(r.optEndCodeGeneral, 2);
    EXPECT_EQ(r.netInfoNotify, 0);
    EXPECT_EQ(r.netInfoCheck, 1);
    EXPECT_EQ(r.connInfoCheck, 1);
    // Nothing outside the option fields changes.
    CommSettings outside = r;
    // This overwrites the option fields of outside with those of s. Equality afterwards shows that
    // only option fields differed.
    copyCassetteOptionFields(s, outside);
    EXPECT_EQ(outside, s);

    // General-purpose: the list is optEndCodeGeneral's.
    CommSettings general = withOptions();
    general.protocolFlags = 0x81;
    auto g = open(general);
    // In general-purpose mode, index 1 is written to optEndCodeGeneral, and optEndCodeLink keeps
    // the record's 1.
    choose(*g, 1038, 1);
    click(*g, 1);
    ASSERT_EQ(g->result(), QDialog::Accepted);
    EXPECT_EQ(g->optionResult().optEndCodeGeneral, 1);
    EXPECT_EQ(g->optionResult().optEndCodeLink, 1);
}

// Fixture for building the per-unit dialog directly, with no option dialog around it.
class UnitNumberDialog : public ::testing::Test {
protected:
    test::FakeServices fake;
};

TEST_F(UnitNumberDialog, EeAvailabilityByFirmwareAndModel) {
    // Each case gives a model code, two firmware bytes and whether the 'EE' box is expected to be
    // enabled.
    struct Case {
        std::uint8_t code;
        std::array<std::uint8_t, 2> firmware;
        bool available;
    } cases[] = {
        {'%', {0x01, 0x20}, true}, {'%', {0x01, 0x10}, false}, {'%', {0x02, 0x05}, false}, {'-', {0x01, 0x00}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << int(c.firmware[1]));
        CommSettings s = withOptions();
        s.modelCode = c.code;
        s.firmwareVersion = c.firmware;
        IpNumSetDlg d(s, s, 4, fake.services);
        d.show();
        EXPECT_EQ(d.windowTitle(), q("送信ユニットNo．別 IPアドレス設定"));
        EXPECT_EQ(enabled(d, 1144), c.available);
        // Bit 4 is set in every case, yet the box shows ticked only when it is enabled.
        EXPECT_EQ(control<QCheckBox>(d, 1144)->isChecked(), c.available); // bit 4 is set
        EXPECT_EQ(control<Ipv4Edit>(d, 1126)->address(), ip(10, 0, 0, 5));
        click(d, 1);
        ASSERT_EQ(d.result(), QDialog::Accepted);
        // A disabled, unticked box clears the row's bit.
        EXPECT_EQ(unitBit(d.options().unitEeBits, 4), c.available);
    }
}

TEST_F(UnitNumberDialog, AddressCheckAndCancel) {
    const CommSettings s = withOptions();
    IpNumSetDlg d(s, s, 4, fake.services);
    d.show();
    // Activation is needed so that the focus placed after the refusal can be observed.
    QApplication::setActiveWindow(&d);
    control<Ipv4Edit>(d, 1126)->setAddress(ip(10, 0, 0, 0));
    click(d, 1);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61220});
    EXPECT_TRUE(d.isVisible());
    QWidget* focus = d.focusWidget();
    // The address editor is made of sub-fields, so the focus counts if it lands on any of its
    // children.
    EXPECT_TRUE(focus && control(d, 1126)->isAncestorOf(focus));
    control<Ipv4Edit>(d, 1126)->setAddress(ip(0, 1, 2, 3)); // the first octet is not examined
    click(d, 1);
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.options().unitAddress[4], ip(0, 1, 2, 3));

    // This dialog is never shown. Cancel still rejects it and hands the options back unchanged.
    IpNumSetDlg cancelled(s, s, 0, fake.services);
    control<Ipv4Edit>(cancelled, 1126)->setAddress(ip(10, 9, 9, 9));
    click(cancelled, 2);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_EQ(cancelled.options(), s);
    // The label is built for row 0, so it names unit number 1.
    EXPECT_EQ(textOf(cancelled, 1122), q("ユニットNo．1　指定IPアドレス:"));
}

} // namespace
} // namespace orvex
