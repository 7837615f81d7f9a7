// Loading and saving the environment settings record.
#include "core/settings/EnvironmentSettings.h"
#include "core/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// Rows without their own search key take the default of ChgCom1's key, the switch they share. Each
// row's launch path starts equal to its tool path.
TEST(LoadEnvironment, FreshStoreGivesTheDefaults) {
    MemorySettingsStore store;
    EnvironmentSettings env;
    loadEnvironment(store, env);
    EXPECT_EQ(env.language, 0);
    EXPECT_EQ(env.fastSearch, 0) << "the fast search is opted into";
    for (const EnvRowInfo& info : environmentRows()) {
        const EnvRowValues& row = env[info.row];
        const EnvRowInfo& switchOwner = info.searchKey.name ? info : environmentRow(EnvRow::ChgCom1);
        EXPECT_EQ(row.search, switchOwner.searchKey.defaultValue) << info.labelKey;
        EXPECT_EQ(row.toolPath, info.loadedDefault.value()) << info.labelKey;
        EXPECT_EQ(row.launchPath, row.toolPath) << info.labelKey;
    }
    EXPECT_EQ(env[EnvRow::QmyNc8].changeSettings, 1);
    EXPECT_EQ(env[EnvRow::Loglynx].toolPath, "http://default");
    EXPECT_EQ(env[EnvRow::Other].search, 0);
    // The Logmini and SQ options default to 1 but always load as 0.
    EXPECT_EQ(env[EnvRow::Logmini].changeSettings, 0);
    EXPECT_EQ(env[EnvRow::Sq].changeSettings, 0);
}

// Stored values override the defaults. QmPlace is ignored: the launch path is copied from the
// QmEdit tool path.
TEST(LoadEnvironment, StoredValuesWithLaunchPathsFromTheToolPaths) {
    MemorySettingsStore store;
    store.writeInt("Enviroment", "Filter CHG", 0);
    store.writeInt("Enviroment", "Language", 1);
    store.writeInt("Enviroment", "FastSearch", 1);
    // The Lgm and SQ2 options stored as 1 still load as 0, unlike Hv Option, whose stored 0 is
    // kept.
    store.writeInt("Enviroment", "Lgm Option", 1);
    store.writeInt("Enviroment", "SQ2 Option", 1);
    store.writeInt("Enviroment", "Hv Option", 0);
    store.writeString("Enviroment", "QmEdit", "/tools/ladraexpert.exe");
    store.writeString("Enviroment", "QmPlace", "/elsewhere/old.exe"); // never read back
    EnvironmentSettings env;
    loadEnvironment(store, env);
    EXPECT_EQ(env.language, 1);
    EXPECT_EQ(env.fastSearch, 1);
    EXPECT_EQ(env[EnvRow::ChgCom1].search, 0);
    EXPECT_EQ(env[EnvRow::ChgCom2].search, 0) << "COM2 shares the COM1 switch";
    EXPECT_EQ(env[EnvRow::Logmini].changeSettings, 0);
    EXPECT_EQ(env[EnvRow::Sq].changeSettings, 0);
    EXPECT_EQ(env[EnvRow::Hv].changeSettings, 0);
    EXPECT_EQ(env[EnvRow::QmyNc8].toolPath, "/tools/ladraexpert.exe");
    EXPECT_EQ(env[EnvRow::QmyNc8].launchPath, "/tools/ladraexpert.exe");
}

// Each key is written exactly once, rows without their own search key write no switch, and no
// LangCheck key appears. Loading the store back yields a record equal to the saved one.
TEST(SaveEnvironment, WritesEveryValueExactlyOnceAndLoadsBack) {
    MemorySettingsStore store;
    EnvironmentSettings env;
    loadEnvironment(store, env);
    env.language = 1;
    env[EnvRow::Kz300].toolPath = "/opt/kz/KZSTUDIO.exe";
    env[EnvRow::Kz300].launchPath = "/opt/kz/KZSTUDIO.exe";
    env[EnvRow::Ampo].search = 0;
    env[EnvRow::JdK4].changeSettings = 1;
    env.fastSearch = 1;
    saveEnvironment(store, env);

    EXPECT_EQ(store.writeCount("Enviroment", "Language"), 1);
    EXPECT_EQ(store.writeCount("Enviroment", "FastSearch"), 1);
    for (const EnvRowInfo& info : environmentRows()) {
        if (info.searchKey.name) {
            EXPECT_EQ(store.writeCount("Enviroment", info.searchKey.name), 1) << info.searchKey.name;
        }
        EXPECT_EQ(store.writeCount("Enviroment", info.toolKey.name), 1) << info.toolKey.name;
        EXPECT_EQ(store.writeCount("Enviroment", info.launchKey.name), 1) << info.launchKey.name;
        EXPECT_EQ(store.writeCount("Enviroment", info.optionKey.name), 1) << info.optionKey.name;
    }
    EXPECT_FALSE(store.contains("Enviroment", "LangCheck"));

    EnvironmentSettings back;
    loadEnvironment(store, back);
    EXPECT_EQ(back, env);
}

} // namespace
} // namespace orvex
