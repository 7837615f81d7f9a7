#pragma once
#include "core/commands/CommandResult.h"
#include "core/commands/Services.h"
#include "core/units/UnitRecord.h"
#include "core/util/LocalDateTime.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// One value a write sent, as the change log shows it: name=value. Passwords, user names and
// access codes are never among them.
struct LoggedValue {
    std::string name;
    std::string value;
};

// The change log's line for a write to `unit`, tab-separated: local time, MAC address, model code,
// command, the values sent, the outcome. Control characters in any part become '?', so that a
// line stays one line.
std::string changeLogLine(const LocalDateTime& time, const UnitRecord& unit, std::string_view command,
                          const std::vector<LoggedValue>& values, std::string_view outcome);

// How a write ended, as the change log says it: "done", "refused (result N)", "no answer",
// "not sent". Empty for ends where nothing went to the unit (no selection, cancelled or refused
// input, no settings read).
std::string writeOutcome(const CommandResult& result);

// Appends the line of a write to the services' change log, now. The one call a write command
// makes after its exchange; nothing is logged when nothing went to the unit.
void logUnitWrite(const Services& services, const UnitRecord& unit, std::string_view command,
                  const std::vector<LoggedValue>& values, const CommandResult& result);
// The same with an outcome the command words itself (firmware transfers).
void logUnitWrite(const Services& services, const UnitRecord& unit, std::string_view command,
                  const std::vector<LoggedValue>& values, std::string_view outcome);

// A text value as the log shows it: in double quotes, a quote inside doubled.
std::string quotedLogText(std::string_view text);

} // namespace orvex
