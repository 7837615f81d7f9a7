#pragma once
#include <string_view>

namespace orvex {

// The change log: one line for every write to a unit (what was sent and how it ended), appended
// to a file beside the settings store. Writing it never stops a command: a log that cannot be
// written is reported once and then left alone. Tests use a fake that keeps the lines.
class ChangeLog {
public:
    virtual ~ChangeLog() = default;
    // Appends one line (without its line break) and flushes it.
    virtual void append(std::string_view line) = 0;
};

} // namespace orvex
