#pragma once
#include "core/settings/SettingsKeys.h"
#include "core/settings/ToolPaths.h"

#include <array>
#include <optional>
#include <string>

namespace orvex {

// The rows of the environment settings, in the order of dialog 140 (environment settings) from top
// to bottom.
enum class EnvRow {
    QmyNc8,
    RzNc8,
    Qm9,
    Loglynx,
    Hv,
    Hv5,
    ChgCom1,
    ChgCom2,
    Kz300,
    Kz100,
    Logmini,
    Sq,
    MrTw,
    JdK4,
    Px5n,
    Other,
    Ampo
};
inline constexpr int kEnvRowCount = 17;

// A path default: empty, a fixed text, or a tool's default installation path.
struct PathDefault {
    std::optional<Tool> tool;
    const char* text = "";
    std::string value() const { return tool ? defaultToolPath(*tool) : std::string(text); }
};

// Control ids of one row in dialog 140 (environment settings).
struct EnvRowControls {
    int searchBox;
    int pathEdit;
    int browseButton;
    int defaultButton;
    int optionBox;
};

struct EnvRowInfo {
    EnvRow row;
    const char* labelKey; // text key of the row label in the string tables
    IntKey searchKey;     // the COM2 row shares the COM1 switch: its searchKey.name is null
    TextKey toolKey;
    TextKey launchKey;
    PathDefault loadedDefault;
    PathDefault buttonDefault; // the "初期設定" value
    IntKey optionKey;
    bool optionAlwaysDisabled;
    bool optionPlainCheckBox; // COM2 and Ampo: a plain check box in the original layout
    EnvRowControls controls;
};

const std::array<EnvRowInfo, kEnvRowCount>& environmentRows();
const EnvRowInfo& environmentRow(EnvRow row);

struct EnvRowValues {
    int search = 1;
    std::string toolPath;
    std::string launchPath;
    int changeSettings = 0;
    bool operator==(const EnvRowValues&) const = default;
};

// The application's one record of per-family search switches, tool paths, launch paths and
// options, the language of the next start, and whether the search is the fast one.
struct EnvironmentSettings {
    std::array<EnvRowValues, kEnvRowCount> rows{};
    int language = 0;
    int fastSearch = 0; // 1: each poll of the search takes in every queued reply ("FastSearch")

    EnvRowValues& operator[](EnvRow r) { return rows[static_cast<int>(r)]; }
    const EnvRowValues& operator[](EnvRow r) const { return rows[static_cast<int>(r)]; }
    bool operator==(const EnvironmentSettings&) const = default;
};

void loadEnvironment(const SettingsStore& store, EnvironmentSettings& env);
void saveEnvironment(SettingsStore& store, const EnvironmentSettings& env);

} // namespace orvex
