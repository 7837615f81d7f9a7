/*
 * Turns a check refusal into an OK warning: its table text, formatted with its arguments.
 */
#include "core/commset/SettingsCheck.h"

namespace orvex {

Message settingsCheckMessage(const StringTable& texts, const SettingsCheckFailure& failure) {
    return Message{failure.messageId, formatText(texts.text(failure.messageId), failure.args), MsgIcon::Warning,
                   MsgButtons::Ok};
}

} // namespace orvex
