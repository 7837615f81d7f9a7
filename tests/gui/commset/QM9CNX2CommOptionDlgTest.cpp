// Dialog 182 (QM9 options) offscreen: opening, the unit table and when it applies, the tool
// connection lists, OK refused and accepted, the per-unit dialog 188 from the table.
#include "gui/commset/QM9CNX2CommOptionDlg.h"
#include "Qm9DialogFixture.h"
#include "core/commset/UnitTableBits.h"
#include "gui/commset/QM9CNX2IpNumSetDlg.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orvex {
namespace {

using namespace qm9_test;

class Qm9OptionDlgTest : public testing::Test {
protected:
    std::unique_ptr<QM9CNX2CommOptionDlg> open(const CommSettings& s) {
        // This dialog takes only the text table and the message sink, not the whole services
        // bundle.
        auto dlg = std::make_unique<QM9CNX2CommOptionDlg>(s, fake.services.texts, fake.messages);
        dlg->show();
        // Replaces the modal run of each per-unit dialog 188. It records the row asked for. If
        // play is empty it returns false without touching the dialog, which the Enter check relies
        // on. Otherwise it lets play act and reports the dialog's own result.
        dlg->setDialogRunner([this](QDialog& d) {
            auto* unitDialog = qobject_cast<QM9CNX2IpNumSetDlg*>(&d);
            EXPECT_NE(unitDialog, nullptr);
            if (!unitDialog)
                return false;
            openedRows.push_back(static_cast<int>(unitDialog->row()));
            if (!play)
                return false;
            play(*unitDialog);
            return unitDialog->result() == QDialog::Accepted;
        });
        return dlg;
    }
    static QTableWidget* table(const QWidget& d) { return control<QTableWidget>(d, 1124); }
    // Reads the texts of all columns of row r, in column order.
    static std::vector<std::string> row(const QWidget& d, int r) {
        QTableWidget* t = table(d);
        std::vector<std::string> cells;
        for (int c = 0; c < t->columnCount(); ++c)
            cells.push_back(t->item(r, c)->text().toStdString());
        return cells;
    }
    // Column 0 holds the unit number together with its enable tick.
    static bool ticked(const QWidget& d, int r) { return table(d)->item(r, 0)->checkState() == Qt::Checked; }
    // Gives viewport coordinates, which is what doubleClick on the viewport expects.
    static QPoint cellCentre(const QWidget& d, int r, int c) {
        return table(d)->visualRect(table(d)->model()->index(r, c)).center();
    }

    test::FakeServices fake;
    std::vector<int> openedRows;
    std::function<void(QM9CNX2IpNumSetDlg&)> play; // what the operator does in dialog 188
};

TEST_F(Qm9OptionDlgTest, OpensWithTheRecord) {
    CommSettings s = qm9Settings();
    s.connectionFlags = 1; // TCP VORLINKS client: the table applies
    auto dlg = open(s);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("オプション設定"));
    EXPECT_EQ(control<QComboBox>(*dlg, 1038)->currentText(), QStringLiteral("CR+LF"));
    // The end-code list has three entries. The OK test picks index 2 and gets endCode 2 back.
    EXPECT_EQ(control<QComboBox>(*dlg, 1038)->count(), 3);
    EXPECT_EQ(control<QLineEdit>(*dlg, 1043)->text(), QStringLiteral("40"));
    EXPECT_EQ(control<QLineEdit>(*dlg, 1150)->text(), QStringLiteral("9095"));
    EXPECT_EQ(control<QLineEdit>(*dlg, 1151)->text(), QStringLiteral("300"));
    EXPECT_TRUE(control<QCheckBox>(*dlg, 1120)->isChecked());

    // The tool connection is a fixed TCP VORLINKS server: one entry per list.
    const std::pair<int, const char*> fixed[] = {{1098, "サーバ動作"}, {1101, "TCP"}, {1097, "VORLINKS"}};
    for (const auto& [id, entry] : fixed) {
        auto* list = control<QComboBox>(*dlg, id);
        EXPECT_EQ(list->count(), 1);
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(list->currentText(), QString::fromUtf8(entry));
    }

    QTableWidget* t = table(*dlg);
    // 20 rows are checked before any row or column is read, so the row helper never indexes past
    // the table.
    ASSERT_EQ(t->rowCount(), 20);
    ASSERT_EQ(t->columnCount(), 4);
    EXPECT_EQ(t->horizontalHeaderItem(0)->text(), QStringLiteral("ユニットNo．"));
    EXPECT_EQ(t->horizontalHeaderItem(1)->text(), QStringLiteral("IPアドレス"));
    EXPECT_EQ(t->horizontalHeaderItem(2)->text(), QStringLiteral("指定ポートNo."));
    EXPECT_EQ(t->horizontalHeaderItem(3)->text(), QStringLiteral("ユニットNo．'EE'"));
    EXPECT_GE(t->columnWidth(0), 80);
    EXPECT_GE(t->columnWidth(1), 104);
    EXPECT_GE(t->columnWidth(2), 98);
    // The cell texts come from the fixture record. Column 3 shows the unit's 'EE' setting as text.
    EXPECT_EQ(row(*dlg, 0), (std::vector<std::string>{"1", "10.0.0.1", "8001", "未使用"}));
    EXPECT_EQ(row(*dlg, 1), (std::vector<std::string>{"2", "10.0.0.2", "8002", "使用"}));
    EXPECT_EQ(row(*dlg, 19), (std::vector<std::string>{"20", "10.0.0.20", "8020", "未使用"}));
    // In the initial ticks, rows 0 and 2 are on and row 1 is off. The OK test below builds its
    // bit-mask arithmetic on these ticks.
    EXPECT_TRUE(ticked(*dlg, 0));
    EXPECT_FALSE(ticked(*dlg, 1));
    EXPECT_TRUE(ticked(*dlg, 2));
    EXPECT_TRUE(t->isEnabled());
}

TEST_F(Qm9OptionDlgTest, UnitTableAppliesByTheModeBytesPassed) {
    struct Case {
        std::int32_t protocolFlags, connectionFlags;
        bool available;
    };
    // In these six cases the table is available exactly when bit 0 of protocolFlags differs from
    // bit 0 of connectionFlags, whatever bit 7 holds.
    const Case cases[] = {{0x00, 0x00, false}, {0x00, 0x01, true}, {0x01, 0x01, false},
                          {0x80, 0x80, false}, {0x80, 0x81, true}, {0x81, 0x00, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.protocolFlags << "/" << c.connectionFlags);
        CommSettings s = qm9Settings();
        s.protocolFlags = c.protocolFlags;
        s.connectionFlags = c.connectionFlags;
        auto dlg = open(s);
        EXPECT_EQ(control<QCheckBox>(*dlg, 1120)->isEnabled(), c.available);
        EXPECT_EQ(table(*dlg)->isEnabled(), c.available);
        EXPECT_TRUE(control<QCheckBox>(*dlg, 1120)->isChecked()); // shown either way
    }

    // Unticking 1120 disables the list and clears useUnitTable.
    CommSettings s = qm9Settings();
    // 0x81 with connectionFlags 0 is an available case, so unticking 1120 actually changes the
    // table's state.
    s.protocolFlags = 0x81;
    auto dlg = open(s);
    control<QCheckBox>(*dlg, 1120)->click();
    EXPECT_FALSE(table(*dlg)->isEnabled());
    control<QPushButton>(*dlg, 1)->click();
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    // The untick is handed back as useUnitTable 0 rather than only disabling the list.
    EXPECT_EQ(dlg->settings().useUnitTable, 0);
}

TEST_F(Qm9OptionDlgTest, OkChecksTheBoxesInOrder) {
    auto dlg = open(qm9Settings());
    struct Step {
        const char* endWait;
        const char* toolPort;
        const char* toolIdle;
        int message;
        int focus;
    };
    // Each step corrects the box the previous step was refused for, so each OK shows only the
    // first failing check. 101 fails the end wait; 9090 and then 501 fail the tool port; 1801
    // fails the idle time. The last step corrects the idle time but types "1x", which gets 61719
    // on the end-wait box.
    const Step steps[] = {
        {"101", "9090", "1801", 61299, 1043}, {"100", "9090", "1801", 61270, 1150}, {"100", "501", "1801", 61292, 1150},
        {"100", "502", "1801", 61213, 1151},  {"1x", "502", "0", 61719, 1043},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.message);
        fake.messages.shown.clear();
        // setText replaces the whole text at once, unlike typeInto in the PX5N tests.
        control<QLineEdit>(*dlg, 1043)->setText(QString::fromLatin1(s.endWait));
        control<QLineEdit>(*dlg, 1150)->setText(QString::fromLatin1(s.toolPort));
        control<QLineEdit>(*dlg, 1151)->setText(QString::fromLatin1(s.toolIdle));
        control<QPushButton>(*dlg, 1)->click();
        EXPECT_EQ(fake.messages.numbers(), std::vector<int>{s.message});
        // A refused OK keeps the dialog open, with the focus on the box named in the step.
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->focusWidget(), control<QWidget>(*dlg, s.focus));
    }
}

TEST_F(Qm9OptionDlgTest, OkHandsBackTheOptionFieldsAndTheTicks) {
    const CommSettings s = qm9Settings();
    auto dlg = open(s);
    control<QComboBox>(*dlg, 1038)->setCurrentIndex(2);
    control<QLineEdit>(*dlg, 1043)->setText(QStringLiteral("100"));
    control<QLineEdit>(*dlg, 1150)->setText(QStringLiteral("9200"));
    control<QLineEdit>(*dlg, 1151)->setText(QStringLiteral("0"));
    // Row 0 is unticked and row 19 ticked; rows 2 and 19 end up ticked.
    table(*dlg)->item(0, 0)->setCheckState(Qt::Unchecked);
    table(*dlg)->item(19, 0)->setCheckState(Qt::Checked);
    control<QPushButton>(*dlg, 1)->click();
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    const CommSettings r = dlg->settings();
    EXPECT_EQ(r.endCode, 2);
    EXPECT_EQ(r.endWaitTime, 100);
    EXPECT_EQ(r.serverPort2, 9200);
    EXPECT_EQ(r.serverIdleTime2, 0);
    // Row r maps to bit r%8 of byte r/8. Byte 0 keeps only row 2's bit after row 0 is cleared,
    // giving 0x04. Row 19 is bit 3 of byte 2, giving 0x08.
    EXPECT_EQ(r.unitEnabledBits[0], 0x04);
    EXPECT_EQ(r.unitEnabledBits[2], 0x08);
    // Fields the option dialog does not show pass through OK unchanged.
    EXPECT_EQ(r.protocolFlags, s.protocolFlags);
    EXPECT_EQ(r.serverPort, s.serverPort);

    // Cancel hands back the record as it came.
    auto again = open(s);
    control<QLineEdit>(*again, 1150)->setText(QStringLiteral("9200"));
    table(*again)->item(0, 0)->setCheckState(Qt::Unchecked);
    control<QPushButton>(*again, 2)->click();
    EXPECT_EQ(again->result(), QDialog::Rejected);
    EXPECT_EQ(again->settings(), s);
}

TEST_F(Qm9OptionDlgTest, DoubleClickOnARowOpensDialog188) {
    CommSettings s = qm9Settings();
    s.connectionFlags = 1;
    auto dlg = open(s);
    QTableWidget* t = table(*dlg);
    // A tick changed before is kept when the list is rebuilt after 188.
    t->item(5, 0)->setCheckState(Qt::Checked);
    // The operator sets the address and the port, and ticks box 1144, which becomes the "使用" text
    // in the last column and bit 4 of unitEeBits.
    play = [](QM9CNX2IpNumSetDlg& d) {
        control<Ipv4Edit>(d, 1126)->setAddress(ip(192, 168, 0, 5));
        control<QLineEdit>(d, 1153)->setText(QStringLiteral("600"));
        control<QCheckBox>(d, 1144)->setChecked(true);
        d.accept();
    };
    // Double-clicking row index 4, which shows unit number 5, in the address column opens 188 for
    // row 4.
    doubleClick(t->viewport(), cellCentre(*dlg, 4, 1));
    EXPECT_EQ(openedRows, std::vector<int>{4});
    EXPECT_EQ(row(*dlg, 4), (std::vector<std::string>{"5", "192.168.0.5", "600", "使用"}));
    EXPECT_TRUE(ticked(*dlg, 5));
    EXPECT_TRUE(ticked(*dlg, 0));

    // Cancelled: nothing changes.
    play = [](QM9CNX2IpNumSetDlg& d) {
        // The port typed here is discarded, so row 4 keeps 600 while openedRows still gains a
        // second 4.
        control<QLineEdit>(d, 1153)->setText(QStringLiteral("700"));
        d.reject();
    };
    doubleClick(t->viewport(), cellCentre(*dlg, 4, 2));
    EXPECT_EQ(row(*dlg, 4)[2], "600");

    // Enter on the current row opens it too, without closing the dialog.
    play = {};
    t->setFocus();
    t->setCurrentCell(7, 0);
    // With play empty, the runner records row 7 and returns false, so Enter opens 188 without
    // accepting the options dialog.
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_EQ(openedRows, (std::vector<int>{4, 4, 7}));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_NE(dlg->result(), QDialog::Accepted);

    control<QPushButton>(*dlg, 1)->click();
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    const CommSettings r = dlg->settings();
    // Index 4 in each array is the row edited in 188; the tick made before opening it lands as bit
    // 5 of unitEnabledBits.
    EXPECT_EQ(r.unitAddress[4], ip(192, 168, 0, 5));
    EXPECT_EQ(r.unitPort[4], 600);
    EXPECT_TRUE(unitBit(r.unitEeBits, 4));
    EXPECT_TRUE(unitBit(r.unitEnabledBits, 5));
}

TEST_F(Qm9OptionDlgTest, DoubleClickOnATickBoxTogglesWithoutOpening) {
    CommSettings s = qm9Settings();
    s.connectionFlags = 1;
    auto dlg = open(s);
    QTableWidget* t = table(*dlg);
    // checkIndicatorCentre is used to aim at the tick box itself rather than the cell's centre.
    const QPoint tick = checkIndicatorCentre(*t, t->model()->index(1, 0));
    doubleClick(t->viewport(), tick);
    EXPECT_TRUE(openedRows.empty());
    // Row 1 starts unticked, so ticked here means the double click left it toggled and opened
    // nothing.
    EXPECT_TRUE(ticked(*dlg, 1));
    // A double click on the row itself still opens it.
    doubleClick(t->viewport(), cellCentre(*dlg, 1, 3));
    EXPECT_EQ(openedRows, std::vector<int>{1});
}

} // namespace
} // namespace orvex
