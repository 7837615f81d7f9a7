// Language modules are files next to the executable that anyone can replace: parsing one and
// formatting its texts with arguments must never read out of bounds, whatever the file holds.
#include "core/util/StringTable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    orvex::StringTable table;
    table.parse(input);
    for (const auto& [key, text] : table.entries()) {
        (void)orvex::formatText(text, {});
        (void)orvex::formatText(text, {std::int64_t{-1}, std::string("%1%d"), std::int64_t{255}});
    }
    (void)orvex::formatText(input, {std::int64_t{9}, std::string("x")});
    return 0;
}
