#pragma once
#include "gui/address/IpSetDlgBase.h"

#include <memory>

namespace orvex {

// The twelve IP address dialogs. Each is the shared body with its member table; the class tells
// which member it is. Constructed from the unit's record and the values to show.
// Dialog 130: HV16B2 display.
class IpSetDlg : public IpSetDlgBase {
    Q_OBJECT
public:
    IpSetDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts, Messages& messages,
             QWidget* parent = nullptr);
};

// Dialog 142: QM-Y and RZ NC8 cassettes, PX5N power monitors.
class IpSetQMYDlg : public IpSetDlgBase {
    Q_OBJECT
public:
    IpSetQMYDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts, Messages& messages,
                QWidget* parent = nullptr);
};

// Dialog 148: Loglynx data logger.
class IpSetLguDlg : public IpSetDlgBase {
    Q_OBJECT
public:
    IpSetLguDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts, Messages& messages,
                QWidget* parent = nullptr);
};

// Dialog 157: signal converter and every code without a dialog of its own.
class ChangeIPsetDlg : public IpSetDlgBase {
    Q_OBJECT
public:
    ChangeIPsetDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                   Messages& messages, QWidget* parent = nullptr);
};

// Dialog 159: KZ vision systems.
class IpSetKZDlg : public IpSetDlgBase {
    Q_OBJECT
public:
    IpSetKZDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts, Messages& messages,
               QWidget* parent = nullptr);
};

// Dialog 170: Logmini data logger, SQ2 control unit.
class IpSetLgmDlg : public IpSetDlgBase {
    Q_OBJECT
public:
    IpSetLgmDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts, Messages& messages,
                QWidget* parent = nullptr);
};

// Dialog 174: JD-K4 controller.
class IpSetJDK4Dlg : public IpSetDlgBase {
    Q_OBJECT
public:
    IpSetJDK4Dlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts, Messages& messages,
                 QWidget* parent = nullptr);
};

// Dialog 181: QM9 CNX2 cassette.
class IpSetQM9CNX2Dlg : public IpSetDlgBase {
    Q_OBJECT
public:
    IpSetQM9CNX2Dlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                    Messages& messages, QWidget* parent = nullptr);
};

// Dialog 184: QM9 CPU.
class IpSetQM9CPUDlg : public IpSetDlgBase {
    Q_OBJECT
public:
    IpSetQM9CPUDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                   Messages& messages, QWidget* parent = nullptr);
};

// Dialog 185: QM9 NU-LAN.
class IpSetQM9NULANDlg : public IpSetDlgBase {
    Q_OBJECT
public:
    IpSetQM9NULANDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                     Messages& messages, QWidget* parent = nullptr);
};

// Dialog 186: PX8N-NU power monitor.
class IpSetAmpoDlg : public IpSetDlgBase {
    Q_OBJECT
public:
    IpSetAmpoDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts, Messages& messages,
                 QWidget* parent = nullptr);
};

// Dialog 190: HV501 and HV502 displays.
class IpSetHV5Dlg : public IpSetDlgBase {
    Q_OBJECT
public:
    IpSetHV5Dlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts, Messages& messages,
                QWidget* parent = nullptr);
};

// The member table row of a dialog id (130 ... 190); nullptr for other ids.
const IpDialogControls* ipDialogControls(int dialogId);

// The family dialog of the record's model code.
std::unique_ptr<IpSetDlgBase> createIpSetDialog(const UnitRecord& record, const AddressSettings& initial,
                                                const StringTable& texts, Messages& messages,
                                                QWidget* parent = nullptr);

} // namespace orvex
