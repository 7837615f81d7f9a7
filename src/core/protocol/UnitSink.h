#pragma once

namespace orvex {

struct UnitRecord;

// Receives the units a search accepts, one by one, so the list shows each as it arrives.
class UnitSink {
public:
    virtual ~UnitSink() = default;
    virtual void clearRows() {}
    virtual void addUnitRow(int /*row*/, const UnitRecord& /*record*/) {}
};

} // namespace orvex
