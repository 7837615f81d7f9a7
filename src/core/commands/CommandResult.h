#pragma once

namespace orvex {

// How a unit command ended. Every message was shown where it arose.
enum class CommandEnd {
    NoSelection, // nothing sent (message 10103, select a unit, shown when asked to)
    Cancelled,   // the dialog was cancelled or its values refused; nothing sent
    SendFailed,  // the link reported why
    NotFound,    // the selected unit did not answer a read (nothing shown)
    Replied,     // the reply wait ran; `replyState` is its final state (0 = success)
};

struct CommandResult {
    CommandEnd end = CommandEnd::Cancelled;
    int replyState = 0;
    bool succeeded() const { return end == CommandEnd::Replied && replyState == 0; }
};

} // namespace orvex
