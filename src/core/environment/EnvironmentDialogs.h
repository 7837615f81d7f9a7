#pragma once
#include "core/settings/EnvironmentSettings.h"

#include <optional>

namespace orvex {

// The dialog of the environment command: the application's record in, the record confirmed
// with OK out (nothing on cancel).
class EnvironmentDialogs {
public:
    virtual ~EnvironmentDialogs() = default;
    // Dialog 140 (environment settings).
    virtual std::optional<EnvironmentSettings> editEnvironment(const EnvironmentSettings& current) = 0;
};

} // namespace orvex
