// The launch commands of the main window route their ids to the launcher.
#include "LaunchFixture.h"

#include "core/commands/CommandIds.h"
#include "gui/launch/LaunchCommands.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

class LaunchCommandsTest : public LaunchFixture {
protected:
    // The command target is built on first use from the fixture's selection and launcher, and that
    // same instance is kept for the rest of the test.
    LaunchCommands& commands() {
        if (!m_commands)
            m_commands = std::make_unique<LaunchCommands>(selection, launcher());
        return *m_commands;
    }

private:
    std::unique_ptr<LaunchCommands> m_commands;
};

TEST_F(LaunchCommandsTest, HandlesTheLaunchCommandsOnly) {
    // Recent1 + 2 checks the middle of the recent range; Recent1 - 1 and Recent5 + 1 below check
    // that both ends stop there.
    for (int id : {cmdid::LaunchApp, cmdid::Recent1, cmdid::Recent1 + 2, cmdid::Recent5, cmdid::ConverterCom1,
                   cmdid::ConverterCom2, cmdid::Manual, cmdid::ListDoubleClick})
        EXPECT_TRUE(commands().handlesCommand(id)) << id;
    for (int id : {cmdid::SetIp, cmdid::Search, cmdid::Recent1 - 1, cmdid::Recent5 + 1, cmdid::Environment})
        EXPECT_FALSE(commands().handlesCommand(id)) << id;
}

TEST_F(LaunchCommandsTest, RoutesEachCommandToTheLauncherWithTheSelectedUnit) {
    select('T');
    commands().runCommand(cmdid::LaunchApp);
    commands().runCommand(cmdid::ListDoubleClick);
    commands().runCommand(cmdid::Recent1); // the tool just launched, now first
    // Each of the three commands opens the same tool path for the selected unit.
    EXPECT_EQ(fake.platform.opened, std::vector<std::string>(3, rowPath(EnvRow::JdK4)));

    select('@');
    commands().runCommand(cmdid::ConverterCom2);
    // The converter command records the channel in the state and opens that channel's row.
    EXPECT_EQ(state().converterChannel, ConverterChannel::Com2);
    EXPECT_EQ(fake.platform.opened.back(), rowPath(EnvRow::ChgCom2));

    commands().runCommand(cmdid::Manual);
    // The manual opens OXUMJ.pdf from the temporary folder.
    EXPECT_EQ(fake.platform.opened.back(), (tmp / "OXUMJ.pdf").string());
}

} // namespace
} // namespace orvex::test
