#include "core/list/COrvexDoc.h"

namespace orvex {

bool COrvexDoc::onNewDocument() {
    if (m_newCount != 0)
        return false;
    // A fresh document has nothing to prepare: the unit list starts empty.
    m_newCount = 1;
    return true;
}

} // namespace orvex
