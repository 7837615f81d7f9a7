/*
 * Maps dialog 189's record fields to its form and back, checks the port box, and builds and vets
 * the meter's web-page addresses. protocolFlags 8 means the web server is off, and any other value
 * on. A non-zero connectionFlags means the system web is on, and px5nResult stores it back as 2.
 * The family check and confirm both run on the form the record opens with.
 */
#include "core/commset/PX5NACommSetForm.h"

#include "core/commset/BoxNumber.h"
#include "core/commset/CommSettings.h"
#include "core/util/TextFunctions.h"

namespace orvex {

namespace {
constexpr std::int32_t kWebServerOff = 8, kSystemWebOn = 2;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}
} // namespace

PX5NACommSetForm px5nForm(const CommSettings& s) {
    return {s.protocolFlags != kWebServerOff, s.connectionFlags != 0, boxText(s.serverPort)};
}

std::uint32_t px5nPort(std::string_view text) {
    // Only the first five characters count, and the first non-digit stops the scan, so "123456"
    // reads as 12345.
    text = text.substr(0, kPx5nPortChars);
    std::uint32_t port = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        port = port * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return port;
}

std::string px5nPageAddress(std::uint32_t ipAddress, std::uint32_t port, Px5nPage page) {
    const char* path = "/setup/index.htm";
    if (page == Px5nPage::MonitorWeb)
        path = "/monitor/index.htm";
    else if (page == Px5nPage::CustomerWeb)
        path = "/cu/index.htm";
    return "http://" + ipToText(ipAddress) + ":" + std::to_string(port) + path;
}

bool isWebPageAddress(std::string_view address) {
    constexpr std::string_view scheme = "http://";
    if (!startsWithNoCase(address, scheme))
        return false;
    const std::string_view rest = address.substr(scheme.size());
    if (rest.empty() || rest.front() == '/' || rest.front() == ':')
        return false; // no host
    // Scans the whole address, scheme included, so a space, control character or DEL anywhere
    // refuses it.
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

std::optional<SettingsCheckFailure> checkPx5nForm(const PX5NACommSetForm& form) {
    const std::uint32_t port = px5nPort(form.portText);
    // Port 80 passes. 0 (for example from empty text) and 81 to 1023 are refused, as is anything
    // above 65535, such as 99999.
    if (port == 80 || (port >= 1024 && port <= 65535))
        return std::nullopt;
    return SettingsCheckFailure{px5nmsg::PortRange, px5nctl::Port, {}};
}

CommSettings px5nResult(const CommSettings& settings, const PX5NACommSetForm& form) {
    CommSettings s = settings;
    s.protocolFlags = form.webServer ? 0 : kWebServerOff;
    s.connectionFlags = form.systemWeb ? kSystemWebOn : 0;
    const std::uint32_t port = px5nPort(form.portText);
    // Five digits can read as high as 99999; a value above 65535 leaves the record's port
    // unchanged.
    if (port <= 65535)
        s.serverPort = static_cast<std::uint16_t>(port);
    return s;
}

std::optional<SettingsCheckFailure> checkPx5nSettings(const CommSettings& settings, const UnitRecord&) {
    return checkPx5nForm(px5nForm(settings));
}

CommSettings confirmPx5nSettings(const CommSettings& settings, const UnitRecord&) {
    // Feeding the record's own form back through px5nResult normalises the flags, for example
    // connectionFlags 5 to 2.
    return px5nResult(settings, px5nForm(settings));
}

} // namespace orvex
