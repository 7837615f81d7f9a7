#include "gui/widgets/Ipv4Edit.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(Ipv4Edit, AddressRoundTripAndBlankFieldsCountZero) {
    Ipv4Edit edit;
    edit.setAddress(0xC0A8000Au);
    EXPECT_EQ(edit.text(), QStringLiteral("192.168.0.10"));
    EXPECT_EQ(edit.address(), 0xC0A8000Au);

    edit.field(2)->clear();
    EXPECT_EQ(edit.address(), 0xC0A8000Au); // blank third field is 0
    edit.field(3)->clear();
    EXPECT_EQ(edit.address(), 0xC0A80000u);
    EXPECT_FALSE(edit.isBlank());
    edit.clear();
    EXPECT_TRUE(edit.isBlank());
    EXPECT_EQ(edit.address(), 0u);
    edit.setAddress(0xFFFFFFFFu);
    EXPECT_EQ(edit.text(), QStringLiteral("255.255.255.255"));
}

TEST(Ipv4Edit, SetTextAcceptsDottedFormOnly) {
    Ipv4Edit edit;
    EXPECT_TRUE(edit.setText(QStringLiteral("10..0.7")));
    EXPECT_EQ(edit.address(), 0x0A000007u);
    EXPECT_FALSE(edit.setText(QStringLiteral("10.0.0.256")));
    EXPECT_FALSE(edit.setText(QStringLiteral("1.2.3.4.5")));
    EXPECT_FALSE(edit.setText(QStringLiteral("a.b.c.d")));
    EXPECT_EQ(edit.address(), 0x0A000007u); // unchanged after a refused text
}

TEST(Ipv4Edit, KeyboardDotMovesOnAndLargeNumbersAreCut) {
    Ipv4Edit edit;
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    edit.field(0)->setFocus();
    QTest::keyClicks(edit.field(0), QStringLiteral("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Period);
    EXPECT_EQ(QApplication::focusWidget(), edit.field(1));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("999")); // cut to 255, then moves on
    EXPECT_EQ(edit.field(1)->text(), QStringLiteral("255"));
    EXPECT_EQ(QApplication::focusWidget(), edit.field(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Period); // a dot after the auto-move: stays
    EXPECT_EQ(QApplication::focusWidget(), edit.field(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // leaves field 2 blank
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    EXPECT_EQ(edit.address(), 0x0AFF0007u);
    // Backspace in an empty field goes back to the previous one.
    QTest::keyClick(edit.field(3), Qt::Key_Backspace);
    QTest::keyClick(edit.field(3), Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), edit.field(2));
}

TEST(Ipv4Edit, TypingAWholeAddressFillsTheFields) {
    Ipv4Edit edit;
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    for (const char* typed : {"192.168.0.10", "10.1.2.3"}) {
        edit.clear();
        edit.field(0)->setFocus();
        for (const char* c = typed; *c; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
        EXPECT_EQ(edit.text().toStdString(), typed);
    }
}

// A whole address typed over a box, the first field selected (as a click and select-all
// leaves it): after a third digit the box moves on by itself, and the '.' typed next only
// ends the number just finished.
TEST(Ipv4Edit, TypingAWholeAddressOverAFilledOrEmptyBoxGivesThatAddress) {
    struct Case {
        const char* before; // nullptr: an empty box
        const char* typed;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"10.20.30.40", "192.168.1.50", 0xC0A80132u},
        {"192.168.0.10", "192.168.1.50", 0xC0A80132u},
        {nullptr, "192.168.1.50", 0xC0A80132u},
        {"10.20.30.40", "172.16.200.7", 0xAC10C807u},
        {nullptr, "172.16.200.7", 0xAC10C807u},
        {"255.255.255.255", "10.210.0.1", 0x0AD20001u}, // the directed-search box's default
        {"255.255.255.255", "255.255.255.0", 0xFFFFFF00u},
        {nullptr, "1.2.3.4", 0x01020304u},
        {"1.2.3.4", "100.200.100.200", 0x64C864C8u},
    };
    Ipv4Edit edit;
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    for (const Case& c : cases) {
        if (c.before)
            ASSERT_TRUE(edit.setText(QString::fromLatin1(c.before)));
        else
            edit.clear();
        edit.field(0)->setFocus();
        QTest::keyClick(edit.field(0), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(nullptr, QString::fromLatin1(c.typed)); // each key to the field that has the focus
        EXPECT_EQ(edit.address(), c.expected)
            << c.typed << " over " << (c.before ? c.before : "an empty box") << " gave " << edit.text().toStdString();
    }
}

TEST(Ipv4Edit, PastedDottedAddressSpreadsOverTheFields) {
    Ipv4Edit edit;
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    edit.field(0)->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("172.16.5.1"));
    edit.field(0)->paste();
    EXPECT_EQ(edit.address(), 0xAC100501u);
    EXPECT_EQ(edit.text(), QStringLiteral("172.16.5.1"));

    // Ctrl+V into any field, whatever it holds and wherever its cursor stands, with blanks and a
    // line end around the address as copied from elsewhere.
    for (int field = 0; field < 4; ++field) {
        edit.setAddress(0x0A000001u);
        edit.field(field)->setFocus();
        edit.field(field)->end(false);
        QApplication::clipboard()->setText(QStringLiteral(" 192.168.10.20\n"));
        QTest::keyClick(edit.field(field), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text().toStdString(), "192.168.10.20") << "pasted into field " << field;
    }

    // Part of an address pasted into the third field fills the third and the fourth.
    edit.setAddress(0x0A000001u);
    edit.field(2)->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("7.8"));
    edit.field(2)->paste();
    EXPECT_EQ(edit.text(), QStringLiteral("10.0.7.8"));
    // What is no address keeps its first number.
    edit.field(0)->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("12.13.14.15.16"));
    edit.field(0)->paste();
    EXPECT_EQ(edit.field(0)->text(), QStringLiteral("12"));
}

// Four narrow fields in one box, like the standard address control: each field holds "255"
// without clipping, and the whole box stays narrow in a form that would stretch it.
TEST(Ipv4Edit, FourNarrowFieldsInOneBox) {
    QWidget form;
    auto* layout = new QFormLayout(&form);
    auto* edit = new Ipv4Edit(&form);
    layout->addRow(QStringLiteral("IP address:"), edit);
    form.resize(600, 100);
    form.show();
    edit->setAddress(0xFFFFFFFFu);
    QApplication::processEvents();
    const QFontMetrics metrics = edit->field(0)->fontMetrics();
    const int digits = metrics.horizontalAdvance(QStringLiteral("255"));
    EXPECT_LE(edit->width(), 4 * digits + 60) << "the box does not grow with the form";
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(edit->field(i)->width(), digits + 4) << "field " << i;
        EXPECT_GE(edit->field(i)->x(), 0);
        EXPECT_LE(edit->field(i)->geometry().right(), edit->width() - 1) << "field " << i << " inside the box";
        if (i > 0) {
            EXPECT_GE(edit->field(i)->x(), edit->field(i - 1)->geometry().right()) << "fields do not overlap";
        }
    }
    EXPECT_GE(edit->height(), QLineEdit().sizeHint().height() - 2) << "as tall as an edit box";
}

} // namespace
} // namespace orvex
