/*
 * Dialog D163 sets the cassette options: response timeout, end code, end wait time, the network
 * information area with its notify and check flags and range labels, and the table of unit
 * numbers. m_record is the record as it came and is only ever read. m_work collects the table
 * edits made through IpNumSetDlg, the row ticks, and on OK the form values and check boxes.
 * m_modes and m_withOptions are worked out once from the record and decide which controls are
 * enabled and which record fields the end code and check boxes are read from. A row edit and OK
 * both first copy the table's ticks into m_work.
 */
#include "gui/commset/QMYCommOptionDLG.h"

#include "core/commset/NumberBox.h"
#include "core/commset/UnitNumbers.h"
#include "core/util/Messages.h"
#include "core/util/StringTable.h"
#include "core/util/TextFunctions.h"
#include "gui/commset/IpNumSetDlg.h"
#include "gui/commset/UnitNumberTable.h"
#include "gui/widgets/ButtonSizes.h"
#include "gui/widgets/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

namespace {
// These names are used as object names, and accept finds the failing box by the same name.
QString objectId(int id) {
    return QStringLiteral("c%1").arg(id);
}

// Counts only an Accepted result as confirmed.
bool runModally(QDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

// The end-code list has three entries; index 0 is used for a unit without option settings outside
// general mode, and index 2 in general mode.
constexpr int kEndCodeCr = 0, kEndCodeNone = 2, kEndCodes = 3;
// Text ids for the three column headers of the unit table.
constexpr int kHeaderNumber = 61254, kHeaderAddress = 10001, kHeaderEe = 61276;
// Column widths of the unit table with and without option settings in the unit.
constexpr int kWidthsWithOptions[] = {80, 114, 114};
// Without option settings the number column is narrower and the address column wider: 50 + 140 +
// 114 = 304 pixels, against 80 + 114 + 114 = 308.
constexpr int kWidthsWithout[] = {50, 140, 114};
// Number of rows the table's minimum height leaves room for.
constexpr int kVisibleRows = 8;
} // namespace

QMYCommOptionDLG::QMYCommOptionDLG(const CommSettings& record, const Services& services, QWidget* parent)
    : QDialog(parent), m_record(record), m_work(record), m_modes(cassetteOptionModes(record)),
      m_withOptions(hasCassetteOptions(record)), m_services(services), m_childRunner(runModally) {
    setObjectName(QStringLiteral("D163"));
    setWindowTitle(text("caption"));
    buildUi();
    showValues();
    // Must follow showValues, because the table's enabled state depends on the use-table box that
    // showValues ticks.
    updateWidgets();
}

QString QMYCommOptionDLG::text(const std::string& key) const {
    // Every key lives under "D163."; for example, text("caption") looks up "D163.caption".
    return uiText(m_services.texts, "D163." + key);
}

void QMYCommOptionDLG::setChildRunner(DialogHost::Runner runner) {
    // An empty runner falls back to runModally, so editRow can always call m_childRunner.
    m_childRunner = runner ? std::move(runner) : DialogHost::Runner(runModally);
}

void QMYCommOptionDLG::buildUi() {
    auto label = [this](const std::string& key, QWidget* parent) {
        auto* l = new QLabel(text(key), parent);
        l->setObjectName(QString::fromStdString(key));
        return l;
    };
    auto numberBox = [](int id, QWidget* parent) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(objectId(id));
        box->setMaxLength(10);
        // Allows up to ten characters, but the box is only as wide as seven zeros plus 12 pixels.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
        return box;
    };
    auto checkBox = [this](int id, QWidget* parent) {
        auto* box = new QCheckBox(text(std::to_string(id)), parent);
        box->setObjectName(objectId(id));
        return box;
    };

    auto* timing = new QGridLayout;
    m_timeout = numberBox(optiondlg::ResponseTimeout, this);
    m_endCode = new QComboBox(this);
    m_endCode->setObjectName(objectId(optiondlg::EndCode));
    for (int i = 0; i < kEndCodes; ++i)
        m_endCode->addItem(text(std::to_string(optiondlg::EndCode) + "." + std::to_string(i)));
    m_endWait = numberBox(optiondlg::EndWait, this);
    timing->addWidget(label("label_timeout", this), 0, 0);
    timing->addWidget(m_timeout, 0, 1);
    timing->addWidget(label("hint_timeout", this), 0, 2);
    timing->addWidget(label("label_endcode", this), 1, 0);
    timing->addWidget(m_endCode, 1, 1);
    timing->addWidget(label("label_endwait", this), 2, 0);
    timing->addWidget(m_endWait, 2, 1);
    timing->addWidget(label("hint_endwait", this), 2, 2);
    timing->setColumnStretch(3, 1);

    auto* network = new QGroupBox(text("group_netinfo"), this);
    network->setObjectName(QStringLiteral("group_netinfo"));
    auto* networkGrid = new QGridLayout(network);
    m_infoArea = numberBox(optiondlg::InfoArea, network);
    auto* areaRow = new QHBoxLayout;
    areaRow->addWidget(label("label_dt", network));
    areaRow->addWidget(m_infoArea);
    areaRow->addWidget(label("hint_infoarea", network));
    areaRow->addStretch(1);
    networkGrid->addWidget(label("label_infoarea", network), 0, 0);
    networkGrid->addLayout(areaRow, 0, 1);
    m_notify = checkBox(optiondlg::Notify, network);
    m_netCheck = checkBox(optiondlg::NetCheck, network);
    m_connCheck = checkBox(optiondlg::ConnCheck, network);
    // The ids go in the order notify, connection, network, so m_ranges[1] belongs to the
    // connection check and m_ranges[2] to the network check. The layout and updateWidgets pair
    // them up the same way.
    const int rangeIds[] = {optiondlg::NotifyRange, optiondlg::ConnRange, optiondlg::NetRange};
    for (std::size_t i = 0; i < m_ranges.size(); ++i) {
        m_ranges[i] = new QLabel(network);
        m_ranges[i]->setObjectName(objectId(rangeIds[i]));
        // Room for the widest text the label takes.
        m_ranges[i]->setMinimumWidth(
            m_ranges[i]->fontMetrics().horizontalAdvance(toQString(
                formatText(m_services.texts.text(optionmsg::NotifyArea), {std::int64_t{12000}, std::int64_t{12209}}))) +
            4);
    }
    // The range labels stand clear of the check boxes' texts; the area row keeps the usual
    // spacing (a nested row would otherwise take none from a grid with unequal spacings).
    const int spacing = networkGrid->horizontalSpacing();
    areaRow->setSpacing(spacing);
    networkGrid->setHorizontalSpacing(spacing + 12);
    networkGrid->addWidget(m_notify, 1, 0);
    networkGrid->addWidget(m_ranges[0], 1, 1);
    networkGrid->addWidget(m_netCheck, 2, 0);
    networkGrid->addWidget(m_ranges[2], 2, 1);
    networkGrid->addWidget(m_connCheck, 3, 0);
    networkGrid->addWidget(m_ranges[1], 3, 1);
    // The check area's size is kept but not offered.
    m_checkWords = numberBox(optiondlg::CheckWords, network);
    // Although hidden, the box is still filled by showValues, read by updateLabels and form, and
    // checked and stored on OK.
    m_checkWords->hide();
    QLabel* wordsHint = label("hint_checkarea", network);
    wordsHint->hide();

    auto* units = new QGroupBox(text("group_unittable"), this);
    units->setObjectName(QStringLiteral("group_unittable"));
    auto* unitsLayout = new QVBoxLayout(units);
    m_useTable = checkBox(optiondlg::UseTable, units);
    m_table = new UnitNumberTable(units);
    m_table->setObjectName(objectId(optiondlg::Table));
    m_table->setHorizontalHeaderLabels({uiText(m_services.texts, kHeaderNumber),
                                        uiText(m_services.texts, kHeaderAddress), uiText(m_services.texts, kHeaderEe)});
    const int* widths = m_withOptions ? kWidthsWithOptions : kWidthsWithout;
    int tableWidth = 0;
    for (int c = 0; c < 3; ++c) {
        m_table->setColumnWidth(c, widths[c]);
        tableWidth += widths[c];
    }
    // The minimum width is the sum of the column widths plus both frames plus 24 pixels; with
    // options and a 1-pixel frame that is 308 + 2 + 24 = 334.
    m_table->setMinimumWidth(tableWidth + m_table->frameWidth() * 2 + 24);
    // Leaves room for the header plus eight rows of one and a half font heights each; with a
    // 16-pixel font that is the header plus 192 pixels.
    m_table->setMinimumHeight(m_table->horizontalHeader()->sizeHint().height() +
                              kVisibleRows * m_table->fontMetrics().height() * 3 / 2);
    unitsLayout->addWidget(m_useTable);
    unitsLayout->addWidget(m_table);

    m_telnet = checkBox(optiondlg::Telnet, this);
    // Hidden, but it still carries the record's telnet flag through to m_work on OK.
    m_telnet->hide();

    auto* ok = new QPushButton(text("1"), this);
    ok->setObjectName(objectId(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(text("2"), this);
    cancel->setObjectName(objectId(2));
    connect(ok, &QPushButton::clicked, this, &QMYCommOptionDLG::accept);
    connect(cancel, &QPushButton::clicked, this, &QMYCommOptionDLG::reject);
    matchButtonSizes({ok, cancel});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(timing);
    outer->addWidget(network);
    outer->addWidget(units, 1);
    outer->addLayout(buttons);

    connect(m_infoArea, &QLineEdit::textChanged, this, &QMYCommOptionDLG::updateLabels);
    connect(m_checkWords, &QLineEdit::textChanged, this, &QMYCommOptionDLG::updateLabels);
    // Ticking the use-table box enables or disables the table at once.
    connect(m_useTable, &QCheckBox::toggled, this, &QMYCommOptionDLG::updateWidgets);
    connect(m_table, &UnitNumberTable::rowOpened, this, &QMYCommOptionDLG::editRow);
}

void QMYCommOptionDLG::showValues() {
    // The boxes and check boxes come from m_record, not m_work; the two are equal while the dialog
    // is loading.
    const CassetteOptionForm f = cassetteOptionFormOf(m_record);
    m_timeout->setText(QString::fromStdString(f.responseTimeout));
    m_endWait->setText(QString::fromStdString(f.endWaitTime));
    m_checkWords->setText(QString::fromStdString(f.checkAreaWords));
    m_infoArea->setText(QString::fromStdString(f.infoAreaStart));
    if (m_withOptions) {
        const int code = m_modes.general ? m_record.optEndCodeGeneral : m_record.optEndCodeLink;
        // The end code is read from the field that belongs to the mode, and a code outside 0 to 2
        // leaves the list with no selection.
        m_endCode->setCurrentIndex(code >= 0 && code < kEndCodes ? code : -1);
        m_notify->setChecked(m_record.netInfoNotify != 0);
        m_netCheck->setChecked(m_record.netInfoCheck != 0);
        m_connCheck->setChecked(m_record.connInfoCheck != 0);
        m_useTable->setChecked(m_record.useUnitTable != 0);
        m_telnet->setChecked(m_record.telnetEnabled != 0);
    } else {
        // Without option settings the stored codes and flags are ignored: the end code takes the
        // mode's fixed entry, and the check boxes keep their default unchecked state.
        m_endCode->setCurrentIndex(m_modes.general ? kEndCodeNone : kEndCodeCr);
    }
    fillTable();
    updateLabels();
}

void QMYCommOptionDLG::fillTable() {
    std::vector<UnitNumberTable::Row> rows;
    for (std::size_t n = 0; n < kUnitTableSize; ++n) {
        // Rows are built from m_work, so they show the edits and ticks already taken.
        const UnitTableRow row = unitTableRow(m_work, n, m_withOptions);
        rows.push_back({QString::number(row.number), toQString(ipToText(row.address)),
                        row.eeText ? uiText(m_services.texts, row.eeText) : QString(), row.ticked});
    }
    m_table->setRows(rows);
}

void QMYCommOptionDLG::updateLabels() {
    // The labels follow the boxes only while both hold text.
    if (m_infoArea->text().isEmpty() || m_checkWords->text().isEmpty())
        return;
    const auto labels = cassetteAreaLabels(numberBoxValue(m_infoArea->text().toStdString()),
                                           numberBoxValue(m_checkWords->text().toStdString()));
    // Each label from cassetteAreaLabels goes to the range label at the same position.
    for (std::size_t i = 0; i < labels.size(); ++i)
        m_ranges[i]->setText(toQString(formatText(m_services.texts.text(labels[i].messageId), labels[i].args)));
}

void QMYCommOptionDLG::updateWidgets() {
    m_timeout->setEnabled(m_modes.responseTimeoutEditable);
    m_useTable->setEnabled(m_modes.unitTableAvailable);
    // The table can be edited only when the modes offer it and the use-table box is ticked.
    m_table->setEnabled(m_modes.unitTableAvailable && m_useTable->isChecked());
    m_netCheck->setEnabled(m_modes.netCheckAvailable);
    m_ranges[2]->setEnabled(m_modes.netCheckAvailable);
    m_connCheck->setEnabled(m_modes.connCheckAvailable);
    m_ranges[1]->setEnabled(m_modes.connCheckAvailable);
}

void QMYCommOptionDLG::takeTicks() {
    for (int r = 0; r < m_table->rowCount(); ++r)
        setUnitBit(m_work.unitEnabledBits, static_cast<std::size_t>(r), m_table->ticked(r));
}

void QMYCommOptionDLG::editRow(int row) {
    // A row outside the table is ignored, so no child dialog opens.
    if (row < 0 || row >= m_table->rowCount())
        return;
    // The ticks are stored before the child dialog copies m_work, so it sees them, and the
    // fillTable below keeps them.
    takeTicks();
    // The child dialog gets both the working copy and the unchanged original record.
    IpNumSetDlg dialog(m_work, m_record, row, m_services, this);
    if (!m_childRunner(dialog))
        return;
    // Only a confirmed child dialog changes m_work, and the table is refilled to show its edits.
    copyCassetteOptionFields(dialog.options(), m_work);
    fillTable();
}

CassetteOptionForm QMYCommOptionDLG::form() const {
    return {m_timeout->text().toStdString(), m_endWait->text().toStdString(), m_infoArea->text().toStdString(),
            m_checkWords->text().toStdString()};
}

void QMYCommOptionDLG::accept() {
    const CassetteOptionForm values = form();
    // Only the first failure is reported. Its box, if it is a line edit, gets focus with its text
    // selected, and the dialog stays open.
    if (std::optional<SettingsCheckFailure> failure = checkCassetteOptionForm(values)) {
        m_services.messages.show(settingsCheckMessage(m_services.texts, *failure));
        if (auto* box = findChild<QLineEdit*>(objectId(failure->controlId))) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
        }
        return;
    }
    takeCassetteOptionForm(values, m_work);
    // With no selection (-1) the stored end code is left alone; otherwise the code goes to the
    // general or link field, depending on the mode.
    if (const int code = m_endCode->currentIndex(); code >= 0)
        (m_modes.general ? m_work.optEndCodeGeneral : m_work.optEndCodeLink) = code;
    // Ticks changed since the last row edit are stored here.
    takeTicks();
    // The boxes are taken as shown, also where a unit without option settings reported 0xFF.
    m_work.netInfoNotify = m_notify->isChecked() ? 1 : 0;
    m_work.netInfoCheck = m_netCheck->isChecked() ? 1 : 0;
    m_work.connInfoCheck = m_connCheck->isChecked() ? 1 : 0;
    m_work.useUnitTable = m_useTable->isChecked() ? 1 : 0;
    m_work.telnetEnabled = m_telnet->isChecked() ? 1 : 0;
    QDialog::accept();
}

} // namespace orvex
