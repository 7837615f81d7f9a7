// orvex-cli settings get | write | save | load | print: command 32795 (communication settings) with a
// JSON file in place of the family dialog, the settings read on its own, and commands 32796 (save
// settings data), 32797 (write settings data) and 32798 (print) with the file named in the arguments.
#include "CliCommand.h"
#include "CliCommsetDialogs.h"
#include "CliContext.h"
#include "CommSettingsJson.h"
#ifdef ORVEX_CLI_PDF
#include "PdfFilePrinter.h"
#endif

#include "core/commset/CommSettingsRead.h"
#include "core/commset/CommsetCommand.h"
#include "core/commset/CommsetFamilies.h"
#include "core/commset/SettingsFileCommands.h"
#include "core/util/FileIo.h"
#include "core/util/Messages.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

namespace orvex::cli {

namespace {
struct SettingsArgs {
    std::string unit;
    std::string file;
    std::string pdf;
    bool yes = false;
};

// The listed unit whose family has settings; else the exit code (10123 shown for a family
// without settings, before anything is read).
const UnitRecord* settingsUnit(CliContext& ctx, const std::string& unit, int& exitCode) {
    const UnitRecord* record = findUnit(ctx, unit, exitCode);
    if (record && !commsetFamilyFor(record->modelCode)) {
        warn(ctx.messages(), ctx.texts(), commsetmsg::SelectSettingsUnit);
        exitCode = kExitBadInput;
        return nullptr;
    }
    return record;
}

int runGet(CliContext& ctx, const SettingsArgs& args) {
    int exitCode = kExitOk;
    const UnitRecord* record = settingsUnit(ctx, args.unit, exitCode);
    if (!record)
        return exitCode;
    const SettingsRead read = readCommSettings(ctx.services(), ctx.state(), *record);
    if (!read.sent)
        return kExitLinkFailed;
    if (!read.settings) {
        // The window shows nothing here; a script needs to know.
        ctx.report("CLI.settings.noAnswer", {args.unit});
        return kExitNotFound;
    }
    const std::string text =
        tooljson::commSettingsToJson(*read.settings).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::printf("%s\n", text.c_str());
    return kExitOk;
}

int runWrite(CliContext& ctx, const SettingsArgs& args) {
    // The file first: nothing is sent for a file that cannot be used.
    std::string content;
    bool existed = false;
    if (!readWholeFile(args.file, content, &existed) || !existed) {
        ctx.report("CLI.settings.badFile", {args.file});
        return kExitBadInput;
    }
    nlohmann::json changes = nlohmann::json::parse(content, nullptr, false);
    if (changes.is_discarded()) {
        ctx.report("CLI.settings.badJson", {args.file});
        return kExitBadInput;
    }
    if (!changes.is_object()) {
        ctx.report("CLI.settings.notObject");
        return kExitBadInput;
    }

    int exitCode = kExitOk;
    const UnitRecord* record = settingsUnit(ctx, args.unit, exitCode);
    if (!record)
        return exitCode;
    // Question 61242 (first-generation cassette) is answered by --yes.
    ctx.messages().setQuestionAnswer(args.yes ? MsgAnswer::Yes : MsgAnswer::No);
    CliCommsetDialogs dialogs(ctx.texts(), ctx.messages(), std::move(changes));
    const CommandResult result = runCommSettings(ctx.services(), ctx.state(), record, dialogs);
    switch (result.end) {
    case CommandEnd::Replied:
        return result.replyState == 0 ? kExitOk : kExitUnitError;
    case CommandEnd::SendFailed:
        return kExitLinkFailed;
    case CommandEnd::NotFound:
        ctx.report("CLI.settings.noAnswer", {args.unit});
        return kExitNotFound;
    case CommandEnd::Cancelled:
        if (dialogs.opened() == 0 && !args.yes)
            ctx.report("CLI.settings.needYes"); // the command asked 61242 and took No
        return kExitBadInput;
    case CommandEnd::NoSelection:
        break;
    }
    return kExitBadInput;
}
// The exit code of a settings-file command. The window shows nothing when the unit does not
// answer, nor after a save; a script needs to know.
int fileCommandExit(CliContext& ctx, const SettingsArgs& args, const SettingsFileResult& result) {
    switch (result.end) {
    case SettingsFileEnd::Done:
        return kExitOk;
    case SettingsFileEnd::Replied:
        return result.replyState == 0 ? kExitOk : kExitUnitError;
    case SettingsFileEnd::SendFailed:
        return kExitLinkFailed;
    case SettingsFileEnd::NotFound:
        ctx.report("CLI.settings.noAnswer", {args.unit});
        return kExitNotFound;
    case SettingsFileEnd::Cancelled:
        if (!args.yes)
            ctx.report("CLI.settings.needYesFile"); // the question was answered No
        return kExitBadInput;
    case SettingsFileEnd::NoSelection:
    case SettingsFileEnd::FileFailed:
    case SettingsFileEnd::Refused:
        break;
    }
    return kExitBadInput;
}

using FileCommand = SettingsFileResult (*)(const Services&, RunState&, const UnitRecord*);

// Runs a settings-file command on the listed unit; the chooser answers with FILE.
int runFileCommand(CliContext& ctx, const SettingsArgs& args, FileCommand command) {
    int exitCode = kExitOk;
    const UnitRecord* record = findUnit(ctx, args.unit, exitCode);
    if (!record)
        return exitCode;
    ctx.files().setPath(args.file);
    // The question before a load is answered by --yes.
    ctx.messages().setQuestionAnswer(args.yes ? MsgAnswer::Yes : MsgAnswer::No);
    return fileCommandExit(ctx, args, command(ctx.services(), ctx.state(), record));
}

// The page on standard output, or as a PDF file with --pdf.
int runPrint(CliContext& ctx, const SettingsArgs& args) {
    if (args.pdf.empty())
        return runFileCommand(ctx, args, &runPrintSettings);
#ifdef ORVEX_CLI_PDF
    int exitCode = kExitOk;
    const UnitRecord* record = findUnit(ctx, args.unit, exitCode);
    if (!record)
        return exitCode;
    PdfFilePrinter pdf(args.pdf);
    const Services& s = ctx.services();
    const Services services{s.settings, s.messages, s.clock, s.links,         s.platform, s.waitUi,
                            s.texts,    s.files,    pdf,     s.firmwareLinks, s.changeLog};
    return fileCommandExit(ctx, args, runPrintSettings(services, ctx.state(), record));
#else
    return kExitBadInput; // unreachable: this build defines no --pdf
#endif
}
} // namespace

CommandRun defineSettings(CLI::App& sub) {
    auto args = std::make_shared<SettingsArgs>();
    sub.require_subcommand(1);
    CLI::App* get = sub.add_subcommand("get", "Read a unit's communication settings and print them as JSON");
    get->fallthrough();
    get->add_option("UNIT", args->unit, "The unit, by MAC address or IP address")->required();
    CLI::App* write = sub.add_subcommand(
        "write", "Read a unit's communication settings, lay a JSON file's fields over them and write them");
    write->fallthrough();
    write->add_option("UNIT", args->unit, "The unit, by MAC address or IP address")->required();
    write->add_option("FILE", args->file, "JSON object with the fields to change (the names of settings get)")
        ->required();
    write->add_flag("--yes", args->yes, "Answer Yes to the question for units whose version may not be supported");
    CLI::App* save = sub.add_subcommand(
        "save", "Read the communication settings of a cassette or signal converter and save them to a .cfg file");
    save->fallthrough();
    save->add_option("UNIT", args->unit, "The unit, by MAC address or IP address")->required();
    save->add_option("FILE", args->file, "The settings file to write (replaced only when complete)")->required();
    CLI::App* load = sub.add_subcommand("load", "Write the settings of a .cfg file to a cassette or signal converter");
    load->fallthrough();
    load->add_option("UNIT", args->unit, "The unit, by MAC address or IP address")->required();
    load->add_option("FILE", args->file, "The settings file to send")->required();
    load->add_flag("--yes", args->yes, "Answer Yes to the question before the settings are sent");
    CLI::App* print = sub.add_subcommand(
        "print", "Print the communication settings page of a cassette or signal converter (standard output)");
    print->fallthrough();
    print->add_option("UNIT", args->unit, "The unit, by MAC address or IP address")->required();
#ifdef ORVEX_CLI_PDF
    print->add_option("--pdf", args->pdf, "Write the page to this PDF file instead")->option_text("FILE");
#endif
    return [args, get, write, save, load](CliContext& ctx) {
        if (get->parsed())
            return runGet(ctx, *args);
        if (write->parsed())
            return runWrite(ctx, *args);
        if (save->parsed())
            return runFileCommand(ctx, *args, &runSaveSettingsFile);
        if (load->parsed())
            return runFileCommand(ctx, *args, &runLoadSettingsFile);
        return runPrint(ctx, *args);
    };
}

} // namespace orvex::cli
