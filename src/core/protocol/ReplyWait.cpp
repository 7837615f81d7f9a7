#include "core/protocol/ReplyWait.h"

#include "core/protocol/WaitUi.h"
#include "core/util/Clock.h"
#include "core/util/Messages.h"
#include "core/util/StringTable.h"

#include <algorithm>
#include <array>

namespace orvex {

namespace {
// The allowance taken off the tick when a collecting wait restarts its quiet period.
constexpr std::uint32_t kRestartAllowanceMs = 10;

struct SuccessMessage {
    std::uint8_t letter;
    int number;
};
constexpr SuccessMessage kSuccess[] = {
    {cmd::SetIp, 10109}, {cmd::SetMac, 10122},         {cmd::Firmware, 10120},
    {cmd::Write, 10124}, {cmd::WriteAddressed, 10124}, {cmd::Output, 10130},
};

struct FailureMessage {
    int state;
    int number;
};
constexpr FailureMessage kFailure[] = {
    {1, 10110}, {2, 10111}, {3, 10117}, {4, 10118}, {kStateWrongLetter, 10126}, {6, 10127}, {kStateTimeout, 10112},
};
constexpr int kUndefinedError = 10119;

// What each wait tells the operator it is doing; any other letter waits for the unit's answer.
struct WaitText {
    std::uint8_t letter;
    const char* key;
};
constexpr WaitText kWaitTexts[] = {
    {cmd::ReadShort, "WAIT.read"},       {cmd::ReadAddressed, "WAIT.read"}, {cmd::Write, "WAIT.write"},
    {cmd::WriteAddressed, "WAIT.write"}, {cmd::SetIp, "WAIT.setIp"},        {cmd::SetMac, "WAIT.setMac"},
    {cmd::Firmware, "WAIT.firmware"},    {cmd::Output, "WAIT.output"},
};
} // namespace

std::string waitTextKey(std::uint8_t letter) {
    if (letter == cmd::Search)
        return std::to_string(kSearchProgressText);
    for (const WaitText& w : kWaitTexts)
        if (w.letter == letter)
            return w.key;
    return "WAIT.reply";
}

int waitReply(const Services& services, DatagramLink& link, std::uint8_t letter, const ReplyCollector& collector,
              std::uint8_t sentLetter, Intake intake) {
    WaitUi& ui = services.waitUi;
    Clock& clock = services.clock;
    const bool collecting = isCollectingWait(letter);
    const int perPoll = intake == Intake::AllQueued ? kIntakeLimit : 1;

    const std::string waitText = services.texts.text(waitTextKey(letter));
    if (collecting)
        ui.beginProgress(waitText, kSearchProgressWidth, 0, static_cast<int>(kQuietPeriodMs));
    ui.setWaitCursor(true);
    if (!collecting)
        ui.showWaitText(waitText);
    std::uint32_t start = clock.tickCount();
    int state = kStateInitial;
    std::array<std::uint8_t, kReceiveBufferSize> buffer{};
    WaitEnd end;
    const int droppedBefore = link.droppedOverlong();

    for (bool over = false; !over;) {
        // Take in what this poll takes: one datagram, or every one already queued.
        for (int taken = 0; taken < perPoll;) {
            if (ui.stopRequested()) {
                end.stopped = true;
                state = collecting ? 0 : kStateTimeout;
                over = true;
                break;
            }
            const int received = link.receive(buffer.data(), buffer.size());
            if (received < 0) {
                end.receiveError = true;
                over = true; // already reported by the link; the state stays as it stood
                break;
            }
            if (received == 0)
                break;
            const std::size_t length = std::min(static_cast<std::size_t>(received), buffer.size());
            if (buffer[1] == letter || (sentLetter != 0 && buffer[1] == sentLetter)) {
                // A request (our own broadcast read back, or another PC asking the same): not
                // a reply. Take the next datagram at once. The buffer is cleared so that its
                // bytes cannot show through in a shorter datagram that follows. The letter
                // sent counts too where it differs from the wait letter (a settings write 'Q'
                // waited for as 'S', or 'S' as 'Q'): our own request read back would otherwise
                // be judged a reply with a wrong letter and end the write with a false failure.
                buffer.fill(0);
                continue;
            }
            ++taken;
            state = classifyReply(letter, buffer.data(), length);
            if (collecting) {
                if (state == 0 && collector)
                    collector(std::span<const std::uint8_t>(buffer.data(), length));
                // Every datagram taken in, whatever its state, restarts the quiet period.
                start = clock.tickCount() - kRestartAllowanceMs;
            } else if (state != kStateNotAFrame && state != kStateNotFinal) {
                over = true; // this reply decides the outcome
                break;
            }
            buffer.fill(0);
        }
        if (over)
            break;
        buffer.fill(0);

        const std::uint32_t elapsed = clock.tickCount() - start; // unsigned: survives the tick wrap
        if (collecting) {
            ui.setProgress(static_cast<int>(std::min(elapsed, kQuietPeriodMs)));
            if (elapsed > kQuietPeriodMs) {
                state = 0;
                break;
            }
        } else if (elapsed > kReplyTimeoutMs) {
            state = kStateTimeout;
            break;
        }
        ui.repaint();
        clock.pause(kPollPauseMs);
    }

    ui.setWaitCursor(false);
    if (!collecting)
        reportOutcome(services, letter, state);
    ui.endProgress();
    end.droppedOverlong = link.droppedOverlong() - droppedBefore;
    if (end.droppedOverlong > 0)
        end.notice = formatText(services.texts.text(kDroppedOverlongText), {std::int64_t{end.droppedOverlong}});
    ui.waitEnded(end);
    return state;
}

void reportOutcome(const Services& services, std::uint8_t letter, int state) {
    if (state == 0) {
        for (const SuccessMessage& s : kSuccess)
            if (s.letter == letter)
                services.messages.show(tableMessage(services.texts, s.number, MsgIcon::Information));
        return;
    }
    // Not final (7) and not a frame (-1) have no message of their own: such a state can only
    // remain when a receive error ended the wait, and the link has reported that error.
    if (state == kStateNotFinal || state == kStateNotAFrame)
        return;
    for (const FailureMessage& f : kFailure) {
        if (f.state == state) {
            warn(services.messages, services.texts, f.number);
            return;
        }
    }
    warn(services.messages, services.texts, kUndefinedError, {std::int64_t{state & 0xFF}});
}

} // namespace orvex
