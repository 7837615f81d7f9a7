// The settings files of the earlier QSettings-based store read unchanged through the INI store,
// and QSettings reads what the INI store writes: nobody loses a setting on upgrade, and an older
// Orvex still reads the file of a newer one. QSettings itself is the judge here; it is built only
// where QtCore is at hand (the window's build).
#include "EnvGuard.h"
#include "TempDir.h"
#include "core/settings/SettingsKeys.h"
#include "services/UserSettingsStore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace orvex {
namespace {

namespace fs = std::filesystem;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
QString keyOf(const std::string& section, const std::string& name) {
    return qs(section) + u'/' + qs(name);
}

// How the earlier store read a text: a list joined with ", ", anything that is no text absent.
std::optional<std::string> earlierText(const QSettings& s, const QString& key) {
    const QVariant v = s.value(key);
    if (!v.isValid())
        return std::nullopt;
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", ")).toStdString();
    if (!v.canConvert<QString>())
        return std::nullopt;
    return v.toString().toStdString();
}

// Texts that stress the format: separators, quotes, escapes, a leading '@', blanks at the ends,
// control characters, Japanese, percent signs.
const std::vector<std::string>& awkwardTexts() {
    static const std::vector<std::string> texts = {
        "",
        "C:\\Program Files (x86)\\Veltrix\\LADRA Basic\\Ladra_Basic.exe",
        "C:\\Tools\\ツール 1, a=b",
        "semi;colon",
        "quote\"d \"text\"",
        "@start",
        "@@twice",
        "@Variant(x)",
        "  padded  ",
        "tab\tnew\nline\rcr",
        "\x01\x1f"
        "0control",
        "%20 not a key, 100%",
        "日本語のフォルダ\\",
        "http://default",
        "a,b,c",
        "trailing backslash\\",
    };
    return texts;
}

class QSettingsCompat : public ::testing::Test {
protected:
    fs::path file() const { return m_tmp / "Orvex.ini"; }
    test::TempDir m_tmp;
};

// Every value of the table as QSettings wrote it reads the same through the store; texts with
// every awkward form among them.
TEST_F(QSettingsCompat, ReadsEveryValueTheEarlierStoreWrote) {
    const std::vector<SettingInfo> all = allSettings();
    const auto& texts = awkwardTexts();
    {
        QSettings q(qs(file().string()), QSettings::IniFormat);
        int n = 0;
        for (const SettingInfo& s : all) {
            ++n;
            if (s.isInt)
                q.setValue(keyOf(s.section, s.name), n % 2 ? -n : n * 1000003);
            else
                q.setValue(keyOf(s.section, s.name), qs(texts[static_cast<std::size_t>(n) % texts.size()]));
        }
        // Names beyond the table's: other scripts, a slash, the section "General".
        q.setValue(QStringLiteral("日本語/名前 1"), QStringLiteral("値"));
        q.setValue(QStringLiteral("General/x"), 7);
        q.setValue(QStringLiteral("Per%cent/a b"), QStringLiteral("pc"));
        q.sync();
        ASSERT_EQ(q.status(), QSettings::NoError);
    }
    UserSettingsStore store(file().string());
    int n = 0;
    for (const SettingInfo& s : all) {
        ++n;
        if (s.isInt)
            EXPECT_EQ(store.getInt(s.section, s.name, 12345), n % 2 ? -n : n * 1000003) << s.name;
        else
            EXPECT_EQ(store.getString(s.section, s.name, "absent"), texts[static_cast<std::size_t>(n) % texts.size()])
                << s.name;
    }
    EXPECT_EQ(store.getString("日本語", "名前 1", "absent"), "値");
    EXPECT_EQ(store.getInt("General", "x", 0), 7);
    EXPECT_EQ(store.getString("Per%cent", "a b", "absent"), "pc");
}

// What the store writes, QSettings reads back the same; values the store did not touch stay.
TEST_F(QSettingsCompat, TheEarlierStoreReadsWhatTheStoreWrites) {
    {
        QSettings q(qs(file().string()), QSettings::IniFormat);
        q.setValue(QStringLiteral("Enviroment/QmEdit"), QStringLiteral("C:\\kept, as it was"));
        q.setValue(QStringLiteral("Lang/Version"), 320);
    }
    const auto& texts = awkwardTexts();
    {
        UserSettingsStore store(file().string());
        for (std::size_t k = 0; k < texts.size(); ++k)
            store.writeString("OpenApp", "OpenApp" + std::to_string(k), texts[k]);
        store.writeInt("Enviroment", "ipaddress", -1);
        store.writeInt("Settings", "Column Width 01", 2147483647);
        store.writeString("日本語", "名前 1", "値");
        store.writeInt("General", "x", 7);
    }
    QSettings q(qs(file().string()), QSettings::IniFormat);
    ASSERT_EQ(q.status(), QSettings::NoError);
    for (std::size_t k = 0; k < texts.size(); ++k)
        EXPECT_EQ(earlierText(q, keyOf("OpenApp", "OpenApp" + std::to_string(k))), texts[k]) << k;
    EXPECT_EQ(q.value(QStringLiteral("Enviroment/ipaddress")).toInt(), -1);
    EXPECT_EQ(q.value(QStringLiteral("Settings/Column Width 01")).toInt(), 2147483647);
    EXPECT_EQ(q.value(QStringLiteral("日本語/名前 1")).toString(), QStringLiteral("値"));
    EXPECT_EQ(q.value(QStringLiteral("General/x")).toInt(), 7);
    EXPECT_EQ(q.value(QStringLiteral("Enviroment/QmEdit")).toString(), QStringLiteral("C:\\kept, as it was"));
    EXPECT_EQ(q.value(QStringLiteral("Lang/Version")).toInt(), 320);
}

// Lines written by hand or by other tools: the store reads each as the earlier store did.
TEST_F(QSettingsCompat, HandWrittenValuesReadAsTheEarlierStoreReadThem) {
    const char* raws[] = {
        "plain",
        "  spaced out  ",
        "\"  quoted blanks  \"",
        "1,2, 3",
        "\"a,b\",c",
        "a\\nb\\tc\\\\d\\\"e",
        "\\x41\\x3042\\101",
        "@@at",
        "@String(a@b)",
        "@ByteArray(bytes)",
        "@Invalid()",
        "@Rect(1 2 3 4)",
        "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)",
        "@Variant(\\0\\0\\0\\x1\\x1)",
        "value ; a comment",
        "\"over\nlines\"",
        "continued \\\n line",
        "4294967295",
        "",
        "=x",
        "\xE3\x81\x82\xFF\xFE broken",
        "@,@",
    };
    for (const char* raw : raws) {
        SCOPED_TRACE(raw);
        std::ofstream(file(), std::ios::binary | std::ios::trunc)
            << "[Other]\nv=1\n[Enviroment]\nQmEdit=" << raw << "\nipaddress=" << raw << "\n";
        QSettings q(qs(file().string()), QSettings::IniFormat);
        UserSettingsStore store(file().string());
        const std::optional<std::string> earlier = earlierText(q, QStringLiteral("Enviroment/QmEdit"));
        EXPECT_EQ(store.getString("Enviroment", "QmEdit", "<absent>"), earlier.value_or("<absent>"));
        int expected = 77;
        if (earlier && !parseStoredInt(*earlier, expected))
            expected = 77;
        EXPECT_EQ(store.getInt("Enviroment", "ipaddress", 77), expected);
    }
}

// The user's file is the one the earlier store used, wherever the configuration folder is.
TEST_F(QSettingsCompat, TheUsersFileIsTheEarlierStoresFile) {
    test::EnvGuard home("HOME", (m_tmp / "home").string());
    struct Case {
        const char* label;
        std::string configHome;
    };
    const Case cases[] = {
        {"absolute", (m_tmp / "config").string()},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        test::EnvGuard config("XDG_CONFIG_HOME", c.configHome);
        // The earlier store's own rule (QSettings caches its user folder, QStandardPaths does not).
        EXPECT_EQ(UserSettingsStore::userIniFile(),
                  (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   QStringLiteral("/Veltrix/Orvex.ini"))
                      .toStdString())
            << c.label;
    }
}

} // namespace
} // namespace orvex
