// orvex-cli apply: an address plan (CSV, one row per unit) applied with command 32772 (IP address
// settings), unit by unit, after one search.
#include "AddressCli.h"
#include "CliAddressDialogs.h"
#include "CliCommand.h"
#include "CliContext.h"
#include "UnitOutput.h"

#include "core/address/AddressCommand.h"
#include "core/address/AddressPlan.h"
#include "core/list/ListExport.h"
#include "core/protocol/Frame.h"
#include "core/units/UnitRecord.h"
#include "core/util/Codec.h"
#include "core/util/FileIo.h"
#include "core/util/TextFunctions.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

namespace orvex::cli {

namespace {
struct ApplyArgs {
    std::string plan;
    bool dryRun = false;
};

// Keeps the last message of a row's command instead of printing it, so that the row's report
// line carries it.
class RowMessages : public Messages {
public:
    MsgAnswer show(const Message& message) override {
        m_last = message.text;
        while (!m_last.empty() && m_last.back() == '\n')
            m_last.pop_back();
        for (char& c : m_last)
            if (c == '\n')
                c = ' ';
        return message.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
    }
    const std::string& last() const { return m_last; }

private:
    std::string m_last;
};

// The family dialog of one row: the row's values laid over the dialog's opening values and checked
// as `set-ip` checks them. Nothing goes to the unit on a dry run or when nothing would change.
class PlanDialogs : public AddressDialogs {
public:
    PlanDialogs(const StringTable& texts, Messages& messages, const SetIpOptions& options, bool dryRun)
        : m_inner(texts, messages), m_dryRun(dryRun) {
        m_inner.setIpOptions(options);
    }
    std::optional<AddressSettings> editAddress(const UnitRecord& record, const AddressSettings& initial) override {
        m_initial = initial;
        m_confirmed = m_inner.editAddress(record, initial);
        if (!m_confirmed || m_dryRun || *m_confirmed == initial)
            return std::nullopt;
        return m_confirmed;
    }
    std::optional<MacAddress> editMac(const UnitRecord&, const MacLogin&) override { return std::nullopt; }

    const std::optional<AddressSettings>& initial() const { return m_initial; }
    const std::optional<AddressSettings>& confirmed() const { return m_confirmed; }

private:
    CliAddressDialogs m_inner;
    bool m_dryRun;
    std::optional<AddressSettings> m_initial, m_confirmed;
};

// The set-ip options of a row: only what differs from the unit as listed, so that an exported
// list applied unchanged sends nothing and the unit's own name bytes are never replaced by their
// text form.
SetIpOptions rowOptions(const PlanRow& row, const UnitRecord& unit) {
    SetIpOptions o;
    auto changed = [](const std::optional<std::string>& cell, std::uint32_t current) {
        std::uint32_t value = 0;
        return cell && parseIpv4(*cell, value) && value != current;
    };
    if (changed(row.ip, unit.ipAddress))
        o.ip = row.ip;
    if (changed(row.mask, unit.subnetMask))
        o.mask = row.mask;
    if (changed(row.gateway, unit.defaultGateway))
        o.gateway = row.gateway;
    const bool addressChanged = o.ip || o.mask || o.gateway;
    if (row.dhcp == true && (unit.dhcp != 1 || addressChanged))
        o.dhcp = true;
    if (row.dhcp == false && unit.dhcp == 1 && !addressChanged)
        o.ip = ipToText(unit.ipAddress); // an address given chooses the fixed address
    if (row.name && *row.name != cp932ToUtf8(unit.nameBytes()) && *row.name != exportedName(unit))
        o.name = row.name;
    return o;
}

// "ip 192.168.1.5 -> 10.0.0.5, name "A" -> "B"": what the row changes.
std::string changeText(const AddressSettings& from, const AddressSettings& to) {
    std::string text;
    auto add = [&](const char* field, const std::string& a, const std::string& b) {
        if (a == b)
            return;
        if (!text.empty())
            text += ", ";
        text += std::string(field) + " " + a + " -> " + b;
    };
    add("dhcp", std::to_string(from.useDhcp), std::to_string(to.useDhcp));
    add("ip", ipToText(from.ipAddress), ipToText(to.ipAddress));
    add("mask", ipToText(from.subnetMask), ipToText(to.subnetMask));
    add("gateway", ipToText(from.defaultGateway), ipToText(to.defaultGateway));
    add("name", "\"" + terminalText(from.nameText) + "\"", "\"" + terminalText(to.nameText) + "\"");
    return text;
}

const char* planErrorKey(PlanError::Kind kind) {
    switch (kind) {
    case PlanError::Kind::UnclosedQuote:
        return "CLI.plan.unclosedQuote";
    case PlanError::Kind::TextAfterQuote:
        return "CLI.plan.textAfterQuote";
    case PlanError::Kind::NoHeader:
        return "CLI.plan.noHeader";
    case PlanError::Kind::MissingColumn:
        return "CLI.plan.missingColumn";
    case PlanError::Kind::DoubleColumn:
        return "CLI.plan.doubleColumn";
    case PlanError::Kind::ShortRow:
        return "CLI.plan.shortRow";
    case PlanError::Kind::BadMac:
        return "CLI.plan.badMac";
    case PlanError::Kind::BadAddress:
        return "CLI.plan.badAddress";
    case PlanError::Kind::BadDhcp:
        return "CLI.plan.badDhcp";
    case PlanError::Kind::DoubleMac:
        return "CLI.plan.doubleMac";
    case PlanError::Kind::None:
        break;
    }
    return "CLI.plan.noHeader";
}

int runApply(CliContext& ctx, const ApplyArgs& args) {
    std::string text;
    bool existed = false;
    if (!readWholeFile(args.plan, text, &existed) || !existed) {
        ctx.report("CLI.plan.cannotRead", {args.plan});
        return kExitBadInput;
    }
    std::vector<PlanRow> rows;
    const PlanError error = readAddressPlan(text, rows);
    if (!error.ok()) {
        ctx.report(planErrorKey(error.kind),
                   {terminalText(args.plan), std::int64_t{error.line}, terminalText(error.text)});
        return kExitBadInput;
    }

    // One search for the whole plan; a row's unit is the listed unit with its MAC address.
    UnitSink quiet;
    if (!ctx.search(quiet))
        return kExitLinkFailed;
    if (ctx.waits().brokeOff())
        return kExitUnitError; // the list may lack units: act on none

    const StringTable& texts = ctx.texts();
    int done = 0;
    for (const PlanRow& row : rows) {
        const std::string mac = macToText(row.mac);
        auto print = [&](std::string_view key, std::initializer_list<FormatArg> more) {
            std::vector<FormatArg> all{std::int64_t{row.line}, mac};
            all.insert(all.end(), more.begin(), more.end());
            std::printf("%s\n", formatText(texts.text(key), all).c_str());
            std::fflush(stdout);
        };
        const UnitRecord* unit = nullptr;
        for (const UnitRecord& r : ctx.state().units.records())
            if (r.macAddress == row.mac)
                unit = &r;
        if (!unit) {
            print("CLI.apply.notFound", {});
            continue;
        }
        RowMessages messages;
        const Services& services = ctx.services(); // the same services, but this row's messages
        Services rowServices{services.settings,      messages,          services.clock,
                             services.links,         services.platform, services.waitUi,
                             services.texts,         services.files,    services.printer,
                             services.firmwareLinks, services.changeLog};
        PlanDialogs dialogs(texts, messages, rowOptions(row, *unit), args.dryRun);
        const CommandResult result = runSetIp(rowServices, ctx.state(), unit, dialogs);

        if (!dialogs.confirmed()) {
            print("CLI.apply.refused", {terminalText(messages.last())});
        } else if (*dialogs.confirmed() == *dialogs.initial()) {
            print("CLI.apply.unchanged", {});
            ++done;
        } else if (args.dryRun) {
            print("CLI.apply.wouldChange", {changeText(*dialogs.initial(), *dialogs.confirmed())});
            ++done;
        } else if (result.succeeded()) {
            print("CLI.apply.done", {changeText(*dialogs.initial(), *dialogs.confirmed())});
            ++done;
        } else if (result.end == CommandEnd::Replied && result.replyState == kStateTimeout) {
            print("CLI.apply.noAnswer", {terminalText(messages.last())});
        } else {
            print("CLI.apply.refused", {terminalText(messages.last())});
        }
    }
    ctx.report(args.dryRun ? "CLI.apply.checked" : "CLI.apply.summary",
               {std::int64_t{done}, static_cast<std::int64_t>(rows.size())});
    return done == static_cast<int>(rows.size()) ? kExitOk : kExitUnitError;
}
} // namespace

CommandRun defineApply(CLI::App& sub) {
    auto args = std::make_shared<ApplyArgs>();
    sub.add_option("PLAN", args->plan,
                   "CSV file, UTF-8, with a header line naming the columns mac, ip, mask, gateway, name and "
                   "optionally dhcp (other columns are ignored: an exported list is a plan)")
        ->required();
    sub.add_flag("--dry-run", args->dryRun, "Check every row and print what would change; send nothing to a unit");
    return [args](CliContext& ctx) { return runApply(ctx, *args); };
}

} // namespace orvex::cli
