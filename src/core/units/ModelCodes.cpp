/*
 * Classifies unit model codes: fixed membership tests for vision systems, laser markers and
 * displays, and a table lookup of each code's model-type text id and environment filter row. The
 * table's last row, code 0, is the fallback for every code not listed and is never matched itself.
 */
#include "core/units/ModelCodes.h"

#include <array>

namespace orvex {

namespace {
struct ModelRow {
    std::uint8_t code;
    int textId;
    EnvRow filter;
};
constexpr std::array<ModelRow, 35> kModels = {{
    {'$', 11000, EnvRow::Loglynx}, {'%', 11001, EnvRow::QmyNc8},  {'&', 11002, EnvRow::Hv},
    {'\'', 11005, EnvRow::Kz300},  {'(', 11006, EnvRow::Kz300},   {')', 11007, EnvRow::Kz300},
    {'*', 11008, EnvRow::Kz300},   {'+', 11011, EnvRow::Kz100},   {',', 11010, EnvRow::Logmini},
    {'-', 11009, EnvRow::RzNc8},   {'.', 11012, EnvRow::Sq},      {'0', 16000, EnvRow::MrTw},
    {'1', 16001, EnvRow::MrTw},    {'2', 16002, EnvRow::MrTw},    {'3', 16003, EnvRow::MrTw},
    {'4', 16004, EnvRow::MrTw},    {'5', 16005, EnvRow::MrTw},    {'6', 16006, EnvRow::MrTw},
    {'7', 16012, EnvRow::MrTw},    {'8', 11013, EnvRow::MrTw},    {'9', 11014, EnvRow::MrTw},
    {':', 11023, EnvRow::MrTw},    {'@', 11004, EnvRow::ChgCom1}, {'Q', 16008, EnvRow::Qm9},
    {'R', 16009, EnvRow::Qm9},     {'S', 16010, EnvRow::Qm9},     {'T', 16007, EnvRow::JdK4},
    {'U', 16011, EnvRow::Ampo},    {'V', 11015, EnvRow::Kz100},   {'W', 11016, EnvRow::Kz100},
    {'X', 11017, EnvRow::Px5n},    {'Y', 11018, EnvRow::Px5n},    {'[', 11019, EnvRow::Hv5},
    {'\\', 11022, EnvRow::Hv5},    {0, 11003, EnvRow::Other},
}};

// The linear scan skips the last row, so code 0 is not found and isKnownModel(0) is false.
const ModelRow* find(std::uint8_t code) {
    for (std::size_t i = 0; i + 1 < kModels.size(); ++i)
        if (kModels[i].code == code)
            return &kModels[i];
    return nullptr;
}
} // namespace

bool isVisionSystem(std::uint8_t c) {
    return c == '\'' || c == '(' || c == ')' || c == '*' || c == '+' || c == 'V' || c == 'W';
}
// '0'..':' is a contiguous ASCII range: the ten digits and ':', eleven codes.
bool isLaserMarker(std::uint8_t c) { return c >= '0' && c <= ':'; }
bool isDisplay(std::uint8_t c) { return c == '&' || c == '[' || c == '\\'; }
bool isKnownModel(std::uint8_t c) { return find(c) != nullptr; }
int modelTypeTextId(std::uint8_t c) {
    const ModelRow* r = find(c);
    // Unknown codes get the fallback row's id, 11003; 'Q' gives 16008.
    return r ? r->textId : kModels.back().textId;
}
EnvRow filterRow(std::uint8_t c) {
    const ModelRow* r = find(c);
    // Unknown codes get EnvRow::Other, the fallback row's filter.
    return r ? r->filter : EnvRow::Other;
}

} // namespace orvex
