#pragma once

namespace orvex {

// The main frame's command routing: menus, tool bar, accelerators, the context menu and the
// double-click all go through it. A command is enabled when a registered target handles it and
// the target enables it.
class CommandRouter {
public:
    virtual ~CommandRouter() = default;
    virtual void dispatch(int id) = 0;
    virtual bool isEnabled(int id) const = 0;
    virtual bool isChecked(int id) const = 0;
};

} // namespace orvex
