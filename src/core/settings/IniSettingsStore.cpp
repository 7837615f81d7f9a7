/*
 * Exposes an INI file as a settings store. It keeps the parsed file cached and rereads it only
 * when the file's stamp changes; the stamp is whether the file exists, its modification time and
 * its size. Each write is a read-modify-write: it reloads the current content, changes one value
 * and replaces the whole file atomically. If the path already exists as something other than a
 * regular file when the store is built, every get and write goes instead to the in-memory store
 * m_memory for the life of the object.
 */
#include "core/settings/IniSettingsStore.h"

#include "core/util/FileIo.h"
#include "core/util/PathText.h"

#include <chrono>
#include <system_error>

namespace orvex {

namespace fs = std::filesystem;

namespace {
// True when `file` exists and is no regular file (also behind a symbolic link).
bool existsButIsNoFile(const fs::path& file) {
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    // An error from status gives false, so a path that cannot be examined is not refused at
    // construction.
    return !ec && fs::exists(st) && !fs::is_regular_file(st);
}
} // namespace

IniSettingsStore::IniSettingsStore(fs::path file, NameCase nameCase)
    : m_file(std::move(file)), m_case(nameCase), m_ini({}, nameCase) {
    // Decided once: a path that later turns into a regular file still uses the in-memory store.
    if (existsButIsNoFile(m_file))
        m_refusedFile = pathToUtf8(m_file);
}

std::optional<IniSettingsStore::Stamp> IniSettingsStore::stampNow() const {
    std::error_code ec;
    const fs::file_status st = fs::status(m_file, ec);
    // A path that status reports as absent gives an empty stamp, which current() reads as empty
    // content.
    if (!fs::exists(st))
        return Stamp{};
    // Something that became no regular file is never opened (a FIFO would block).
    if (ec || !fs::is_regular_file(st))
        return std::nullopt;
    Stamp s;
    s.exists = true;
    // Errors from these two calls are not checked; whatever values they return go into the stamp.
    s.time = fs::last_write_time(m_file, ec);
    s.size = fs::file_size(m_file, ec);
    return s;
}

const SettingsIni& IniSettingsStore::current() const {
    const std::optional<Stamp> now = stampNow();
    // The cache is reused only when both stamps are present and equal; a reset m_stamp forces a
    // reread.
    if (now && m_stamp && *now == *m_stamp)
        return m_ini;
    std::string content;
    // A path that is no regular file is not opened, and a failed read also counts as empty
    // content.
    if (!now || !readWholeFile(m_file, content))
        content.clear();
    m_ini = SettingsIni(std::move(content), m_case);
    // A file that changes within the clock's resolution keeps its stamp: read it again next time.
    m_stamp = now;
    // Two changes of the same size inside one tick of the file clock would leave equal stamps;
    // dropping the stamp of a file younger than 2 s makes the next call read it again.
    if (now && now->exists && fs::file_time_type::clock::now() - now->time < std::chrono::seconds(2))
        m_stamp.reset();
    return m_ini;
}

void IniSettingsStore::write(const SettingsIni& edited) {
    std::error_code ec;
    // Missing parent folders are created first; a failure there is ignored and shows up as a
    // failed write.
    if (m_file.has_parent_path())
        fs::create_directories(m_file.parent_path(), ec);
    // Writes report nothing: a value that could not be saved is read back as before.
    if (stampNow() && writeFileAtomically(m_file, edited.content()))
        m_ini = edited;
    // Reset even after success: the write changed the file's time, so the next read reloads it
    // rather than trusting the stamp.
    m_stamp.reset();
}

int IniSettingsStore::getInt(std::string_view section, std::string_view name, int defaultValue) const {
    // For a refused path the file is never touched, and values live only in memory.
    if (!m_refusedFile.empty())
        return m_memory.getInt(section, name, defaultValue);
    const StoredText stored = current().value(section, name);
    int value = 0;
    // A non-text entry, or text that does not parse as a number (such as "abc"), gives the
    // default.
    if (stored.kind != StoredText::Text || !parseStoredInt(stored.text, value))
        return defaultValue;
    return value;
}

std::string IniSettingsStore::getString(std::string_view section, std::string_view name,
                                        std::string_view defaultValue) const {
    if (!m_refusedFile.empty())
        return m_memory.getString(section, name, defaultValue);
    StoredText stored = current().value(section, name);
    return stored.kind == StoredText::Text ? std::move(stored.text) : std::string(defaultValue);
}

void IniSettingsStore::writeInt(std::string_view section, std::string_view name, int value) {
    if (!m_refusedFile.empty())
        return m_memory.writeInt(section, name, value);
    // Reloading first keeps any edits that others made to the file since the last read; the whole
    // file is rewritten for this one value.
    SettingsIni edited = current();
    edited.setInt(section, name, value);
    write(edited);
}

void IniSettingsStore::writeString(std::string_view section, std::string_view name, std::string_view value) {
    if (!m_refusedFile.empty())
        return m_memory.writeString(section, name, value);
    SettingsIni edited = current();
    edited.setText(section, name, value);
    write(edited);
}

} // namespace orvex
