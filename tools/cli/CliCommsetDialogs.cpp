/*
 * Answers the settings dialog from a JSON object: each call is counted, the object is laid over a
 * copy of the record, the family's check runs, and OK returns the copy only when both pass.
 */
#include "CliCommsetDialogs.h"

#include "CommSettingsJson.h"

#include "core/commset/CommsetFamilies.h"
#include "core/units/UnitRecord.h"
#include "core/util/Messages.h"

namespace orvex::cli {

CommsetDialogResult CliCommsetDialogs::editSettings(int, const CommSettings& settings, const UnitRecord& unit) {
    ++m_opened;
    CommsetDialogResult result{false, settings};
    result.settings.dialogDone = 1; // a refusal ends the command, as Cancel does
    CommSettings edited = settings;
    if (auto refused = tooljson::overlayCommSettings(edited, m_changes)) {
        m_messages.show(Message{0, refused->message(m_texts), MsgIcon::Warning, MsgButtons::Ok});
        return result;
    }
    // A model with no family, or a family with no check, skips this step and accepts the overlaid
    // copy as it is.
    const CommsetFamily* family = commsetFamilyFor(unit.modelCode);
    if (family && family->check) {
        if (std::optional<SettingsCheckFailure> failure = family->check(edited, unit)) {
            m_messages.show(settingsCheckMessage(m_texts, *failure));
            return result;
        }
    }
    return {true, edited};
}

} // namespace orvex::cli
