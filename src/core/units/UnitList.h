#pragma once
#include "core/units/UnitRecord.h"

#include <vector>

namespace orvex {

// The document's ordered list of found units; index i is the record of list row i.
class UnitList {
public:
    void clearUnits() { m_units.clear(); }
    int addUnit(const UnitRecord& r) {
        m_units.push_back(r);
        return static_cast<int>(m_units.size());
    }
    const UnitRecord* unitAt(int index) const {
        return index < 0 || index >= unitCount() ? nullptr : &m_units[static_cast<std::size_t>(index)];
    }
    int unitCount() const { return static_cast<int>(m_units.size()); }
    std::vector<UnitRecord>& records() { return m_units; }
    const std::vector<UnitRecord>& records() const { return m_units; }

private:
    std::vector<UnitRecord> m_units;
};

} // namespace orvex
