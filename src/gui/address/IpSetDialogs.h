#pragma once
#include "gui/address/IpSetDialogBase.h"

#include <memory>

namespace orvex {

// The twelve IP address dialogs. Each is the shared body with its row of controls; the class tells
// which member it is. Made by createIpSetDialog from the row of the family's dialog id.
// Dialog 130 (IP address settings): HV16B2 display.
class IpSetDlg : public IpSetDialogBase {
    Q_OBJECT
    using IpSetDialogBase::IpSetDialogBase;
};

// Dialog 142 (IP address settings): QM-Y and RZ NC8 cassettes, PX5N power monitors.
class IpSetQMYDlg : public IpSetDialogBase {
    Q_OBJECT
    using IpSetDialogBase::IpSetDialogBase;
};

// Dialog 148 (IP address settings): Loglynx data logger.
class IpSetLguDlg : public IpSetDialogBase {
    Q_OBJECT
    using IpSetDialogBase::IpSetDialogBase;
};

// Dialog 157 (IP address settings): signal converter and every code without a dialog of its own.
class ChangeIPsetDlg : public IpSetDialogBase {
    Q_OBJECT
    using IpSetDialogBase::IpSetDialogBase;
};

// Dialog 159 (IP address settings): KZ vision systems.
class IpSetKZDlg : public IpSetDialogBase {
    Q_OBJECT
    using IpSetDialogBase::IpSetDialogBase;
};

// Dialog 170 (IP address settings): Logmini data logger, SQ2 control unit.
class IpSetLgmDlg : public IpSetDialogBase {
    Q_OBJECT
    using IpSetDialogBase::IpSetDialogBase;
};

// Dialog 174 (IP address settings): JD-K4 controller.
class IpSetJDK4Dlg : public IpSetDialogBase {
    Q_OBJECT
    using IpSetDialogBase::IpSetDialogBase;
};

// Dialog 181 (IP address settings): QM9 CNX2 cassette.
class IpSetQM9CNX2Dlg : public IpSetDialogBase {
    Q_OBJECT
    using IpSetDialogBase::IpSetDialogBase;
};

// Dialog 184 (IP address settings): QM9 CPU.
class IpSetQM9CPUDlg : public IpSetDialogBase {
    Q_OBJECT
    using IpSetDialogBase::IpSetDialogBase;
};

// Dialog 185 (IP address settings): QM9 NU-LAN.
class IpSetQM9NULANDlg : public IpSetDialogBase {
    Q_OBJECT
    using IpSetDialogBase::IpSetDialogBase;
};

// Dialog 186 (IP address settings): PX8N-NU power monitor.
class IpSetAmpoDlg : public IpSetDialogBase {
    Q_OBJECT
    using IpSetDialogBase::IpSetDialogBase;
};

// Dialog 190 (IP address settings): HV501 and HV502 displays.
class IpSetHV5Dlg : public IpSetDialogBase {
    Q_OBJECT
    using IpSetDialogBase::IpSetDialogBase;
};

// The family dialog of the record's model code: the row of its address family's dialog id.
std::unique_ptr<IpSetDialogBase> createIpSetDialog(const UnitRecord& record, const AddressSettings& initial,
                                                   const StringTable& texts, Messages& messages,
                                                   QWidget* parent = nullptr);

} // namespace orvex
