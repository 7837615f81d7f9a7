#pragma once
#include "core/units/UnitList.h"

namespace orvex {

// The single document. It has no file form; it counts new-document requests so that only the
// first one (made at start-up) succeeds, and gives access to the run's unit list, which lives in
// the RunState so that every command sees the same list.
class COrvexDoc {
public:
    explicit COrvexDoc(UnitList& units) : m_units(units) {}

    // The new-document request: refused once a document exists (Ctrl+N changes nothing).
    bool onNewDocument();
    int newCount() const { return m_newCount; }

    UnitList& units() { return m_units; }
    const UnitList& units() const { return m_units; }

private:
    int m_newCount = 0;
    UnitList& m_units;
};

} // namespace orvex
