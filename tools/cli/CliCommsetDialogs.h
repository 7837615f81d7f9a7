#pragma once
#include "core/commset/CommsetDialogs.h"

#include <nlohmann/json.hpp>

namespace orvex {
class Messages;
class StringTable;
} // namespace orvex

namespace orvex::cli {

// The settings dialogs of command 32795 on the command line (`orvex-cli settings write`): the
// fields of a JSON object are laid over the record the dialog would open with, then the family's
// OK check runs as the dialog runs it. A refused field or check shows its message and ends like a
// cancelled dialog; otherwise the dialog ends with OK.
class CliCommsetDialogs : public CommsetDialogs {
public:
    CliCommsetDialogs(const StringTable& texts, Messages& messages, nlohmann::json changes)
        : m_texts(texts), m_messages(messages), m_changes(std::move(changes)) {}

    CommsetDialogResult editSettings(int dialogId, const CommSettings& settings, const UnitRecord& unit) override;

    // How many dialogs the command opened (none when it ended before the dialog step).
    int opened() const { return m_opened; }

private:
    const StringTable& m_texts;
    Messages& m_messages;
    nlohmann::json m_changes;
    int m_opened = 0;
};

} // namespace orvex::cli
