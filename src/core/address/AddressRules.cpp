/*
 * Checks the values of an IP address dialog. Each rule function looks at one address word and
 * returns a message number or 0. checkAddressInput runs a dialog's rules in its listed order,
 * stops at the first refusal and tags it with the field to focus, then checks the port text last.
 * checkMessage turns a refusal into the operator's message and fills in the port bounds for a
 * range refusal.
 */
#include "core/address/AddressRules.h"

#include <limits>

namespace orvex {

namespace {
constexpr std::uint32_t octet1(std::uint32_t a) {
    return a >> 24;
}
constexpr std::uint32_t octet4(std::uint32_t a) {
    return a & 0xFFu;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
} // namespace

int checkRuleB(std::uint32_t ip) {
    return ip == 0 || octet4(ip) == 0 || octet4(ip) == 255 ? addrmsg::IpRange : 0;
}

// A builds on B, so B's refusals keep the message 61220; the only case A adds is a first octet of
// 255.
int checkRuleA(std::uint32_t ip) {
    return checkRuleB(ip) != 0 || octet1(ip) == 255 ? addrmsg::IpRange : 0;
}

// Any refusal by A, including 255.*.*.*, is reported with C's own message 61301 rather than 61220.
int checkRuleC(std::uint32_t ip) {
    return checkRuleA(ip) != 0 || octet1(ip) == 0 ? addrmsg::IpRangeNoZero : 0;
}

int checkRuleM(std::uint32_t mask) {
    return mask == 0 ? addrmsg::MaskZero : 0;
}

int checkRuleK(std::uint32_t ip, std::uint32_t mask) {
    const std::uint32_t first = octet1(ip);
    // A first octet of 0 (rule B lets it through) takes the 1-to-127 row.
    if (first <= 127)
        return mask < 0xFF000000u ? addrmsg::MaskClassA : 0;
    if (first <= 191)
        return mask < 0xFFFF0000u ? addrmsg::MaskClassB : 0;
    return mask < 0xFFFFFF00u ? addrmsg::MaskClassC : 0;
}

int checkRuleG(std::uint32_t gateway) {
    return gateway == 0 || octet4(gateway) == 0 || octet4(gateway) == 255 ? addrmsg::GatewayRange : 0;
}

// Blanks are trimmed from both ends, so " 80\t" reads as 80, and an all-blank text counts as not a
// number; `value` is written only once every check has passed.
int checkPortText(std::string_view text, PortRange range, std::uint32_t* value) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return addrmsg::PortNotNumber;
    std::uint64_t number = 0;
    bool tooLarge = false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return addrmsg::PortNotNumber;
        // A long run of digits is a number out of range, not a wrapped one.
        if (!tooLarge) {
            number = number * 10 + static_cast<std::uint64_t>(c - '0');
            // Once the number exceeds 4294967295 it stops growing, but the remaining characters
            // are still checked, so "99999999999x" is reported as not a number rather than out of
            // range.
            tooLarge = number > std::numeric_limits<std::uint32_t>::max();
        }
    }
    // Both bounds are inclusive.
    if (tooLarge || number < range.low || number > range.high)
        return addrmsg::PortRange;
    if (value)
        *value = static_cast<std::uint32_t>(number);
    return 0;
}

CheckResult checkAddressInput(const DialogCheckSpec& spec, const AddressInput& in) {
    // The loop returns on the first refusal, so a later rule's field is never focused while an
    // earlier rule fails.
    for (AddressRule rule : spec.rules) {
        CheckResult r;
        switch (rule) {
        case AddressRule::A:
            r = {checkRuleA(in.ipAddress), AddressField::Ip};
            break;
        case AddressRule::B:
            r = {checkRuleB(in.ipAddress), AddressField::Ip};
            break;
        case AddressRule::C:
            r = {checkRuleC(in.ipAddress), AddressField::Ip};
            break;
        case AddressRule::M:
            r = {checkRuleM(in.subnetMask), AddressField::Mask};
            break;
        case AddressRule::K:
            r = {checkRuleK(in.ipAddress, in.subnetMask), AddressField::Mask};
            break;
        case AddressRule::G:
            r = {checkRuleG(in.defaultGateway), AddressField::Gateway};
            break;
        }
        if (!r.ok())
            return r;
    }
    // The port is checked only after every address rule has passed, and only when the dialog has a
    // port range.
    if (spec.port) {
        if (int m = checkPortText(in.portText, *spec.port); m != 0)
            return {m, AddressField::Port};
    }
    return {};
}

Message checkMessage(const StringTable& texts, const DialogCheckSpec& spec, const CheckResult& result) {
    // Only a range refusal with a port spec gets the low and high bounds as arguments; every other
    // refusal, including not-a-number, uses the table text alone.
    if (result.message == addrmsg::PortRange && spec.port)
        return tableMessage(texts, result.message, MsgIcon::Warning, MsgButtons::Ok,
                            {static_cast<std::int64_t>(spec.port->low), static_cast<std::int64_t>(spec.port->high)});
    return tableMessage(texts, result.message);
}

} // namespace orvex
