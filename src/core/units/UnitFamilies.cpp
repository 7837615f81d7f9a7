/*
 * Holds one family row per unit model code, covering what the unit list shows and offers for that
 * model: its cells, how it is launched and handed off, its enable rules, firmware update path, and
 * its address-setting and communication-settings families. Lookups go through a 256-slot index
 * built on first use, which maps each listed code to its row and every other byte to the final
 * catch-all row, so unitFamily answers for any code. isKnownModel tells the catch-all apart by its
 * code 0. The code, model-type text and search switch row columns repeat those of the table in
 * ModelCodes.cpp row for row.
 */
#include "core/units/UnitFamilies.h"

#include <array>

namespace orvex {

// The address-setting families live with the address setting (core/address/AddressFamilies.cpp);
// the table only points at them.
namespace addressfamily {
// The table stores only the addresses of these objects, and the address of an object with static
// storage duration is a constant expression, so kFamilies can be constexpr without their contents
// being visible here.
extern const AddressFamily QmyNc8, RzNc8, Px5n, Loglynx, LogminiSq2, Converter, Kz, JdK4, Qm9Cnx2, Qm9Cpu, Qm9NuLan,
    Px8nNu, Hv16b2, Hv5, Other;
}

// The communication-settings families live with the settings (core/commset/CommsetFamilies.cpp).
extern const CommsetFamily kCommsetCassetteQmy, kCommsetCassetteRz, kCommsetConverter, kCommsetDisplacement,
    kCommsetQm9Cassette, kCommsetQm9Unit, kCommsetPx8nNu, kCommsetPx5n, kCommsetPx5nY;

namespace {
using E = EnvRow;
using Pc = PortCell;
using Sc = StateCell;
using St = StatusCell;
using Fw = FirmwareCell;
using L = LaunchKind;
using H = Handoff;
using Ini = DriverIniBlock;
using A = IpSettingRule;
using U = FirmwarePath;
namespace af = addressfamily;
// A short name for std::nullopt in the launch-row column: the rows launched through the launch
// INI, the channel tool or the unit page ('(', ')', '*', '@', 'X', 'Y' and the catch-all) name no
// environment row for the launch.
constexpr std::nullopt_t none = std::nullopt;

// clang-format off
// Columns: code, model-type text, search switch row, service model; the list's port, DHCP, state,
// status and firmware cells; the launch, its row, the hand-off and its INI block, continuous
// output; enable rules A, B and C; the firmware update path; the address-setting family; the
// communication-settings family (none: command 32795 answers 10123).
constexpr std::array<UnitFamily, 35> kFamilies = {{
    {'$',  11000, E::Loglynx, 0, Pc::General,   1, Sc::RunStop,   St::Logger,    Fw::General,     L::ToolOrUnitPage, E::Loglynx, H::None,        Ini::None,          0, A::Allowed,          1, 0, U::Ftp,           &af::Loglynx, nullptr},
    {'%',  11001, E::QmyNc8,  0, Pc::General,   1, Sc::General,   St::Cassette,  Fw::General,     L::Tool,           E::QmyNc8,  H::DriverFiles, Ini::Ladra,         0, A::Allowed,          1, 1, U::Ftp,           &af::QmyNc8,  &kCommsetCassetteQmy},
    {'&',  11002, E::Hv,      0, Pc::General,   0, Sc::General,   St::None,      Fw::General,     L::Tool,           E::Hv,      H::DriverFiles, Ini::Hmi,           0, A::Allowed,          1, 0, U::Ftp,           &af::Hv16b2,  nullptr},
    {'\'', 11005, E::Kz300,   0, Pc::None,      1, Sc::RunStop,   St::None,      Fw::VisionKz300, L::Tool,           E::Kz300,   H::None,        Ini::None,          0, A::Refused,          1, 0, U::Refused,       &af::Kz,      nullptr},
    {'(',  11006, E::Kz300,   0, Pc::None,      1, Sc::RunStop,   St::None,      Fw::Vision,      L::LaunchIni,      none,       H::None,        Ini::None,          0, A::Refused,          1, 0, U::Refused,       &af::Kz,      nullptr},
    {')',  11007, E::Kz300,   0, Pc::None,      1, Sc::RunStop,   St::None,      Fw::Vision,      L::LaunchIni,      none,       H::None,        Ini::None,          0, A::Refused,          1, 0, U::Refused,       &af::Kz,      nullptr},
    {'*',  11008, E::Kz300,   0, Pc::None,      1, Sc::RunStop,   St::None,      Fw::Vision,      L::LaunchIni,      none,       H::None,        Ini::None,          0, A::Refused,          1, 0, U::Refused,       &af::Kz,      nullptr},
    {'+',  11011, E::Kz100,   0, Pc::None,      1, Sc::RunStop,   St::None,      Fw::Vision,      L::Tool,           E::Kz300,   H::None,        Ini::None,          0, A::Refused,          1, 0, U::Refused,       &af::Kz,      nullptr},
    {',',  11010, E::Logmini, 0, Pc::General,   1, Sc::RunStop,   St::Logger,    Fw::General,     L::ToolOrUnitPage, E::Logmini, H::None,        Ini::None,          0, A::Allowed,          1, 0, U::Ftp,           &af::LogminiSq2, nullptr},
    {'-',  11009, E::RzNc8,   0, Pc::General,   1, Sc::General,   St::Cassette,  Fw::General,     L::Tool,           E::RzNc8,   H::DriverFiles, Ini::Ladra,         0, A::Allowed,          1, 1, U::Ftp,           &af::RzNc8,   &kCommsetCassetteRz},
    {'.',  11012, E::Sq,      0, Pc::General,   1, Sc::RunStop,   St::Logger,    Fw::General,     L::ToolOrUnitPage, E::Sq,      H::None,        Ini::None,          0, A::Allowed,          0, 0, U::Ftp,           &af::LogminiSq2, nullptr},
    {'0',  16000, E::MrTw,    0, Pc::General,   1, Sc::Laser,     St::Laser,     Fw::General,     L::Tool,           E::MrTw,    H::None,        Ini::None,          0, A::Refused,          0, 0, U::Ftp,           &af::Other,   nullptr},
    {'1',  16001, E::MrTw,    0, Pc::General,   1, Sc::Laser,     St::Laser,     Fw::General,     L::Tool,           E::MrTw,    H::None,        Ini::None,          0, A::Refused,          0, 0, U::Ftp,           &af::Other,   nullptr},
    {'2',  16002, E::MrTw,    0, Pc::General,   1, Sc::Laser,     St::Laser,     Fw::General,     L::Tool,           E::MrTw,    H::None,        Ini::None,          0, A::Refused,          0, 0, U::Ftp,           &af::Other,   nullptr},
    {'3',  16003, E::MrTw,    0, Pc::General,   1, Sc::Laser,     St::Laser,     Fw::General,     L::Tool,           E::MrTw,    H::None,        Ini::None,          0, A::Refused,          0, 0, U::Ftp,           &af::Other,   nullptr},
    {'4',  16004, E::MrTw,    0, Pc::General,   1, Sc::Laser,     St::Laser,     Fw::General,     L::Tool,           E::MrTw,    H::None,        Ini::None,          0, A::Refused,          0, 0, U::Ftp,           &af::Other,   nullptr},
    {'5',  16005, E::MrTw,    0, Pc::General,   1, Sc::Laser,     St::Laser,     Fw::General,     L::Tool,           E::MrTw,    H::None,        Ini::None,          0, A::Refused,          0, 0, U::Ftp,           &af::Other,   nullptr},
    {'6',  16006, E::MrTw,    0, Pc::General,   1, Sc::Laser,     St::Laser,     Fw::General,     L::Tool,           E::MrTw,    H::None,        Ini::None,          0, A::Refused,          0, 0, U::Ftp,           &af::Other,   nullptr},
    {'7',  16012, E::MrTw,    0, Pc::General,   1, Sc::Laser,     St::Laser,     Fw::General,     L::Tool,           E::MrTw,    H::None,        Ini::None,          0, A::Refused,          0, 0, U::Ftp,           &af::Other,   nullptr},
    {'8',  11013, E::MrTw,    0, Pc::General,   1, Sc::None,      St::Laser,     Fw::MrSeries,    L::Tool,           E::MrTw,    H::None,        Ini::None,          0, A::Refused,          0, 0, U::Ftp,           &af::Other,   nullptr},
    {'9',  11014, E::MrTw,    0, Pc::General,   1, Sc::Laser,     St::Laser,     Fw::General,     L::Tool,           E::MrTw,    H::None,        Ini::None,          0, A::Refused,          0, 0, U::Ftp,           &af::Other,   nullptr},
    {':',  11023, E::MrTw,    0, Pc::General,   1, Sc::Laser,     St::Laser,     Fw::General,     L::Tool,           E::MrTw,    H::None,        Ini::None,          0, A::Refused,          0, 0, U::Ftp,           &af::Other,   nullptr},
    {'@',  11004, E::ChgCom1, 0, Pc::BothPorts, 0, Sc::Converter, St::Converter, Fw::General,     L::ChannelTool,    none,       H::DriverIni,   Ini::ByChannelTool, 0, A::Allowed,          1, 1, U::Ftp,           &af::Converter, &kCommsetConverter},
    {'Q',  16008, E::Qm9,     0, Pc::General,   1, Sc::General,   St::None,      Fw::General,     L::Tool,           E::Qm9,     H::DriverIni,   Ini::Basic9,        0, A::FromFirmware0432, 1, 0, U::Ftp,           &af::Qm9Cpu,  &kCommsetQm9Unit},
    {'R',  16009, E::Qm9,     1, Pc::General,   1, Sc::General,   St::None,      Fw::General,     L::Tool,           E::Qm9,     H::DriverIni,   Ini::Basic9,        0, A::Allowed,          1, 0, U::Ftp,           &af::Qm9NuLan, &kCommsetQm9Unit},
    {'S',  16010, E::Qm9,     0, Pc::General,   1, Sc::General,   St::Qm9Cnx2,   Fw::General,     L::Tool,           E::Qm9,     H::DriverIni,   Ini::Basic9,        0, A::Allowed,          1, 0, U::LoaderQm9Cnx2, &af::Qm9Cnx2, &kCommsetQm9Cassette},
    {'T',  16007, E::JdK4,    0, Pc::General,   1, Sc::JdK4,      St::JdK4,      Fw::General,     L::Tool,           E::JdK4,    H::None,        Ini::None,          1, A::Allowed,          1, 0, U::LoaderJdK4,    &af::JdK4,    &kCommsetDisplacement},
    {'U',  16011, E::Ampo,    1, Pc::General,   1, Sc::General,   St::None,      Fw::General,     L::Tool,           E::Ampo,    H::None,        Ini::None,          0, A::Allowed,          1, 0, U::Ftp,           &af::Px8nNu,  &kCommsetPx8nNu},
    {'V',  11015, E::Kz100,   0, Pc::None,      1, Sc::RunStop,   St::None,      Fw::Vision,      L::Tool,           E::Kz300,   H::None,        Ini::None,          0, A::Refused,          1, 0, U::Refused,       &af::Kz,      nullptr},
    {'W',  11016, E::Kz100,   0, Pc::None,      1, Sc::RunStop,   St::None,      Fw::Vision,      L::Tool,           E::Kz300,   H::None,        Ini::None,          0, A::Refused,          1, 0, U::Refused,       &af::Kz,      nullptr},
    {'X',  11017, E::Px5n,    0, Pc::Px5n,      1, Sc::Px5n,      St::Px5n,      Fw::General,     L::UnitPage,       none,       H::None,        Ini::None,          0, A::Allowed,          0, 0, U::Ftp,           &af::Px5n,    &kCommsetPx5n},
    {'Y',  11018, E::Px5n,    0, Pc::Px5n,      1, Sc::Px5n,      St::Px5n,      Fw::General,     L::UnitPage,       none,       H::None,        Ini::None,          0, A::Allowed,          0, 0, U::Ftp,           &af::Px5n,    &kCommsetPx5nY},
    {'[',  11019, E::Hv5,     0, Pc::General,   1, Sc::General,   St::None,      Fw::General,     L::Tool,           E::Hv5,     H::DriverFiles, Ini::Hmi,           0, A::Allowed,          0, 0, U::Ftp,           &af::Hv5,     nullptr},
    {'\\', 11022, E::Hv5,     0, Pc::General,   1, Sc::General,   St::None,      Fw::General,     L::Tool,           E::Hv5,     H::DriverFiles, Ini::Hmi,           0, A::Allowed,          0, 0, U::Ftp,           &af::Hv5,     nullptr},
    // Every other code.
    {0,    11003, E::Other,   0, Pc::General,   0, Sc::General,   St::None,      Fw::General,     L::LaunchIni,      none,       H::None,        Ini::None,          0, A::Allowed,          1, 0, U::Ftp,           &af::Other,   nullptr},
}};
// clang-format on

// The row of each of the 256 codes.
const std::array<const UnitFamily*, 256>& rowsByCode() {
    // A function-local static initialized by an immediately invoked lambda is built once, on the
    // first call, and C++ makes that initialization thread-safe; building on demand also means the
    // index is ready even when unitFamily is called during another file's static initialization.
    static const std::array<const UnitFamily*, 256> rows = [] {
        // The slots start indeterminate; the fill below sets every one before any is read.
        std::array<const UnitFamily*, 256> r;
        // The fill comes first so that every byte not in the table, code 0 included, resolves to
        // the catch-all row: 'A' (0x41) gets text 11003, a launch through the launch INI and the
        // address family Other.
        r.fill(&kFamilies.back());
        // The loop stops before the last row, so the catch-all's code 0 is never indexed as a
        // listed code. Each of the 34 other codes appears once; were a code repeated, the later
        // row would win and the earlier one would be reachable only through unitFamilies().
        for (std::size_t i = 0; i + 1 < kFamilies.size(); ++i)
            r[kFamilies[i].code] = &kFamilies[i];
        return r;
    }();
    // A reference to the static, valid for the rest of the program.
    return rows;
}
} // namespace

// Cannot fail or give null: a uint8_t always selects one of the 256 slots and each slot points
// into kFamilies. For example unitFamily('Q') is the only row with enable rule A FromFirmware0432
// and uses the Basic9 driver INI block; continuous output is 1 only for 'T', and the service-model
// column is 1 only for 'R' and 'U'.
const UnitFamily& unitFamily(std::uint8_t modelCode) {
    return *rowsByCode()[modelCode];
}

// The span covers all 35 rows with the catch-all last, so callers iterating over listed models
// must skip the last element or any row whose code is 0.
std::span<const UnitFamily> unitFamilies() {
    return kFamilies;
}

// Only the catch-all has code 0, so this is true for exactly the 34 listed codes; isKnownModel(0)
// is false even though 0 indexes a slot, because that slot holds the catch-all.
bool isKnownModel(std::uint8_t modelCode) {
    return unitFamily(modelCode).code != 0;
}

} // namespace orvex
