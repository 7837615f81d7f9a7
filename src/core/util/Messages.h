#pragma once
#include "core/util/StringTable.h"

#include <string>
#include <vector>

namespace orvex {

enum class MsgIcon { Warning, Information, Stop, Question };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

// One operator message. `number` is the string-table number (0 for the few literal texts).
struct Message {
    int number = 0;
    std::string text;
    MsgIcon icon = MsgIcon::Warning;
    MsgButtons buttons = MsgButtons::Ok;
};

// Shows operator messages. The real one is a message box with the caption "Orvex"; the command
// line prints to standard error; tests record and answer from a script.
class Messages {
public:
    virtual ~Messages() = default;
    virtual MsgAnswer show(const Message& message) = 0;
};

// Builds a message from a numbered text of the table, formatted with the arguments.
Message tableMessage(const StringTable& texts, int number, MsgIcon icon = MsgIcon::Warning,
                     MsgButtons buttons = MsgButtons::Ok, std::initializer_list<FormatArg> args = {});

// A numbered text followed, on a line of its own, by what it is about: the file, program or address
// that could not be opened or written.
Message namingMessage(const StringTable& texts, int number, const std::string& name, MsgIcon icon = MsgIcon::Warning);

// Shorthand: shows numbered text `number` as a warning with an OK button.
inline MsgAnswer warn(Messages& m, const StringTable& texts, int number, std::initializer_list<FormatArg> args = {}) {
    return m.show(tableMessage(texts, number, MsgIcon::Warning, MsgButtons::Ok, args));
}

} // namespace orvex
