#pragma once
#include "core/commset/CommSettings.h"

namespace orvex {

struct UnitRecord;

// What a settings dialog hands back: the operator's edits, whether it ended with OK or not. A
// cassette form that closed to switch between its TCP and UDP forms sets dialogDone to 0 in
// `settings`; Cancel and the close box leave it (or set it) not 0.
struct CommsetDialogResult {
    bool ok = false;
    CommSettings settings;
};

// The dialogs of command 32795 (communication settings). The GUI shows the family dialogs;
// orvex-cli lays the values of a JSON file over the record and runs the family's OK check.
class CommsetDialogs {
public:
    virtual ~CommsetDialogs() = default;
    // Runs dialog `dialogId` (143, 160, 153, 175, 180, 187, 189) modally on a copy of `settings`;
    // `unit` is the selected unit (model code, firmware version for 153's version byte).
    virtual CommsetDialogResult editSettings(int dialogId, const CommSettings& settings, const UnitRecord& unit) = 0;
};

} // namespace orvex
