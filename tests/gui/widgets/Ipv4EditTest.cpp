#include "gui/widgets/Ipv4Edit.h"

#include <QApplication>
#include <QClipboard>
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

TEST(Ipv4Edit, PastedDottedAddressSpreadsOverTheFields) {
    Ipv4Edit edit;
    edit.show();
    edit.field(0)->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("172.16.5.1"));
    edit.field(0)->paste();
    EXPECT_EQ(edit.address(), 0xAC100501u);
    EXPECT_EQ(edit.text(), QStringLiteral("172.16.5.1"));
}

} // namespace
} // namespace orvex
