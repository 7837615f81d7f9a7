// The one document.
#include "core/list/COrvexDoc.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// onNewDocument succeeds only the first time and newCount counts the successes. Units added to the
// list after construction show through doc.units().
TEST(Document, OnlyTheFirstNewDocumentRequestSucceeds) {
    UnitList units;
    COrvexDoc doc(units);
    EXPECT_EQ(doc.newCount(), 0);
    EXPECT_TRUE(doc.onNewDocument());
    EXPECT_EQ(doc.newCount(), 1);
    UnitRecord r;
    r.modelCode = 'Q';
    units.addUnit(r);
    EXPECT_FALSE(doc.onNewDocument()); // Ctrl+N later changes nothing
    EXPECT_EQ(doc.newCount(), 1);
    EXPECT_EQ(doc.units().unitCount(), 1);
}

} // namespace
} // namespace orvex
