// The twelve IP address dialogs offscreen: opening from a record, the enable rules, OK refused and
// accepted, cancel.
#include "gui/address/IpSetDialogs.h"
#include "FakeServices.h"
#include "core/address/AddressFamilies.h"
#include "core/util/Codec.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include <gtest/gtest.h>

#include <cstring>

namespace orvex {
namespace {

// Packs four octets into one value with the first octet highest: ip(192, 168, 1, 5) is 192<<24 |
// 168<<16 | 1<<8 | 5, which is 0xC0A80105.
constexpr std::uint32_t ip(unsigned a, unsigned b, unsigned c, unsigned d) {
    return a << 24 | b << 16 | c << 8 | d;
}

UnitRecord makeRecord(std::uint8_t code, std::uint8_t dhcp = 0, std::string_view name = "UNIT-1") {
    UnitRecord r;
    r.modelCode = code;
    r.dhcp = dhcp;
    r.macAddress = {0x00, 0xC0, 0x8F, 0x01, 0x02, 0x03};
    r.ipAddress = ip(192, 168, 1, 5);
    r.subnetMask = ip(255, 255, 255, 0);
    r.defaultGateway = ip(192, 168, 1, 1);
    // The two port bytes, read high byte first, give 0x2134, which is 8500, the text the port
    // field is expected to open with.
    r.listenPort = {0x21, 0x34};
    r.firmwareVersion = {0x02, 0x00};
    std::copy(name.begin(), name.end(), r.unitName.begin());
    r.nameLength = static_cast<std::uint8_t>(name.size());
    return r;
}

class IpSetDialogTest : public testing::Test {
protected:
    // Builds the initial settings from the record and the access data in the fake settings, then
    // shows the dialog, since the visibility, enable and focus checks below need a shown widget;
    // each call gives a new dialog owned by the caller.
    std::unique_ptr<IpSetDialogBase> open(const UnitRecord& record) {
        auto dialog = createIpSetDialog(record, initialAddressSettings(record, readUnitAccess(fake.settings)),
                                        fake.services.texts, fake.messages);
        dialog->show();
        return dialog;
    }
    // Controls are found by object name "c" plus the id, so control<QLineEdit>(d, 1009) looks for
    // "c1009"; the result is null when no child of that name and type exists, which the tests use
    // to prove a control is absent.
    template <class W> static W* control(QWidget& dialog, int id) {
        return dialog.findChild<W*>(QStringLiteral("c%1").arg(id));
    }
    test::FakeServices fake;
};

// One dialog's expected layout; an id of 0 means the dialog has no such control, so the port,
// password or radio checks are skipped for it.
struct DialogCase {
    std::uint8_t code;
    int dialogId;
    const char* className;
    int nameId;
    int passwordId;
    int autoRadio, fixedRadio;
    std::array<int, 3> boxes;
    int portId;
};

// Fourteen model codes map to twelve dialog classes: '%' and 'X' share dialog 142, and '@' and '5'
// share 157; only the 130 and 190 rows have the port field 1048.
const DialogCase kDialogs[] = {
    {'&', 130, "orvex::IpSetDlg", 1009, 0, 0, 0, {1002, 1003, 1004}, 1048},
    {'%', 142, "orvex::IpSetQMYDlg", 1009, 0, 1113, 1112, {1022, 1023, 1024}, 0},
    {'X', 142, "orvex::IpSetQMYDlg", 1009, 0, 1113, 1112, {1022, 1023, 1024}, 0},
    {'$', 148, "orvex::IpSetLguDlg", 1009, 1008, 1000, 1005, {1002, 1003, 1004}, 0},
    {'@', 157, "orvex::ChangeIPsetDlg", 1089, 0, 0, 0, {1086, 1087, 1088}, 0},
    {'5', 157, "orvex::ChangeIPsetDlg", 1089, 0, 0, 0, {1086, 1087, 1088}, 0},
    {'W', 159, "orvex::IpSetKZDlg", 1096, 1106, 0, 0, {1101, 1102, 1103}, 0},
    {'.', 170, "orvex::IpSetLgmDlg", 1009, 1008, 1000, 1005, {1002, 1003, 1004}, 0},
    {'T', 174, "orvex::IpSetJDK4Dlg", 1009, 0, 1113, 1112, {1022, 1023, 1024}, 0},
    {'S', 181, "orvex::IpSetQM9CNX2Dlg", 1009, 0, 1113, 1112, {1022, 1023, 1024}, 0},
    {'Q', 184, "orvex::IpSetQM9CPUDlg", 1009, 0, 1113, 1112, {1022, 1023, 1024}, 0},
    {'R', 185, "orvex::IpSetQM9NULANDlg", 1009, 0, 1113, 1112, {1022, 1023, 1024}, 0},
    {'U', 186, "orvex::IpSetAmpoDlg", 1009, 0, 1113, 1112, {1022, 1023, 1024}, 0},
    {'[', 190, "orvex::IpSetHV5Dlg", 1009, 0, 1113, 1112, {1022, 1023, 1024}, 1048},
};

TEST_F(IpSetDialogTest, EveryDialogOpensFromTheRecordAndReturnsItsEdits) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.className);
        // dhcp 1 makes each dialog with a radio pair open on the automatic side, which the radio
        // checks below rely on.
        const UnitRecord record = makeRecord(c.code, 1);
        auto dlg = open(record);
        EXPECT_STREQ(dlg->metaObject()->className(), c.className);
        // Caption and button texts come from the fake text table under keys built from the dialog
        // id, e.g. "D130.caption", "D130.1" and "D130.2" for dialog 130.
        EXPECT_EQ(dlg->windowTitle().toStdString(),
                  fake.services.texts.text("D" + std::to_string(c.dialogId) + ".caption"));
        EXPECT_EQ(control<QPushButton>(*dlg, 1)->text().toStdString(),
                  fake.services.texts.text("D" + std::to_string(c.dialogId) + ".1"));
        EXPECT_EQ(control<QPushButton>(*dlg, 2)->text().toStdString(),
                  fake.services.texts.text("D" + std::to_string(c.dialogId) + ".2"));

        // Opening values.
        auto* name = control<QLineEdit>(*dlg, c.nameId);
        ASSERT_NE(name, nullptr);
        // Rows with password 1008 are the logger dialogs: their name field holds the login from
        // the initial settings, "admin", instead of the unit name.
        const bool logger = c.passwordId == 1008;
        EXPECT_EQ(name->text(), logger ? QStringLiteral("admin") : QStringLiteral("UNIT-1"));
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(control<Ipv4Edit>(*dlg, c.boxes[static_cast<std::size_t>(i)]), nullptr);
        auto* ipBox = control<Ipv4Edit>(*dlg, c.boxes[0]);
        EXPECT_EQ(ipBox->address(), ip(192, 168, 1, 5));
        EXPECT_EQ(control<Ipv4Edit>(*dlg, c.boxes[1])->address(), ip(255, 255, 255, 0));
        EXPECT_EQ(control<Ipv4Edit>(*dlg, c.boxes[2])->address(), ip(192, 168, 1, 1));
        // A dialog without a port must have no 1048 child at all, not merely a hidden one.
        if (c.portId) {
            EXPECT_EQ(control<QLineEdit>(*dlg, c.portId)->text(), QStringLiteral("8500"));
        } else {
            EXPECT_EQ(control<QLineEdit>(*dlg, 1048), nullptr);
        }
        if (c.passwordId) {
            auto* password = control<QLineEdit>(*dlg, c.passwordId);
            ASSERT_NE(password, nullptr);
            EXPECT_EQ(password->echoMode(), QLineEdit::Password); // never shown in the clear
            // Only password 1106 is hidden, and it opens with its own text; the 1008 fields are
            // visible and open with "qxv".
            EXPECT_EQ(password->isHidden(), c.passwordId == 1106);
            EXPECT_EQ(password->text(), c.passwordId == 1106 ? QStringLiteral("Kz300") : QStringLiteral("qxv"));
        }
        if (c.autoRadio) {
            // dhcp 1 checks the automatic radio and disables the boxes.
            EXPECT_TRUE(control<QRadioButton>(*dlg, c.autoRadio)->isChecked());
            EXPECT_FALSE(ipBox->isEnabled());
            // Switching to fixed must enable the boxes without resetting what they showed while
            // disabled.
            control<QRadioButton>(*dlg, c.fixedRadio)->click();
            EXPECT_TRUE(ipBox->isEnabled());
            EXPECT_EQ(ipBox->address(), ip(192, 168, 1, 5)); // the boxes kept their contents
        } else {
            // Without a choice, no radio of either pair exists and the boxes start enabled.
            EXPECT_EQ(control<QRadioButton>(*dlg, 1113), nullptr);
            EXPECT_EQ(control<QRadioButton>(*dlg, 1000), nullptr);
            EXPECT_TRUE(ipBox->isEnabled());
        }

        // Edit and confirm.
        ipBox->setAddress(ip(10, 1, 2, 3));
        control<Ipv4Edit>(*dlg, c.boxes[1])->setAddress(ip(255, 0, 0, 0));
        control<Ipv4Edit>(*dlg, c.boxes[2])->setAddress(ip(10, 1, 2, 254));
        // The name is edited only where the field is enabled; the HV5 row keeps "UNIT-1", which
        // the name check below expects.
        if (name->isEnabled())
            name->setText(QStringLiteral("NEW"));
        if (c.portId)
            control<QLineEdit>(*dlg, c.portId)->setText(QStringLiteral(" 5001 "));
        control<QPushButton>(*dlg, 1)->click();
        EXPECT_EQ(dlg->result(), QDialog::Accepted);
        EXPECT_TRUE(fake.messages.shown.empty());
        const AddressSettings s = dlg->settings();
        EXPECT_EQ(s.ipAddress, ip(10, 1, 2, 3));
        EXPECT_EQ(s.subnetMask, ip(255, 0, 0, 0));
        EXPECT_EQ(s.defaultGateway, ip(10, 1, 2, 254));
        // 0 for every row: the radio dialogs were switched to fixed above, and the rest have no
        // automatic choice.
        EXPECT_EQ(s.useDhcp, 0);
        EXPECT_EQ(s.nameText, c.code == '[' ? "UNIT-1" : "NEW"); // the HV5 name is shown, not edited
        if (c.portId) {
            EXPECT_EQ(s.listenPort, 5001u);
        }
    }
}

TEST_F(IpSetDialogTest, RefusedInputKeepsTheDialogOpenAsTypedAndFocusesTheField) {
    // Code 'X' opens dialog 142, so the boxes are 1022 (address), 1023 (mask) and 1024 (gateway),
    // and the name is 1009.
    auto dlg = open(makeRecord('X'));
    auto* ipBox = control<Ipv4Edit>(*dlg, 1022);
    auto* name = control<QLineEdit>(*dlg, 1009);
    // An address whose first octet is 0 is refused with 61301, and the name typed beside it must
    // survive the refusal.
    ipBox->setAddress(ip(0, 1, 2, 3));
    name->setText(QStringLiteral("typed"));
    control<QPushButton>(*dlg, 1)->click();
    // Exactly one message per refused OK; the dialog stays open with the texts as typed.
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61301});
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(ipBox->text(), QStringLiteral("0.1.2.3"));
    EXPECT_EQ(name->text(), QStringLiteral("typed"));
    ASSERT_NE(dlg->focusWidget(), nullptr);
    // Focus goes to a field inside the address box, so the check uses isAncestorOf rather than
    // equality.
    EXPECT_TRUE(ipBox->isAncestorOf(dlg->focusWidget()));

    // The gateway after the mask.
    fake.messages.shown.clear();
    ipBox->setAddress(ip(192, 168, 1, 9));
    control<Ipv4Edit>(*dlg, 1024)->setAddress(ip(192, 168, 1, 255));
    control<QPushButton>(*dlg, 1)->click();
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61222});
    EXPECT_TRUE(control<Ipv4Edit>(*dlg, 1024)->isAncestorOf(dlg->focusWidget()));

    // The .254 gateway passes, and the settings return the name typed before the first refusal.
    control<Ipv4Edit>(*dlg, 1024)->setAddress(ip(192, 168, 1, 254));
    control<QPushButton>(*dlg, 1)->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->settings().nameText, "typed");
}

TEST_F(IpSetDialogTest, DhcpChosenStillChecksTheCurrentAddresses) {
    UnitRecord r = makeRecord('Q', 1);
    r.ipAddress = 0;
    auto dlg = open(r);
    ASSERT_TRUE(control<QRadioButton>(*dlg, 1113)->isChecked());
    // Address 0 with the automatic radio checked still brings 61220: the boxes are checked even
    // though DHCP is chosen.
    control<QPushButton>(*dlg, 1)->click();
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61220});
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    // The boxes are disabled under automatic, so the test switches to fixed to type the address
    // and back again; the settings then carry useDhcp 1 together with the typed address.
    control<QRadioButton>(*dlg, 1112)->click();
    control<Ipv4Edit>(*dlg, 1022)->setAddress(ip(192, 168, 1, 7));
    control<QRadioButton>(*dlg, 1113)->click();
    control<QPushButton>(*dlg, 1)->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->settings().useDhcp, 1);
    EXPECT_EQ(dlg->settings().ipAddress, ip(192, 168, 1, 7));
}

TEST_F(IpSetDialogTest, PortRefusalsSelectThePortText) {
    struct PortCase {
        std::uint8_t code;
        const char* text;
        int message;
        const char* bounds; // found in the message text
    };
    // 80 on '&' and 65535 on '[' are refused with 61714, whose text must quote 1025 and 65534
    // respectively; non-digits bring 61719. Code '\\' is not in the table above but must still
    // show field 1048 and accept 65534.
    const PortCase cases[] = {
        {'&', "80", 61714, "1025"},  {'&', "abc", 61719, nullptr}, {'[', "65535", 61714, "65534"},
        {'\\', "65534", 0, nullptr}, {'&', "32767", 0, nullptr},
    };
    for (const PortCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared per case, so the list holds only this case's message.
        fake.messages.shown.clear();
        auto dlg = open(makeRecord(c.code));
        auto* port = control<QLineEdit>(*dlg, 1048);
        port->setText(QString::fromLatin1(c.text));
        control<QPushButton>(*dlg, 1)->click();
        // A case with message 0 must be accepted, and the port comes back as a number, e.g.
        // "32767" gives 32767.
        if (c.message == 0) {
            EXPECT_EQ(dlg->result(), QDialog::Accepted);
            EXPECT_EQ(dlg->settings().listenPort, static_cast<std::uint32_t>(std::stoul(c.text)));
            continue;
        }
        ASSERT_EQ(fake.messages.numbers(), std::vector<int>{c.message});
        if (c.bounds) {
            EXPECT_NE(fake.messages.shown[0].text.find(c.bounds), std::string::npos);
        }
        // Focus moves to the port field with its whole text selected, so typing replaces it.
        EXPECT_EQ(dlg->focusWidget(), port);
        EXPECT_EQ(port->selectedText(), QString::fromLatin1(c.text));
    }
    // An address error comes before a port error.
    fake.messages.shown.clear();
    // Address 0 together with port 80 shows only 61220, so the address is checked first and one OK
    // gives one message.
    auto dlg = open(makeRecord('&'));
    control<Ipv4Edit>(*dlg, 1002)->setAddress(0);
    control<QLineEdit>(*dlg, 1048)->setText(QStringLiteral("80"));
    control<QPushButton>(*dlg, 1)->click();
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61220});
}

TEST_F(IpSetDialogTest, Firmware100QmyCannotChooseDhcp) {
    UnitRecord r = makeRecord('%', 1);
    // Firmware bytes 1,0 on code '%' override dhcp 1: fixed is checked, automatic is disabled and
    // the boxes are enabled.
    r.firmwareVersion = {0x01, 0x00};
    auto dlg = open(r);
    EXPECT_TRUE(control<QRadioButton>(*dlg, 1112)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(*dlg, 1113)->isEnabled());
    EXPECT_TRUE(control<Ipv4Edit>(*dlg, 1022)->isEnabled());

    r.modelCode = '-'; // the rule is the QM-Y NC8's only
    // The same record under another code leaves automatic enabled and checked.
    auto rz = open(r);
    EXPECT_TRUE(control<QRadioButton>(*rz, 1113)->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(*rz, 1113)->isChecked());
}

TEST_F(IpSetDialogTest, JdK4OnAFixedAddressCannotSwitchToDhcp) {
    // 'T' opened with dhcp 0 disables automatic; opened with dhcp 1, automatic stays enabled.
    auto fixed = open(makeRecord('T', 0));
    EXPECT_FALSE(control<QRadioButton>(*fixed, 1113)->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(*fixed, 1112)->isChecked());
    auto automatic = open(makeRecord('T', 1));
    EXPECT_TRUE(control<QRadioButton>(*automatic, 1113)->isEnabled());
}

TEST_F(IpSetDialogTest, StatusDetail2LeavesOnlyCancel) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.className);
        UnitRecord r = makeRecord(c.code, 1);
        r.statusDetail = 2;
        auto dlg = open(r);
        // statusDetail 2 disables OK only in dialogs 174, 181, 185 and 186; the others stay usable
        // and are skipped.
        const bool locked = c.dialogId == 174 || c.dialogId == 181 || c.dialogId == 185 || c.dialogId == 186;
        EXPECT_EQ(control<QPushButton>(*dlg, 1)->isEnabled(), !locked);
        if (!locked)
            continue;
        dlg->accept(); // not even the accept handler closes it
        EXPECT_NE(dlg->result(), QDialog::Accepted);
        control<QPushButton>(*dlg, 2)->click();
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        EXPECT_FALSE(dlg->isVisible());
    }
}

TEST_F(IpSetDialogTest, CancelReturnsRejectedWithoutMessages) {
    auto dlg = open(makeRecord('@'));
    // Address 0 would be refused on OK; Cancel must skip the checks and show nothing.
    control<Ipv4Edit>(*dlg, 1086)->setAddress(0);
    control<QPushButton>(*dlg, 2)->click();
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(IpSetDialogTest, LoggerReturnsUserPasswordAndDhcpChoice) {
    // Code ',' opens a logger dialog: dhcp 0 checks fixed radio 1005, and clicking 1000 selects
    // automatic; user and password come back as typed.
    auto dlg = open(makeRecord(',', 0));
    EXPECT_TRUE(control<QRadioButton>(*dlg, 1005)->isChecked());
    control<QRadioButton>(*dlg, 1000)->click();
    control<QLineEdit>(*dlg, 1009)->setText(QStringLiteral("operator"));
    control<QLineEdit>(*dlg, 1008)->setText(QStringLiteral("secret"));
    control<QPushButton>(*dlg, 1)->click();
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->settings().useDhcp, 1);
    EXPECT_EQ(dlg->settings().nameText, "operator");
    EXPECT_EQ(dlg->settings().passwordText, "secret");
}

TEST_F(IpSetDialogTest, FixedPasswordsStayOutOfTheWidgets) {
    auto dlg = open(makeRecord('S'));
    // The fixed password QM9NU of code 'S' must be in no line edit, yet the settings return it on
    // OK.
    for (QLineEdit* edit : dlg->findChildren<QLineEdit*>())
        EXPECT_NE(edit->text(), QStringLiteral("QM9NU"));
    control<QPushButton>(*dlg, 1)->click();
    EXPECT_EQ(dlg->settings().passwordText, "QM9NU");
}

TEST_F(IpSetDialogTest, TypingStopsAtTheNameLimitInBytes) {
    struct LimitCase {
        std::uint8_t code;
        int nameId;
        int limit;
    };
    // Limits in bytes per code: 16 for '%' and '$', 64 for 'Y', and 20 for the 1096 field of '+';
    // 100 single-byte 'n' keys stop at the limit.
    for (const LimitCase& c :
         {LimitCase{'%', 1009, 16}, LimitCase{'Y', 1009, 64}, LimitCase{'+', 1096, 20}, LimitCase{'$', 1009, 16}}) {
        SCOPED_TRACE(c.code);
        // An empty unit name lets the field start empty; clear() also covers the logger '$', whose
        // name field opens with "admin".
        auto dlg = open(makeRecord(c.code, 0, ""));
        auto* name = control<QLineEdit>(*dlg, c.nameId);
        name->clear();
        name->setFocus();
        QTest::keyClicks(name, QString(100, QLatin1Char('n')));
        EXPECT_EQ(name->text().size(), c.limit);
    }
    // Two-byte characters count twice.
    auto dlg = open(makeRecord('%', 0, ""));
    auto* name = control<QLineEdit>(*dlg, 1009);
    name->clear();
    for (QChar ch : QStringLiteral("アイウエオカキクケコ")) {
        // keyClicks takes Latin-1 only; an input method delivers such text as key events too.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(name, &press);
    }
    EXPECT_EQ(cp932Length(name->text().toStdString()), 16u);
}

// A character the units' code page cannot hold would go out as '?': the name and password fields
// do not take it, typed or pasted. Cyrillic and full-width forms are in the code page.
TEST_F(IpSetDialogTest, FieldsRefuseCharactersOutsideTheCodePage) {
    // The same filter holds for the name of '%' and for both the name and the password 1008 of
    // '$'.
    for (auto [code, id] : {std::pair<std::uint8_t, int>{'%', 1009}, {'$', 1009}, {'$', 1008}}) {
        SCOPED_TRACE(id);
        auto dlg = open(makeRecord(code, 0, ""));
        auto* field = control<QLineEdit>(*dlg, id);
        field->clear();
        for (const QString& typed : {QStringLiteral("a"), QStringLiteral("é"), QStringLiteral("😀"), QStringLiteral("ก"),
                                     QStringLiteral("한"), QStringLiteral("Ж"), QStringLiteral("～")}) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
            QApplication::sendEvent(field, &press);
        }
        // Of the seven inputs only 'a', the Cyrillic letter and the full-width tilde stay; the
        // accented letter, the emoji, and the Thai and Hangul characters are each dropped.
        EXPECT_EQ(field->text(), QStringLiteral("aЖ～"));
        // A paste is refused whole: "xé" leaves the text unchanged, 'x' included.
        field->insert(QStringLiteral("xé"));
        EXPECT_EQ(field->text(), QStringLiteral("aЖ～"));
    }
}

} // namespace
} // namespace orvex
