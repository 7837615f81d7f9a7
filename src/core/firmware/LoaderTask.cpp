/*
 * Prepares one loader transfer with its own copy of four link settings, its own link and its own
 * message log, then runs runLoader once with the observer attached only for that run.
 */
#include "core/firmware/LoaderTask.h"

#include "core/firmware/FirmwareLinks.h"
#include "core/settings/SettingsKeys.h"

namespace orvex {

LoaderTask::LoaderTask(LoaderJob job, std::uint32_t total, const SettingsStore& settings, FirmwareLinks& links,
                       Clock& clock)
    : m_job(std::move(job)), m_total(total), m_clock(clock) {
    // The values a UdpLink reads at every open and send.
    keys::OwnIPCheck.write(m_settings, keys::OwnIPCheck.read(settings));
    keys::OwnIP.write(m_settings, keys::OwnIP.read(settings));
    keys::UseCheckFlg.write(m_settings, keys::UseCheckFlg.read(settings));
    keys::IpAddress.write(m_settings, keys::IpAddress.read(settings));
    m_link = links.createLoaderLink(m_settings, m_messages);
}

int LoaderTask::run(LoaderObserver& observer) {
    m_job.progress = &observer;
    const int done = runLoader(m_job, *m_link, m_clock);
    // The observer pointer is cleared before returning, so the job holds no pointer to the
    // observer once run() is over.
    m_job.progress = nullptr;
    m_finished = true;
    return done;
}

} // namespace orvex
