#include "core/list/ListSort.h"

#include "core/list/ListCells.h"
#include "core/util/Codec.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace orvex {

std::string sortKey(const UnitRecord& r, const ListLayout& layout, int sortPosition, const StringTable& texts) {
    std::string key;
    int pos = 0;
    for (int c = 0; c < column::Count; ++c) {
        if (!layout.visible[static_cast<std::size_t>(c)])
            continue;
        std::string text;
        if (c == column::Ip) {
            char buf[20];
            const std::uint32_t a = r.ipAddress;
            std::snprintf(buf, sizeof buf, "%03u.%03u.%03u.%03u", a >> 24, (a >> 16) & 0xFFu, (a >> 8) & 0xFFu,
                          a & 0xFFu);
            text = buf;
        } else {
            text = cellText(r, c, texts);
        }
        if (pos == sortPosition)
            key.insert(0, text);
        else
            key += text;
        key += ' ';
        ++pos;
    }
    return key;
}

std::vector<int> sortUnits(UnitList& units, const ListLayout& layout, int sortPosition, bool ascending,
                           const StringTable& texts) {
    std::vector<UnitRecord>& records = units.records();
    // The keys compare as the bytes of the Japanese code page, the form unit names have on the
    // wire, so names order as they do on the units' own displays and tools.
    std::vector<std::string> keys;
    keys.reserve(records.size());
    for (const UnitRecord& r : records)
        keys.push_back(utf8ToCp932(sortKey(r, layout, sortPosition, texts)));
    std::vector<int> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    // std::string compares its chars as unsigned bytes, so this is a byte-wise order.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const std::string& kx = keys[static_cast<std::size_t>(x)];
        const std::string& ky = keys[static_cast<std::size_t>(y)];
        return ascending ? kx < ky : ky < kx;
    });
    std::vector<UnitRecord> sorted;
    sorted.reserve(records.size());
    for (int i : order)
        sorted.push_back(records[static_cast<std::size_t>(i)]);
    records = std::move(sorted);
    return order;
}

} // namespace orvex
