#pragma once
#include "core/firmware/Loader.h"

#include <QObject>

namespace orvex {

class LoaderTask;

// Runs a loader task on the thread it was moved to and tells the window how far it got, only
// through its signals (queued to the window's thread): `advanced` per chunk the unit took,
// `finished` once with the result after the task has closed its link. It touches no widget and
// nothing of the task's but run(); when run() returns it moves itself back to the thread that
// made it.
class LoaderWorker : public QObject, private LoaderObserver {
    Q_OBJECT
public:
    explicit LoaderWorker(LoaderTask& task);
    void run();

signals:
    void advanced(quint32 bytes);
    void finished(int result);

private:
    void loaderProgress(std::uint32_t bytesSent, std::uint32_t total) override;
    void loaderFinished(int result) override;

    LoaderTask& m_task;
    QThread* m_home;
    std::uint32_t m_reported = 0;
};

} // namespace orvex
