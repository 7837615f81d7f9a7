/*
 * Shows a unit's MAC address as six hexadecimal byte fields, with the request's user name
 * read-only and its password read-only and masked, and hands back the edited address only after
 * every field passes checkMacFields. The constructor fills each field from record.macAddress
 * through hexByte and starts m_mac as the record's own address. accept() collects the six texts in
 * field order and runs the check. On a failure it warns through Messages, selects the named field
 * and leaves the dialog open. Every visible text comes from the StringTable under a key that
 * begins with "D138.".
 */
#include "gui/address/MacDlg.h"

#include "core/units/UnitRecord.h"
#include "core/util/Messages.h"
#include "core/util/StringTable.h"
#include "gui/widgets/ButtonSizes.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace orvex {

namespace {
constexpr int kDialogId = 138;
// The six byte fields are named c1012 to c1017, one per index i as kFirstFieldId + i.
constexpr int kFirstFieldId = 1012;
constexpr int kUserId = 1018;
constexpr int kPasswordId = 1019;

// Takes any text and shows it in upper case; the OK check judges it.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Rewriting the text in place means the field, and so what accept() reads, is always upper
    // case: typing "a0" shows "A0". Returning Acceptable never blocks a keystroke, so every
    // character reaches the OK check.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// Builds the key from the tag: "caption" looks up "D138.caption", and the button tags "1" and "2"
// look up "D138.1" and "D138.2".
QString dialogText(const StringTable& texts, const char* tag) {
    return QString::fromStdString(texts.text(std::string("D138.") + tag));
}
} // namespace

MacDlg::MacDlg(const UnitRecord& record, const MacLogin& login, const StringTable& texts, Messages& messages,
               QWidget* parent)
    : QDialog(parent), m_texts(texts), m_messages(messages), m_mac(record.macAddress) {
    setObjectName(QStringLiteral("D%1").arg(kDialogId));
    setWindowTitle(dialogText(texts, "caption"));
    auto* top = new QVBoxLayout(this);

    auto* macGroup = new QGroupBox(dialogText(texts, "group_mac"), this);
    macGroup->setObjectName(QStringLiteral("group_mac"));
    auto* macRow = new QHBoxLayout(macGroup);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        // Separators go only between fields, so the six fields get five separator labels.
        if (i > 0)
            macRow->addWidget(new QLabel(dialogText(texts, "label_sep"), macGroup));
        QLineEdit* edit = new QLineEdit(macGroup);
        edit->setObjectName(QStringLiteral("c%1").arg(kFirstFieldId + static_cast<int>(i)));
        edit->setValidator(new UpperCaseValidator(edit));
        edit->setText(QString::fromStdString(hexByte(record.macAddress[i])));
        // Gives room for the width of four zeros plus 12 pixels, which is enough for the two hex
        // digits and the frame.
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        macRow->addWidget(edit);
        m_fields[i] = edit;
    }
    top->addWidget(macGroup);

    auto* accessGroup = new QGroupBox(dialogText(texts, "group_access"), this);
    accessGroup->setObjectName(QStringLiteral("group_access"));
    auto* form = new QFormLayout(accessGroup);
    auto* user = new QLineEdit(QString::fromStdString(login.user), accessGroup);
    user->setObjectName(QStringLiteral("c%1").arg(kUserId));
    user->setReadOnly(true);
    form->addRow(new QLabel(dialogText(texts, "label_user"), accessGroup), user);
    auto* password = new QLineEdit(QString::fromStdString(login.password), accessGroup);
    password->setObjectName(QStringLiteral("c%1").arg(kPasswordId));
    password->setReadOnly(true);
    password->setEchoMode(QLineEdit::Password);
    form->addRow(new QLabel(dialogText(texts, "label_password"), accessGroup), password);
    top->addWidget(accessGroup);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(dialogText(texts, "1"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("c1"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(dialogText(texts, "2"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("c2"));
    matchButtonSizes({ok, cancel});
    // Routes OK through the overridden accept(), so the dialog cannot close with unchecked fields.
    connect(buttons, &QDialogButtonBox::accepted, this, &MacDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &MacDlg::reject);
    top->addWidget(buttons);
}

void MacDlg::accept() {
    std::array<std::string, 6> texts;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        texts[i] = m_fields[i]->text().toStdString();
    const MacCheckResult result = checkMacFields(texts);
    if (!result.ok()) {
        warn(m_messages, m_texts, result.message);
        // result.field is the index of the failing field in m_fields. Focusing it and selecting
        // all of its text lets the operator retype it at once.
        QLineEdit* field = m_fields[static_cast<std::size_t>(result.field)];
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return;
    }
    // m_mac changes only here, after every field has passed the check.
    m_mac = result.mac;
    QDialog::accept();
}

} // namespace orvex
