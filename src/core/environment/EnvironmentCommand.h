#pragma once
#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/environment/EnvironmentDialogs.h"

namespace orvex {

// Command 32792 (environment settings): edits the application's environment record in dialog
// 140 (environment settings). On OK the record is replaced and saved at once, so the next search and launch use it; the
// language takes effect at the next start. True when the record was replaced.
bool runEnvironmentSettings(const Services& services, RunState& state, EnvironmentDialogs& dialogs);

} // namespace orvex
