#pragma once

namespace orvex {

struct UnitRecord;

// The selected unit of the list: the record at the row that carries the selection mark, or null.
class UnitSelection {
public:
    virtual ~UnitSelection() = default;
    virtual const UnitRecord* selectedUnit() const = 0;
};

} // namespace orvex
