/*
 * Checks and converts cassette communication settings through a form of box texts. cassetteFormOf
 * turns a record into a form, taking the TCP or UDP box table from bit 7 of protocolFlags. Both
 * the check and the take first parse every box, in table order, into CassetteFormValues. The check
 * then runs the protocol's rule table and stops at the first failure. The take refuses values
 * above 16 bits and writes the boxes and the peer address into the record. checkCassetteSettings
 * checks a record's own values, then its option block when the record carries one.
 */
#include "core/commset/CassetteForms.h"

#include "core/address/AddressRules.h"
#include "core/commset/CassetteOptions.h"
#include "core/commset/CommSettings.h"
#include "core/commset/NumberBox.h"

#include <limits>

namespace orvex {

namespace {
using V = CassetteFormValues;
using S = CommSettings;

// clang-format off
const CassetteNumberBox kTcpBoxes[] = {
    {tcpform::ServerPort, &S::serverPort,     &V::serverPort,     cassettemsg::ServerPortRange},
    {tcpform::ServerIdle, &S::serverIdleTime, &V::serverIdleTime, cassettemsg::ServerIdleRange},
    {tcpform::PeerPort,   &S::peerPort,       &V::peerPort,       cassettemsg::PeerPortRange},
    {tcpform::LocalPort,  &S::localPort,      &V::localPort,      cassettemsg::LocalPortRange},
    {tcpform::ClientIdle, &S::clientIdleTime, &V::clientIdleTime, cassettemsg::ClientIdleRange},
    {tcpform::Retry,      &S::retryInterval,  &V::retryInterval,  cassettemsg::RetryRange},
};
// Each row ties a control, a record field and a form value together with the message used when the
// value exceeds 16 bits. Row order is the order of form.boxTexts, so reordering a table moves the
// texts onto other fields.
const CassetteNumberBox kUdpBoxes[] = {
    {udpform::ServerPort, &S::serverPort, &V::serverPort, cassettemsg::ServerPortRange},
    {udpform::PeerPort,   &S::peerPort,   &V::peerPort,   cassettemsg::PeerPortOrZero},
    {udpform::LocalPort,  &S::localPort,  &V::localPort,  cassettemsg::LocalPortRange},
};
// clang-format on

constexpr std::uint32_t kProtocolPort = 9090; // the unit protocol's own port

// Both bounds are inclusive: outside(1025, 1025, 32767) is false.
bool outside(std::uint32_t v, std::uint32_t low, std::uint32_t high) {
    return v < low || v > high;
}
bool badPort(std::uint32_t v) {
    return outside(v, 1025, 32767);
}
// Zero passes as an unset port; any other value must lie between 1025 and 32767.
bool badPortOrZero(std::uint32_t v) {
    return v != 0 && badPort(v);
}

// A form's values once its boxes are numbers.
struct Checked {
    V v;
    // The form is held by reference, so a Checked must not outlive the form it was built from;
    // checkCassetteForm keeps it local.
    const CassetteForm& form;
    // True for a computer-link client in operation mode 1. The UDP rules use it to choose between
    // a required destination port and one that may be 0.
    bool linkClient() const { return form.commMode == commmode::ComputerLink && form.operationMode == 1; }
};

// One row of a rule table. Rows are tried in order, and the first whose `fails` returns true
// supplies the message and the control to focus.
struct FormRule {
    int messageId;
    int controlId;
    bool (*fails)(const Checked&);
};

// clang-format off
const FormRule kTcpRules[] = {
    {cassettemsg::ServerPortRange,  tcpform::ServerPort,  [](const Checked& c) { return badPort(c.v.serverPort); }},
    {cassettemsg::ServerPort9090,   tcpform::ServerPort,  [](const Checked& c) { return c.v.serverPort == kProtocolPort; }},
    {cassettemsg::ServerIdleRange,  tcpform::ServerIdle,  [](const Checked& c) { return c.v.serverIdleTime > 1800; }},
    {cassettemsg::PeerPortRange,    tcpform::PeerPort,    [](const Checked& c) { return badPort(c.v.peerPort); }},
    {cassettemsg::LocalPortRange,   tcpform::LocalPort,   [](const Checked& c) { return badPortOrZero(c.v.localPort); }},
    {cassettemsg::LocalPort9090,    tcpform::LocalPort,   [](const Checked& c) { return c.v.localPort == kProtocolPort; }},
    {cassettemsg::ClientIdleRange,  tcpform::ClientIdle,  [](const Checked& c) { return c.v.clientIdleTime > 1800; }},
    {cassettemsg::RetryRange,       tcpform::Retry,       [](const Checked& c) { return c.v.retryInterval > 1800; }},
    {cassettemsg::PeerAddressRange, tcpform::PeerAddress, [](const Checked& c) { return checkRuleA(c.form.peerAddress) != 0; }},
};
// Unlike the TCP table, the UDP rules check the destination address first. Of the two destination
// port rules, only one can apply, depending on linkClient.
const FormRule kUdpRules[] = {
    {cassettemsg::PeerAddressRange, udpform::PeerAddress, [](const Checked& c) { return checkRuleA(c.form.peerAddress) != 0; }},
    {cassettemsg::ServerPortRange,  udpform::ServerPort,  [](const Checked& c) { return badPort(c.v.serverPort); }},
    {cassettemsg::ServerPort9090,   udpform::ServerPort,  [](const Checked& c) { return c.v.serverPort == kProtocolPort; }},
    {cassettemsg::PeerPortRange,    udpform::PeerPort,    [](const Checked& c) { return c.linkClient() && badPort(c.v.peerPort); }},
    {cassettemsg::PeerPortOrZero,   udpform::PeerPort,    [](const Checked& c) { return !c.linkClient() && badPortOrZero(c.v.peerPort); }},
    {cassettemsg::LocalPortRange,   udpform::LocalPort,   [](const Checked& c) { return badPortOrZero(c.v.localPort); }},
    {cassettemsg::LocalPort9090,    udpform::LocalPort,   [](const Checked& c) { return c.v.localPort == kProtocolPort; }},
};
// clang-format on

// The boxes as numbers; the first box without one is refused with 61719.
std::optional<SettingsCheckFailure> parseBoxes(const CassetteForm& form, V& values) {
    const std::span<const CassetteNumberBox> boxes = cassetteNumberBoxes(form.udp);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::optional<std::uint32_t> n =
            numberBoxValue(i < form.boxTexts.size() ? std::string_view(form.boxTexts[i]) : std::string_view());
        if (!n)
            return SettingsCheckFailure{kNotNumberMessage, boxes[i].controlId, {}};
        // Values are filled in table order; after a refusal the partly filled values are not used.
        values.*boxes[i].value = *n;
    }
    return std::nullopt;
}
} // namespace

std::span<const CassetteNumberBox> cassetteNumberBoxes(bool udp) {
    if (udp)
        return kUdpBoxes;
    return kTcpBoxes;
}

CassetteForm cassetteFormOf(const CommSettings& settings) {
    CassetteForm form;
    // Bit 7 selects UDP. The UDP form keeps two bits of the communication mode and the TCP form
    // only bit 0, so 0x83 gives UDP with mode 3 and 0x03 gives TCP with mode 1.
    form.udp = (settings.protocolFlags & 0x80) != 0;
    form.commMode = settings.protocolFlags & (form.udp ? 0x03 : 0x01);
    form.operationMode = settings.connectionFlags & 0x01;
    form.peerAddress = settings.peerAddress;
    // Texts are pushed one per box in table order, which parseBoxes relies on to pair each text
    // with its box.
    for (const CassetteNumberBox& box : cassetteNumberBoxes(form.udp))
        form.boxTexts.push_back(numberBoxText(settings.*box.field));
    return form;
}

std::optional<SettingsCheckFailure> checkCassetteForm(const CassetteForm& form) {
    V values;
    // Parsing comes first, so a non-number in the third box is reported before a range failure in
    // the first.
    if (std::optional<SettingsCheckFailure> failure = parseBoxes(form, values))
        return failure;
    const Checked checked{values, form};
    const std::span<const FormRule> rules = form.udp ? std::span<const FormRule>(kUdpRules) : kTcpRules;
    for (const FormRule& rule : rules)
        if (rule.fails(checked))
            return SettingsCheckFailure{rule.messageId, rule.controlId, {}};
    return std::nullopt;
}

// No range rule runs here, only the 16-bit limit. Every box is checked before any field is
// written, so a refusal leaves the settings unchanged.
std::optional<SettingsCheckFailure> takeCassetteForm(const CassetteForm& form, CommSettings& settings) {
    V values;
    if (std::optional<SettingsCheckFailure> failure = parseBoxes(form, values))
        return failure;
    const std::span<const CassetteNumberBox> boxes = cassetteNumberBoxes(form.udp);
    for (const CassetteNumberBox& box : boxes)
        if (values.*box.value > std::numeric_limits<std::uint16_t>::max())
            return SettingsCheckFailure{box.tooLargeMessage, box.controlId, {}};
    for (const CassetteNumberBox& box : boxes)
        settings.*box.field = static_cast<std::uint16_t>(values.*box.value);
    settings.peerAddress = form.peerAddress;
    return std::nullopt;
}

std::optional<SettingsCheckFailure> checkCassetteSettings(const CommSettings& settings, const UnitRecord&) {
    if (std::optional<SettingsCheckFailure> failure = checkCassetteForm(cassetteFormOf(settings)))
        return failure;
    // The option settings a unit holds pass the option dialog's check. A unit without them (first
    // generation, or the erased block) gets the dialog's defaults only if the dialog is opened.
    if (settings.extendedFormat != 0 && hasCassetteOptions(settings))
        return checkCassetteOptionForm(cassetteOptionFormOf(settings));
    return std::nullopt;
}

} // namespace orvex
