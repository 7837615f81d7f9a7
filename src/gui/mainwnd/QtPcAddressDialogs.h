/*
 * Implements the PcAddressDialogs interface with Qt dialogs. DialogHost supplies the parent window
 * and the way each dialog runs, and the string table supplies every caption.
 */
#pragma once
#include "core/list/PcAddressDialogs.h"
#include "gui/widgets/DialogHost.h"

namespace orvex {

class StringTable;

// The PC-address dialogs as windows: PcAddressDialog (dialog 165) and DirectedSearchDialog (dialog 169).
class QtPcAddressDialogs : public PcAddressDialogs, public DialogHost {
public:
    // The table is held by reference, so it must outlive this object.
    QtPcAddressDialogs(const StringTable& texts, QWidget* parent) : DialogHost(parent), m_texts(texts) {}

    std::optional<OwnIpChoice> choosePcAddress(const OwnIpChoice& current,
                                               const std::vector<std::string>& addresses) override;
    std::optional<DirectedSearch> chooseDirectedSearch(const DirectedSearch& current) override;

private:
    const StringTable& m_texts;
};

} // namespace orvex
