/*
 * Edits one row of the QM9 destination-unit table: its IP address, its port and the EE check. The
 * constructor clamps the row, builds the controls and fills them from qm9UnitNumberFormOf for that
 * row. OK gathers the three controls into a form and lets checkQm9UnitNumber refuse it; only when
 * the check passes does qm9UnitNumberResult write the row into m_result. Until then m_result is
 * the record exactly as it came.
 */
#include "gui/commset/QM9CNX2IpNumSetDlg.h"

#include "core/commset/Qm9OptionRules.h"
#include "core/util/StringTable.h"
#include "gui/commset/DialogParts.h"
#include "gui/widgets/ButtonSizes.h"
#include "gui/widgets/Ipv4Edit.h"
#include "gui/widgets/QtText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace orvex {

namespace {
constexpr int kDialogId = 188;
}

QM9CNX2IpNumSetDlg::QM9CNX2IpNumSetDlg(const CommSettings& settings, std::size_t row, const StringTable& texts,
                                       Messages& messages, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_result(settings), m_row(std::min(row, kQm9UnitRows - 1)), m_texts(texts),
      m_messages(messages) {
    setObjectName(QStringLiteral("D%1").arg(kDialogId));
    setWindowTitle(DialogTexts(texts, kDialogId)("caption"));
    buildUi();
    const Qm9UnitNumberForm form = qm9UnitNumberFormOf(m_settings, m_row);
    m_address->setAddress(form.address);
    m_port->setText(toQString(form.port));
    m_useEe->setChecked(form.useEe);
}

void QM9CNX2IpNumSetDlg::buildUi() {
    const DialogTexts text(m_texts, kDialogId);
    auto* grid = new QGridLayout;

    // The label shows the unit number, which is the row plus one, so row 0 reads as unit number 1.
    auto* unitLabel = new QLabel(
        toQString(formatText(m_texts.text(qm9optmsg::UnitNumberLabel), {static_cast<std::int64_t>(m_row + 1)})), this);
    unitLabel->setObjectName(controlName(qm9unit::Label));
    m_address = new Ipv4Edit(this);
    m_address->setObjectName(controlName(qm9unit::Address));
    unitLabel->setBuddy(m_address);
    grid->addWidget(unitLabel, 0, 0);
    grid->addWidget(m_address, 0, 1, 1, 2, Qt::AlignLeft);

    m_port = numberBox(qm9unit::Port, 5, this);
    addBoxRow(grid, 1, dialogLabel(text, "label_port", this), m_port, {dialogLabel(text, "hint_port", this)});

    // The blanks before the label's colon lined it up in a fixed layout; the grid does that here.
    QLabel* eeLabel = dialogLabel(text, qm9unit::EeLabel, this);
    // Strips any blanks before a trailing colon and any after it, so a text ending in "name   : "
    // becomes "name:".
    eeLabel->setText(eeLabel->text().replace(QRegularExpression(QStringLiteral("\\s+:\\s*$")), QStringLiteral(":")));
    m_useEe = new QCheckBox(text(qm9unit::UseEe), this);
    m_useEe->setObjectName(controlName(qm9unit::UseEe));
    grid->addWidget(eeLabel, 2, 0);
    grid->addWidget(m_useEe, 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(text(1), QDialogButtonBox::AcceptRole);
    ok->setObjectName(controlName(1));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(text(2), QDialogButtonBox::RejectRole);
    cancel->setObjectName(controlName(2));
    matchButtonSizes({ok, cancel});
    // The button box's accepted signal goes to the accept override, so OK cannot close the dialog
    // without passing the check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QM9CNX2IpNumSetDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QM9CNX2IpNumSetDlg::reject);

    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addWidget(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);
}

void QM9CNX2IpNumSetDlg::accept() {
    // The port is passed as raw text; turning it into a number and rejecting bad text is left to
    // checkQm9UnitNumber.
    const Qm9UnitNumberForm form{m_address->address(), m_port->text().toStdString(), m_useEe->isChecked()};
    if (const auto refused = checkQm9UnitNumber(form)) {
        showRefusal(*this, m_messages, m_texts, *refused);
        return;
    }
    // The result is built from the untouched copy plus this row's form, so only this row differs
    // from the record that came in.
    m_result = qm9UnitNumberResult(m_settings, m_row, form);
    QDialog::accept();
}

} // namespace orvex
