// File > Export list: the menu item writes the listed units, and orvex-cli apply --dry-run reads
// the file back as an address plan.
#include "gui/mainwnd/ListExportCommands.h"

#include "FrameFixture.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "core/commands/CommandIds.h"
#include "core/util/TextFunctions.h"

#include <QAction>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include <sys/wait.h>

namespace orvex {
namespace {

using test::FrameFixture;

UnitRecord unit(std::uint8_t code, const char* name, std::uint8_t last) {
    UnitRecord r;
    r.modelCode = code;
    std::strncpy(r.unitName.data(), name, 100);
    r.nameLength = static_cast<std::uint8_t>(std::strlen(name));
    r.macAddress = {0x02, 0x00, 0x00, 0x00, 0x54, last};
    r.ipAddress = 0xC0A80100u | last;
    r.subnetMask = 0xFFFFFF00u;
    r.defaultGateway = 0xC0A80101u;
    return r;
}

TEST(ListExportCommands, ExportedListIsReadBackByApplyDryRun) {
    FrameFixture f;
    test::FakeServices fakes;
    RunState state;
    state.units.addUnit(unit('Q', "-LINE,1", 1));
    state.units.addUnit(unit('%', "\"quoted\"", 2));
    state.units.addUnit(unit('@', "", 3));
    ListExportCommands target(fakes.services, state);
    f.frame.addTarget(&target);
    f.frame.updateCommandUi();

    test::TempDir dir;
    const std::string file = (dir / "units.csv").string();
    fakes.files.answers.push_back(file);
    QAction* item = f.frame.commandAction(cmdid::ExportList);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_TRUE(fakes.messages.shown.empty());
    const std::string content = test::readAll(file);
    ASSERT_EQ(content.rfind("\xEF\xBB\xBF", 0), 0u) << "a spreadsheet reads it as UTF-8";

    // The plan is read in full: each row is checked against a search on a loopback address where
    // no unit answers, so every row reports its unit as not found and nothing is sent.
    const std::string settings = (dir / "settings.ini").string();
    const std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
    const std::string command = "ORVEX_SETTINGS='" + settings + "' XDG_CONFIG_HOME='" + dir.path().string() +
                                "' '" ORVEX_CLI_PATH "' --to 127.0.0.54 apply --dry-run '" + file + "' >'" + out +
                                "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << test::readAll(err); // 2 would be a plan it cannot read
    std::istringstream lines(test::readAll(out));
    std::string line;
    int row = 0;
    while (std::getline(lines, line)) {
        ++row;
        const std::string expected =
            formatText(fakes.services.texts.text("CLI.apply.notFound"),
                       {std::int64_t{row + 1}, macToText(state.units.unitAt(row - 1)->macAddress)});
        EXPECT_EQ(line, expected);
    }
    EXPECT_EQ(row, 3);
}

} // namespace
} // namespace orvex
