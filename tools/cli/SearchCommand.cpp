// orvex-cli search: the search of the main window, printed one unit per line or as JSON, with the
// address conflicts it found: a closing line on standard error, or a "conflicts" array on each
// marked unit of the JSON.
#include "CliCommand.h"
#include "CliContext.h"
#include "UnitOutput.h"

#include "core/list/AddressConflicts.h"

#include <CLI/CLI.hpp>

#include "core/list/ListExport.h"

#include <cstdio>
#include <memory>

namespace orvex::cli {

namespace {
struct SearchArgs {
    bool fast = false;
    bool csv = false;
};

// Prints each unit as the search lists it, so a long search shows progress.
class LinePrinter : public UnitSink {
public:
    explicit LinePrinter(const StringTable& texts) : m_texts(texts) {}
    void addUnitRow(int, const UnitRecord& record) override {
        std::printf("%s\n", unitLine(record, m_texts).c_str());
        std::fflush(stdout);
    }

private:
    const StringTable& m_texts;
};

int runSearch(CliContext& ctx, const SearchArgs& args) {
    if (args.fast)
        ctx.state().env.fastSearch = 1; // this run only; the store keeps its value
    if (args.csv) {
        UnitSink quiet;
        if (!ctx.search(quiet))
            return kExitLinkFailed;
        const std::string text = unitListCsv(ctx.state().units.records(), ctx.texts());
        std::fwrite(text.data(), 1, text.size(), stdout);
        return kExitOk;
    }
    if (ctx.json()) {
        UnitSink quiet;
        if (!ctx.search(quiet))
            return kExitLinkFailed;
        const UnitList& units = ctx.state().units;
        const std::vector<AddressConflict> conflicts =
            findAddressConflicts(units, searchNetwork(ctx.services(), ctx.state()));
        nlohmann::json out = nlohmann::json::array();
        for (const UnitRecord& r : units.records())
            out.push_back(unitJson(r, ctx.texts()));
        for (const AddressConflict& c : conflicts)
            out[static_cast<std::size_t>(c.index)]["conflicts"] = conflictNames(c);
        std::printf("%s\n", out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        return kExitOk;
    }
    LinePrinter printer(ctx.texts());
    if (!ctx.search(printer))
        return kExitLinkFailed;
    const SearchNetwork network = searchNetwork(ctx.services(), ctx.state());
    const std::string summary = conflictSummary(findAddressConflicts(ctx.state().units, network), network, ctx.texts());
    if (!summary.empty()) {
        std::fprintf(stderr, "%s\n", summary.c_str());
        std::fflush(stderr);
    }
    return kExitOk;
}
} // namespace

CommandRun defineSearch(CLI::App& sub) {
    auto args = std::make_shared<SearchArgs>();
    sub.add_flag("--fast", args->fast,
                 "Fast search for this run: each poll takes in every reply already received instead of one");
    sub.add_flag("--csv", args->csv,
                 "Print the units as CSV, as the window's File > Export list writes them (a valid address plan)");
    return [args](CliContext& ctx) { return runSearch(ctx, *args); };
}

} // namespace orvex::cli
