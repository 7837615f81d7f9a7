#pragma once
#include "core/firmware/Loader.h"
#include "core/settings/MemorySettingsStore.h"
#include "core/util/MessageLog.h"

#include <cstdint>
#include <memory>

namespace orvex {

class Clock;
class FirmwareLinks;
class SettingsStore;

// One datagram-loader transfer as the firmware command hands it over to be run: the job (with
// its own copy of the unit record), the loader's own link, a copy of the link settings that link
// reads, and the log its messages go to. Nothing in it is shared with the operator's thread while
// run() works, so run() can be a worker thread's routine; the command reads the result and shows
// the logged messages only after that thread has ended.
class LoaderTask {
public:
    // Copies the link settings ("OwnIPCheck", "OwnIP", "use_checkflg", "ipaddress") from
    // `settings` and makes the link through `links`; both on the calling thread.
    LoaderTask(LoaderJob job, std::uint32_t total, const SettingsStore& settings, FirmwareLinks& links, Clock& clock);
    LoaderTask(const LoaderTask&) = delete;
    LoaderTask& operator=(const LoaderTask&) = delete;

    // The image size: the range of the progress display.
    std::uint32_t total() const { return m_total; }
    // Runs the transfer once on the calling thread; `observer` hears of every chunk taken and of
    // the end, from this thread. Returns runLoader's 1 or -1.
    int run(LoaderObserver& observer);

    bool finished() const { return m_finished; }
    int result() const { return m_job.result; }
    // What the link reported while the transfer ran, to be shown once it has ended.
    MessageLog& messages() { return m_messages; }

private:
    LoaderJob m_job;
    std::uint32_t m_total;
    MemorySettingsStore m_settings;
    MessageLog m_messages;
    std::unique_ptr<DatagramLink> m_link;
    Clock& m_clock;
    bool m_finished = false;
};

} // namespace orvex
