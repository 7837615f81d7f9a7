#include "gui/environment/EnvironmentCommands.h"

#include "gui/environment/EnvironmentSettingDlg.h"

namespace orvex {

EnvironmentCommands::EnvironmentCommands(const Services& services, RunState& state, UnitSelection& /*selection*/,
                                         QWidget* parent)
    : m_services(services), m_state(state), m_parent(parent),
      m_runner([](EnvironmentSettingDlg& dialog) { return dialog.exec() == QDialog::Accepted; }) {}

void EnvironmentCommands::runCommand(int id) {
    if (id != cmdid::Environment)
        return;
    EnvironmentSettingDlg dialog(m_state.env, m_services, m_parent);
    if (!m_runner(dialog))
        return;
    m_state.env = dialog.record();
    saveEnvironment(m_services.settings, m_state.env);
}

} // namespace orvex
