/*
 * Dialog 166 is the shared address dialog, with the 'EE' box's availability taken from
 * unitEeSelectable for the unit.
 */
#include "gui/commset/IpNumSetDlg.h"

#include "core/commset/UnitNumbers.h"

namespace orvex {

IpNumSetDlg::IpNumSetDlg(const CommSettings& options, const UnitRecord& unit, int row, const Services& services,
                         QWidget* parent)
    : IpNumSetDialogBase(166, options, row, services, parent) {
    setEeSelectable(unitEeSelectable(unit));
}

} // namespace orvex
