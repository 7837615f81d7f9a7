/*
 * Holds the fixed table that ties each environment row to its store keys, path defaults, option
 * flags and dialog control ids, and loads and saves EnvironmentSettings through it. The table is
 * indexed by the numeric value of EnvRow, so its entries must stay in enum order. Loading reads
 * the search switches first, then the language and fast-search flag, the options and the tool
 * paths. It then derives the launch paths from the tool paths. Saving writes the same groups back
 * in the same order, skipping the one row that has no switch key of its own.
 */
#include "core/settings/EnvironmentSettings.h"

namespace orvex {

namespace {
// Every key of the table lives in this one section; its text is what the store looks up, so
// changing it leaves existing values unread and they fall back to their defaults.
constexpr const char* kSec = "Enviroment";
constexpr PathDefault kEmpty{};
// The tool's installation path is resolved only when value() is called, not when the table is
// built.
constexpr PathDefault tool(Tool t) {
    return PathDefault{t, ""};
}

// clang-format off
const std::array<EnvRowInfo, kEnvRowCount> kRows = {{
    {EnvRow::QmyNc8, "D140.1021", {kSec, "Filter QMY", 1}, {kSec, "QmEdit", ""}, {kSec, "QmPlace", ""},
     tool(Tool::LadraBasic), tool(Tool::LadraBasic), {kSec, "Qm Option", 1}, false, false,
     {1021, 1045, 1025, 1051, 1047}},
    {EnvRow::RzNc8, "D140.1029", {kSec, "Filter RZ", 1}, {kSec, "RzEdit", ""}, {kSec, "RzPlace", ""},
     tool(Tool::LadraBasic), tool(Tool::LadraBasic), {kSec, "Rz Option", 1}, false, false,
     {1029, 1055, 1030, 1056, 1057}},
    {EnvRow::Qm9, "D140.1031", {kSec, "Filter QM9", 1}, {kSec, "QM9 Edit", ""}, {kSec, "QM9 Place", ""}, kEmpty,
     kEmpty, {kSec, "QM9 Option", 0}, false, false, {1031, 1061, 1032, 1075, 1076}},
    {EnvRow::Loglynx, "D140.1022", {kSec, "Filter Loglynx", 1}, {kSec, "WebEdit", ""}, {kSec, "WebPlace", ""},
     PathDefault{std::nullopt, "http://default"}, PathDefault{std::nullopt, "http://default"},
     {kSec, "Web Option", 0}, true, false, {1022, 1046, 1026, 1052, 1048}},
    {EnvRow::Hv, "D140.1023", {kSec, "Filter HV16", 1}, {kSec, "HvEdit", ""}, {kSec, "HvPlace", ""},
     tool(Tool::HvStudio), tool(Tool::HvStudio), {kSec, "Hv Option", 1}, false, false,
     {1023, 1043, 1027, 1053, 1049}},
    {EnvRow::Hv5, "D140.1033", {kSec, "Filter HV5", 1}, {kSec, "HV5Edit", ""}, {kSec, "HV5Place", ""},
     tool(Tool::HvStudio), tool(Tool::HvStudio), {kSec, "HV5 Option", 1}, false, false,
     {1033, 1078, 1034, 1079, 1080}},
    {EnvRow::ChgCom1, "D140.com1", {kSec, "Filter CHG", 1}, {kSec, "CHG COM1Edit", ""},
     {kSec, "CHG COM1Place", ""}, kEmpty, kEmpty, {kSec, "CHG COM1 Option", 0}, false, false,
     {1062, 1063, 1065, 1067, 1069}},
    {EnvRow::ChgCom2, "D140.com2", {kSec, nullptr, 1}, {kSec, "CHG COM2Edit", ""}, {kSec, "CHG COM2Place", ""},
     kEmpty, kEmpty, {kSec, "CHG COM2 Option", 0}, false, true, {1062, 1064, 1066, 1068, 1070}},
    {EnvRow::Kz300, "D140.1096", {kSec, "Filter KZ300", 1}, {kSec, "KzEdit", ""}, {kSec, "KzPlace", ""}, kEmpty,
     tool(Tool::KzStudio), {kSec, "Kz Option", 0}, true, false, {1096, 1097, 1098, 1099, 1100}},
    {EnvRow::Kz100, "D140.1105", {kSec, "Filter KZ100", 1}, {kSec, "Kz100Edit", ""}, {kSec, "Kz100Place", ""},
     kEmpty, tool(Tool::KzStudio100), {kSec, "KZ100 Option", 0}, true, false, {1105, 1106, 1107, 1108, 1109}},
    {EnvRow::Logmini, "D140.1101", {kSec, "Filter Logmini", 1}, {kSec, "LgmEdit", ""}, {kSec, "LgmPlace", ""},
     tool(Tool::Logsetter), tool(Tool::Logsetter), {kSec, "Lgm Option", 1}, true, false,
     {1101, 1058, 1102, 1103, 1104}},
    {EnvRow::Sq, "D140.1119", {kSec, "Filter SQ2", 1}, {kSec, "SQ2Edit", ""}, {kSec, "SQ2Place", ""},
     tool(Tool::Ctlsetter), tool(Tool::Ctlsetter), {kSec, "SQ2 Option", 1}, true, false,
     {1119, 1077, 1120, 1121, 1122}},
    {EnvRow::MrTw, "D140.1110", {kSec, "Filter MR Series", 1}, {kSec, "MrSeriesEdit", ""},
     {kSec, "MrSeriesPlace", ""}, kEmpty, kEmpty, {kSec, "MR Series Option", 0}, true, false,
     {1110, 1059, 1111, 1112, 1113}},
    {EnvRow::JdK4, "D140.1114", {kSec, "Filter JD-K4", 1}, {kSec, "JD-K4Edit", ""}, {kSec, "JD-K4Place", ""},
     kEmpty, kEmpty, {kSec, "JD-K4 Option", 0}, false, false, {1114, 1060, 1115, 1116, 1117}},
    {EnvRow::Px5n, "D140.1160", {kSec, "Filter PX5N", 1}, {kSec, "PX5N Edit", ""}, {kSec, "PX5N Place", ""},
     kEmpty, kEmpty, {kSec, "PX5N Option", 1}, false, false, {1160, 1161, 1162, 1163, 1164}},
    {EnvRow::Other, "D140.1024", {kSec, "Filter Other", 0}, {kSec, "OtherEdit", ""}, {kSec, "OtherPlace", ""},
     kEmpty, kEmpty, {kSec, "Other Option", 0}, false, false, {1024, 1044, 1028, 1054, 1050}},
    {EnvRow::Ampo, "D140.1118", {kSec, "Filter AMPO", 1}, {kSec, "AMPOEdit", ""}, {kSec, "AMPOPlace", ""}, kEmpty,
     kEmpty, {kSec, "AMPO Option", 1}, false, true, {1118, 1071, 1072, 1073, 1074}},
}};
// clang-format on
} // namespace

// environmentRow indexes the table by the enum's number, so it returns the right entry only while
// entry N describes enum value N.
const std::array<EnvRowInfo, kEnvRowCount>& environmentRows() {
    return kRows;
}
const EnvRowInfo& environmentRow(EnvRow row) {
    return kRows[static_cast<int>(row)];
}

void loadEnvironment(const SettingsStore& store, EnvironmentSettings& env) {
    // The store is read in the order switches, language, options, paths.
    for (const EnvRowInfo& info : kRows) {
        // The converter's COM2 channel shares the switch of the COM1 row.
        const EnvRowInfo& owner = info.searchKey.name ? info : environmentRow(EnvRow::ChgCom1);
        // Defaults are 1 for every row except Other, which is off until the user turns it on;
        // stored numbers are kept as they are, even ones other than 0 and 1.
        env[info.row].search =
            store.getInt(owner.searchKey.section, owner.searchKey.name, owner.searchKey.defaultValue);
    }
    env.language = keys::Language.read(store);
    // Any stored value other than 1, such as 2 or a missing key, becomes 0.
    env.fastSearch = keys::FastSearch.read(store) == 1 ? 1 : 0;
    for (const EnvRowInfo& info : kRows)
        env[info.row].changeSettings = info.optionKey.read(store);
    for (const EnvRowInfo& info : kRows)
        env[info.row].toolPath = store.getString(info.toolKey.section, info.toolKey.name, info.loadedDefault.value());
    // These two options are forced off after reading, whatever the store held; the next save then
    // writes 0 for them.
    env[EnvRow::Logmini].changeSettings = 0;
    env[EnvRow::Sq].changeSettings = 0;
    // The launch paths are not read from their own keys: each starts as a copy of the tool path.
    // saveEnvironment still writes the launch keys, so a stored launch path is replaced by
    // whatever launchPath holds at the next save.
    for (EnvRowValues& row : env.rows)
        row.launchPath = row.toolPath;
}

void saveEnvironment(SettingsStore& store, const EnvironmentSettings& env) {
    // The row without a switch name is skipped, so the shared COM1/COM2 switch is saved from the
    // COM1 row's value alone.
    for (const EnvRowInfo& info : kRows)
        if (info.searchKey.name)
            info.searchKey.write(store, env[info.row].search);
    keys::Language.write(store, env.language);
    // Written as held, which after loadEnvironment is always 0 or 1.
    keys::FastSearch.write(store, env.fastSearch);
    for (const EnvRowInfo& info : kRows)
        info.optionKey.write(store, env[info.row].changeSettings);
    for (const EnvRowInfo& info : kRows) {
        // Both keys of a row are written together, the tool path first and then the launch path.
        info.toolKey.write(store, env[info.row].toolPath);
        info.launchKey.write(store, env[info.row].launchPath);
    }
}

} // namespace orvex
