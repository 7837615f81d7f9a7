// Start-up to the first painted main window, against a plain Qt window with a list; and the memory
// that listing 250 units takes, against the size of the records themselves.
//   startup_bench [RUNS]    (runs offscreen; prints one Markdown table)
#include "core/units/UnitRecord.h"
#include "gui/app/OrvexApp.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/COrvexView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

// Resident memory of this process in KiB.
long residentKiB() {
    // The second field of /proc/self/statm is the resident size in pages; 3000 pages of 4096 bytes
    // give 3000 * 4 = 12000 KiB. If the file cannot be read, both counts stay 0.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Waits until the widget has had a paint event; returns the elapsed milliseconds.
class PaintProbe : public QObject {
public:
    // Set by the first paint event the filter sees and never reset, so each probe serves a single
    // measurement.
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted = true;
        // Returning false lets the paint event reach the widget; the probe only watches.
        return false;
    }
};

// The caller starts the timer before building the window, so the result covers construction,
// showing and the wait for the first paint. The wait is capped at 1000 rounds of event processing,
// and the elapsed time is returned even if no paint came.
double untilPainted(QWidget* w, PaintProbe& probe, const QElapsedTimer& t) {
    w->installEventFilter(&probe);
    for (int i = 0; i < 1000 && !probe.painted; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Takes the samples by value, so sorting leaves the caller's vector alone; for an even count it
// returns the upper middle value, index 2 of 4. The runs count of at least 1 keeps the vector from
// being empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // The platform is set unconditionally, so no run ever opens a visible window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // Defaults to 5 runs; 0 or non-numeric input, which atoi turns into 0, still gives one run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "orvex-startup-bench";
    std::filesystem::create_directories(dir);
    const std::string binFolder = std::filesystem::path(argv[0]).parent_path().string();

    std::vector<double> orvexMs, plainMs;
    long rowsKiB = 0;
    for (int run = 0; run < runs; ++run) {
        {
            QElapsedTimer t;
            t.start();
            QMainWindow plain;
            auto* list = new QTreeWidget(&plain);
            list->setColumnCount(9);
            plain.setCentralWidget(list);
            plain.show();
            PaintProbe probe;
            plainMs.push_back(untilPainted(list->viewport(), probe, t));
        }
        {
            // The settings file is deleted before each run, so every start-up begins without the
            // file the previous run wrote.
            std::filesystem::remove(dir / "Orvex.ini");
            QElapsedTimer t;
            t.start();
            orvex::OrvexApp app({(dir / "Orvex.ini").string(), binFolder});
            // A failed start ends the program with status 1, before any table is printed.
            if (!app.start(true))
                return 1;
            auto* view = qobject_cast<orvex::COrvexView*>(app.mainFrame()->centralWidget());
            PaintProbe probe;
            orvexMs.push_back(untilPainted(view->viewport(), probe, t));

            // 250 units listed as a search lists them: record appended, row added.
            const long before = residentKiB();
            for (int i = 0; i < 250; ++i) {
                orvex::UnitRecord r;
                r.modelCode = '%';
                r.ipAddress = 0x0A000000u + static_cast<std::uint32_t>(i);
                r.macAddress = {0x02, 0, 0, 0, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)};
                std::snprintf(r.unitName.data(), r.unitName.size(), "UNIT-%04d", i);
                // 9 is the length of each "UNIT-%04d" text for i below 10000.
                r.nameLength = 9;
                view->addUnitRow(i, r);
                app.state().units.addUnit(r);
            }
            QCoreApplication::processEvents();
            // Keeps the largest increase seen over all runs, measured after processEvents has laid
            // out the new rows.
            rowsKiB = std::max(rowsKiB, residentKiB() - before);
        }
    }
    // The reference is 250 * sizeof(UnitRecord) in KiB; a 200-byte record would give 48.8 KiB.
    const double recordsKiB = 250.0 * sizeof(orvex::UnitRecord) / 1024.0;
    std::printf("| measure | ratio | reference |\n|---|---:|---|\n");
    // A ratio of medians: 2.00 means the app took twice as long as the plain window to its first
    // paint.
    std::printf("| start-up to first painted list | %.2f | a plain Qt window with a list (median of %d runs) |\n",
                median(orvexMs) / median(plainMs), runs);
    std::printf("| memory for 250 listed units | %.1f | the 250 records' own bytes (%.1f KiB) |\n",
                static_cast<double>(rowsKiB) / recordsKiB, recordsKiB);
    std::filesystem::remove_all(dir);
    return 0;
}
