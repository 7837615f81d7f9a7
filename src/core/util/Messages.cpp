/*
 * Builds operator messages from numbered texts of a string table.
 */
#include "core/util/Messages.h"

namespace orvex {

Message tableMessage(const StringTable& texts, int number, MsgIcon icon, MsgButtons buttons,
                     std::initializer_list<FormatArg> args) {
    return Message{number, formatText(texts.text(number), args), icon, buttons};
}

Message namingMessage(const StringTable& texts, int number, const std::string& name, MsgIcon icon) {
    Message m = tableMessage(texts, number, icon);
    // The name follows an empty line: the text, two line breaks, then the name.
    m.text += "\n\n" + name;
    return m;
}

} // namespace orvex
