#pragma once
#include "core/util/Messages.h"

namespace orvex::cli {

// Operator messages on standard error. Questions get the answer set for the run (Cancel unless a
// command chose otherwise), so nothing is done on the operator's behalf by default.
class ConsoleMessages : public Messages {
public:
    MsgAnswer show(const Message& message) override;
    void setQuestionAnswer(MsgAnswer answer) { m_questionAnswer = answer; }
    int warningCount() const { return m_warnings; }

private:
    MsgAnswer m_questionAnswer = MsgAnswer::Cancel;
    int m_warnings = 0;
};

} // namespace orvex::cli
