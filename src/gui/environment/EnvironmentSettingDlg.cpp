/*
 * Builds dialog 140 from environmentRows(): each row has a search box, a tool path with browse and
 * default buttons, and an option box, spread over three side-by-side groups in a scroll area, with
 * the language list, fast-search box and OK/Cancel below. The constructor order matters: controls
 * are filled from the model before their signals are connected, so filling never writes back into
 * the model, then enablement and size are applied. Edits go into EnvironmentDialogModel as they
 * happen; accept() re-reads every control and stores the model's confirmed record in m_result,
 * which record() returns. Both converter rows share one search box, owned by the COM1 row.
 */
#include "gui/environment/EnvironmentSettingDlg.h"

#include "core/util/FileChooser.h"
#include "core/util/Messages.h"
#include "core/util/StringTable.h"
#include "gui/widgets/ButtonSizes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace orvex {

namespace {
// Object names such as "c1170" for the fast-search box, by which controls can be found.
QString objectId(int id) {
    return QStringLiteral("c%1").arg(id);
}

// Table keys such as "D140.2" for the cancel button.
std::string controlKey(int id) {
    return "D140." + std::to_string(id);
}

// Group boxes and other controls without an id of their own.
constexpr const char* kGroupSearch = "D140.group_search";
constexpr const char* kGroupLaunch = "D140.group_app";
constexpr const char* kGroupOption = "D140.group_change";
constexpr const char* kGroupLanguage = "D140.group_language";
constexpr const char* kGroupFast = "D140.group_fast";

constexpr int kLanguageCombo = 1020;
constexpr int kFastSearchBox = 1170;
constexpr int kPathEditMinWidth = 240;

// Both converter rows carry the one search box; its toggle is handled once, on COM1.
bool ownsSearchBox(EnvRow row) {
    // True for every row except ChgCom2.
    return row != EnvRow::ChgCom2;
}
} // namespace

// m_result copies the model's record, which works because m_model is declared before m_result; so
// a cancelled dialog's record() is the record as opened.
EnvironmentSettingDlg::EnvironmentSettingDlg(const EnvironmentSettings& record, const Services& services,
                                             QWidget* parent)
    : QDialog(parent), m_services(services), m_model(record, services.settings), m_result(m_model.record()),
      m_openCheck(tryOpenForReading) {
    setObjectName(QStringLiteral("EnvironmentSettingDlg"));
    setWindowTitle(text("D140.caption"));
    buildUi();
    showValues();
    connectControls();
    updateWidgets();
    fitToScreen();
}

EnvironmentSettingDlg::~EnvironmentSettingDlg() = default;

QString EnvironmentSettingDlg::text(const std::string& key) const {
    return QString::fromStdString(m_services.texts.text(key));
}

void EnvironmentSettingDlg::buildUi() {
    auto* searchGroup = new QGroupBox(text(kGroupSearch));
    auto* launchGroup = new QGroupBox(text(kGroupLaunch));
    auto* optionGroup = new QGroupBox(text(kGroupOption));
    auto* searchGrid = new QGridLayout(searchGroup);
    auto* launchGrid = new QGridLayout(launchGroup);
    auto* optionGrid = new QGridLayout(optionGroup);

    int line = 0;
    // line is the row index in all three grids at once, so a row's controls line up across the
    // groups.
    for (const EnvRowInfo& info : environmentRows()) {
        RowWidgets& w = widgets(info.row);
        const EnvRowControls& ids = info.controls;
        const bool converter = info.row == EnvRow::ChgCom1 || info.row == EnvRow::ChgCom2;
        // Names for the boxes and edits without a label of their own (screen readers).
        const QString rowLabel = converter ? text(controlKey(ids.searchBox)) + QLatin1Char(' ') + text(info.labelKey)
                                           : text(controlKey(ids.searchBox));
        if (ownsSearchBox(info.row)) {
            w.search = new QCheckBox(text(controlKey(ids.searchBox)), searchGroup);
            w.search->setObjectName(objectId(ids.searchBox));
            searchGrid->addWidget(w.search, line, 0);
        } else {
            // This reads the COM1 entry, so COM1 must come before COM2 in environmentRows();
            // COM2's grid cell in column 0 stays empty.
            w.search = widgets(EnvRow::ChgCom1).search;
        }
        if (converter) {
            auto* channel = new QLabel(text(info.labelKey), searchGroup);
            searchGrid->addWidget(channel, line, 1);
        }

        w.path = new QLineEdit(launchGroup);
        w.path->setObjectName(objectId(ids.pathEdit));
        // A single line that scrolls, with no length limit of its own.
        w.path->setMaxLength(std::numeric_limits<int>::max());
        w.path->setMinimumWidth(kPathEditMinWidth);
        w.path->setAccessibleName(rowLabel);
        w.browse = new QPushButton(text(controlKey(ids.browseButton)), launchGroup);
        w.browse->setObjectName(objectId(ids.browseButton));
        w.browse->setAutoDefault(false);
        // The browse button holds only "...": no need for the width of a worded button.
        w.browse->setMaximumWidth(
            std::max(w.browse->fontMetrics().horizontalAdvance(w.browse->text()) + 2 * w.browse->fontMetrics().height(),
                     w.browse->sizeHint().height()));
        w.defaults = new QPushButton(text(controlKey(ids.defaultButton)), launchGroup);
        w.defaults->setObjectName(objectId(ids.defaultButton));
        w.defaults->setAutoDefault(false);
        launchGrid->addWidget(w.path, line, 0);
        launchGrid->addWidget(w.browse, line, 1);
        launchGrid->addWidget(w.defaults, line, 2);

        // Every option box, COM2's and Ampo's included, is an ordinary check box that toggles
        // when clicked, like its neighbours: a box that ignores clicks would only puzzle.
        w.option = new QCheckBox(optionGroup);
        w.option->setObjectName(objectId(ids.optionBox));
        w.option->setAccessibleName(rowLabel);
        optionGrid->addWidget(w.option, line, 0, Qt::AlignHCenter);
        ++line;
    }

    // The three groups stand side by side; equal row heights keep each row on one line.
    // Size hints are only final once the style has polished the widgets.
    int rowHeight = 0;
    for (const RowWidgets& w : m_rows)
        for (QWidget* x : std::initializer_list<QWidget*>{w.search, w.path, w.browse, w.defaults, w.option}) {
            x->ensurePolished();
            rowHeight = std::max(rowHeight, x->sizeHint().height());
        }
    for (QGridLayout* grid : {searchGrid, launchGrid, optionGrid}) {
        grid->setVerticalSpacing(style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing));
        // Each row gets the tallest control's height, and the stretch row below the last one takes
        // the spare height, so the rows stay packed at the top of every group.
        for (int r = 0; r < line; ++r)
            grid->setRowMinimumHeight(r, rowHeight);
        grid->setRowStretch(line, 1);
    }
    // Spare width in the launch group goes to the path edits rather than the buttons.
    launchGrid->setColumnStretch(0, 1);

    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(searchGroup);
    columns->addWidget(launchGroup, 1);
    columns->addWidget(optionGroup);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("rows"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(content);

    auto* languageGroup = new QGroupBox(text(kGroupLanguage));
    auto* languageLayout = new QHBoxLayout(languageGroup);
    m_language = new QComboBox(languageGroup);
    m_language->setObjectName(objectId(kLanguageCombo));
    // The language names read the same in either language.
    m_language->addItem(QStringLiteral("Japanese"));
    m_language->addItem(QStringLiteral("English"));
    languageLayout->addWidget(m_language);

    auto* fastGroup = new QGroupBox(text(kGroupFast));
    auto* fastLayout = new QHBoxLayout(fastGroup);
    m_fastSearch = new QCheckBox(text(controlKey(kFastSearchBox)), fastGroup);
    m_fastSearch->setObjectName(objectId(kFastSearchBox));
    m_fastSearch->setToolTip(text(controlKey(kFastSearchBox) + ".tip"));
    fastLayout->addWidget(m_fastSearch);

    // OK and Cancel are controls 1 and 2, with texts "D140.1" and "D140.2".
    auto* ok = new QPushButton(text(controlKey(1)));
    ok->setObjectName(objectId(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(text(controlKey(2)));
    cancel->setObjectName(objectId(2));
    matchButtonSizes({ok, cancel});
    connect(ok, &QPushButton::clicked, this, &EnvironmentSettingDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &EnvironmentSettingDlg::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(languageGroup);
    bottom->addWidget(fastGroup);
    bottom->addStretch(1);
    bottom->addWidget(ok, 0, Qt::AlignBottom);
    bottom->addWidget(cancel, 0, Qt::AlignBottom);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_scroll, 1);
    outer->addLayout(bottom);

    // The keyboard runs along each row, then down, then to the language and the buttons.
    QWidget* previous = nullptr;
    // The first widget only starts the chain; each later one is tabbed to from the one before.
    auto chain = [&previous](QWidget* next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (const EnvRowInfo& info : environmentRows()) {
        const RowWidgets& w = widgets(info.row);
        // COM2 skips the shared box so that it appears in the chain once.
        if (ownsSearchBox(info.row))
            chain(w.search);
        for (QWidget* x : std::initializer_list<QWidget*>{w.path, w.browse, w.defaults, w.option})
            chain(x);
    }
    for (QWidget* x : std::initializer_list<QWidget*>{m_language, m_fastSearch, ok, cancel})
        chain(x);
}

// Every row must be reachable: the dialog is as large as its rows on a large enough screen, and
// on a small screen the rows scroll inside the dialog.
void EnvironmentSettingDlg::fitToScreen() {
    const QSize content = m_scroll->widget()->sizeHint();
    const QScreen* screen = this->screen();
    // Without a screen a 1024 by 768 area is assumed.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Room outside the rows: the language group, the buttons, margins and the window frame.
    const int reservedHeight = layout()->itemAt(1)->sizeHint().height() + 120;
    const int width = std::min(content.width() + scrollBar, available.width() - 40);
    // Example: rows 700 high, 800 available, bottom row 60 high: reserved 180, height min(700,
    // 620) = 620, and the rows scroll.
    const int height = std::min(content.height(), available.height() - reservedHeight);
    // The result is the scroll area's minimum size, never below 200 by 120; adjustSize then grows
    // the dialog around it.
    m_scroll->setMinimumSize(std::max(width, 200), std::max(height, 120));
    adjustSize();
}

void EnvironmentSettingDlg::showValues() {
    const EnvironmentSettings& rec = m_model.record();
    for (const EnvRowInfo& info : environmentRows()) {
        RowWidgets& w = widgets(info.row);
        const EnvRowValues& v = rec[info.row];
        if (ownsSearchBox(info.row))
            w.search->setChecked(v.search != 0);
        w.option->setChecked(v.changeSettings != 0);
        w.path->setText(QString::fromStdString(v.toolPath));
        // Long paths show their beginning rather than their end.
        w.path->setCursorPosition(0);
    }
    m_language->setCurrentIndex(m_model.openingLanguage());
    m_fastSearch->setChecked(rec.fastSearch == 1);
}

void EnvironmentSettingDlg::connectControls() {
    for (const EnvRowInfo& info : environmentRows()) {
        const EnvRow row = info.row;
        RowWidgets& w = widgets(row);
        if (ownsSearchBox(row))
            connect(w.search, &QCheckBox::toggled, this, [this, row](bool on) {
                m_model.setSearch(row, on);
                updateWidgets();
            });
        connect(w.option, &QCheckBox::toggled, this, [this, row](bool on) { m_model.setOption(row, on); });
        connect(w.path, &QLineEdit::textChanged, this,
                [this, row](const QString& path) { m_model.setPath(row, path.toStdString()); });
        connect(w.defaults, &QPushButton::clicked, this, [this, row] {
            // Setting the text fires textChanged, which passes the default path to the model
            // through the handler above.
            widgets(row).path->setText(QString::fromStdString(EnvironmentDialogModel::defaultPath(row)));
        });
        connect(w.browse, &QPushButton::clicked, this, [this, row] { browse(row); });
    }
    connect(m_language, &QComboBox::currentIndexChanged, this, [this](int index) { m_model.setLanguage(index); });
    connect(m_fastSearch, &QCheckBox::toggled, this, [this](bool on) { m_model.setFastSearch(on); });
}

void EnvironmentSettingDlg::updateWidgets() {
    for (const EnvRowInfo& info : environmentRows()) {
        RowWidgets& w = widgets(info.row);
        const bool on = m_model.rowEnabled(info.row);
        w.path->setEnabled(on);
        w.browse->setEnabled(on);
        w.defaults->setEnabled(on);
        w.option->setEnabled(m_model.optionEnabled(info.row));
    }
}

QString EnvironmentSettingDlg::initialBrowseFolder() {
#ifdef _WIN32
    // On Windows c:\mydata is preferred when it exists; otherwise, and elsewhere, the home folder.
    if (QDir(QStringLiteral("c:/mydata")).exists())
        return QStringLiteral("c:\\mydata");
#endif
    return QDir::homePath();
}

void EnvironmentSettingDlg::browse(EnvRow row) {
    const std::optional<std::string> chosen =
        m_services.files.openFile({initialBrowseFolder().toStdString(), m_model.browseFilters(), {}});
    // A cancelled or empty choice leaves the edit and the model untouched.
    if (!chosen || chosen->empty())
        return;
    // The absolute path with native separators, e.g. forward slashes become backslashes on
    // Windows.
    const QString full = QDir::toNativeSeparators(QFileInfo(QString::fromStdString(*chosen)).absoluteFilePath());
    const std::string path = full.toStdString();
    // A nonzero result shows the file error message for that path and keeps the old path.
    if (const int error = m_openCheck(path); error != 0) {
        m_services.messages.show(fileErrorMessage(m_services.texts, error, path));
        return;
    }
    // textChanged carries the new path into the model.
    widgets(row).path->setText(full);
}

void EnvironmentSettingDlg::accept() {
    for (const EnvRowInfo& info : environmentRows()) {
        RowWidgets& w = widgets(info.row);
        if (ownsSearchBox(info.row))
            m_model.setSearch(info.row, w.search->isChecked());
        m_model.setOption(info.row, w.option->isChecked());
        m_model.setPath(info.row, w.path->text().toStdString());
    }
    m_model.setLanguage(m_language->currentIndex());
    m_model.setFastSearch(m_fastSearch->isChecked());
    // m_result changes only here, so Cancel keeps the record as it was when opened.
    m_result = m_model.confirmedRecord();
    QDialog::accept();
}

} // namespace orvex
