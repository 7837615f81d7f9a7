/*
 * Builds the change log's one line per write to a unit and appends it. logUnitWrite with a
 * CommandResult turns the result into outcome words through writeOutcome and stops when those are
 * empty. Otherwise it forwards to the overload that takes worded outcomes, which stamps the line
 * with the clock's local time. oneLine makes every free-text column single-line, so that tabs and
 * line breaks cannot break the column layout.
 */
#include "core/protocol/UnitWriteLog.h"

#include "core/protocol/Frame.h"
#include "core/util/ChangeLog.h"
#include "core/util/Clock.h"
#include "core/util/TextFunctions.h"

#include <cstdio>

namespace orvex {

namespace {
// C0 controls, DEL and the C1 controls (U+0080..U+009F in UTF-8) as '?'.
std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            out += '?';
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            out += '?';
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string modelText(std::uint8_t code) {
    // Printable ASCII other than space appears as itself, so 0x4B gives "K". Any other code
    // appears as hex text, so 0x05 gives "\x05" (four characters, which fits the 8-byte buffer
    // with its terminator).
    if (code > 0x20 && code < 0x7F)
        return std::string(1, static_cast<char>(code));
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02X", code);
    return buf;
}
} // namespace

std::string changeLogLine(const LocalDateTime& t, const UnitRecord& unit, std::string_view command,
                          const std::vector<LoggedValue>& values, std::string_view outcome) {
    char time[32];
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    std::string sent;
    // Pairs are joined with single spaces as name=value; an empty list leaves the column empty,
    // but its tabs are still written, so each line keeps six columns.
    for (const LoggedValue& v : values) {
        if (!sent.empty())
            sent += ' ';
        sent += oneLine(v.name) + "=" + oneLine(v.value);
    }
    return std::string(time) + '\t' + macToText(unit.macAddress) + '\t' + modelText(unit.modelCode) + '\t' +
           oneLine(command) + '\t' + sent + '\t' + oneLine(outcome);
}

std::string writeOutcome(const CommandResult& result) {
    switch (result.end) {
    case CommandEnd::Replied:
        if (result.replyState == 0)
            return "done";
        // Any other nonzero state is a refusal with its number, so state 3 gives "refused (result
        // 3)".
        if (result.replyState == kStateTimeout)
            return "no answer";
        return "refused (result " + std::to_string(result.replyState) + ")";
    case CommandEnd::SendFailed:
        return "not sent";
    case CommandEnd::NoSelection:
    case CommandEnd::Cancelled:
    case CommandEnd::NotFound:
        // These ends sent nothing to the unit: the empty text tells logUnitWrite to write no line.
        break;
    }
    return {};
}

void logUnitWrite(const Services& services, const UnitRecord& unit, std::string_view command,
                  const std::vector<LoggedValue>& values, const CommandResult& result) {
    const std::string outcome = writeOutcome(result);
    // The recursive call picks the string_view overload; without the explicit conversion the call
    // would not go to the outcome-taking overload.
    if (!outcome.empty())
        logUnitWrite(services, unit, command, values, std::string_view(outcome));
}

void logUnitWrite(const Services& services, const UnitRecord& unit, std::string_view command,
                  const std::vector<LoggedValue>& values, std::string_view outcome) {
    // The time is read when the line is appended, not when the exchange began.
    services.changeLog.append(changeLogLine(services.clock.localTime(), unit, command, values, outcome));
}

std::string quotedLogText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Each quote is doubled before it is copied, so a"b becomes "a""b" with the outer quotes
        // added.
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace orvex
