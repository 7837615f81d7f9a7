#pragma once
#include <cstdint>

namespace orvex {

// Model codes of the units (byte 27 of the search reply). What differs per code is a column of
// the unit family table (UnitFamilies.h); these names are for tests, the simulator and the table.
namespace model {
inline constexpr std::uint8_t Loglynx = '$', QmyNc8 = '%', Hv16b2 = '&', Kz300 = '\'', Kz330 = '(', Kz400 = ')',
                              Kz400h = '*', Kz100 = '+', Logmini = ',', RzNc8 = '-', Sq2 = '.', MrA = '0',
                              MrSeries = '8', TwC = '9', TwSeries = ':', Converter = '@', Qm9Cpu = 'Q', Qm9NuLan = 'R',
                              Qm9Cnx2 = 'S', JdK4 = 'T', Px8nNu = 'U', Kz140 = 'V', Kz160 = 'W', Px5nA = 'X',
                              Px5nY = 'Y', Hv501 = '[', Hv502 = '\\';
}

} // namespace orvex
