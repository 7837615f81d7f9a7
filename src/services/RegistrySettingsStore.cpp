/*
 * Stores settings in the Windows registry below HKEY_CURRENT_USER, with one subkey per section
 * under the key given at construction and one value per name. Reads go through readValue, which
 * fetches the type and the raw bytes. getInt accepts a DWORD or a string that parses as a number,
 * and getString accepts a string or renders a DWORD in decimal. Integers are written as REG_DWORD
 * and strings as REG_SZ, so the store reads back what it writes. A failed write is dropped without
 * any report.
 */
#include "services/RegistrySettingsStore.h"

#include "services/WideText.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace orvex {

namespace {

struct RegistryValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// One value of a key below HKEY_CURRENT_USER; nothing when the key or value is absent or unreadable.
std::optional<RegistryValue> readValue(const std::string& key, std::string_view name) {
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wideFromUtf8(key).c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring wname = wideFromUtf8(name);
    RegistryValue v;
    DWORD size = 0;
    // This first call, made without a buffer, only gives the type and the size in bytes.
    LSTATUS rc = RegQueryValueExW(h, wname.c_str(), nullptr, &v.type, nullptr, &size);
    // The value may grow between the two calls: ask again with the size the system gives.
    for (int attempt = 0; rc == ERROR_SUCCESS && attempt < 4; ++attempt) {
        v.data.resize(size);
        DWORD got = size;
        rc = RegQueryValueExW(h, wname.c_str(), nullptr, &v.type, v.data.data(), &got);
        if (rc == ERROR_SUCCESS) {
            v.data.resize(got);
            break;
        }
        // ERROR_MORE_DATA puts the size now needed into got, for the next try.
        if (rc == ERROR_MORE_DATA) {
            size = got;
            rc = ERROR_SUCCESS;
        } else {
            break;
        }
    }
    RegCloseKey(h);
    // An absent key or value, or any other error, gives nothing, and the caller's default then
    // applies.
    if (rc != ERROR_SUCCESS)
        return std::nullopt;
    return v;
}

// The text of a string value: up to its first NUL (a stored value need not end with one).
std::optional<std::string> textOf(const RegistryValue& v) {
    if (v.type != REG_SZ && v.type != REG_EXPAND_SZ)
        return std::nullopt;
    // The division drops an odd trailing byte: 7 bytes give 3 characters.
    std::wstring text(reinterpret_cast<const wchar_t*>(v.data.data()), v.data.size() / sizeof(wchar_t));
    // A REG_SZ stored with its terminator, as writeString stores it, ends at that NUL.
    if (const std::size_t nul = text.find(L'\0'); nul != std::wstring::npos)
        text.resize(nul);
    return utf8FromWide(text);
}

void writeValue(const std::string& key, std::string_view name, DWORD type, const BYTE* data, DWORD size) {
    HKEY h = nullptr;
    // RegCreateKeyExW opens the key or creates it along with any missing parents, so the first
    // write of a section makes its subkey.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, wideFromUtf8(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &h, nullptr) != ERROR_SUCCESS)
        return; // writes report nothing
    RegSetValueExW(h, wideFromUtf8(name).c_str(), 0, type, data, size);
    RegCloseKey(h);
}

} // namespace

RegistrySettingsStore::RegistrySettingsStore(std::string key) : m_key(std::move(key)) {}

std::string RegistrySettingsStore::subkey(std::string_view section) const {
    // Section "Net" under the key "Software\App" gives "Software\App\Net".
    return m_key + "\\" + std::string(section);
}

int RegistrySettingsStore::getInt(std::string_view section, std::string_view name, int defaultValue) const {
    const std::optional<RegistryValue> v = readValue(subkey(section), name);
    if (!v)
        return defaultValue;
    if (v->type == REG_DWORD && v->data.size() == sizeof(DWORD)) {
        DWORD d = 0;
        std::memcpy(&d, v->data.data(), sizeof d);
        // The DWORD's bits are taken as a signed int, so 0xFFFFFFFF reads back as -1, matching the
        // way writeInt stores negative values.
        return static_cast<int>(static_cast<std::uint32_t>(d));
    }
    int value = 0;
    const std::optional<std::string> text = textOf(*v);
    return text && parseStoredInt(*text, value) ? value : defaultValue;
}

std::string RegistrySettingsStore::getString(std::string_view section, std::string_view name,
                                             std::string_view defaultValue) const {
    const std::optional<RegistryValue> v = readValue(subkey(section), name);
    if (!v)
        return std::string(defaultValue);
    if (v->type == REG_DWORD && v->data.size() == sizeof(DWORD)) {
        DWORD d = 0;
        std::memcpy(&d, v->data.data(), sizeof d);
        // A DWORD is rendered as decimal in the same signed way, so 0xFFFFFFFF becomes "-1".
        return std::to_string(static_cast<int>(static_cast<std::uint32_t>(d)));
    }
    std::optional<std::string> text = textOf(*v);
    return text ? std::move(*text) : std::string(defaultValue);
}

void RegistrySettingsStore::writeInt(std::string_view section, std::string_view name, int value) {
    // The casts keep the bits: -1 is stored as 0xFFFFFFFF.
    const DWORD d = static_cast<DWORD>(static_cast<std::uint32_t>(value));
    writeValue(subkey(section), name, REG_DWORD, reinterpret_cast<const BYTE*>(&d), sizeof d);
}

void RegistrySettingsStore::writeString(std::string_view section, std::string_view name, std::string_view value) {
    std::wstring text = wideFromUtf8(value);
    // The size in bytes includes the terminating NUL: "abc" takes (3 + 1) * 2 = 8 bytes.
    writeValue(subkey(section), name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
               static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

} // namespace orvex
