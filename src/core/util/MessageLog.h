#pragma once
#include "core/util/Messages.h"

#include <vector>

namespace orvex {

// Keeps the messages of work that runs away from the operator's thread (the firmware loader's
// worker), so that they are shown there afterwards, in their order. A question is answered with
// Cancel: nobody is there to answer it, so nothing is done on the operator's behalf.
class MessageLog : public Messages {
public:
    MsgAnswer show(const Message& message) override;
    // Shows the kept messages through `messages` and forgets them.
    void replay(Messages& messages);
    const std::vector<Message>& kept() const { return m_kept; }

private:
    std::vector<Message> m_kept;
};

} // namespace orvex
