/*
 * Builds dialog 182 with three parts: user settings (end code and end wait), the fixed tool
 * connection with its port and idle time, and a table of the kQm9UnitRows unit rows showing enable
 * ticks, addresses, ports and 'EE' use. m_settings is a working copy that the 'use table' tick and
 * each row edit change at once, while m_result stays the incoming record until accept. A double
 * click or Enter on a row saves the current ticks into m_settings, opens QM9CNX2IpNumSetDlg
 * through m_runner and refills the table from its result. accept checks the four form values and
 * builds m_result from the working copy with the table's ticks.
 */
#include "gui/commset/QM9CNX2CommOptionDlg.h"

#include "core/commset/Qm9OptionRules.h"
#include "core/commset/UnitTableBits.h"
#include "core/util/StringTable.h"
#include "core/util/TextFunctions.h"
#include "gui/commset/QM9CNX2IpNumSetDlg.h"
#include "gui/widgets/ButtonSizes.h"
#include "gui/widgets/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace orvex {

namespace {
constexpr int kDialogId = 182;
constexpr int kVisibleRows = 10; // the table scrolls through the rest

// The table's columns: heading (string number) and width in pixels.
struct Column {
    int heading;
    int width;
};
constexpr std::array<Column, 4> kColumns = {{{61254, 80}, {10001, 104}, {61291, 98}, {61276, 104}}};
constexpr int kUsedText = 61277, kNotUsedText = 61278;

// Makes a one-entry, already selected combo box named by its control id, as used for the fixed
// tool lists.
QComboBox* fixedList(int id, const QString& entry, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(controlName(id));
    list->addItem(entry);
    list->setCurrentIndex(0);
    return list;
}
} // namespace

QM9CNX2CommOptionDlg::QM9CNX2CommOptionDlg(const CommSettings& settings, const StringTable& texts, Messages& messages,
                                           QWidget* parent)
    : QDialog(parent), m_settings(settings), m_result(settings), m_texts(texts), m_messages(messages) {
    setObjectName(QStringLiteral("D%1").arg(kDialogId));
    setWindowTitle(DialogTexts(texts, kDialogId)("caption"));
    buildUi();

    const Qm9OptionForm form = qm9OptionFormOf(m_settings);
    m_endCode->setCurrentIndex(form.endCode);
    m_endWait->setText(toQString(form.endWait));
    m_toolPort->setText(toQString(form.toolPort));
    m_toolIdle->setText(toQString(form.toolIdle));
    m_useTable->setChecked(m_settings.useUnitTable != 0);
    fillTable();
    // Takes the ticks as filled, the baseline that onDoubleClicked compares against.
    m_clickTicks = rowTicks();

    connect(m_useTable, &QCheckBox::toggled, this, [this](bool on) {
        // The flag goes into the working copy at once, so it carries through row edits and into
        // m_result.
        m_settings.useUnitTable = on ? 1 : 0;
        updateWidgets();
    });
    // A click that toggles a tick does so when the button is released: the ticks as they were
    // at the press tell whether the double click that follows toggled one.
    connect(m_table, &QAbstractItemView::pressed, this, [this] { m_clickTicks = rowTicks(); });
    connect(m_table, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { onDoubleClicked(index.row()); });
    // The filter turns Enter on the table into a row edit; see eventFilter.
    m_table->installEventFilter(this);
    updateWidgets();
}

void QM9CNX2CommOptionDlg::setDialogRunner(SubDialogRunner runner) {
    // An empty runner falls back to runModally, so m_runner is callable after this call.
    m_runner = runner ? std::move(runner) : SubDialogRunner(runModally);
}

void QM9CNX2CommOptionDlg::buildUi() {
    auto* left = new QVBoxLayout;
    left->addWidget(buildUserGroup());
    left->addWidget(buildToolGroup());
    left->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(buildTableGroup(), 1);

    const DialogTexts text(m_texts, kDialogId);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(text(1), QDialogButtonBox::AcceptRole);
    ok->setObjectName(controlName(1));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(text(2), QDialogButtonBox::RejectRole);
    cancel->setObjectName(controlName(2));
    matchButtonSizes({ok, cancel});
    connect(buttons, &QDialogButtonBox::accepted, this, &QM9CNX2CommOptionDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QM9CNX2CommOptionDlg::reject);

    auto* top = new QVBoxLayout(this);
    top->addLayout(columns);
    top->addWidget(buttons);
}

QWidget* QM9CNX2CommOptionDlg::buildUserGroup() {
    const DialogTexts text(m_texts, kDialogId);
    auto* group = new QGroupBox(text("group_user"), this);
    group->setObjectName(QStringLiteral("group_user"));
    auto* grid = new QGridLayout(group);

    m_endCode = new QComboBox(group);
    m_endCode->setObjectName(controlName(qm9opt::EndCode));
    // Three end-code entries, with texts "1038.0" to "1038.2", which the form's endCode indexes.
    for (int i = 0; i < 3; ++i)
        m_endCode->addItem(text("1038." + std::to_string(i)));
    QLabel* endCodeLabel = dialogLabel(text, "label_endcode", group);
    endCodeLabel->setBuddy(m_endCode);
    grid->addWidget(endCodeLabel, 0, 0);
    grid->addWidget(m_endCode, 0, 1, 1, 2, Qt::AlignLeft);

    m_endWait = numberBox(qm9opt::EndWait, 5, group);
    addBoxRow(grid, 1, dialogLabel(text, "label_endwait", group), m_endWait,
              {dialogLabel(text, "hint_endwait", group)});
    // Column 2, which holds the hints, takes the spare width.
    grid->setColumnStretch(2, 1);
    return group;
}

QWidget* QM9CNX2CommOptionDlg::buildTableGroup() {
    const DialogTexts text(m_texts, kDialogId);
    m_tableGroup = new QGroupBox(text("group_unittable"), this);
    m_tableGroup->setObjectName(QStringLiteral("group_unittable"));
    auto* box = new QVBoxLayout(m_tableGroup);

    m_useTable = new QCheckBox(text(qm9opt::UseUnitTable), m_tableGroup);
    m_useTable->setObjectName(controlName(qm9opt::UseUnitTable));
    box->addWidget(m_useTable);

    // Cells are read-only through NoEditTriggers, and single-row selection gives editRow and Enter
    // one current row.
    m_table = new QTableWidget(static_cast<int>(kQm9UnitRows), static_cast<int>(kColumns.size()), m_tableGroup);
    m_table->setObjectName(controlName(qm9opt::UnitTable));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QStringList headings;
    for (const Column& c : kColumns)
        headings << uiText(m_texts, c.heading);
    m_table->setHorizontalHeaderLabels(headings);

    // The widths the table was drawn with, widened where a heading or a cell of this language
    // would not fit.
    const QFontMetrics fm = m_table->fontMetrics();
    // Padding is two average characters plus a check indicator, leaving room for column 0's tick
    // box.
    const int padding = 2 * fm.averageCharWidth() + m_table->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    const QString widest[] = {QStringLiteral("20"), QStringLiteral("255.255.255.255"), QStringLiteral("65534"),
                              uiText(m_texts, kUsedText), uiText(m_texts, kNotUsedText)};
    int total = 0;
    for (int c = 0; c < static_cast<int>(kColumns.size()); ++c) {
        int width =
            std::max(kColumns[static_cast<std::size_t>(c)].width, m_table->horizontalHeader()->sectionSizeHint(c));
        // Each column fits its widest expected content: "20" in column 0, a full dotted address in
        // column 1, "65534" in column 2, and in column 3 the wider of the used and not-used texts.
        width = std::max(width, fm.horizontalAdvance(widest[std::min(c, 3)]) + padding);
        if (c == 3)
            width = std::max(width, fm.horizontalAdvance(widest[4]) + padding);
        m_table->setColumnWidth(c, width);
        // The table's minimum width is the column total plus both frame sides plus the always-on
        // vertical scroll bar; with the default widths alone the total is at least 386.
        total += width;
    }
    m_table->horizontalHeader()->setStretchLastSection(true);
    const int frame = 2 * m_table->frameWidth();
    m_table->setMinimumWidth(total + frame + m_table->verticalScrollBar()->sizeHint().width());
    // The height fits the header plus kVisibleRows rows of the default section size, ten rows in
    // all.
    m_table->setMinimumHeight(m_table->horizontalHeader()->sizeHint().height() +
                              kVisibleRows * m_table->verticalHeader()->defaultSectionSize() + frame);
    box->addWidget(m_table, 1);
    return m_tableGroup;
}

QWidget* QM9CNX2CommOptionDlg::buildToolGroup() {
    const DialogTexts text(m_texts, kDialogId);
    auto* group = new QGroupBox(text("group_tool"), this);
    group->setObjectName(QStringLiteral("group_tool"));
    auto* grid = new QGridLayout(group);

    // The tool connection is always a TCP VORLINKS server: each list shows its one entry.
    const std::array<std::pair<const char*, QComboBox*>, 3> lists = {{
        {"label_mode", fixedList(qm9opt::ToolMode, text("1098.0"), group)},
        {"label_protocol", fixedList(qm9opt::ToolProtocol, text("1101.0"), group)},
        {"label_commmode", fixedList(qm9opt::ToolCommMode, text("1097.0"), group)},
    }};
    int line = 0;
    for (const auto& [tag, list] : lists) {
        QLabel* label = dialogLabel(text, tag, group);
        label->setBuddy(list);
        grid->addWidget(label, line, 0);
        grid->addWidget(list, line, 1, Qt::AlignLeft);
        ++line;
    }

    auto* server = new QGroupBox(text(1128), group);
    server->setObjectName(controlName(1128));
    auto* serverGrid = new QGridLayout(server);
    m_toolPort = numberBox(qm9opt::ToolPort, 5, server);
    addBoxRow(serverGrid, 0, dialogLabel(text, 1130, server), m_toolPort, {dialogLabel(text, 1127, server)});
    m_toolIdle = numberBox(qm9opt::ToolIdle, 5, server);
    QLabel* idleLabel = dialogLabel(text, 1131, server);
    QLabel* seconds = dialogLabel(text, 1134, server);
    QLabel* range = dialogLabel(text, 1133, server);
    addBoxRow(serverGrid, 1, idleLabel, m_toolIdle, {seconds, range, dialogLabel(text, 1132, server)});
    serverGrid->setColumnStretch(2, 1);
    grid->addWidget(server, line, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

void QM9CNX2CommOptionDlg::fillTable() {
    const auto cell = [](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        // Cells are enabled and selectable but not editable; only column 0 adds a tick box.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        return item;
    };
    for (std::size_t n = 0; n < kQm9UnitRows; ++n) {
        const int row = static_cast<int>(n);
        QTableWidgetItem* number = cell(QString::number(row + 1));
        number->setFlags(number->flags() | Qt::ItemIsUserCheckable);
        // Column 0's tick is bit n of unitEnabledBits, and row n shows the number n + 1.
        number->setCheckState(unitBit(m_settings.unitEnabledBits, n) ? Qt::Checked : Qt::Unchecked);
        m_table->setItem(row, 0, number);
        m_table->setItem(row, 1, cell(toQString(ipToText(m_settings.unitAddress[n]))));
        m_table->setItem(row, 2, cell(QString::number(m_settings.unitPort[n])));
        // Column 3 shows the used text when bit n of unitEeBits is set.
        m_table->setItem(row, 3, cell(uiText(m_texts, unitBit(m_settings.unitEeBits, n) ? kUsedText : kNotUsedText)));
    }
}

void QM9CNX2CommOptionDlg::updateWidgets() {
    // The table applies to clients and to UDP general-purpose connections only, judged on the
    // mode bytes dialog 180 passed; inside the group the list follows the tick of 1120.
    m_tableGroup->setEnabled(qm9UnitTableAvailable(m_settings.protocolFlags, m_settings.connectionFlags));
    m_table->setEnabled(m_useTable->isChecked());
}

// Bit r holds row r's tick; for example, ticks on rows 0 and 2 give 5. Every row has a column-0
// item, since fillTable sets one for each row.
std::uint32_t QM9CNX2CommOptionDlg::rowTicks() const {
    std::uint32_t ticks = 0;
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (m_table->item(row, 0)->checkState() == Qt::Checked)
            ticks |= 1u << row;
    return ticks;
}

void QM9CNX2CommOptionDlg::onDoubleClicked(int row) {
    // A double click on a tick box toggles the tick; it does not open the row.
    if (rowTicks() != m_clickTicks) {
        m_clickTicks = rowTicks();
        return;
    }
    editRow(row);
}

void QM9CNX2CommOptionDlg::editRow(int row) {
    // Rows outside the table are ignored, such as -1 when there is no current row.
    if (row < 0 || row >= static_cast<int>(kQm9UnitRows))
        return;
    // The ticks as the operator left them survive the list being rebuilt.
    setQm9UnitTicks(m_settings, rowTicks());
    // The sub-dialog gets the working copy, ticks included, and the row index.
    QM9CNX2IpNumSetDlg dialog(m_settings, static_cast<std::size_t>(row), m_texts, m_messages, this);
    // Only an accepted sub-dialog replaces the working copy and refills the table; on cancel the
    // saved ticks stay in m_settings.
    if (m_runner(dialog)) {
        m_settings = dialog.settings();
        fillTable();
    }
    // Reselects the edited row so keyboard use continues from it.
    m_table->setCurrentCell(row, 0);
    // The baseline is renewed so the next double click compares against the table as it now
    // stands.
    m_clickTicks = rowTicks();
}

bool QM9CNX2CommOptionDlg::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a row opens it, as a double click does, instead of closing the dialog.
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_table->currentRow() >= 0) {
            editRow(m_table->currentRow());
            // Consuming the key keeps it from reaching the default OK button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void QM9CNX2CommOptionDlg::accept() {
    // The form takes the end-code index, end wait, tool port and tool idle, each box read as
    // typed.
    const Qm9OptionForm form{m_endCode->currentIndex(), m_endWait->text().toStdString(),
                             m_toolPort->text().toStdString(), m_toolIdle->text().toStdString()};
    if (const auto refused = checkQm9Options(form)) {
        // A refusal keeps the dialog open, with the working copy and m_result unchanged.
        showRefusal(*this, m_messages, m_texts, *refused);
        return;
    }
    // The ticks are written into a copy, leaving the working copy as the edits left it.
    CommSettings s = m_settings;
    setQm9UnitTicks(s, rowTicks());
    // qm9OptionResult combines the copy's table with the checked form values.
    m_result = qm9OptionResult(s, form);
    QDialog::accept();
}

} // namespace orvex
