/*
 * Prints each message on standard error, counts warnings and stops, and answers Ok-only messages
 * with Ok and any other message with the set answer.
 */
#include "ConsoleMessages.h"

#include <cstdio>
#include <string>

namespace orvex::cli {

MsgAnswer ConsoleMessages::show(const Message& message) {
    std::string text = message.text;
    // Trailing newlines are dropped so that each message ends with exactly one.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    if (message.icon == MsgIcon::Warning || message.icon == MsgIcon::Stop)
        ++m_warnings;
    return message.buttons == MsgButtons::Ok ? MsgAnswer::Ok : m_questionAnswer;
}

} // namespace orvex::cli
