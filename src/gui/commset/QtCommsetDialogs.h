#pragma once
#include "core/commands/Services.h"
#include "core/commset/CommsetDialogs.h"
#include "gui/widgets/DialogHost.h"

namespace orvex {

// The communication-settings dialogs as windows: the dialog id's row of the dialog table.
class QtCommsetDialogs : public CommsetDialogs, public DialogHost {
public:
    QtCommsetDialogs(const Services& services, QWidget* parent) : DialogHost(parent), m_services(services) {}

    // A dialog id without a row ends as a cancelled dialog (the command is not enabled then).
    CommsetDialogResult editSettings(int dialogId, const CommSettings& settings, const UnitRecord& unit) override;

private:
    const Services& m_services;
};

} // namespace orvex
