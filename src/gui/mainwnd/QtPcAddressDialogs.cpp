/*
 * Each chooser builds its dialog on the stack from the current values and runs it through the
 * host's runner. It returns the dialog's values only after OK; otherwise it returns no value and
 * the caller keeps what it had.
 */
#include "gui/mainwnd/QtPcAddressDialogs.h"

#include "gui/mainwnd/DirectedSearchDialog.h"
#include "gui/mainwnd/PcAddressDialog.h"

namespace orvex {

std::optional<OwnIpChoice> QtPcAddressDialogs::choosePcAddress(const OwnIpChoice& current,
                                                               const std::vector<std::string>& addresses) {
    PcAddressDialog dialog(current, addresses, m_texts, parent());
    if (!run(dialog))
        return std::nullopt;
    return dialog.values();
}

std::optional<DirectedSearch> QtPcAddressDialogs::chooseDirectedSearch(const DirectedSearch& current) {
    DirectedSearchDialog dialog(current, m_texts, parent());
    if (!run(dialog))
        return std::nullopt;
    return dialog.values();
}

} // namespace orvex
