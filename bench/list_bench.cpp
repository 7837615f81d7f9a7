// Refilling and sorting the unit list with 1000 units: the core's cell texts and sort, and the
// list widget (offscreen) refilled and sorted by a header click. The baseline is copying the 1000
// records, so the figures read as "so many record copies" and survive a slower machine.
#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/firmware/FirmwareLinks.h"
#include "core/launch/LaunchState.h"
#include "core/list/ListCells.h"
#include "core/list/ListSort.h"
#include "core/protocol/LinkFactory.h"
#include "core/protocol/SearchReply.h"
#include "core/protocol/WaitUi.h"
#include "core/settings/MemorySettingsStore.h"
#include "core/settings/SettingsStore.h"
#include "core/util/ChangeLog.h"
#include "core/util/FileChooser.h"
#include "core/util/Messages.h"
#include "core/util/Platform.h"
#include "core/util/Printer.h"
#include "core/util/SteadyClock.h"
#include "core/util/StringTable.h"
#include "gui/mainwnd/COrvexView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <random>

namespace orvex {
namespace {

// Every benchmark reports kUnits items per iteration, so each items-per-second figure compares
// directly with the copy baseline.
constexpr int kUnits = 1000;

// A run-of-the-mill network: every listed family, names and addresses in no particular order.
std::vector<UnitRecord> makeUnits() {
    // Unit i takes codes[i % codes.size()], so the codes come round in turn and each appears about
    // equally often among the 1000 units.
    const std::string codes = "$%&'()*+,-.0123456789:@QSTVWXY[\\";
    // A fixed seed makes every run build the same 1000 records, so results from separate runs sort
    // and render identical data.
    std::mt19937 rng(1374);
    std::vector<UnitRecord> units;
    for (int i = 0; i < kUnits; ++i) {
        UnitRecord r;
        r.modelCode = static_cast<std::uint8_t>(codes[static_cast<std::size_t>(i) % codes.size()]);
        // Names are drawn from only 100000 values, so some of the 1000 can repeat and the name
        // sort also meets equal keys.
        setUnitName(r, "unit-" + std::to_string(rng() % 100000));
        // Only the low 16 bits are random, so addresses may repeat as well.
        r.ipAddress = 0x0A000000u | (rng() & 0xFFFFu);
        // The last three bytes hold i, so each unit's MAC is distinct even when names and
        // addresses collide; i = 300 gives 0x00, 0x01, 0x2C.
        r.macAddress = {0x00,
                        0xC0,
                        0x8F,
                        static_cast<std::uint8_t>(i >> 16),
                        static_cast<std::uint8_t>(i >> 8),
                        static_cast<std::uint8_t>(i)};
        r.firmwareVersion = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng())};
        r.listenPort = {0x23, 0x86};
        r.operatingState = static_cast<std::uint8_t>(rng() % 10);
        r.status = static_cast<std::uint8_t>(rng() % 9);
        units.push_back(r);
    }
    return units;
}

const StringTable& texts() {
    return StringTable::builtinJapanese();
}

// Each iteration appends all records to a fresh UnitList; handing the records' data pointer to
// DoNotOptimize keeps the appends from being optimized away.
void BM_CopyRecords(benchmark::State& state) {
    const std::vector<UnitRecord> units = makeUnits();
    for (auto _ : state) {
        UnitList list;
        for (const UnitRecord& r : units)
            list.addUnit(r);
        benchmark::DoNotOptimize(list.records().data());
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_CopyRecords);

// Builds the text of every column for every unit, yet counts only the records as items, so the
// figure reads in records like the baseline.
void BM_CellTexts(benchmark::State& state) {
    const std::vector<UnitRecord> units = makeUnits();
    for (auto _ : state)
        for (const UnitRecord& r : units)
            for (int c = 0; c < column::Count; ++c)
                benchmark::DoNotOptimize(cellText(r, c, texts()));
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_CellTexts);

// The list is filled once, outside the timed loop; each iteration sorts it by the column at
// position range(0).
void BM_SortUnits(benchmark::State& state) {
    UnitList list;
    for (const UnitRecord& r : makeUnits())
        list.addUnit(r);
    const ListLayout all;
    bool ascending = true;
    const int position = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(sortUnits(list, all, position, ascending, texts()));
        // Flipping the direction each iteration makes the figure an average over ascending and
        // descending sorts.
        ascending = !ascending;
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_SortUnits)->Arg(0)->Arg(1); // by name, by address

// Reports every command enabled and none checked, and ignores dispatches, which is enough for the
// view to be built.
struct NoRouter : CommandRouter {
    void dispatch(int) override {}
    bool isEnabled(int) const override { return true; }
    bool isChecked(int) const override { return false; }
};

// Builds the view with every service stubbed to return nothing, null or a cancellation, so only
// filling and painting the list is timed. Members are constructed in declaration order, so
// everything handed to services and view exists before those two are built.
struct WidgetSetup {
    MemorySettingsStore settings;
    struct NoMessages : Messages {
        MsgAnswer show(const Message&) override { return MsgAnswer::Ok; }
    } messages;
    SteadyClock clock;
    struct NoLinks : LinkFactory {
        std::unique_ptr<DatagramLink> create() override { return nullptr; }
    } links;
    struct NoPlatform : Platform {
        std::vector<std::uint32_t> pcAddresses() override { return {}; }
        std::string systemLanguageName() override { return {}; }
        bool shellOpen(const std::string&) override { return false; }
        std::string executablePath() override { return {}; }
        std::optional<std::string> readForeignValue(const std::string&, const std::string&) override { return {}; }
        std::string documentsFolder() override { return {}; }
        std::pair<int, int> osVersion() override { return {0, 0}; }
    } platform;
    WaitUi waitUi;
    struct NoFiles : FileChooser {
        std::optional<std::string> openFile(const FileChoice&) override { return {}; }
        std::optional<std::string> saveFile(const FileChoice&) override { return {}; }
    } files;
    struct NoPrinter : Printer {
        PrintOutcome printPage(const std::vector<std::string>&) override { return {PrintEnd::Cancelled, {}}; }
    } printer;
    struct NoFirmwareLinks : FirmwareLinks {
        std::unique_ptr<FtpSession> createFtpSession() override { return nullptr; }
        std::unique_ptr<DatagramLink> createLoaderLink(const SettingsStore&, Messages&) override { return nullptr; }
    } firmwareLinks;
    struct NoChangeLog : ChangeLog {
        void append(std::string_view) override {}
    } changeLog;
    Services services{settings, messages, clock,   links,         platform, waitUi,
                      texts(),  files,    printer, firmwareLinks, changeLog};
    RunState state;
    LaunchState recent;
    NoRouter router;
    COrvexView view{services, state, recent, router};
    // Fills the run state with the 1000 units and shows the view at 1200x600, so each widget
    // benchmark starts from a populated, visible window.
    WidgetSetup() {
        for (const UnitRecord& r : makeUnits())
            state.units.addUnit(r);
        view.resize(1200, 600);
        view.show();
    }
};

// Each iteration refills the view from the run state's units; processing events inside the loop
// puts the deferred layout and paint work into the timing.
void BM_WidgetRefill(benchmark::State& state) {
    WidgetSetup w;
    for (auto _ : state) {
        w.view.refill();
        QApplication::processEvents(); // lay out and paint the visible rows
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_WidgetRefill);

// Sorts by column 1 each iteration, as a click on that header does, and paints the reordered rows
// before the next iteration.
void BM_WidgetHeaderClickSort(benchmark::State& state) {
    WidgetSetup w;
    for (auto _ : state) {
        w.view.sortByColumn(1);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_WidgetHeaderClickSort);

} // namespace
} // namespace orvex

int main(int argc, char** argv) {
    // An existing QT_QPA_PLATFORM choice is kept; otherwise the offscreen platform lets the widget
    // benchmarks run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication is constructed first, since the widgets need it, and it sees argc/argv before
    // benchmark::Initialize parses the remaining flags.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
