// orvex-cli search: the search of the main window, printed one unit per line or as JSON.
#include "CliCommand.h"
#include "CliContext.h"
#include "UnitOutput.h"

#include <CLI/CLI.hpp>

#include "core/list/ListExport.h"

#include <cstdio>
#include <memory>

namespace orvex::cli {

namespace {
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

int runSearch(CliContext& ctx, bool csv) {
    if (csv) {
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
        nlohmann::json units = nlohmann::json::array();
        for (const UnitRecord& r : ctx.state().units.records())
            units.push_back(unitJson(r, ctx.texts()));
        std::printf("%s\n", units.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        return kExitOk;
    }
    LinePrinter printer(ctx.texts());
    return ctx.search(printer) ? kExitOk : kExitLinkFailed;
}
} // namespace

CommandRun defineSearch(CLI::App& sub) {
    auto csv = std::make_shared<bool>(false);
    sub.add_flag("--csv", *csv,
                 "Print the units as CSV, as the window's File > Export list writes them (a valid address plan)");
    return [csv](CliContext& ctx) { return runSearch(ctx, *csv); };
}

} // namespace orvex::cli
