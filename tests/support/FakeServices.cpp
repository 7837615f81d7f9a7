/*
 * Fakes for the services that test code is given. A ScriptedLinkFactory gives each new
 * ScriptedLink the pending script, then loads the next queued one, and every link writes to the
 * factory's shared LinkLog. A ScriptedLink releases a datagram only once the FakeClock has moved
 * far enough past the link's creation time. RecordingMessages and ScriptedFileChooser record each
 * call and answer from queues. FakePlatform and RecordingWaitUi return or store whatever the test
 * set.
 */
#include "FakeServices.h"

#include <algorithm>
#include <cstring>

namespace orvex::test {

bool ScriptedLink::send(std::uint32_t destination, std::uint16_t port, const std::uint8_t* data, std::size_t length) {
    // A link made with failOpen refuses sends, never receives, and fails discardPending; only
    // close still counts.
    if (m_failOpen)
        return false;
    m_sent = true;
    m_log.sent.push_back({destination, port, Bytes(data, data + length)});
    return true;
}

int ScriptedLink::receive(std::uint8_t* buffer, std::size_t capacity) {
    ++m_log.receiveCalls;
    if (m_failOpen)
        return 0;
    for (;;) {
        // An entry is due when it is `waiting` or when elapsed time reaches `at`. With m_start
        // 1000 and at 300, it comes out from tick 1300; until then, receive returns 0.
        if (m_script.empty() || (!m_script.front().waiting && m_clock.tickCount() - m_start < m_script.front().at))
            return 0;
        ScriptedDatagram d = std::move(m_script.front());
        m_script.pop_front();
        // The error entry is used up, so the receive after it goes on with the script.
        if (d.error)
            return -1;
        if (d.bytes.size() > capacity) {
            ++m_overlong; // no reply: dropped, and the next one is read at once
            // The overlong entry is counted and skipped, and the next due entry is tried in this
            // same call.
            continue;
        }
        std::copy_n(d.bytes.begin(), d.bytes.size(), buffer);
        return static_cast<int>(d.bytes.size());
    }
}

bool ScriptedLink::discardPending() {
    if (m_failOpen)
        return false;
    // Counts discard calls made before this link's first send.
    if (!m_sent)
        ++m_log.discardedBefore;
    // Drops only the leading waiting entries and stops at the first timed one.
    while (!m_script.empty() && m_script.front().waiting) {
        m_script.pop_front();
        ++m_log.discarded;
    }
    return true;
}

bool ScriptedLink::close() {
    ++m_log.closed;
    return true;
}

std::unique_ptr<DatagramLink> ScriptedLinkFactory::create() {
    ++log.opened;
    // The pending script moves into the link, and the oldest scriptLater script becomes the next
    // one. failNextOpen applies to this one link only.
    auto link = std::make_unique<ScriptedLink>(m_clock, log, std::move(m_next), m_failOpen);
    m_next.clear();
    if (!m_later.empty()) {
        m_next = std::move(m_later.front());
        m_later.pop_front();
    }
    m_failOpen = false;
    return link;
}

MsgAnswer RecordingMessages::show(const Message& message) {
    shown.push_back(message);
    if (!answers.empty()) {
        MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    // With the queue empty, an Ok-only message gets Ok and any other gets Yes.
    return message.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes;
}

std::vector<int> RecordingMessages::numbers() const {
    std::vector<int> n;
    for (const Message& m : shown)
        n.push_back(m.number);
    return n;
}

std::optional<std::string> FakePlatform::readForeignValue(const std::string& key, const std::string& name) {
    auto it = foreign.find({key, name});
    if (it == foreign.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> ScriptedFileChooser::next() {
    // An empty queue means the chooser was cancelled; a queued nullopt also cancels.
    if (answers.empty())
        return std::nullopt;
    std::optional<std::string> a = std::move(answers.front());
    answers.pop_front();
    return a;
}

std::optional<std::string> ScriptedFileChooser::openFile(const FileChoice& choice) {
    opened.push_back(choice);
    return next();
}

std::optional<std::string> ScriptedFileChooser::saveFile(const FileChoice& choice) {
    saved.push_back(choice);
    return next();
}

void RecordingWaitUi::beginProgress(const std::string& text, int maxWidth, int low, int high) {
    ++progressBegun;
    progressText = text;
    progressWidth = maxWidth;
    progressLow = low;
    progressHigh = high;
}

} // namespace orvex::test
