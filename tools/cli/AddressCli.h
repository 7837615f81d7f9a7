#pragma once
#include "core/address/AddressRequest.h"
#include "core/address/AddressSettings.h"
#include "core/commands/CommandResult.h"

#include <optional>
#include <string>

namespace orvex {
class Messages;
class StringTable;
struct UnitRecord;
} // namespace orvex

namespace orvex::cli {

// The options of `orvex-cli set-ip`. Values not given keep what the dialog would show.
struct SetIpOptions {
    bool dhcp = false;
    std::optional<std::string> ip = std::nullopt;
    std::optional<std::string> mask = std::nullopt;
    std::optional<std::string> gateway = std::nullopt;
    std::optional<std::string> name = std::nullopt;
    std::optional<std::string> user = std::nullopt;
    std::optional<std::string> password = std::nullopt;
    std::optional<std::string> port = std::nullopt;
};

// The values the family dialog would return for these options: the options laid over the opening
// values, refused where the dialog offers no such field or choice, then the family's checks in
// the dialog's order. A refusal shows its message and gives nothing.
std::optional<AddressSettings> applySetIpOptions(const UnitRecord& record, const AddressSettings& initial,
                                                 const SetIpOptions& options, const StringTable& texts,
                                                 Messages& messages);

// The new MAC address text of `orvex-cli set-mac`: six fields separated by ':' or '-' (or twelve
// digits), each checked as the MAC dialog checks it (message 10121, enter 00 to FF, for the first bad field). Shows the
// refusal and gives nothing.
std::optional<MacAddress> parseNewMac(const std::string& text, const StringTable& texts, Messages& messages);

// The exit code of a finished address command.
int addressExitCode(const CommandResult& result);

} // namespace orvex::cli
