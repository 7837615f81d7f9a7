#pragma once
#include "core/commands/Services.h"
#include "core/protocol/DatagramLink.h"
#include "core/protocol/Frame.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace orvex {

// Takes every accepted reply of a collecting wait ('@', 'P', 'R'): the datagram with result 0,
// as received (the rest of the 1024-byte buffer is zero).
using ReplyCollector = std::function<void(std::span<const std::uint8_t> datagram)>;

// How a wait takes datagrams in at each poll: one per 100 ms pause, or every datagram already
// queued (the fast search, opted into in the environment settings). Either way each datagram is
// handed over on its own and restarts the quiet period.
enum class Intake { OnePerPause, AllQueued };

// The reply wait for the request just sent through `link`. Collecting waits end 2000 ms after
// the last datagram taken in; single-reply waits end with the first final reply or after
// 8000 ms. Polls the link at every 100 ms pause of the injected clock and takes in one datagram,
// or with Intake::AllQueued every datagram already queued (at most kIntakeLimit). For letters other than
// '@', 'P' and 'R' the outcome is reported with reportOutcome. Datagrams longer than the
// receive buffer are no replies: the link drops them, the wait goes on, and WaitUi::waitEnded
// gets their count with a notice (text kDroppedOverlongText). Returns the final reply state.
// Datagrams whose letter byte is `letter`, or `sentLetter` (the letter of the request just sent,
// when it differs from the wait letter; 0 for none), are requests, not replies, and are dropped.
int waitReply(const Services& services, DatagramLink& link, std::uint8_t letter, const ReplyCollector& collector = {},
              std::uint8_t sentLetter = 0, Intake intake = Intake::OnePerPause);

// Shows the outcome message of a command: the letter's success message for state 0 (none for
// '@', 'P', 'R'), otherwise the failure message of the state.
void reportOutcome(const Services& services, std::uint8_t letter, int state);

// Wait constants.
inline constexpr std::uint32_t kQuietPeriodMs = 2000;
inline constexpr std::uint32_t kReplyTimeoutMs = 8000;
inline constexpr int kPollPauseMs = 100;
// Datagrams one poll takes in at most with Intake::AllQueued, so that a flood still lets the wait
// move its progress, repaint and heed a stop between pauses.
inline constexpr int kIntakeLimit = 1024;
inline constexpr int kSearchProgressText = 10100;
// The table key of the status text of a wait for `letter`: what it waits for.
std::string waitTextKey(std::uint8_t letter);
inline constexpr int kSearchProgressWidth = 150;
inline constexpr const char* kDroppedOverlongText = "WAIT.droppedOverlong";

} // namespace orvex
