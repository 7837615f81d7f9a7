#pragma once
#include "core/commset/SettingsCheck.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

struct CommSettings;
struct UnitRecord;

// Control ids of dialog 189 (PX5N communication settings and web pages).
namespace px5nctl {
inline constexpr int WebServer = 1152, Port = 1052, SystemWeb = 1155, SystemWebAddress = 1153, SystemWebAccess = 1025,
                     MonitorWebAddress = 1154, MonitorWebAccess = 1026, CustomerWebAddress = 1165,
                     CustomerWebAccess = 1166, CustomerWebLabel = 1168, AccessGroup = 1167;
}

// Message numbers of dialog 189's check.
namespace px5nmsg {
inline constexpr int PortRange = 61300;
}

// The port box holds at most this many characters.
inline constexpr int kPx5nPortChars = 5;

// What dialog 189 shows of the record.
struct PX5NACommSetForm {
    bool webServer = true;  // check box 1152, from protocolFlags not 8
    bool systemWeb = false; // check box 1155, from connectionFlags not 0
    std::string portText;   // edit 1052
    bool operator==(const PX5NACommSetForm&) const = default;
};

// The meter's web pages.
enum class Px5nPage { SystemWeb, MonitorWeb, CustomerWeb };

PX5NACommSetForm px5nForm(const CommSettings& settings);

// The port the box's text stands for, read leniently: the leading digits of its first five
// characters, 0 when it starts with none ("80a" is 80, "" and "a80" are 0).
std::uint32_t px5nPort(std::string_view text);

// A page's address: "http://", the meter's address in dotted decimal, ":", the port, the page's
// path ("/setup/index.htm", "/monitor/index.htm", "/cu/index.htm").
std::string px5nPageAddress(std::uint32_t ipAddress, std::uint32_t port, Px5nPage page);

// True for the addresses an access button may hand to the shell: an http address with a host
// and nothing but printable characters (the boxes can be edited, and the shell's "open" would
// also start programs and open files).
bool isWebPageAddress(std::string_view address);

// OK: the port is 80 or 1024 to 65535 (else 61300). The refusal, or none.
std::optional<SettingsCheckFailure> checkPx5nForm(const PX5NACommSetForm& form);

// The record dialog 189 hands back on OK: protocolFlags 0 with the web server enabled, else 8;
// connectionFlags 2 with the system web enabled, else 0; serverPort the port; all else as read.
CommSettings px5nResult(const CommSettings& settings, const PX5NACommSetForm& form);

// The family check of the PX5N meters ('X', 'Y'): dialog 189's check on the record's values.
std::optional<SettingsCheckFailure> checkPx5nSettings(const CommSettings& settings, const UnitRecord& unit);

// The family's `confirm` column: the record as dialog 189 hands it back when OK is pressed on it
// unchanged (protocolFlags 0 or 8, connectionFlags 2 or 0). Applying it again changes nothing.
CommSettings confirmPx5nSettings(const CommSettings& settings, const UnitRecord& unit);

} // namespace orvex
