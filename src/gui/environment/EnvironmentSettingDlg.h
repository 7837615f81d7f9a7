#pragma once
#include "core/commands/Services.h"
#include "core/environment/EnvironmentDialogModel.h"
#include "core/settings/EnvironmentSettings.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace orvex {

// Dialog 140 "環境設定": per unit family the search switch, the tool to launch and whether
// launching offers to hand over the communication settings; the language of the next start; and
// whether the search is the fast one (box 1170).
// Values in: a copy of the application's record. Values out: record() after OK.
class EnvironmentSettingDlg : public QDialog {
    Q_OBJECT
public:
    // Opens a file for reading and closes it again: 0, or the errno value of the failure.
    using OpenCheck = std::function<int(const std::string& path)>;

    // Opening writes "LangCheck" = 2 to the settings store, whatever the outcome.
    EnvironmentSettingDlg(const EnvironmentSettings& record, const Services& services, QWidget* parent = nullptr);
    ~EnvironmentSettingDlg() override;

    // The dialog's record; after OK the confirmed one.
    const EnvironmentSettings& record() const { return m_result; }
    int openingLanguage() const { return m_model.openingLanguage(); }

    void setOpenCheck(OpenCheck check) { m_openCheck = std::move(check); }

    // Browse button of a row: choose a file with the file chooser service, check that it opens,
    // put its full path in.
    void browse(EnvRow row);
    // OK: every control's value into the record, then close with OK.
    void accept() override;

    // The folder the browse chooser opens first.
    static QString initialBrowseFolder();

private:
    struct RowWidgets {
        QCheckBox* search = nullptr; // the converter's two rows hold the same box
        QLineEdit* path = nullptr;
        QPushButton* browse = nullptr;
        QPushButton* defaults = nullptr;
        QCheckBox* option = nullptr;
    };

    void buildUi();
    void fitToScreen();
    void showValues();
    void connectControls();
    void updateWidgets();
    QString text(const std::string& key) const;
    RowWidgets& widgets(EnvRow row) { return m_rows[static_cast<int>(row)]; }

    const Services& m_services;
    EnvironmentDialogModel m_model;
    EnvironmentSettings m_result;
    std::array<RowWidgets, kEnvRowCount> m_rows{};
    QComboBox* m_language = nullptr;
    QCheckBox* m_fastSearch = nullptr;
    QScrollArea* m_scroll = nullptr;
    OpenCheck m_openCheck;
};

} // namespace orvex
