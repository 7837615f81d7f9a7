// MacDlg offscreen and the command target of the address commands.
#include "gui/address/MacDlg.h"
#include "FakeServices.h"
#include "core/units/UnitRecord.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orvex {
namespace {

// MAC 02-00-0A-BC-02-FF; the expected field texts show each byte as two upper-case hex digits.
UnitRecord macRecord() {
    UnitRecord r;
    r.modelCode = '%';
    r.macAddress = {0x02, 0x00, 0x0A, 0xBC, 0x02, 0xFF};
    return r;
}

QLineEdit* field(QWidget& dlg, int id) {
    return dlg.findChild<QLineEdit*>(QStringLiteral("c%1").arg(id));
}

class MacDlgTest : public testing::Test {
protected:
    // fake is declared before dlg, so it is built first and its texts and messages exist when the
    // dialog's constructor takes them.
    MacDlgTest() : dlg(macRecord(), {"admin", "qxv"}, fake.services.texts, fake.messages) { dlg.show(); }
    // Text i goes to byte field 1012 + i, the six fields in address order.
    void setFields(const std::array<const char*, 6>& texts) {
        for (int i = 0; i < 6; ++i)
            field(dlg, 1012 + i)->setText(QString::fromLatin1(texts[static_cast<std::size_t>(i)]));
    }
    test::FakeServices fake;
    MacDlg dlg;
};

TEST_F(MacDlgTest, OpensWithTheCurrentAddressAndTheMaskedLogin) {
    const char* expected[] = {"02", "00", "0A", "BC", "02", "FF"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(field(dlg, 1012 + i)->text(), QString::fromLatin1(expected[i]));
    EXPECT_EQ(field(dlg, 1018)->text(), QStringLiteral("admin"));
    // Both login fields, 1018 and 1019, are read-only, and the password shows masked.
    EXPECT_TRUE(field(dlg, 1018)->isReadOnly());
    EXPECT_TRUE(field(dlg, 1019)->isReadOnly());
    EXPECT_EQ(field(dlg, 1019)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dlg.windowTitle().toStdString(), fake.services.texts.text("D138.caption"));
}

TEST_F(MacDlgTest, AcceptsHexOfEitherCase) {
    setFields({"00", "80", "0f", "1A", "2b", "3C"});
    dlg.findChild<QPushButton*>(QStringLiteral("c1"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.mac(), (MacAddress{0x00, 0x80, 0x0F, 0x1A, 0x2B, 0x3C}));
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(MacDlgTest, RefusedFieldIsFocusedWithItsTextSelected) {
    // " 7" and "" pass, the empty field giving 00, but "7 " in the third field is refused, so that
    // field gets focus with its text selected.
    setFields({" 7", "", "7 ", "100", "00", "00"});
    dlg.findChild<QPushButton*>(QStringLiteral("c1"))->click();
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10121});
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.focusWidget(), field(dlg, 1014));
    EXPECT_EQ(field(dlg, 1014)->selectedText(), QStringLiteral("7 "));

    // Once that field holds 7, the next bad field, "100" in 1015, brings the same message 10121
    // and takes focus.
    field(dlg, 1014)->setText(QStringLiteral("7"));
    dlg.findChild<QPushButton*>(QStringLiteral("c1"))->click();
    EXPECT_EQ(fake.messages.numbers(), (std::vector<int>{10121, 10121}));
    EXPECT_EQ(dlg.focusWidget(), field(dlg, 1015));

    field(dlg, 1015)->setText(QStringLiteral("10"));
    dlg.findChild<QPushButton*>(QStringLiteral("c1"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // " 7" became 0x07, the empty field 0x00 and "10" 0x10.
    EXPECT_EQ(dlg.mac(), (MacAddress{0x07, 0x00, 0x07, 0x10, 0x00, 0x00}));
}

TEST_F(MacDlgTest, TypedLettersShowInUpperCase) {
    field(dlg, 1012)->clear();
    field(dlg, 1012)->setFocus();
    QTest::keyClicks(field(dlg, 1012), QStringLiteral("ab"));
    EXPECT_EQ(field(dlg, 1012)->text(), QStringLiteral("AB"));
}

} // namespace
} // namespace orvex
