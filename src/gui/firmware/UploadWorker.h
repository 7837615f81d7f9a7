#pragma once
#include <QObject>

#include <cstdint>

namespace orvex {

class UploadTask;

// Runs an FTP upload task on the thread it was moved to and tells the window how far it got,
// only through its signals (queued to the window's thread): `progressed` with the bytes stored
// (at most once per tenth of a percent), `finished` once at the end. It touches no widget; when
// run() returns it moves itself back to the thread that made it.
class UploadWorker : public QObject {
    Q_OBJECT
public:
    explicit UploadWorker(UploadTask& task);
    void run();

signals:
    void progressed(quint64 sent);
    void finished();

private:
    UploadTask& m_task;
    QThread* m_home;
};

} // namespace orvex
