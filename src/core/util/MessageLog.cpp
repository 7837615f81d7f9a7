/*
 * Queues messages instead of showing them, then replays them in order.
 */
#include "core/util/MessageLog.h"

namespace orvex {

MsgAnswer MessageLog::show(const Message& message) {
    m_kept.push_back(message);
    return message.buttons == MsgButtons::YesNoCancel ? MsgAnswer::Cancel : MsgAnswer::Ok;
}

void MessageLog::replay(Messages& messages) {
    std::vector<Message> kept;
    // Swapping first empties the log, so messages shown during the replay wait for the next one.
    kept.swap(m_kept);
    for (const Message& m : kept)
        messages.show(m);
}

} // namespace orvex
