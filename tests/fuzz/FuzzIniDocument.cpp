// The hand-off INI files belong to other software and may hold anything. Setting a value must keep
// its line structure intact, and reading the value back must give what was set.
#include "core/util/IniDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string content(reinterpret_cast<const char*>(data), size);
    orvex::IniDocument doc(content);
    (void)doc.value("NU-LAN_LADRA Basic", "PLC_IP");
    if (doc.setValue("NU-LAN_LADRA Basic", "PLC_IP", "192.168.1.5")) {
        auto back = doc.value("NU-LAN_LADRA Basic", "PLC_IP");
        if (!back || *back != "192.168.1.5")
            std::abort();
    }
    return 0;
}
