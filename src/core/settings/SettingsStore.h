#pragma once
#include <string>
#include <string_view>

namespace orvex {

// The per-user store of named sections holding named integer and text values. Readers get the
// default when a value is absent or unreadable; writers never fail towards the caller.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual int getInt(std::string_view section, std::string_view name, int defaultValue) const = 0;
    virtual std::string getString(std::string_view section, std::string_view name,
                                  std::string_view defaultValue = {}) const = 0;
    virtual void writeInt(std::string_view section, std::string_view name, int value) = 0;
    virtual void writeString(std::string_view section, std::string_view name, std::string_view value) = 0;
};

// Parses stored integer text with signed 32-bit semantics: decimal, optionally signed; values
// 2^31..2^32-1 wrap to negative (a value with all 32 bits set reads -1). Anything else fails.
bool parseStoredInt(std::string_view text, int& out);

} // namespace orvex
