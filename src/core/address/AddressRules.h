#pragma once
#include "core/util/Messages.h"
#include "core/util/StringTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// Message numbers of the address and port checks.
namespace addrmsg {
inline constexpr int IpRange = 61220, IpRangeNoZero = 61301, MaskZero = 61221, MaskClassA = 61263, MaskClassB = 61264,
                     MaskClassC = 61265, GatewayRange = 61222, PortRange = 61714, PortNotNumber = 61719;
}

// The address rules. Each returns the message number of its refusal, or 0 when it passes.
// A: 0.0.0.0, *.*.*.0, *.*.*.255 and 255.*.*.* are refused.
int checkRuleA(std::uint32_t ip);
// B: as A, but the first octet is not examined.
int checkRuleB(std::uint32_t ip);
// C: as A, and also 0.*.*.* (its own message).
int checkRuleC(std::uint32_t ip);
// M: the subnet mask 0.0.0.0 is refused.
int checkRuleM(std::uint32_t mask);
// K: the mask must be at least the class mask of the address's first octet (compared as numbers).
int checkRuleK(std::uint32_t ip, std::uint32_t mask);
// G: the gateway 0.0.0.0, *.*.*.0 and *.*.*.255 are refused.
int checkRuleG(std::uint32_t gateway);

struct PortRange {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
};
// The port field's text: an unsigned decimal number, blanks around it allowed (else message 61719,
// enter a positive integer), within the range (else 61714, enter an integer from .. to ..). `value` gets the number
// when the check passes.
int checkPortText(std::string_view text, PortRange range, std::uint32_t* value = nullptr);

enum class AddressRule { A, B, C, M, K, G };
enum class AddressField { None, Ip, Mask, Gateway, Port };

// One dialog's checks in the order it makes them; the port check, when present, comes last.
struct DialogCheckSpec {
    std::vector<AddressRule> rules;
    std::optional<PortRange> port;
};

struct AddressInput {
    std::uint32_t ipAddress = 0;
    std::uint32_t subnetMask = 0;
    std::uint32_t defaultGateway = 0;
    std::string portText; // ignored without a port check
};

// The first refusal: its message number (0 when everything passes) and the field to focus.
struct CheckResult {
    int message = 0;
    AddressField field = AddressField::None;
    bool ok() const { return message == 0; }
    bool operator==(const CheckResult&) const = default;
};

CheckResult checkAddressInput(const DialogCheckSpec& spec, const AddressInput& input);

// The operator's message for a refusal (message 61714, the port range, gets the dialog's bounds).
Message checkMessage(const StringTable& texts, const DialogCheckSpec& spec, const CheckResult& result);

} // namespace orvex
