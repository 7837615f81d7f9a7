/*
 * Implements EnvironmentDialogs with Qt windows: DialogHost keeps the parent widget and runs
 * dialogs, and the Services reference is held, not copied, so the services must outlive this
 * object.
 */
#pragma once
#include "core/commands/Services.h"
#include "core/environment/EnvironmentDialogs.h"
#include "gui/widgets/DialogHost.h"

namespace orvex {

// The environment dialog as a window: EnvironmentSettingDlg (dialog 140).
class QtEnvironmentDialogs : public EnvironmentDialogs, public DialogHost {
public:
    QtEnvironmentDialogs(const Services& services, QWidget* parent) : DialogHost(parent), m_services(services) {}

    std::optional<EnvironmentSettings> editEnvironment(const EnvironmentSettings& current) override;

private:
    const Services& m_services;
};

} // namespace orvex
