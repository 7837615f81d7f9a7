#pragma once
#include "core/settings/EnvironmentSettings.h"

#include <cstdint>
#include <optional>

namespace orvex {

// Model codes of the units (byte 27 of the search reply); the code decides the family of every
// unit-specific behaviour.
namespace model {
inline constexpr std::uint8_t Loglynx = '$', QmyNc8 = '%', Hv16b2 = '&', Kz300 = '\'', Kz330 = '(', Kz400 = ')',
                              Kz400h = '*', Kz100 = '+', Logmini = ',', RzNc8 = '-', Sq2 = '.', MrA = '0',
                              MrSeries = '8', TwC = '9', TwSeries = ':', Converter = '@', Qm9Cpu = 'Q',
                              Qm9NuLan = 'R', Qm9Cnx2 = 'S', JdK4 = 'T', Px8nNu = 'U', Kz140 = 'V', Kz160 = 'W',
                              Px5nA = 'X', Px5nY = 'Y', Hv501 = '[', Hv502 = '\\';
}

// K: the vision systems ' ( ) * + V W.
bool isVisionSystem(std::uint8_t code);
// L: the laser markers '0' to ':'.
bool isLaserMarker(std::uint8_t code);
// The programmable displays & [ \ .
bool isDisplay(std::uint8_t code);
// True for every code of the model-code table.
bool isKnownModel(std::uint8_t code);
// String-table number of the model-type text (11003 "不明" for unknown codes).
int modelTypeTextId(std::uint8_t code);
// The environment row whose search switch admits the code; Other for unknown codes.
EnvRow filterRow(std::uint8_t code);

} // namespace orvex
