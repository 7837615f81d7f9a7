#pragma once
#include "core/address/AddressRequest.h"
#include "core/address/AddressSettings.h"
#include "core/address/UnitAccessKeys.h"

#include <optional>

namespace orvex {

struct Services;
struct RunState;
struct UnitRecord;

// Shows the family dialog of the IP-setting command (or, on the command line, takes the values
// from the arguments and runs the same checks). `initial` holds the values the dialog opens with.
// Returns the confirmed values, or nothing when the operator cancels (or the input is refused).
class AddressDialogRunner {
public:
    virtual ~AddressDialogRunner() = default;
    virtual std::optional<AddressSettings> run(const UnitRecord& record, const AddressSettings& initial) = 0;
};

// What the MAC dialog shows besides the address: the request's user name and password.
struct MacLogin {
    std::string user;
    std::string password;
};

// Shows the MAC dialog for the record; the new address, or nothing on cancel.
class MacDialogRunner {
public:
    virtual ~MacDialogRunner() = default;
    virtual std::optional<MacAddress> run(const UnitRecord& record, const MacLogin& login) = 0;
};

// How a unit command ended.
enum class CommandEnd {
    NoSelection, // nothing sent (10103 shown when asked to)
    Cancelled,   // the dialog was cancelled or its values refused; nothing sent
    SendFailed,  // the link reported why
    Replied,     // the reply wait ran; `replyState` is its final state (0 = success)
};

struct CommandResult {
    CommandEnd end = CommandEnd::Cancelled;
    int replyState = 0;
    bool succeeded() const { return end == CommandEnd::Replied && replyState == 0; }
};

// Command 32772: the family dialog for the selected unit, the 'A' request to currentDestination,
// the single-reply wait and its outcome message.
CommandResult runSetIp(const Services& services, RunState& state, const UnitRecord* selected,
                       AddressDialogRunner& dialog);

// Command 32781: the MAC dialog and the 'B' request. Without a selection 10103 is shown only when
// `reportNoSelection` is set (the command, not the Ctrl+M key).
CommandResult runSetMac(const Services& services, RunState& state, const UnitRecord* selected, bool reportNoSelection,
                        MacDialogRunner& dialog);

} // namespace orvex
