#include "core/firmware/Loader.h"

#include "core/firmware/FirmwareImage.h"
#include "core/protocol/DatagramLink.h"
#include "core/util/Clock.h"

#include <algorithm>
#include <array>
#include <limits>

namespace orvex {

namespace {

constexpr std::uint8_t kMark = 0x88;
constexpr std::uint8_t kStartLetter = 0x60, kChunkLetter = 0x61, kStartAnswer = 0xE0;

using Buffer = std::array<std::uint8_t, kReceiveBufferSize>;

class Transfer {
public:
    Transfer(LoaderJob& job, DatagramLink& link, Clock& clock) : m_job(job), m_link(link), m_clock(clock) {}

    int run() {
        m_job.result = kLoaderDone;
        const auto image = readImageFile(m_job.filePath);
        // The offset field has 32 bits; a larger file cannot be addressed.
        if (!image || image->size() > std::numeric_limits<std::uint32_t>::max())
            return finish(kLoaderFileError);
        const auto size = static_cast<std::uint32_t>(image->size());
        const UnitMac& mac = m_job.unit.macAddress;

        const auto start = buildLoaderStart(mac, m_job.nameText, m_job.passwordText);
        if (!start || !send(*start))
            return finish(kLoaderNoAnswer);
        answerSkipping(kStartLetter);
        if (m_buffer[0] != kMark || m_buffer[1] != kStartAnswer || m_buffer[2] != 0)
            return finish(kLoaderNoAnswer);

        for (std::uint32_t offset = 0; offset < size; offset += kLoaderChunkSize) {
            const std::uint32_t length = std::min<std::uint32_t>(kLoaderChunkSize, size - offset);
            const auto chunk = std::span<const std::uint8_t>(*image).subspan(offset, length);
            if (!send(buildLoaderChunk(mac, offset, chunk)))
                return finish(kLoaderNoAnswer);
            answerSkipping(kChunkLetter);
            if (m_buffer[0] == 0)
                return finish(kLoaderNoAnswer);
            if (m_buffer[2] != 0)
                return finish(kLoaderUnitError);
            if (m_job.progress)
                m_job.progress->loaderProgress(offset + length, size);
        }

        // The unit's answer to the end request is not examined.
        if (send(buildLoaderEnd(mac)))
            receiveStep();
        return finish(kLoaderDone);
    }

private:
    // A send fails only when the link cannot open; that was reported once, and polling a link that
    // cannot open would report it again on every poll, so the transfer stops at once.
    bool send(const std::vector<std::uint8_t>& request) {
        return m_link.send(m_job.unit.ipAddress, kUnitPort, request.data(), request.size());
    }

    // One answer: the first datagram within 5 s, or an all-zero buffer after a time-out or a
    // receive error (already reported by the link).
    void receiveStep() {
        m_buffer.fill(0);
        const std::uint32_t begin = m_clock.tickCount();
        for (;;) {
            const int n = m_link.receive(m_buffer.data(), m_buffer.size());
            if (n < 0) {
                m_buffer.fill(0);
                return;
            }
            if (n > 0 || m_clock.tickCount() - begin > kLoaderAnswerTimeoutMs)
                return;
            // A link that can wait on its socket ends the pause when the answer arrives, so the
            // transfer is paced by the unit's answers rather than by the poll interval.
            if (!m_link.waitReadable(kLoaderPollMs))
                m_clock.pause(kLoaderPollMs);
        }
    }

    // Our own request read back (a bound socket sees it) is no answer: wait again.
    void answerSkipping(std::uint8_t requestLetter) {
        do
            receiveStep();
        while (m_buffer[1] == requestLetter);
    }

    int finish(int result) {
        m_job.result = result;
        m_link.close();
        if (m_job.progress)
            m_job.progress->loaderFinished(result);
        return result == kLoaderDone ? 1 : -1;
    }

    LoaderJob& m_job;
    DatagramLink& m_link;
    Clock& m_clock;
    Buffer m_buffer{};
};

} // namespace

int runLoader(LoaderJob& job, DatagramLink& link, Clock& clock) {
    return Transfer(job, link, clock).run();
}

int loaderOutcomeMessage(int result) {
    switch (result) {
    case kLoaderDone:
        return 10120;
    case kLoaderFileError:
        return 10132;
    case kLoaderUnitError:
        return 10134;
    case kLoaderNoAnswer:
        return 10135;
    default:
        return 10119;
    }
}

} // namespace orvex
