// orvex-cli search: the search of the main window, printed one unit per line or as JSON.
#include "CliCommand.h"
#include "CliContext.h"
#include "UnitOutput.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

namespace orvex::cli {

namespace {
struct SearchArgs {
    bool fast = false;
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
    if (ctx.json()) {
        UnitSink quiet;
        if (!ctx.search(quiet))
            return kExitLinkFailed;
        nlohmann::json out = nlohmann::json::array();
        for (const UnitRecord& r : ctx.state().units.records())
            out.push_back(unitJson(r, ctx.texts()));
        std::printf("%s\n", out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        return kExitOk;
    }
    LinePrinter printer(ctx.texts());
    return ctx.search(printer) ? kExitOk : kExitLinkFailed;
}
} // namespace

CommandRun defineSearch(CLI::App& sub) {
    auto args = std::make_shared<SearchArgs>();
    sub.add_flag("--fast", args->fast,
                 "Fast search for this run: each poll takes in every reply already received instead of one");
    return [args](CliContext& ctx) { return runSearch(ctx, *args); };
}

} // namespace orvex::cli
