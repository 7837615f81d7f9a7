// The double-click on a unit row and menu 157 (converter menu), by family.
#include "LaunchFixture.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

// LaunchFixture supplies everything these tests use (fake, run, state(), select, launcher(),
// rowPath and the hand-off file checks); this class only names the suite.
class LaunchFromListTest : public LaunchFixture {};

// One row of the double-click table: the unit picked by its model code, the env row whose launch
// path and changeSettings are set, the one scripted answer, and what must follow: message numbers,
// DAT and INI writes, and whether the row's path is opened.
struct DoubleClickCase {
    const char* name;
    std::uint8_t code;
    EnvRow row;
    // When set, the row's launch path is "" rather than rowPath(row); every such case expects only
    // 61237, with nothing written and nothing opened.
    bool emptyPath;
    // With 0 nothing is asked: in "QM-Y without question" no message is shown and the tool opens
    // without DAT or INI.
    int changeSettings;
    MsgAnswer answer;
    std::vector<int> messages;
    bool dat, ini, opened;
};

TEST_F(LaunchFromListTest, DoubleClickDispatchesByFamily) {
    using A = MsgAnswer;
    // Read across the rows: Yes writes both files and opens, No writes only the DAT and opens,
    // Cancel writes and opens nothing. The QM9 family never writes a DAT. Loglynx, SQ and JD-K4
    // open without asking even with changeSettings 1. The converter code '@' opens nothing on a
    // double-click because its channel comes from menu 157.
    const std::vector<DoubleClickCase> cases = {
        {"QM-Y Yes", '%', EnvRow::QmyNc8, false, 1, A::Yes, {61207}, true, true, true},
        {"QM-Y No", '%', EnvRow::QmyNc8, false, 1, A::No, {61207}, true, false, true},
        {"QM-Y Cancel", '%', EnvRow::QmyNc8, false, 1, A::Cancel, {61207}, false, false, false},
        {"QM-Y without question", '%', EnvRow::QmyNc8, false, 0, A::Yes, {}, false, false, true},
        {"QM-Y empty path", '%', EnvRow::QmyNc8, true, 1, A::Yes, {61237}, false, false, false},
        {"RZ Yes", '-', EnvRow::RzNc8, false, 1, A::Yes, {61207}, true, true, true},
        {"HV Yes", '&', EnvRow::Hv, false, 1, A::Yes, {61207}, true, true, true},
        {"HV5 No", '[', EnvRow::Hv5, false, 1, A::No, {61207}, true, false, true},
        {"HV5 Cancel", '\\', EnvRow::Hv5, false, 1, A::Cancel, {61207}, false, false, false},
        {"QM9 Yes writes no DAT", 'Q', EnvRow::Qm9, false, 1, A::Yes, {61207}, false, true, true},
        {"QM9 No", 'S', EnvRow::Qm9, false, 1, A::No, {61207}, false, false, true},
        {"QM9 empty path", 'R', EnvRow::Qm9, true, 1, A::Yes, {61237}, false, false, false},
        {"Loglynx never asks", '$', EnvRow::Loglynx, false, 1, A::Yes, {}, false, false, true},
        {"Logmini empty path", ',', EnvRow::Logmini, true, 0, A::Yes, {61237}, false, false, false},
        {"SQ", '.', EnvRow::Sq, false, 0, A::Yes, {}, false, false, true},
        {"JD-K4 launches directly", 'T', EnvRow::JdK4, false, 1, A::Yes, {}, false, false, true},
        {"MR empty path", '3', EnvRow::MrTw, true, 1, A::Yes, {61237}, false, false, false},
        {"converter is menu 157's", '@', EnvRow::ChgCom1, false, 1, A::Yes, {}, false, false, false},
    };
    for (const DoubleClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no hand-off files and empty logs, so a DAT or INI left by an
        // earlier case cannot satisfy this one.
        removeHandoffFiles();
        fake.messages.shown.clear();
        fake.platform.opened.clear();
        // One answer per case; cases that never ask leave it unused, and it is cleared at the end
        // so no answer carries into the next case.
        fake.messages.answers = {c.answer};
        run.env[c.row].launchPath = c.emptyPath ? "" : rowPath(c.row);
        run.env[c.row].changeSettings = c.changeSettings;
        select(c.code);
        launcher().launchFromList(selection.selectedUnit());
        EXPECT_EQ(fake.messages.numbers(), c.messages);
        EXPECT_EQ(datWritten(), c.dat);
        EXPECT_EQ(iniWritten(), c.ini);
        // The whole list is compared, so a second open would fail the case as surely as a missing
        // one.
        EXPECT_EQ(fake.platform.opened,
                  c.opened ? std::vector<std::string>{rowPath(c.row)} : std::vector<std::string>{});
        fake.messages.answers.clear();
    }
}

// No select() precedes the call, so launchFromList gets what selectedUnit() returns with nothing
// chosen, and must neither ask nor open.
TEST_F(LaunchFromListTest, DoubleClickWithoutSelectionDoesNothing) {
    launcher().launchFromList(selection.selectedUnit());
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_TRUE(fake.platform.opened.empty());
}

// Both channels point at the same tool; what tells them apart is the PLC_PORT written to
// driverIni: 502 for Com2 and 8080 for Com1 in this fixture.
TEST_F(LaunchFromListTest, ConverterChannelHandsOffWithItsPort) {
    run.env[EnvRow::ChgCom1].launchPath = "C:\\LADRA Basic\\Ladra_Basic.exe";
    run.env[EnvRow::ChgCom1].changeSettings = 1;
    run.env[EnvRow::ChgCom2].launchPath = "C:\\LADRA Basic\\Ladra_Basic.exe";
    run.env[EnvRow::ChgCom2].changeSettings = 1;
    select('@');

    launcher().launchForChannel(ConverterChannel::Com2, selection.selectedUnit()); // answered Yes
    EXPECT_EQ(state().converterChannel, ConverterChannel::Com2);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61207});
    EXPECT_NE(readAll(locations.driverIni).find("PLC_PORT=502"), std::string::npos);
    // A converter hand-off writes the INI but never the DAT, even on Yes.
    EXPECT_FALSE(datWritten());

    removeHandoffFiles();
    launcher().launchForChannel(ConverterChannel::Com1, selection.selectedUnit());
    EXPECT_EQ(state().converterChannel, ConverterChannel::Com1);
    EXPECT_NE(readAll(locations.driverIni).find("PLC_PORT=8080"), std::string::npos);
    // Two opens so far: the Com2 launch and this Com1 launch.
    EXPECT_EQ(fake.platform.opened.size(), 2u);

    removeHandoffFiles();
    // Cancel writes no INI and opens nothing, yet the channel still switches to Com2: the choice
    // is kept whatever the answer.
    fake.messages.answers = {MsgAnswer::Cancel};
    launcher().launchForChannel(ConverterChannel::Com2, selection.selectedUnit());
    EXPECT_FALSE(iniWritten());
    EXPECT_EQ(fake.platform.opened.size(), 2u);
    EXPECT_EQ(state().converterChannel, ConverterChannel::Com2);
}

// launchUnitTool on '@' uses the channel last chosen through launchForChannel; before any choice
// it only shows 61237.
TEST_F(LaunchFromListTest, ConverterChannelRemembersTheChoiceForLaterLaunches) {
    select('@');
    launcher().launchUnitTool(selection.selectedUnit()); // no channel chosen yet
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61237});
    EXPECT_TRUE(fake.platform.opened.empty());

    fake.messages.shown.clear();
    // With COM1's path empty the launch ends in 61237, but the channel is still stored as Com1.
    run.env[EnvRow::ChgCom1].launchPath = "";
    launcher().launchForChannel(ConverterChannel::Com1, selection.selectedUnit());
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61237});
    EXPECT_EQ(state().converterChannel, ConverterChannel::Com1);

    launcher().launchForChannel(ConverterChannel::Com2, selection.selectedUnit()); // changeSettings 0: launched at once
    launcher().launchUnitTool(selection.selectedUnit());
    // Both entries are the COM2 path: one from launchForChannel, one from launchUnitTool reusing
    // the remembered channel. No INI because ChgCom2's changeSettings was never set.
    EXPECT_EQ(fake.platform.opened, (std::vector<std::string>{rowPath(EnvRow::ChgCom2), rowPath(EnvRow::ChgCom2)}));
    EXPECT_FALSE(iniWritten());
}

} // namespace
} // namespace orvex::test
