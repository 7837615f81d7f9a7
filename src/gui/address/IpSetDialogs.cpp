#include "gui/address/IpSetDialogs.h"

namespace orvex {

namespace {
constexpr std::array<int, 3> kBoxes142{1022, 1023, 1024};
constexpr std::array<int, 3> kBoxes130{1002, 1003, 1004};

// clang-format off
const IpDialogControls kControls[] = {
    // dlg  name  name label     name group       password  auto  fixed boxes              port
    {130, 1009, "label_name", "group_basic",  0,    0,    0,    kBoxes130,           1048},
    {142, 1009, "label_name", nullptr,        0,    1113, 1112, kBoxes142,           0},
    {148, 1009, "label_user", "group_access", 1008, 1000, 1005, kBoxes130,           0},
    {157, 1089, "label_name", "group_basic",  0,    0,    0,    {1086, 1087, 1088},  0},
    {159, 1096, "label_name", "group_basic",  1106, 0,    0,    {1101, 1102, 1103},  0},
    {170, 1009, "label_user", "group_access", 1008, 1000, 1005, kBoxes130,           0},
    {174, 1009, "label_name", nullptr,        0,    1113, 1112, kBoxes142,           0},
    {181, 1009, "label_name", nullptr,        0,    1113, 1112, kBoxes142,           0},
    {184, 1009, "label_name", nullptr,        0,    1113, 1112, kBoxes142,           0},
    {185, 1009, "label_name", nullptr,        0,    1113, 1112, kBoxes142,           0},
    {186, 1009, "label_name", nullptr,        0,    1113, 1112, kBoxes142,           0},
    {190, 1009, "label_name", nullptr,        0,    1113, 1112, kBoxes142,           1048},
};
// clang-format on

const IpDialogControls& controlsOf(int dialogId) {
    return *ipDialogControls(dialogId);
}
} // namespace

const IpDialogControls* ipDialogControls(int dialogId) {
    for (const IpDialogControls& c : kControls)
        if (c.dialogId == dialogId)
            return &c;
    return nullptr;
}

IpSetDlg::IpSetDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                   Messages& messages, QWidget* parent)
    : IpSetDlgBase(controlsOf(130), record, initial, texts, messages, parent) {}

IpSetQMYDlg::IpSetQMYDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                         Messages& messages, QWidget* parent)
    : IpSetDlgBase(controlsOf(142), record, initial, texts, messages, parent) {}

IpSetLguDlg::IpSetLguDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                         Messages& messages, QWidget* parent)
    : IpSetDlgBase(controlsOf(148), record, initial, texts, messages, parent) {}

ChangeIPsetDlg::ChangeIPsetDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                               Messages& messages, QWidget* parent)
    : IpSetDlgBase(controlsOf(157), record, initial, texts, messages, parent) {}

IpSetKZDlg::IpSetKZDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                       Messages& messages, QWidget* parent)
    : IpSetDlgBase(controlsOf(159), record, initial, texts, messages, parent) {}

IpSetLgmDlg::IpSetLgmDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                         Messages& messages, QWidget* parent)
    : IpSetDlgBase(controlsOf(170), record, initial, texts, messages, parent) {}

IpSetJDK4Dlg::IpSetJDK4Dlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                           Messages& messages, QWidget* parent)
    : IpSetDlgBase(controlsOf(174), record, initial, texts, messages, parent) {}

IpSetQM9CNX2Dlg::IpSetQM9CNX2Dlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                                 Messages& messages, QWidget* parent)
    : IpSetDlgBase(controlsOf(181), record, initial, texts, messages, parent) {}

IpSetQM9CPUDlg::IpSetQM9CPUDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                               Messages& messages, QWidget* parent)
    : IpSetDlgBase(controlsOf(184), record, initial, texts, messages, parent) {}

IpSetQM9NULANDlg::IpSetQM9NULANDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                                   Messages& messages, QWidget* parent)
    : IpSetDlgBase(controlsOf(185), record, initial, texts, messages, parent) {}

IpSetAmpoDlg::IpSetAmpoDlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                           Messages& messages, QWidget* parent)
    : IpSetDlgBase(controlsOf(186), record, initial, texts, messages, parent) {}

IpSetHV5Dlg::IpSetHV5Dlg(const UnitRecord& record, const AddressSettings& initial, const StringTable& texts,
                         Messages& messages, QWidget* parent)
    : IpSetDlgBase(controlsOf(190), record, initial, texts, messages, parent) {}

std::unique_ptr<IpSetDlgBase> createIpSetDialog(const UnitRecord& record, const AddressSettings& initial,
                                                const StringTable& texts, Messages& messages, QWidget* parent) {
    switch (addressFamily(record.modelCode).dialogId) {
    case 130:
        return std::make_unique<IpSetDlg>(record, initial, texts, messages, parent);
    case 142:
        return std::make_unique<IpSetQMYDlg>(record, initial, texts, messages, parent);
    case 148:
        return std::make_unique<IpSetLguDlg>(record, initial, texts, messages, parent);
    case 159:
        return std::make_unique<IpSetKZDlg>(record, initial, texts, messages, parent);
    case 170:
        return std::make_unique<IpSetLgmDlg>(record, initial, texts, messages, parent);
    case 174:
        return std::make_unique<IpSetJDK4Dlg>(record, initial, texts, messages, parent);
    case 181:
        return std::make_unique<IpSetQM9CNX2Dlg>(record, initial, texts, messages, parent);
    case 184:
        return std::make_unique<IpSetQM9CPUDlg>(record, initial, texts, messages, parent);
    case 185:
        return std::make_unique<IpSetQM9NULANDlg>(record, initial, texts, messages, parent);
    case 186:
        return std::make_unique<IpSetAmpoDlg>(record, initial, texts, messages, parent);
    case 190:
        return std::make_unique<IpSetHV5Dlg>(record, initial, texts, messages, parent);
    default:
        return std::make_unique<ChangeIPsetDlg>(record, initial, texts, messages, parent);
    }
}

} // namespace orvex
