// What the shell's "open" is handed: the same refusal rules on every system.
#include "core/util/ShellTarget.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace orvex {
namespace {

// Each case goes through shellTarget with a fake existence check. For refused cases, only
// has_value is compared, so their kind and handed fields never reach the EXPECT lines.
TEST(ShellTarget, OpensWebAddressesAndExistingPathsOnly) {
    const std::set<std::string> existing = {"C:\\Tools\\Ladra_Basic.exe", "/opt/tools/editor", "OXUMJ.pdf",
                                            "\\\\server\\share\\tool.exe"};
    // Existence comes only from this set, so no file system is touched. "C:\\Tools\\missing.exe"
    // and "D:" are refused solely because they are absent here.
    auto exists = [&](const std::string& path) { return existing.count(path) > 0; };
    struct Case {
        const char* text;
        bool opened;
        ShellTarget::Kind kind;
        const char* handed;
    };
    const Case cases[] = {
        {"http://192.168.1.5/", true, ShellTarget::Url, "http://192.168.1.5/"},
        {"  HTTPS://unit.local/index.html\t", true, ShellTarget::Url, "HTTPS://unit.local/index.html"},
        {"ftp://192.168.1.5/tmp", true, ShellTarget::Url, "ftp://192.168.1.5/tmp"},
        {"mailto:service@example.com", true, ShellTarget::Url, "mailto:service@example.com"},
        {"C:\\Tools\\Ladra_Basic.exe", true, ShellTarget::Path, "C:\\Tools\\Ladra_Basic.exe"},
        {" /opt/tools/editor ", true, ShellTarget::Path, "/opt/tools/editor"},
        {"OXUMJ.pdf", true, ShellTarget::Path, "OXUMJ.pdf"},
        {"\\\\server\\share\\tool.exe", true, ShellTarget::Path, "\\\\server\\share\\tool.exe"},
        // Refused: nothing to open, a path that is not there, schemes that run or reach other things.
        {"", false, ShellTarget::Path, ""},
        {"   \t", false, ShellTarget::Path, ""},
        {"C:\\Tools\\missing.exe", false, ShellTarget::Path, ""},
        {"D:", false, ShellTarget::Path, ""},
        {"file:///C:/Tools/Ladra_Basic.exe", false, ShellTarget::Path, ""},
        {"javascript:alert(1)", false, ShellTarget::Path, ""},
        {"ms-settings:network", false, ShellTarget::Path, ""},
        {"unknownscheme://unit/", false, ShellTarget::Path, ""},
        {"http://unit/\r\ncalc.exe", false, ShellTarget::Path, ""},
        {"OXUMJ.pdf\nOXUMJ.pdf", false, ShellTarget::Path, ""},
    };
    for (const Case& c : cases) {
        const std::optional<ShellTarget> t = shellTarget(c.text, exists);
        // ASSERT ends the test at the first wrong open-or-refuse decision, so kind and text are
        // checked only for cases that opened as expected.
        ASSERT_EQ(t.has_value(), c.opened) << "'" << c.text << "'";
        if (t) {
            EXPECT_EQ(t->kind, c.kind) << c.text;
            EXPECT_EQ(t->text, c.handed) << c.text;
        }
    }
}

} // namespace
} // namespace orvex
