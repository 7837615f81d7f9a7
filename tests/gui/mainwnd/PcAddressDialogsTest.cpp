/*
 * Tests the PC address and directed-search dialogs by calling runPcAddress and runDirectedSearch
 * through QtPcAddressDialogs, with the runner replaced so that each test's lambda works the dialog
 * in place of a user. Afterwards the test checks what the fake settings hold. The runner casts the
 * QDialog it receives to the dialog type the test expects and reports it accepted only when the
 * dialog's result is Accepted. The fixture's settings live for the whole test, so a second run
 * inside one test opens with what the first run stored.
 */
#include "FakeServices.h"
#include "core/commands/CommandIds.h"
#include "core/list/PcAddressCommand.h"
#include "gui/mainwnd/DirectedSearchDialog.h"
#include "gui/mainwnd/PcAddressCommands.h"
#include "gui/mainwnd/PcAddressDialog.h"
#include "gui/mainwnd/QtPcAddressDialogs.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace orvex {
namespace {

// Finds a child widget by object name and records a test failure naming the id when there is none;
// the pointer is returned either way.
template <typename T> T* control(QWidget& dlg, const char* id) {
    T* c = dlg.findChild<T*>(QString::fromLatin1(id));
    EXPECT_NE(c, nullptr) << id;
    return c;
}

struct DialogFixture : ::testing::Test {
    test::FakeServices fake;
    QtPcAddressDialogs dialogs{fake.services.texts, nullptr};

    // Runs command 32821 (PC address) with dialog 165 played by `drive`; true when OK stored it.
    bool pcAddress(const std::function<void(PcAddressDialog&)>& drive) {
        // The runner captures drive by reference, which is fine because runPcAddress calls it
        // before pcAddress returns; the result is read only after drive has clicked or called
        // onOk.
        dialogs.setRunner([&](QDialog& dialog) {
            drive(static_cast<PcAddressDialog&>(dialog));
            return dialog.result() == QDialog::Accepted;
        });
        return runPcAddress(fake.services, dialogs);
    }
    // Runs the Ctrl+I key with dialog 169 (directed search) played by `drive`.
    bool directedSearch(const std::function<void(DirectedSearchDialog&)>& drive) {
        dialogs.setRunner([&](QDialog& dialog) {
            drive(static_cast<DirectedSearchDialog&>(dialog));
            return dialog.result() == QDialog::Accepted;
        });
        return runDirectedSearch(fake.services, dialogs);
    }
    // True if any key the two dialogs write exists under SetOwnIP or Enviroment; the cancel tests
    // use it to show that nothing was written.
    bool storedAnything() const {
        for (const char* name : {"OwnIPCheck", "OwnIPCur", "OwnIP"})
            if (fake.settings.contains("SetOwnIP", name))
                return true;
        return fake.settings.contains("Enviroment", "ipaddress") ||
               fake.settings.contains("Enviroment", "use_checkflg");
    }
};

// With two platform addresses and no stored settings, the dialog opens with c1113 checked, the
// list disabled and showing the first address, and c1 as the default button.
TEST_F(DialogFixture, PcAddressFirstUse) {
    fake.platform.addresses = {0xC0A80105u, 0x0A000001u};
    pcAddress([&](PcAddressDialog& dlg) {
        EXPECT_TRUE(control<QRadioButton>(dlg, "c1113")->isChecked());
        EXPECT_FALSE(control<QRadioButton>(dlg, "c1114")->isChecked());
        QComboBox* list = control<QComboBox>(dlg, "c1037");
        EXPECT_FALSE(list->isEnabled());
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(list->currentText(), QStringLiteral("192.168.1.5"));
        EXPECT_TRUE(control<QPushButton>(dlg, "c1")->isDefault());
    });
}

// The default 9 passed to getInt makes a missing key show up as 9, not as a 0 that looks stored.
TEST_F(DialogFixture, PcAddressChoosingTheSecondAddressStoresIt) {
    fake.platform.addresses = {0xC0A80105u, 0x0A000001u};
    pcAddress([&](PcAddressDialog& dlg) {
        control<QRadioButton>(dlg, "c1114")->click();
        QComboBox* list = control<QComboBox>(dlg, "c1037");
        EXPECT_TRUE(list->isEnabled());
        list->setCurrentIndex(1);
        control<QPushButton>(dlg, "c1")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    });
    EXPECT_EQ(fake.settings.getInt("SetOwnIP", "OwnIPCheck", 9), 0);
    EXPECT_EQ(fake.settings.getInt("SetOwnIP", "OwnIPCur", 9), 1);
    EXPECT_EQ(fake.settings.getString("SetOwnIP", "OwnIP"), "10.0.0.1");

    // Back to "do not specify": the list is disabled again and the choice stays stored.
    pcAddress([&](PcAddressDialog& again) {
        EXPECT_TRUE(control<QRadioButton>(again, "c1114")->isChecked());
        EXPECT_EQ(control<QComboBox>(again, "c1037")->currentIndex(), 1);
        control<QRadioButton>(again, "c1113")->click();
        EXPECT_FALSE(control<QComboBox>(again, "c1037")->isEnabled());
        // onOk is called directly instead of clicking c1, and the values checked below show that
        // this still stores the choice.
        again.onOk();
    });
    EXPECT_EQ(fake.settings.getInt("SetOwnIP", "OwnIPCheck", 9), 1);
    EXPECT_EQ(fake.settings.getString("SetOwnIP", "OwnIP"), "10.0.0.1");
}

TEST_F(DialogFixture, PcAddressListsAtMostFiveAndFallsBackToTheFirst) {
    for (std::uint32_t i = 1; i <= 7; ++i)
        fake.platform.addresses.push_back(0x0A000000u + i);
    fake.settings.writeInt("SetOwnIP", "OwnIPCur", 6); // beyond the five shown
    pcAddress([&](PcAddressDialog& dlg) {
        QComboBox* list = control<QComboBox>(dlg, "c1037");
        ASSERT_EQ(list->count(), 5);
        EXPECT_EQ(list->itemText(4), QStringLiteral("10.0.0.5"));
        EXPECT_EQ(list->currentIndex(), 0);
    });
}

// With no platform addresses, choosing c1114 and OK stores OwnIPCheck 0, OwnIPCur 0 and an empty
// OwnIP; the "x" default proves the key exists with an empty value.
TEST_F(DialogFixture, PcAddressWithoutAddresses) {
    pcAddress([&](PcAddressDialog& dlg) {
        control<QRadioButton>(dlg, "c1114")->click();
        dlg.onOk();
    });
    EXPECT_EQ(fake.settings.getInt("SetOwnIP", "OwnIPCheck", 9), 0);
    EXPECT_EQ(fake.settings.getInt("SetOwnIP", "OwnIPCur", 9), 0);
    EXPECT_EQ(fake.settings.getString("SetOwnIP", "OwnIP", "x"), "");
}

// Both dialogs are changed and then closed with c2, so the result is Rejected and none of the keys
// storedAnything checks is written.
TEST_F(DialogFixture, CancelWritesNothing) {
    fake.platform.addresses = {0xC0A80105u, 0x0A000001u};
    pcAddress([&](PcAddressDialog& pc) {
        control<QRadioButton>(pc, "c1114")->click();
        control<QComboBox>(pc, "c1037")->setCurrentIndex(1);
        control<QPushButton>(pc, "c2")->click();
        EXPECT_EQ(pc.result(), QDialog::Rejected);
    });

    directedSearch([&](DirectedSearchDialog& directed) {
        control<QRadioButton>(directed, "c1143")->click();
        control<Ipv4Edit>(directed, "c1141")->setAddress(0x01020304u);
        control<QPushButton>(directed, "c2")->click();
        EXPECT_EQ(directed.result(), QDialog::Rejected);
    });
    EXPECT_FALSE(storedAnything());
}

// c1142 and c1143 exclude each other, and only c1143 enables the address field.
TEST_F(DialogFixture, DirectedSearchDefaultsAndRadioRules) {
    directedSearch([&](DirectedSearchDialog& dlg) {
        Ipv4Edit* address = control<Ipv4Edit>(dlg, "c1141");
        EXPECT_EQ(address->text(), QStringLiteral("255.255.255.255")); // the default -1
        EXPECT_TRUE(control<QRadioButton>(dlg, "c1142")->isChecked());
        EXPECT_FALSE(control<QRadioButton>(dlg, "c1143")->isChecked());
        EXPECT_FALSE(address->isEnabled());
        control<QRadioButton>(dlg, "c1143")->click();
        EXPECT_TRUE(address->isEnabled());
        EXPECT_FALSE(control<QRadioButton>(dlg, "c1142")->isChecked());
        control<QRadioButton>(dlg, "c1142")->click();
        EXPECT_FALSE(address->isEnabled());
        EXPECT_FALSE(control<QRadioButton>(dlg, "c1143")->isChecked());
    });
}

TEST_F(DialogFixture, DirectedSearchStoresTheAddressAsASignedNumber) {
    directedSearch([&](DirectedSearchDialog& dlg) {
        control<QRadioButton>(dlg, "c1143")->click();
        Ipv4Edit* address = control<Ipv4Edit>(dlg, "c1141");
        // The dialog must be shown and active so that focus and key clicks reach the fields; each
        // key goes to focusWidget because the edit moves focus from field to field as octets are
        // typed.
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        address->clear();
        address->field(0)->setFocus();
        for (char c : std::string("192.168.0.10"))
            QTest::keyClick(QApplication::focusWidget(), c);
        EXPECT_EQ(address->text(), QStringLiteral("192.168.0.10"));
        control<QPushButton>(dlg, "c1")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    });
    EXPECT_EQ(fake.settings.getInt("Enviroment", "ipaddress", 0), static_cast<int>(0xC0A8000Au));
    EXPECT_EQ(fake.settings.getInt("Enviroment", "ipaddress", 0), -1062731766);
    EXPECT_EQ(fake.settings.getInt("Enviroment", "use_checkflg", 0), 1);

    // Opened again: directed mode on, field enabled, the address back; blank octets store 0.
    directedSearch([&](DirectedSearchDialog& again) {
        EXPECT_TRUE(control<QRadioButton>(again, "c1143")->isChecked());
        Ipv4Edit* field = control<Ipv4Edit>(again, "c1141");
        EXPECT_TRUE(field->isEnabled());
        EXPECT_EQ(field->address(), 0xC0A8000Au);
        field->field(2)->clear();
        field->field(3)->clear();
        control<QRadioButton>(again, "c1142")->click();
        again.onOk();
    });
    EXPECT_EQ(fake.settings.getInt("Enviroment", "ipaddress", 0), static_cast<int>(0xC0A80000u));
    EXPECT_EQ(fake.settings.getInt("Enviroment", "use_checkflg", 9), 0);
}

// The operator types a whole address over the default 255.255.255.255, the first field
// selected: what is stored is the address typed.
TEST_F(DialogFixture, DirectedSearchStoresAWholeAddressTypedOverTheDefault) {
    directedSearch([&](DirectedSearchDialog& dlg) {
        control<QRadioButton>(dlg, "c1143")->click();
        Ipv4Edit* address = control<Ipv4Edit>(dlg, "c1141");
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        address->field(0)->setFocus();
        address->field(0)->selectAll();
        // A null widget sends each key to whichever widget has the focus, so the edit's own moves
        // between fields are followed.
        QTest::keyClicks(nullptr, QStringLiteral("10.210.0.1"));
        control<QPushButton>(dlg, "c1")->click();
    });
    EXPECT_EQ(fake.settings.getInt("Enviroment", "ipaddress", 0), static_cast<int>(0x0AD20001u)) << "10.210.0.1";
}

// PcAddressCommands claims both dialog commands but not Environment; the runner refuses every
// dialog without showing it, so running both commands stores nothing.
TEST_F(DialogFixture, PcAddressCommandsHandleDialogs165And169) {
    PcAddressCommands commands(fake.services, dialogs);
    EXPECT_TRUE(commands.handlesCommand(cmdid::PcAddress));
    EXPECT_TRUE(commands.handlesCommand(cmdid::DirectedAddress));
    EXPECT_FALSE(commands.handlesCommand(cmdid::Environment));
    dialogs.setRunner([](QDialog&) { return false; });
    commands.runCommand(cmdid::PcAddress);
    commands.runCommand(cmdid::DirectedAddress);
    EXPECT_FALSE(storedAnything());
}

} // namespace
} // namespace orvex
