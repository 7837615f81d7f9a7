#pragma once
#include "core/address/AddressDialogs.h"
#include "core/commands/Services.h"
#include "gui/widgets/DialogHost.h"

namespace orvex {

// The address dialogs as windows: the record's family dialog (IpSetQMYDlg, ...) and MacDlg.
class QtAddressDialogs : public AddressDialogs, public DialogHost {
public:
    QtAddressDialogs(const Services& services, QWidget* parent) : DialogHost(parent), m_services(services) {}

    std::optional<AddressSettings> editAddress(const UnitRecord& record, const AddressSettings& initial) override;
    std::optional<MacAddress> editMac(const UnitRecord& record, const MacLogin& login) override;

private:
    const Services& m_services;
};

} // namespace orvex
