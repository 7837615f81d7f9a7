#include "gui/firmware/QtFirmwareDialogs.h"

#include "core/firmware/LoaderTask.h"
#include "core/firmware/UploadTask.h"
#include "core/protocol/WaitUi.h"
#include "core/util/StringTable.h"
#include "gui/firmware/CPwdChkDlg.h"
#include "gui/firmware/CUsrChkDlg.h"
#include "gui/firmware/LoaderWorker.h"
#include "gui/firmware/ProgressDlg.h"
#include "gui/firmware/UploadWorker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>

namespace orvex {

namespace {
constexpr int kProgressWidth = 150;
constexpr int kProgressRange = 1000;
constexpr int kRepaintMs = 50;
} // namespace

std::optional<FirmwareAccessInput> QtFirmwareDialogs::chooseFirmwareWithLogin(const FirmwareChooser& chooser) {
    CPwdChkDlg dialog(m_services.texts, chooser, parent());
    if (!run(dialog))
        return std::nullopt;
    return dialog.input();
}

std::optional<FirmwareAccessInput> QtFirmwareDialogs::chooseFirmwareWithPassword(const FirmwareChooser& chooser) {
    CUsrChkDlg dialog(m_services.texts, chooser, parent());
    if (!run(dialog))
        return std::nullopt;
    return dialog.input();
}

void QtFirmwareDialogs::runLoader(LoaderTask& task) {
    ProgressDlg dialog(m_services.texts, task.total(), parent());
    QThread thread;
    LoaderWorker worker(task);
    worker.moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, &worker, &LoaderWorker::run);
    QObject::connect(&worker, &LoaderWorker::advanced, &dialog, &ProgressDlg::advance, Qt::QueuedConnection);
    QObject::connect(&worker, &LoaderWorker::finished, &dialog, &ProgressDlg::finish, Qt::QueuedConnection);
    // The dialog has its range already; what the worker reports waits in the queue until the
    // dialog's modal loop takes it, also when the transfer ends before the loop has begun.
    thread.start();
    run(dialog);
    thread.quit();
    thread.wait();
}

void QtFirmwareDialogs::runUpload(UploadTask& task) {
    WaitUi& ui = m_services.waitUi;
    ui.beginProgress(m_services.texts.text("FW.uploading"), kProgressWidth, 0, kProgressRange);
    const std::uint64_t total = task.total();
    QThread thread;
    UploadWorker worker(task);
    worker.moveToThread(&thread);
    QObject context; // receives the worker's reports on this thread
    QObject::connect(&thread, &QThread::started, &worker, &UploadWorker::run);
    QObject::connect(&worker, &UploadWorker::finished, &thread, &QThread::quit, Qt::DirectConnection);
    QObject::connect(
        &worker, &UploadWorker::progressed, &context,
        [&ui, total](quint64 sent) {
            ui.setProgress(total ? static_cast<int>(std::min<std::uint64_t>(sent, total) * kProgressRange / total) : 0);
        },
        Qt::QueuedConnection);
    thread.start();
    // Between short waits for the worker's end the bar takes the worker's reports and the window
    // keeps painting, taking no input.
    auto show = [&] {
        QCoreApplication::sendPostedEvents(&context, QEvent::MetaCall);
        ui.repaint();
    };
    while (!thread.wait(QDeadlineTimer(kRepaintMs)))
        show();
    show();
    ui.endProgress();
}

} // namespace orvex
