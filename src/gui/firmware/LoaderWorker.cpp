/*
 * Turns the loader's running byte count into increments for advanced() and passes the final result
 * on to finished().
 */
#include "gui/firmware/LoaderWorker.h"

#include "core/firmware/LoaderTask.h"

#include <QThread>

namespace orvex {

LoaderWorker::LoaderWorker(LoaderTask& task) : m_task(task), m_home(thread()) {}

void LoaderWorker::run() {
    m_task.run(*this);
    moveToThread(m_home);
}

void LoaderWorker::loaderProgress(std::uint32_t bytesSent, std::uint32_t) {
    // Only growth is emitted: going from 4096 to 8192 emits 4096.
    if (bytesSent > m_reported)
        emit advanced(bytesSent - m_reported);
    m_reported = bytesSent;
}

void LoaderWorker::loaderFinished(int result) {
    emit finished(result);
}

} // namespace orvex
