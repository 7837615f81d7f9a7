// Command 32795 on a QM9 unit through the real dialogs (QtCommsetDialogs, OK pressed in dialog
// 180) writes the same frame as a dialogs stand-in that lays the same values over the record and
// runs the family's check, as the command line does.
#include "FakeServices.h"
#include "Qm9DialogFixture.h"
#include "core/commset/CommsetCommand.h"
#include "core/commset/CommsetFamilies.h"
#include "core/commset/SettingsUnitSide.h"
#include "gui/commset/QM9CNX2CommSetDlg.h"
#include "gui/commset/QtCommsetDialogs.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace orvex {
namespace {

using namespace qm9_test;

// The values the operator gives: a TCP VORLINKS client from source port 6000 to 10.1.2.3:7000,
// idle time 30 s.
void typeInDialog(QDialog& d) {
    control<QComboBox>(d, 1029)->setCurrentIndex(1);
    control<Ipv4Edit>(d, 1156)->setAddress(ip(10, 1, 2, 3));
    control<QLineEdit>(d, 1157)->setText(QStringLiteral("7000"));
    control<QLineEdit>(d, 1158)->setText(QStringLiteral("6000"));
    control<QLineEdit>(d, 1159)->setText(QStringLiteral("30"));
}
void layOverRecord(CommSettings& s) {
    s.connectionFlags = 1;
    s.peerAddress = ip(10, 1, 2, 3);
    s.peerPort = 7000;
    s.localPort = 6000;
    s.clientIdleTime = 30;
}

// Lays values over the record and runs the family's check, as orvex-cli settings write does.
class OverlayDialogs : public CommsetDialogs {
public:
    explicit OverlayDialogs(std::function<void(CommSettings&)> overlay) : m_overlay(std::move(overlay)) {}
    CommsetDialogResult editSettings(int, const CommSettings& settings, const UnitRecord& unit) override {
        CommSettings s = settings;
        m_overlay(s);
        refusal = commsetFamilyFor(unit.modelCode)->check(s, unit);
        return {!refusal, s};
    }
    std::optional<SettingsCheckFailure> refusal;

private:
    std::function<void(CommSettings&)> m_overlay;
};

struct CommandRun {
    test::FakeServices fake;
    RunState state;
    // Runs the command on a unit of `code` holding `holds`; the frame written, or none.
    std::optional<test::Bytes> operator()(std::uint8_t code, const CommSettings& holds, CommsetDialogs& dialogs) {
        state.currentDestination = 0x7F000006;
        const UnitRecord unit = qm9Unit(code);
        fake.links.script({{0, encodeSettingsReply(*commsetFamilyFor(code), holds, 0xD0)}});
        fake.links.scriptLater({{0, {0x88, 0xD1, 0x00}}});
        runCommSettings(fake.services, state, &unit, dialogs);
        if (fake.links.log.sent.size() != 2)
            return std::nullopt;
        return fake.links.log.sent[1].bytes;
    }
};

TEST(Qm9CommandPath, DialogAndCheckedOverlayWriteTheSameFrame) {
    for (std::uint8_t code : {'Q', 'S'}) {
        SCOPED_TRACE(static_cast<char>(code));
        CommSettings holds = qm9Settings(code);
        holds.macAddress = qm9Unit(code).macAddress;

        CommandRun gui;
        QtCommsetDialogs windows(gui.fake.services, nullptr);
        int shown = 0;
        windows.setRunner([&shown](QDialog& d) {
            ++shown;
            EXPECT_NE(qobject_cast<QM9CNX2CommSetDlg*>(&d), nullptr);
            typeInDialog(d);
            control<QPushButton>(d, 1)->click();
            return d.result() == QDialog::Accepted;
        });
        const std::optional<test::Bytes> fromDialog = gui(code, holds, windows);
        EXPECT_EQ(shown, 1);
        ASSERT_TRUE(fromDialog.has_value());
        EXPECT_EQ(gui.fake.messages.numbers(), std::vector<int>{10124});

        CommandRun cli;
        OverlayDialogs overlay(layOverRecord);
        const std::optional<test::Bytes> fromOverlay = cli(code, holds, overlay);
        ASSERT_FALSE(overlay.refusal.has_value());
        ASSERT_TRUE(fromOverlay.has_value());
        // The fake clocks give both frames the same timed bytes.
        EXPECT_EQ(*fromDialog, *fromOverlay);

        const auto written = parseSettingsFrame(*commsetFamilyFor(code), *fromDialog, {});
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->settings.baudCode, 0);
        EXPECT_EQ(written->settings.serverPort, 6000);
        EXPECT_EQ(written->settings.localPort, 6000);
        EXPECT_EQ(written->settings.serverIdleTime, 30);
        EXPECT_EQ(written->settings.clientIdleTime, 30);
        EXPECT_EQ(written->settings.connectionFlags, 1);
    }
}

TEST(Qm9CommandPath, RefusedValuesWriteNothing) {
    // The overlay's values break a rule of dialog 180: nothing is sent after the read.
    CommandRun cli;
    OverlayDialogs overlay([](CommSettings& s) {
        layOverRecord(s);
        s.localPort = 9095; // the tool connection's port
    });
    CommSettings holds = qm9Settings('S');
    holds.macAddress = qm9Unit('S').macAddress;
    EXPECT_FALSE(cli('S', holds, overlay).has_value());
    ASSERT_TRUE(overlay.refusal.has_value());
    EXPECT_EQ(overlay.refusal->messageId, 61298);
    EXPECT_EQ(cli.fake.links.log.sent.size(), 1u);
}

} // namespace
} // namespace orvex
