/*
 * Builds the printable lines of a unit's settings record. A header comes first: the family's type
 * line, the record's firmware version, its MAC address, name and address lines. The family then
 * chooses a cassette or converter body. Each line is a separate string, made from snprintf
 * patterns or small text tables, and a code without text prints as its number. The version line
 * reads firmwareVersion from the record as given.
 */
#include "core/commset/SettingsPrintout.h"

#include "core/commset/CommSettings.h"
#include "core/commset/SettingsFileFamilies.h"
#include "core/util/Codec.h"

#include <cstdio>

namespace orvex {

namespace {
constexpr const char* kSeparator = "-----------------------------------------";

// Output longer than 127 characters is cut by snprintf to fit the buffer.
template <class... Args> std::string format(const char* pattern, Args... args) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// Prints the most significant byte first: 0x0A000001 gives 10.0.0.1.
std::string dotted(const char* label, std::uint32_t address) {
    return format("%s%u.%u.%u.%u", label, address >> 24, (address >> 16) & 0xFF, (address >> 8) & 0xFF, address & 0xFF);
}

// A text of a code, or the code's number where the page has no text for it.
template <std::size_t N> std::string coded(const std::string& label, const char* const (&texts)[N], std::int64_t code) {
    // A negative or too-large code prints as its number; for example, code 5 against the three end
    // codes prints the label followed by 5.
    if (code >= 0 && static_cast<std::uint64_t>(code) < N)
        return label + texts[code];
    return label + std::to_string(code);
}

// Indexed by the converter's baud code, so the order follows the codes, not the speeds.
constexpr const char* kBaudRates[] = {"115200bps", "9600bps", "2400bps", "4800bps", "19200bps", "38400bps", "57600bps"};
constexpr const char* kEndCodes[] = {"CR", "CR+LF", "NON"};
constexpr const char* kParities[] = {"NON", "ODD", "EVEN"};

void cassetteLines(std::vector<std::string>& out, const CommSettings& r) {
    // p values 0 and 1 are TCP and all others UDP. 0 and 128 print Computer-Link, 1 and 129
    // General-Purpose, and any other value PC-Link. So p = 129 prints UDP and General-Purpose,
    // with no Action line and no Client time1.
    const int p = r.protocolFlags, c = r.connectionFlags;
    const bool tcp = p == 0 || p == 1;
    out.push_back(tcp ? "Protocol:TCP" : "Protocol:UDP");
    if (p == 0 || p == 128)
        out.push_back("Mode:Computer-Link");
    else if (p == 1 || p == 129)
        out.push_back("Mode:General-Purpose");
    else
        out.push_back("Mode:PC-Link");
    if (tcp)
        out.push_back(c == 0 ? "Action:Server Mode" : "Action:Client Mode");
    // The cassettes' serial port runs at one of two speeds.
    constexpr const char* kCassetteBaud[] = {"115200bps", "9600bps"};
    out.push_back(coded("COM1 Bordrate:", kCassetteBaud, r.baudCode));
    out.push_back(kSeparator);
    // Only a TCP server gets the server block.
    if (tcp && c == 0) {
        out.push_back(format("Server PORT:%d", int{r.serverPort}));
        out.push_back(format("Server time1:%ds", int{r.serverIdleTime}));
        out.push_back(kSeparator);
    }
    // Protocol value 131 leaves out the whole client block. Connection values 0 and 1 print
    // unicast and the peer address; any other value prints broadcast.
    if (p != 131) {
        out.push_back(c == 0 || c == 1 ? "Transmission method:UNICAST" : "Transmission method:BROADCAST");
        if (c == 0 || c == 1)
            out.push_back(dotted("Client IP:", r.peerAddress));
        if (p != 128)
            out.push_back(format("Client PORT:%d", int{r.peerPort}));
        out.push_back(format("Client PORT:%d", int{r.localPort}));
        if (p != 129)
            out.push_back(format("Client time1:%ds", int{r.clientIdleTime}));
        if (tcp)
            out.push_back(format("Client time2:%ds", int{r.retryInterval}));
        out.push_back(kSeparator);
    }
    // Only extendedFormat 1 adds the option lines; any other value ends the body after the client
    // block.
    if (r.extendedFormat != 1)
        return;
    if (p != 129)
        out.push_back(format("Comm Timeout:%u", unsigned{r.optResponseTimeout}));
    // Any end code above 1 prints NONE here, where the converter's lookup would print the number.
    out.push_back(r.optEndCodeGeneral == 0   ? "End Code:CR"
                  : r.optEndCodeGeneral == 1 ? "End Code:CR+LF"
                                             : "End Code:NONE");
    out.push_back(format("End Timeout:%u", unsigned{r.optEndWaitTime}));
    out.push_back(format("Information area first number:%u", unsigned{r.infoAreaStart}));
    out.push_back(r.netInfoNotify == 1 ? "Network information notification:ENABLE"
                                       : "Network information notification:DISABLE");
    out.push_back(r.netInfoCheck == 1 ? "Network information confirmation:ENABLE"
                                      : "Network information confirmation:DISABLE");
    out.push_back(r.connInfoCheck == 1 ? "Connection information confirmation:ENABLE"
                                       : "Connection information confirmation:DISABLE");
    out.push_back(r.useUnitTable == 1 ? "Used Select IP:ENABLE" : "Used SelectIP:DISABLE");
}

// The COM receive time-out: milliseconds up to 60000, seconds (value - 59940) above.
std::string receiveTimeoutLine(const char* port, std::uint16_t t) {
    // 60005 prints 65s and 60000 prints 60000ms, so the seconds scale starts at 61s.
    if (t > 60000)
        return format("%s Recv Timeout:%ds", port, t - 59940);
    return format("%s Recv Timeout:%dms", port, int{t});
}

// The serial lines of one converter port: speed, data length, parity, stop bits, end code, time-out.
void serialLines(std::vector<std::string>& out, const char* port, std::int32_t baud, std::uint16_t serialFormat,
                 std::int32_t endCode, std::uint16_t receiveTimeout) {
    const std::string prefix = port;
    out.push_back(coded(prefix + " Bordrate:", kBaudRates, baud));
    // Format bit 3 gives the data length, bits 1 and 2 the parity index, and bit 0 the stop bits;
    // 0x0B prints 8bit, ODD and 2bit.
    out.push_back(prefix + ((serialFormat & 0x08) != 0 ? " Data Length:8bit" : " Data Length:7bit"));
    out.push_back(coded(prefix + " Parity:", kParities, (serialFormat >> 1) & 0x03));
    out.push_back(prefix + ((serialFormat & 0x01) != 0 ? " Stop Bit:2bit" : " Stop Bit:1bit"));
    out.push_back(coded(prefix + " End Code:", kEndCodes, endCode));
    out.push_back(receiveTimeoutLine(port, receiveTimeout));
}

// The protocol and Modbus lines of a converter port's mode byte (bit 0 Modbus TCP, bit 7 ASCII).
void modbusLines(std::vector<std::string>& out, std::int32_t p) {
    // Values 0 and 128 print TCP and any other Modbus/TCP. 0 and 1 add RTU, 128 and 129 add ASCII,
    // and other values add no Modbus line.
    out.push_back(p == 0 || p == 128 ? "Protocol:TCP" : "Protocol:Modbus/TCP");
    if (p == 0 || p == 1)
        out.push_back("Modbus:RTU Mode");
    else if (p == 128 || p == 129)
        out.push_back("Modbus:ASCII Mode");
}

void converterLines(std::vector<std::string>& out, const CommSettings& r) {
    modbusLines(out, r.protocolFlags);
    // Only COM1 prints an Action line that depends on the record, and only for mode 0 or 1; COM2
    // always prints Server Mode.
    if (r.protocolFlags == 0 || r.protocolFlags == 1)
        out.push_back(r.connectionFlags != 0 ? "Action:Client Mode" : "Action:Server Mode");
    out.push_back(format("COM1 PORT:%d", int{r.serverPort}));
    out.push_back(format("COM1 time1:%ds", int{r.serverIdleTime}));
    serialLines(out, "COM1", r.baudCode, r.serialFormat, r.endCode, r.receiveTimeout);
    out.push_back(kSeparator);
    modbusLines(out, r.protocolFlags2);
    out.push_back("Action:Server Mode");
    out.push_back(format("COM2 PORT:%d", int{r.serverPort2}));
    out.push_back(format("COM2 time1:%ds", int{r.serverIdleTime2}));
    serialLines(out, "COM2", r.baudCode2, r.serialFormat2, r.endCode2, r.receiveTimeout2);
    out.push_back(kSeparator);
}
} // namespace

// %2d pads single digits with a space: 0x01 0x23 gives "Unit Version: 1. 2. 3", and a non-zero
// high nibble gives four fields.
std::string printoutVersionLine(const std::array<std::uint8_t, 2>& version) {
    const int b1 = version[0], b2 = version[1];
    if ((b1 >> 4) != 0)
        return format("Unit Version:%2d.%2d.%2d.%2d", b1 >> 4, b1 & 0xF, b2 >> 4, b2 & 0xF);
    return format("Unit Version:%2d.%2d.%2d", b1 & 0xF, b2 >> 4, b2 & 0xF);
}

std::vector<std::string> settingsPrintoutLines(const SettingsFileFamily& family, const CommSettings& r) {
    std::vector<std::string> out;
    out.push_back(kSeparator);
    out.emplace_back(family.typeLine);
    out.push_back(printoutVersionLine(r.firmwareVersion));
    out.push_back(kSeparator);
    const auto& m = r.macAddress;
    // The MAC prints as lower-case hex, and the name bytes go through cp932ToUtf8 before printing.
    out.push_back(format("MAC:%02x:%02x:%02x:%02x:%02x:%02x", m[0], m[1], m[2], m[3], m[4], m[5]));
    out.push_back("Unit Name:" + cp932ToUtf8(r.nameBytes()));
    out.push_back(dotted("IP:", r.ipAddress));
    out.push_back(dotted("MASK:", r.subnetMask));
    out.push_back(dotted("GW:", r.defaultGateway));
    out.push_back(kSeparator);
    switch (family.printout) {
    case PrintoutBody::Cassette:
        cassetteLines(out, r);
        break;
    case PrintoutBody::Converter:
        converterLines(out, r);
        break;
    }
    return out;
}

} // namespace orvex
