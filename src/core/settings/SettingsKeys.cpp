/*
 * Turns fixed name tables into the numbered keys of the settings store (list-view columns, recent
 * tools, window placement) and lists every persisted setting with its default. The numbered
 * functions look names up with std::array::at, so a number outside a table throws
 * std::out_of_range instead of reading past it. allSettings appends rows in one fixed sequence:
 * the single keys, the columns interleaved width then item, the placement values, one group per
 * environment row, then the remaining keys and the recent tools.
 */
#include "core/settings/SettingsKeys.h"

#include "core/settings/EnvironmentSettings.h"

#include <array>

namespace orvex::keys {

namespace {
constexpr std::array<const char*, kColumnCount> kWidthNames = {"Column Width 01", "Column Width 02", "Column Width 03",
                                                               "Column Width 04", "Column Width 05", "Column Width 06",
                                                               "Column Width 07", "Column Width 08", "Column Width 09"};
constexpr std::array<const char*, kColumnCount> kItemNames = {"Column Item 01", "Column Item 02", "Column Item 03",
                                                              "Column Item 04", "Column Item 05", "Column Item 06",
                                                              "Column Item 07", "Column Item 08", "Column Item 09"};
constexpr std::array<const char*, kRecentToolCount> kOpenAppNames = {"OpenApp1", "OpenApp2", "OpenApp3", "OpenApp4",
                                                                     "OpenApp5"};
// These defaults equal the member initializers of WindowPlacement, so loading from a store that
// holds none of them gives a default WindowPlacement, for which hasStoredPlacement is false.
constexpr std::array<IntKey, kPlacementCount> kPlacement = {{
    {"WindowPlacement", "FrameWnd Length", 44},
    {"WindowPlacement", "FrameWnd Flags", 2},
    {"WindowPlacement", "FrameWnd showCmd", 1},
    {"WindowPlacement", "FrameWnd MinPos X", 0},
    {"WindowPlacement", "FrameWnd MinPos Y", 0},
    {"WindowPlacement", "FrameWnd MaxPos X", 0},
    {"WindowPlacement", "FrameWnd MaxPos Y", 0},
    {"WindowPlacement", "FrameWnd Normal left", -1},
    {"WindowPlacement", "FrameWnd Normal top", -1},
    {"WindowPlacement", "FrameWnd Normal right", -1},
    {"WindowPlacement", "FrameWnd Normal bottom", -1},
}};
} // namespace

IntKey columnWidth(int n) {
    // n counts from 1: columnWidth(1) names "Column Width 01" with default 120, and n = 0 or n =
    // 10 throws.
    return {"Settings", kWidthNames.at(n - 1), 120};
}
IntKey columnItem(int n) {
    return {"Settings", kItemNames.at(n - 1), 1};
}
TextKey openApp(int n) {
    return {"OpenApp", kOpenAppNames.at(n - 1), ""};
}
// Unlike the other three functions, the index counts from 0 (0..10).
IntKey windowPlacement(int index) {
    return kPlacement.at(index);
}

} // namespace orvex::keys

namespace orvex {

std::vector<SettingInfo> allSettings() {
    std::vector<SettingInfo> all;
    // Each row carries one real default: an integer row has an empty text default, a text row an
    // integer default of 0.
    auto addInt = [&](const IntKey& k) { all.push_back({k.section, k.name, true, k.defaultValue, {}}); };
    auto addText = [&](const TextKey& k) { all.push_back({k.section, k.name, false, 0, k.defaultValue}); };
    addText(keys::CurrentFolder);
    for (int n = 1; n <= keys::kColumnCount; ++n) {
        addInt(keys::columnWidth(n));
        addInt(keys::columnItem(n));
    }
    for (int i = 0; i < keys::kPlacementCount; ++i)
        addInt(keys::windowPlacement(i));
    addInt(keys::LangVersion);
    addInt(keys::Language);
    addInt(keys::LangCheck);
    addInt(keys::FastSearch);
    for (const EnvRowInfo& row : environmentRows()) {
        // A row whose search key has no name adds no search entry, so environment rows contribute
        // three or four settings each.
        if (row.searchKey.name)
            addInt(row.searchKey);
        // A tool path's default is the one loading gives, e.g. the tool's installation path.
        all.push_back({row.toolKey.section, row.toolKey.name, false, 0, row.loadedDefault.value()});
        addText(row.launchKey);
        addInt(row.optionKey);
    }
    addInt(keys::IpAddress);
    addInt(keys::UseCheckFlg);
    addInt(keys::SoftCtrl);
    addInt(keys::DireyCnt);
    addInt(keys::OwnIPCheck);
    addInt(keys::OwnIPCur);
    addText(keys::OwnIP);
    for (int n = 1; n <= keys::kRecentToolCount; ++n)
        addText(keys::openApp(n));
    addInt(keys::AnnzuFlag);
    return all;
}

} // namespace orvex
