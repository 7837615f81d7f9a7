#pragma once
#include "core/util/Messages.h"
#include "core/util/StringTable.h"

#include <optional>
#include <vector>

namespace orvex {

struct CommSettings;
struct UnitRecord;

// The first refusal of a settings dialog's OK check: the message the operator sees and the
// control the dialog focuses. The command line shows the same message and sends nothing.
struct SettingsCheckFailure {
    int messageId = 0;           // string-table number of the refusal
    int controlId = 0;           // control id of the dialog's field to focus; 0 for none
    std::vector<FormatArg> args; // the message's arguments (a range's bounds, ...), in order
    bool operator==(const SettingsCheckFailure&) const = default;
};

// A family's OK check: the checks its dialog makes on OK, in the dialog's order, over the edited
// record and the selected unit. None when everything passes.
using SettingsCheck = std::optional<SettingsCheckFailure> (*)(const CommSettings& settings, const UnitRecord& unit);

// The refusal as a warning with an OK button, formatted with its arguments.
Message settingsCheckMessage(const StringTable& texts, const SettingsCheckFailure& failure);

} // namespace orvex
