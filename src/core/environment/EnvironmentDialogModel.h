#pragma once
#include "core/settings/EnvironmentSettings.h"
#include "core/util/FileChooser.h"
#include "core/util/Messages.h"

#include <string>
#include <vector>

namespace orvex {

// The file-type list of the browse chooser of dialog 140 (environment settings) for a language index: the Japanese list
// for 0, the English list otherwise. The lists are fixed per language, not taken from the loaded
// language module: they follow the language the dialog showed when it opened.
std::vector<FileTypeFilter> environmentBrowseFilters(int language);

// String-table number of the file-error message for an errno value of a failed open
// (61857 an unexpected error ... 61870 access past the end of the file).
int fileErrorMessageNumber(int errnoValue);

// The file-error message naming `path`, with a stop icon.
Message fileErrorMessage(const StringTable& texts, int errnoValue, const std::string& path);

// Opens a file (UTF-8 path) for reading and closes it again: 0 when that worked, otherwise the
// errno value of the cause. A directory counts as not openable (EISDIR).
int tryOpenForReading(const std::string& path);

// The state of dialog 140 (environment settings) without its widgets: the dialog's copy of the record, the language it
// shows, and which controls are enabled. The widget class mirrors this state.
class EnvironmentDialogModel {
public:
    // Opening the dialog: copies the record, chooses the language shown from "LangCheck" and
    // then writes "LangCheck" = 2 (whatever the dialog's outcome), starts the MR/TW option at 0
    // and disables the rows whose search switch is off.
    EnvironmentDialogModel(const EnvironmentSettings& record, SettingsStore& store);

    const EnvironmentSettings& record() const { return m_record; }
    // The language of the dialog at opening; it decides the browse file-type list until the
    // dialog closes, whatever the combo shows meanwhile.
    int openingLanguage() const { return m_openingLanguage; }
    std::vector<FileTypeFilter> browseFilters() const { return environmentBrowseFilters(m_openingLanguage); }

    // The row's path edit, browse and default buttons are enabled exactly when the row is.
    bool rowEnabled(EnvRow row) const;
    bool optionEnabled(EnvRow row) const;

    // Search box clicked: the converter's one box switches both channel rows.
    void setSearch(EnvRow row, bool on);
    // A path edit changed (typing, default button, browse): both paths follow the text.
    void setPath(EnvRow row, const std::string& path);
    void setOption(EnvRow row, bool on);
    void setLanguage(int language) { m_record.language = language; }
    void setFastSearch(bool on) { m_record.fastSearch = on ? 1 : 0; }

    // The "初期設定" value of a row.
    static std::string defaultPath(EnvRow row);

    // OK: the record to hand back. The MR/TW option is always saved as 0.
    EnvironmentSettings confirmedRecord() const;

private:
    EnvironmentSettings m_record;
    int m_openingLanguage = 0;
    std::array<bool, kEnvRowCount> m_enabled{};
};

} // namespace orvex
