#pragma once
#include "core/address/AddressFamilies.h"
#include "core/address/AddressSettings.h"
#include "core/units/UnitRecord.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex {

class Ipv4Edit;
class Messages;
class StringTable;

// The controls of one IP address dialog: its member of the family of twelve.
struct IpDialogControls {
    int dialogId;
    int nameId;               // the name edit: 1009, 1089 or 1096
    const char* nameLabelTag; // "label_name", or "label_user" for the data loggers
    const char* nameGroupTag; // group box around the name (and password) fields; nullptr for none
    int passwordId;           // the password edit: 1008 (masked, typed), 1106 (hidden) or 0 (none)
    int autoRadioId;          // the automatic-address radio: 1113 or 1000; 0 without the DHCP choice
    int fixedRadioId;         // the fixed-address radio: 1112 or 1005
    std::array<int, 3> boxIds;
    int portId; // the port edit: 1048 for the displays, else 0 (none)
};

// The shared body of the twelve dialogs: built from the member table and the record's family,
// shows the values it is given, applies the family's enable rules in updateWidgets() and its
// checks on update (OK). A refusal keeps everything as typed and focuses the field.
class IpSetDialogBase : public QDialog {
    Q_OBJECT
public:
    // The values after OK.
    AddressSettings settings() const { return m_result; }
    const IpDialogControls& controls() const { return m_controls; }
    const AddressFamily& family() const { return m_family; }

    // Update (OK): runs the checks; closes with OK only when they pass.
    void accept() override;

    // The dialog of a row of controls for the record, showing `initial`. The twelve dialog
    // classes take it over as their own.
    IpSetDialogBase(const IpDialogControls& controls, const UnitRecord& record, const AddressSettings& initial,
                    const StringTable& texts, Messages& messages, QWidget* parent);

private:
    void buildControls();
    void fillValues();
    void updateWidgets();
    AddressSettings readValues() const;
    QString text(const char* tag) const;
    QString text(int id) const;

    const IpDialogControls& m_controls;
    const AddressFamily& m_family;
    UnitRecord m_record;
    AddressSettings m_initial;
    AddressSettings m_result;
    const StringTable& m_texts;
    Messages& m_messages;

    QRadioButton* m_autoRadio = nullptr;
    QRadioButton* m_fixedRadio = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_password = nullptr;
    std::array<Ipv4Edit*, 3> m_boxes{};
    QLineEdit* m_port = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace orvex
