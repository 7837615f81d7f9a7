/*
 * Runs the upload task and emits the stored byte count whenever progress in tenths of a percent
 * changes, then moves back to its home thread before signalling the end.
 */
#include "gui/firmware/UploadWorker.h"

#include "core/firmware/UploadTask.h"

#include <QThread>

namespace orvex {

UploadWorker::UploadWorker(UploadTask& task) : m_task(task), m_home(thread()) {}

void UploadWorker::run() {
    const std::uint64_t total = m_task.total();
    std::uint64_t step = ~std::uint64_t{0};
    m_task.run([&](std::uint64_t sent, std::uint64_t) {
        const std::uint64_t now = total ? sent * 1000 / total : 0;
        if (now != step)
            emit progressed(sent);
        step = now;
    });
    moveToThread(m_home);
    emit finished();
}

} // namespace orvex
