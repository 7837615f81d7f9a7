#pragma once

namespace orvex {

// Something that handles main-window commands: the list view and one command target per area.
// The main frame asks it whether a command is enabled or checked whenever it updates its menus
// and tool bar; a command no target handles stays disabled. A target owns the enable rules of
// its commands.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool handlesCommand(int id) const = 0;
    virtual bool commandEnabled(int /*id*/) const { return true; }
    virtual bool commandChecked(int /*id*/) const { return false; }
    virtual void runCommand(int id) = 0;
};

} // namespace orvex
