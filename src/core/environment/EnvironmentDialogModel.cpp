/*
 * Holds the widget-free logic of the environment dialog: the browse file-type lists, the mapping
 * of open errors to file-error texts, a probe that opens and closes a file, and the dialog model.
 * The model works on its own copy of the record. Its setters change only that copy and the enabled
 * flags, which the constructor derives from the search switches. confirmedRecord hands the copy
 * back with the MR/TW option forced to 0. The converter's two channel rows are kept together
 * through switchRow, which maps the COM2 row onto the COM1 row.
 */
#include "core/environment/EnvironmentDialogModel.h"

#include <cerrno>
#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvex {

namespace {
// The file-error texts, in table order from 61857 (an unexpected error accessing the file).
enum FileError {
    // Each enumerator after this one takes the next number, so the order must match the string
    // table: NotFound is 61858 and EndOfFile is 61870.
    Generic = 61857,
    NotFound,
    BadPath,
    TooManyOpenFiles,
    AccessDenied,
    InvalidFile,
    RemoveCurrentDir,
    DirectoryFull,
    BadSeek,
    HardIO,
    SharingViolation,
    LockViolation,
    DiskFull,
    EndOfFile
};

// The converter's two channel rows share the switch held in the COM1 row.
EnvRow switchRow(EnvRow row) {
    return row == EnvRow::ChgCom2 ? EnvRow::ChgCom1 : row;
}
} // namespace

std::vector<FileTypeFilter> environmentBrowseFilters(int language) {
    // Language 0 gets the Japanese list; every other value, including values outside 0 and 1, gets
    // the English list.
    if (language == 0)
        return {{"全て(*.*)", "*.*"}, {"ﾃｷｽﾄ(*.txt)", "*.txt"}, {"ﾍｯﾀﾞ(*.h)", "*.h"}, {"ｿｰｽ(*.cpp)", "*.cpp"}};
    return {{"All(*.*)", "*.*"}, {"Text(*.txt)", "*.txt"}, {"Head(*.h)", "*.h"}, {"Source(*.cpp)", "*.cpp"}};
}

int fileErrorMessageNumber(int errnoValue) {
    // Several errno values share one text, and any value not listed here, including 0, gives the
    // generic text 61857.
    switch (errnoValue) {
    case ENOENT:
        return NotFound;
    case ENOTDIR:
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return BadPath;
    case EMFILE:
    case ENFILE:
        return TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
        return AccessDenied;
    case EBADF:
        return InvalidFile;
    case ENOSPC:
#ifdef EDQUOT
    // EDQUOT is defined only on some platforms, so it joins the disk-full case only where it
    // exists.
    case EDQUOT:
#endif
        return DiskFull;
    case ESPIPE:
        return BadSeek;
    case EIO:
    case ENXIO:
    case ENODEV:
        return HardIO;
    case EBUSY:
    case ETXTBSY:
        return SharingViolation;
    case EDEADLK:
    case ENOLCK:
        return LockViolation;
    default:
        return Generic;
    }
}

Message fileErrorMessage(const StringTable& texts, int errnoValue, const std::string& path) {
    return tableMessage(texts, fileErrorMessageNumber(errnoValue), MsgIcon::Stop, MsgButtons::Ok, {path});
}

int tryOpenForReading(const std::string& path) {
#ifdef _WIN32
    // The UTF-8 bytes are reinterpreted as char8_t so that the filesystem path converts them to
    // UTF-16 for the wide open call.
    const std::wstring wide = std::filesystem::path(std::u8string(path.begin(), path.end())).wstring();
    const int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY);
    // errno is read right after the failed open, before any other call can change it.
    if (fd < 0)
        return errno;
    struct _stat64 st {};
    // A failed stat counts as "not a directory", so the open alone decides success in that case.
    const bool isDir = _fstat64(fd, &st) == 0 && (st.st_mode & _S_IFDIR);
    _close(fd);
#else
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st {};
    const bool isDir = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
#endif
    // Opening a directory for reading can succeed, so a directory is reported as EISDIR after the
    // open.
    return isDir ? EISDIR : 0;
}

EnvironmentDialogModel::EnvironmentDialogModel(const EnvironmentSettings& record, SettingsStore& store)
    : m_record(record) {
    // "LangCheck" holds the first run's language until the dialog has been opened once; only
    // 0 and 1 are languages, so a record value outside them shows the built-in Japanese.
    const int check = keys::LangCheck.read(store);
    // With LangCheck 1 the dialog shows English whatever the record says. With LangCheck 2,
    // written after the first opening, it falls back to the record's language, and a record
    // language of 5 then shows Japanese through the next line.
    const int shown = check == 0 || check == 1 ? check : record.language;
    m_openingLanguage = shown == 1 ? 1 : 0;
    m_record.language = m_openingLanguage;
    // This is written before the dialog's outcome is known, so a cancelled dialog also ends the
    // first-run override.
    keys::LangCheck.write(store, 2);

    m_record[EnvRow::MrTw].changeSettings = 0;
    for (const EnvRowInfo& info : environmentRows())
        m_enabled[static_cast<int>(info.row)] = record[switchRow(info.row)].search != 0;
}

bool EnvironmentDialogModel::rowEnabled(EnvRow row) const {
    return m_enabled[static_cast<int>(row)];
}

bool EnvironmentDialogModel::optionEnabled(EnvRow row) const {
    // An option control needs its row enabled and must not be marked as always disabled.
    return rowEnabled(row) && !environmentRow(row).optionAlwaysDisabled;
}

void EnvironmentDialogModel::setSearch(EnvRow row, bool on) {
    const int value = on ? 1 : 0;
    // A click on either converter row sets the search value and the enabled flag on both rows, so
    // the two never drift apart.
    if (switchRow(row) == EnvRow::ChgCom1) {
        for (EnvRow r : {EnvRow::ChgCom1, EnvRow::ChgCom2}) {
            m_record[r].search = value;
            m_enabled[static_cast<int>(r)] = on;
        }
        return;
    }
    m_record[row].search = value;
    m_enabled[static_cast<int>(row)] = on;
}

void EnvironmentDialogModel::setPath(EnvRow row, const std::string& path) {
    m_record[row].toolPath = path;
    // Every edit keeps the tool path and the launch path identical.
    m_record[row].launchPath = path;
}

void EnvironmentDialogModel::setOption(EnvRow row, bool on) {
    m_record[row].changeSettings = on ? 1 : 0;
}

std::string EnvironmentDialogModel::defaultPath(EnvRow row) {
    // The row's buttonDefault must hold a value for this call.
    return environmentRow(row).buttonDefault.value();
}

EnvironmentSettings EnvironmentDialogModel::confirmedRecord() const {
    EnvironmentSettings out = m_record;
    // The option is forced to 0 again because setOption may have changed it while the dialog was
    // open.
    out[EnvRow::MrTw].changeSettings = 0;
    return out;
}

} // namespace orvex
