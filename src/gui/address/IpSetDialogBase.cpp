/*
 * A Qt dialog shared by the IP address dialogs. The constructor picks the record's address family
 * and builds the widgets from an IpDialogControls row; optional widgets (radios, password, port)
 * are made only when their id is nonzero. It then fills the widgets from the initial settings and
 * applies the family's enable rules, which the radio toggles re-apply. accept reads the widgets
 * into a copy of the initial settings and runs the family's checks. On a failure it shows the
 * message and focuses the field; on success it stores the values for settings() and closes.
 */
#include "gui/address/IpSetDialogBase.h"

#include "core/util/Codec.h"
#include "core/util/Messages.h"
#include "core/util/StringTable.h"
#include "gui/widgets/ButtonSizes.h"
#include "gui/widgets/Cp932LimitValidator.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvex {

namespace {
QString objectNameOf(int id) {
    // Control ids become object names such as "c1009"; the dialog itself is named "D142".
    return QStringLiteral("c%1").arg(id);
}

// The family row of the record, or the dialog's first row when a caller built the dialog for a
// record of another family: the dialog's rules then stay its own.
const AddressFamily& familyFor(const UnitRecord& record, int dialogId) {
    const AddressFamily& f = addressFamily(record.modelCode);
    // When no family row has the dialog's id, the record's own family is used.
    if (f.dialogId == dialogId)
        return f;
    for (const AddressFamily& row : addressFamilies())
        if (row.dialogId == dialogId)
            return row;
    return f;
}
} // namespace

// m_controls and m_family are held by reference, so the rows they name must outlive the dialog.
IpSetDialogBase::IpSetDialogBase(const IpDialogControls& controls, const UnitRecord& record,
                                 const AddressSettings& initial, const StringTable& texts, Messages& messages,
                                 QWidget* parent)
    : QDialog(parent), m_controls(controls), m_family(familyFor(record, controls.dialogId)), m_record(record),
      m_initial(initial), m_result(initial), m_texts(texts), m_messages(messages) {
    setObjectName(QStringLiteral("D%1").arg(controls.dialogId));
    setWindowTitle(text("caption"));
    // This order is required: fillValues and updateWidgets use the widgets that buildControls
    // creates.
    buildControls();
    fillValues();
    updateWidgets();
}

QString IpSetDialogBase::text(const char* tag) const {
    // Texts are looked up as "D<dialog id>.<tag>". For dialog 142, "caption" reads "D142.caption"
    // and id 1113 reads "D142.1113".
    return QString::fromStdString(m_texts.text("D" + std::to_string(m_controls.dialogId) + "." + tag));
}

QString IpSetDialogBase::text(int id) const {
    return text(std::to_string(id).c_str());
}

void IpSetDialogBase::buildControls() {
    auto* top = new QVBoxLayout(this);
    auto label = [this](const char* tag) {
        auto* l = new QLabel(text(tag), this);
        l->setObjectName(QString::fromLatin1(tag));
        return l;
    };

    // The fixed radio is made together with the auto radio, so the rest of the code tests only
    // m_autoRadio. Both toggled signals re-run updateWidgets, which only sets enabled states and
    // can run twice per switch.
    if (m_controls.autoRadioId != 0) {
        m_autoRadio = new QRadioButton(text(m_controls.autoRadioId), this);
        m_autoRadio->setObjectName(objectNameOf(m_controls.autoRadioId));
        m_fixedRadio = new QRadioButton(text(m_controls.fixedRadioId), this);
        m_fixedRadio->setObjectName(objectNameOf(m_controls.fixedRadioId));
        connect(m_autoRadio, &QRadioButton::toggled, this, &IpSetDialogBase::updateWidgets);
        connect(m_fixedRadio, &QRadioButton::toggled, this, &IpSetDialogBase::updateWidgets);
    }

    // Name (or user name) and password: in their group where the dialog has one.
    QWidget* nameHost = this;
    QFormLayout* nameForm = nullptr;
    // Without a group, the name form has no parent here; it goes into the top layout further down.
    if (m_controls.nameGroupTag) {
        auto* group = new QGroupBox(text(m_controls.nameGroupTag), this);
        group->setObjectName(QString::fromLatin1(m_controls.nameGroupTag));
        nameForm = new QFormLayout(group);
        nameHost = group;
        top->addWidget(group);
    } else {
        nameForm = new QFormLayout;
    }
    m_name = new QLineEdit(nameHost);
    m_name->setObjectName(objectNameOf(m_controls.nameId));
    // The edit's limit comes from the family row, not from the controls row.
    m_name->setValidator(new Cp932LimitValidator(m_family.nameLimit, m_name));
    nameForm->addRow(label(m_controls.nameLabelTag), m_name);
    if (m_controls.passwordId != 0) {
        m_password = new QLineEdit(nameHost);
        m_password->setObjectName(objectNameOf(m_controls.passwordId));
        m_password->setEchoMode(QLineEdit::Password);
        m_password->setValidator(new Cp932LimitValidator(m_family.passwordLimit, m_password));
        QLabel* passwordLabel = label("label_password");
        nameForm->addRow(passwordLabel, m_password);
        // A hidden password is still filled and read back, so its value is sent with the rest.
        if (m_family.password == PasswordSource::Hidden) {
            // The vision systems keep their password in a field the operator never sees.
            passwordLabel->hide();
            m_password->hide();
        }
    }

    auto* addressForm = new QFormLayout;
    const char* boxLabels[] = {"label_ip", "label_mask", "label_gateway"};
    // The boxes are ordered IP address, mask, gateway; fillValues, readValues and accept all index
    // them in that order.
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = new Ipv4Edit(this);
        m_boxes[i]->setObjectName(objectNameOf(m_controls.boxIds[i]));
        addressForm->addRow(label(boxLabels[i]), m_boxes[i]);
    }

    // Order on screen: the radios above the address boxes, the name above the radios where the
    // name has a group of its own (the access information of the loggers, the basic settings).
    if (!m_controls.nameGroupTag) {
        if (m_autoRadio) {
            top->addWidget(m_autoRadio);
            top->addWidget(m_fixedRadio);
        }
        top->addLayout(nameForm);
    } else if (m_autoRadio) {
        top->addWidget(m_autoRadio);
        top->addWidget(m_fixedRadio);
    }
    top->addLayout(addressForm);

    // The port group, and with it m_port, exists only for rows with a port id. fillValues,
    // readValues and accept test m_port before using it.
    if (m_controls.portId != 0) {
        auto* group = new QGroupBox(text("group_comm"), this);
        group->setObjectName(QStringLiteral("group_comm"));
        auto* row = new QHBoxLayout(group);
        row->addWidget(label("label_port"));
        m_port = new QLineEdit(group);
        m_port->setObjectName(objectNameOf(m_controls.portId));
        row->addWidget(m_port);
        row->addWidget(label("hint_port"));
        top->addWidget(group);
    }

    auto* buttons = new QDialogButtonBox(this);
    // The OK and Cancel texts come from ids 1 and 2 ("D142.1", "D142.2"), and their object names
    // are "c1" and "c2".
    m_ok = buttons->addButton(text(1), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(objectNameOf(1));
    m_ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(text(2), QDialogButtonBox::RejectRole);
    cancel->setObjectName(objectNameOf(2));
    matchButtonSizes({m_ok, cancel});
    // accepted is connected to the overriding accept, so OK always goes through the checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &IpSetDialogBase::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &IpSetDialogBase::reject);
    top->addWidget(buttons);
}

void IpSetDialogBase::fillValues() {
    m_boxes[0]->setAddress(m_initial.ipAddress);
    m_boxes[1]->setAddress(m_initial.subnetMask);
    m_boxes[2]->setAddress(m_initial.defaultGateway);
    m_name->setText(QString::fromStdString(m_initial.nameText));
    if (m_password)
        m_password->setText(QString::fromStdString(m_initial.passwordText));
    if (m_autoRadio) {
        // Automatic is shown only when the initial settings ask for DHCP and the family and record
        // allow it. Otherwise the fixed radio is checked.
        const bool automatic = m_initial.useDhcp != 0 && dhcpSelectable(m_family, m_record);
        m_autoRadio->setChecked(automatic);
        m_fixedRadio->setChecked(!automatic);
    }
    if (m_port)
        m_port->setText(QString::number(m_initial.listenPort));
}

void IpSetDialogBase::updateWidgets() {
    if (m_autoRadio) {
        // Without radios, the boxes are never disabled here.
        m_autoRadio->setEnabled(dhcpSelectable(m_family, m_record));
        // The boxes keep their contents while disabled.
        const bool fixed = !m_autoRadio->isChecked();
        for (Ipv4Edit* box : m_boxes)
            box->setEnabled(fixed);
    }
    m_name->setEnabled(m_family.nameEditable);
    // accept repeats the same test, so it refuses as well when called while OK is disabled.
    m_ok->setEnabled(updateAllowed(m_family, m_record));
}

AddressSettings IpSetDialogBase::readValues() const {
    // Starting from m_initial keeps the fields the dialog does not show; listenPort keeps its old
    // value until accept parses the port text.
    AddressSettings s = m_initial;
    // A dialog without radios always sends useDhcp 0.
    s.useDhcp = m_autoRadio && m_autoRadio->isChecked() ? 1 : 0;
    s.ipAddress = m_boxes[0]->address();
    s.subnetMask = m_boxes[1]->address();
    s.defaultGateway = m_boxes[2]->address();
    // A disabled name field is sent as it was taken over.
    if (m_family.nameEditable)
        s.nameText = m_name->text().toStdString();
    if (m_password)
        s.passwordText = m_password->text().toStdString();
    return s;
}

void IpSetDialogBase::accept() {
    if (!updateAllowed(m_family, m_record))
        return; // the unit's state allows only cancel
    AddressSettings values = readValues();
    // The port text is empty when the dialog has no port edit.
    AddressInput input{values.ipAddress, values.subnetMask, values.defaultGateway,
                       m_port ? m_port->text().toStdString() : std::string()};
    const CheckResult result = checkAddressInput(m_family.checks, input);
    if (!result.ok()) {
        m_messages.show(checkMessage(m_texts, m_family.checks, result));
        // The focus moves to the field the check names, and the typed values stay in place for
        // correction.
        switch (result.field) {
        case AddressField::Ip:
            m_boxes[0]->setFocus(Qt::OtherFocusReason);
            break;
        case AddressField::Mask:
            m_boxes[1]->setFocus(Qt::OtherFocusReason);
            break;
        case AddressField::Gateway:
            m_boxes[2]->setFocus(Qt::OtherFocusReason);
            break;
        case AddressField::Port:
            m_port->setFocus(Qt::OtherFocusReason);
            m_port->selectAll();
            break;
        case AddressField::None:
            break;
        }
        return;
    }
    // The port is converted into listenPort only after the checks have passed.
    if (m_port)
        checkPortText(input.portText, *m_family.checks.port, &values.listenPort);
    // m_result changes only here, so after Cancel settings() still returns the initial values.
    m_result = values;
    QDialog::accept();
}

} // namespace orvex
