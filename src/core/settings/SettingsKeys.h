#pragma once
#include "core/settings/SettingsStore.h"

#include <string>
#include <vector>

namespace orvex {

// A named integer value of the settings store with its default.
struct IntKey {
    const char* section;
    const char* name;
    int defaultValue;
    int read(const SettingsStore& s) const { return s.getInt(section, name, defaultValue); }
    void write(SettingsStore& s, int v) const { s.writeInt(section, name, v); }
};

// A named text value of the settings store with its default.
struct TextKey {
    const char* section;
    const char* name;
    const char* defaultValue;
    std::string read(const SettingsStore& s) const { return s.getString(section, name, defaultValue); }
    void write(SettingsStore& s, std::string_view v) const { s.writeString(section, name, v); }
};

// Every value Orvex keeps in the store, except the per-family rows of the environment
// settings, whose keys live in the environment row table (EnvironmentSettings.h).
namespace keys {
inline constexpr TextKey CurrentFolder{"Settings", "Current Folder", ""};
inline constexpr IntKey LangVersion{"Lang", "Version", 0};
inline constexpr IntKey Language{"Enviroment", "Language", 0};
inline constexpr IntKey LangCheck{"Enviroment", "LangCheck", 0};
inline constexpr IntKey IpAddress{"Enviroment", "ipaddress", -1};
inline constexpr IntKey UseCheckFlg{"Enviroment", "use_checkflg", 0};
inline constexpr IntKey SoftCtrl{"Enviroment", "SoftCtrl", 0};
inline constexpr IntKey DireyCnt{"Enviroment", "DireyCnt", 0};
// 1 = the search takes in every queued reply at each poll instead of one (an environment setting).
inline constexpr IntKey FastSearch{"Enviroment", "FastSearch", 0};
inline constexpr IntKey OwnIPCheck{"SetOwnIP", "OwnIPCheck", 1};
inline constexpr IntKey OwnIPCur{"SetOwnIP", "OwnIPCur", 0};
inline constexpr TextKey OwnIP{"SetOwnIP", "OwnIP", ""};
// Written by every broadcast search command, read by nobody; it has no default.
inline constexpr IntKey AnnzuFlag{"ANnzu", "flag", 0};

inline constexpr int kColumnCount = 9;
// Column n (1..9) of the list view, by its stored number.
IntKey columnWidth(int n);
IntKey columnItem(int n);
inline constexpr int kRecentToolCount = 5;
TextKey openApp(int n); // n = 1..5

inline constexpr int kLangVersionDone = 320;

// The eleven window-placement values, in their stored order.
inline constexpr int kPlacementCount = 11;
IntKey windowPlacement(int index);
} // namespace keys

// One row of the complete table of persisted settings, for tests and diagnostics.
struct SettingInfo {
    std::string section;
    std::string name;
    bool isInt = true;
    int intDefault = 0;
    std::string textDefault;
};
std::vector<SettingInfo> allSettings();

} // namespace orvex
