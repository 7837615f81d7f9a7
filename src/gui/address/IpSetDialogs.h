#pragma once
#include "gui/address/IpSetDlgBase.h"

#include <memory>

namespace orvex {

// The twelve IP address dialogs. Each is the shared body with its row of controls; the class tells
// which member it is. Made by createIpSetDialog from the row of the family's dialog id.
// Dialog 130: HV16B2 display.
class IpSetDlg : public IpSetDlgBase {
    Q_OBJECT
    using IpSetDlgBase::IpSetDlgBase;
};

// Dialog 142: QM-Y and RZ NC8 cassettes, PX5N power monitors.
class IpSetQMYDlg : public IpSetDlgBase {
    Q_OBJECT
    using IpSetDlgBase::IpSetDlgBase;
};

// Dialog 148: Loglynx data logger.
class IpSetLguDlg : public IpSetDlgBase {
    Q_OBJECT
    using IpSetDlgBase::IpSetDlgBase;
};

// Dialog 157: signal converter and every code without a dialog of its own.
class ChangeIPsetDlg : public IpSetDlgBase {
    Q_OBJECT
    using IpSetDlgBase::IpSetDlgBase;
};

// Dialog 159: KZ vision systems.
class IpSetKZDlg : public IpSetDlgBase {
    Q_OBJECT
    using IpSetDlgBase::IpSetDlgBase;
};

// Dialog 170: Logmini data logger, SQ2 control unit.
class IpSetLgmDlg : public IpSetDlgBase {
    Q_OBJECT
    using IpSetDlgBase::IpSetDlgBase;
};

// Dialog 174: JD-K4 controller.
class IpSetJDK4Dlg : public IpSetDlgBase {
    Q_OBJECT
    using IpSetDlgBase::IpSetDlgBase;
};

// Dialog 181: QM9 CNX2 cassette.
class IpSetQM9CNX2Dlg : public IpSetDlgBase {
    Q_OBJECT
    using IpSetDlgBase::IpSetDlgBase;
};

// Dialog 184: QM9 CPU.
class IpSetQM9CPUDlg : public IpSetDlgBase {
    Q_OBJECT
    using IpSetDlgBase::IpSetDlgBase;
};

// Dialog 185: QM9 NU-LAN.
class IpSetQM9NULANDlg : public IpSetDlgBase {
    Q_OBJECT
    using IpSetDlgBase::IpSetDlgBase;
};

// Dialog 186: PX8N-NU power monitor.
class IpSetAmpoDlg : public IpSetDlgBase {
    Q_OBJECT
    using IpSetDlgBase::IpSetDlgBase;
};

// Dialog 190: HV501 and HV502 displays.
class IpSetHV5Dlg : public IpSetDlgBase {
    Q_OBJECT
    using IpSetDlgBase::IpSetDlgBase;
};

// The controls of a dialog id (130 ... 190); nullptr for other ids.
const IpDialogControls* ipDialogControls(int dialogId);

// The family dialog of the record's model code: the row of its address family's dialog id.
std::unique_ptr<IpSetDlgBase> createIpSetDialog(const UnitRecord& record, const AddressSettings& initial,
                                                const StringTable& texts, Messages& messages,
                                                QWidget* parent = nullptr);

} // namespace orvex
