/*
 * Runs dialog 140 through DialogHost; returns its confirmed record when run succeeds, or nothing
 * when it does not.
 */
#include "gui/environment/QtEnvironmentDialogs.h"

#include "gui/environment/EnvironmentSettingDlg.h"

namespace orvex {

std::optional<EnvironmentSettings> QtEnvironmentDialogs::editEnvironment(const EnvironmentSettings& current) {
    EnvironmentSettingDlg dialog(current, m_services, parent());
    if (!run(dialog))
        return std::nullopt;
    return dialog.record();
}

} // namespace orvex
