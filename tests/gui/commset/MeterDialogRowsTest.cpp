// The dialog table's rows of dialogs 175, 187 and 189: command 32795 is enabled for their
// families, and QtCommsetDialogs shows the family's class and hands back what it confirmed.
#include "FakeServices.h"
#include "core/commset/CommsetFamilies.h"
#include "gui/commset/CommsetDialogTable.h"
#include "gui/commset/QtCommsetDialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(MeterDialogRows, TheFamiliesOpenTheirDialogThroughTheTable) {
    struct Row {
        std::uint8_t code;
        int dialogId;
        const char* className;
    };
    const Row rows[] = {
        {'T', 175, "orvex::JDK4CommSetUdpDlg"},
        {'U', 187, "orvex::AmpoCommSetUdpDlg"},
        {'X', 189, "orvex::PX5NACommSetDlg"},
        {'Y', 189, "orvex::PX5NACommSetDlg"},
    };
    test::FakeServices fake;
    QWidget window;
    QtCommsetDialogs dialogs(fake.services, &window);
    std::string shown;
    dialogs.setRunner([&shown](QDialog& dialog) {
        shown = dialog.metaObject()->className();
        dialog.findChild<QAbstractButton*>(QStringLiteral("c1"))->click();
        return dialog.result() == QDialog::Accepted;
    });
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const CommsetFamily* family = commsetFamilyFor(r.code);
        ASSERT_NE(family, nullptr);
        EXPECT_EQ(family->dialogId, r.dialogId);
        EXPECT_TRUE(commsetDialogsExist(*family));

        UnitRecord unit;
        unit.modelCode = r.code;
        CommSettings s;
        s.modelCode = r.code;
        // Values every one of the three checks accepts.
        s.serverPort = 5000;
        s.localPort = 0;
        s.peerPort = 6000;
        s.stationNumber = 1;
        const CommsetDialogResult result = dialogs.editSettings(r.dialogId, s, unit);
        EXPECT_EQ(shown, r.className);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.settings.serverPort, 5000);
        EXPECT_EQ(result.settings.modelCode, r.code);
    }
}

} // namespace
} // namespace orvex
