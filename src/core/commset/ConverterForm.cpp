/*
 * Converts between a CommSettings record and dialog 153's text form, and parses the form's boxes.
 * converterFormFrom reads both channels through the member-pointer table kChannels, turning codes
 * into list entries and numbers into decimal text. applyConverterForm reverses that, writing a
 * numeric field only when its text parses, and stamps modelCode '@'. The speed-list and time-out
 * helpers serve both directions, so reading and writing use one mapping.
 */
#include "core/commset/ConverterForm.h"

#include "core/launch/HandoffLocations.h"

#include <charconv>
#include <limits>

namespace orvex {

using namespace converter;

namespace {
// Baud code of each entry of list 1063 (2400, 4800, 9600, 19200, 38400, 57600, 115200 bps).
constexpr std::array<std::int32_t, kSpeedEntries> kBaudCodeOfEntry = {2, 3, 1, 4, 5, 6, 0};

// The fields of one channel.
struct ChannelFields {
    std::int32_t CommSettings::*protocolFlags;
    std::int32_t CommSettings::*connectionFlags;
    std::int32_t CommSettings::*baudCode;
    std::int32_t CommSettings::*endCode;
    std::int32_t CommSettings::*flowControl;
    std::uint16_t CommSettings::*serialFormat;
    std::uint16_t CommSettings::*receiveTimeout;
    std::uint16_t CommSettings::*serverIdleTime;
    std::uint16_t CommSettings::*serverPort;
    std::uint16_t CommSettings::*endWaitTime;
};

// Row p holds member pointers to one channel's fields, so one loop body reads or writes COM1
// through the unsuffixed fields and COM2 through the fields ending in 2.
constexpr std::array<ChannelFields, kPortCount> kChannels = {{
    {&CommSettings::protocolFlags, &CommSettings::connectionFlags, &CommSettings::baudCode, &CommSettings::endCode,
     &CommSettings::flowControl, &CommSettings::serialFormat, &CommSettings::receiveTimeout,
     &CommSettings::serverIdleTime, &CommSettings::serverPort, &CommSettings::endWaitTime},
    {&CommSettings::protocolFlags2, &CommSettings::connectionFlags2, &CommSettings::baudCode2, &CommSettings::endCode2,
     &CommSettings::flowControl2, &CommSettings::serialFormat2, &CommSettings::receiveTimeout2,
     &CommSettings::serverIdleTime2, &CommSettings::serverPort2, &CommSettings::endWaitTime2},
}};

constexpr std::uint8_t kProtocolBit = 0x01;
constexpr std::uint8_t kAsciiBit = 0x80;
constexpr std::uint16_t kEightDataBits = 0x08;

std::string_view trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only blanks and tabs are trimmed. One leading '+' is dropped because from_chars refuses it, and
// the whole trimmed text must be consumed: "12a" and "" yield nothing, as does a value beyond T's
// range.
template <class T> std::optional<T> parseWhole(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::string decimal(std::uint32_t value) {
    return std::to_string(value);
}
} // namespace

// Searches the table because codes are not in speed order: baud code 1 gives entry 2 (9600 bps),
// code 0 gives entry 6, and an unknown code 9 also lands on entry 6.
int converterSpeedEntry(std::int32_t baudCode) {
    for (int entry = 0; entry < kSpeedEntries; ++entry)
        if (kBaudCodeOfEntry[static_cast<std::size_t>(entry)] == baudCode)
            return entry;
    return kSpeedEntries - 1;
}

// An entry outside the list maps to the last entry's code, 0.
std::int32_t converterBaudCode(int speedEntry) {
    if (speedEntry < 0 || speedEntry >= kSpeedEntries)
        return kBaudCodeOfEntry.back();
    return kBaudCodeOfEntry[static_cast<std::size_t>(speedEntry)];
}

// Stored values above 60000 are seconds plus the bias: 60001 decodes to 61 s and 60240 to 300 s,
// while 60000 stays 60000 ms.
ConverterTimeout decodeConverterTimeout(std::uint16_t receiveTimeout) {
    if (receiveTimeout > kTimeoutMsMax)
        return {receiveTimeout - kTimeoutSecondsBias, true};
    return {receiveTimeout, false};
}

std::uint32_t encodeConverterTimeout(std::uint32_t value, bool seconds) {
    return seconds ? value + kTimeoutSecondsBias : value;
}

std::optional<std::uint32_t> parseConverterUnsigned(std::string_view text) {
    // from_chars takes no sign for unsigned types: "-5" is no unsigned number.
    return parseWhole<std::uint32_t>(text);
}

// from_chars takes a leading '-' for signed types, so "-3" parses here and is left to the OK
// check's range test.
std::optional<std::int32_t> parseConverterInteger(std::string_view text) {
    return parseWhole<std::int32_t>(text);
}

ConverterForm converterFormFrom(const CommSettings& settings) {
    ConverterForm form;
    for (int p = 0; p < kPortCount; ++p) {
        const ChannelFields& f = kChannels[static_cast<std::size_t>(p)];
        ConverterPortForm& port = form.ports[static_cast<std::size_t>(p)];
        port.speedEntry = converterSpeedEntry(settings.*f.baudCode);
        port.method = settings.*f.connectionFlags;
        port.flowControl = settings.*f.flowControl;
        // List 1065 has one entry, so the data length always shows entry 0, whatever the record
        // holds.
        port.dataLength = 0;
        // serialFormat keeps the stop bits in bit 0 and the parity in bits 1 and 2: 0x0B gives
        // parity 1 and stopBits 1.
        port.parity = (settings.*f.serialFormat >> 1) & 0x03;
        port.stopBits = settings.*f.serialFormat & 0x01;
        port.endCode = settings.*f.endCode;
        port.protocol = (settings.*f.protocolFlags & kProtocolBit) != 0 ? kProtocolModbus : kProtocolTcp;
        port.modbusAscii = (settings.*f.protocolFlags & kAsciiBit) != 0;
        const ConverterTimeout timeout = decodeConverterTimeout(settings.*f.receiveTimeout);
        port.longTimeout = timeout.seconds;
        port.receiveTimeout = decimal(timeout.value);
        port.listenPort = decimal(settings.*f.serverPort);
        port.idleTime = decimal(settings.*f.serverIdleTime);
        port.endWaitTime = decimal(settings.*f.endWaitTime);
    }
    form.delayLoopCount = decimal(settings.delayLoopCount);
    return form;
}

CommSettings applyConverterForm(const ConverterForm& form, CommSettings settings) {
    auto setUnsigned = [](std::uint16_t& field, std::string_view text, std::uint32_t bias = 0) {
        if (const auto value = parseConverterUnsigned(text))
            field = static_cast<std::uint16_t>(*value + bias);
    };
    for (int p = 0; p < kPortCount; ++p) {
        const ChannelFields& f = kChannels[static_cast<std::size_t>(p)];
        const ConverterPortForm& port = form.ports[static_cast<std::size_t>(p)];
        // Assigns the whole field, so protocolFlags bits other than 0 and 7 are cleared: Modbus
        // with ASCII gives 0x81.
        settings.*f.protocolFlags = (port.modbusAscii ? kAsciiBit : 0) + (port.protocol == kProtocolModbus ? 1 : 0);
        settings.*f.connectionFlags = port.method;
        settings.*f.baudCode = converterBaudCode(port.speedEntry);
        settings.*f.endCode = port.endCode;
        settings.*f.flowControl = port.flowControl;
        // Rebuilt from the lists with bit 3 always set: parity 2 and two stop bits give 8 + 4 + 1
        // = 0x0D.
        settings.*f.serialFormat = static_cast<std::uint16_t>(kEightDataBits + 2 * port.parity + port.stopBits);
        setUnsigned(settings.*f.serverIdleTime, port.idleTime);
        setUnsigned(settings.*f.serverPort, port.listenPort);
        setUnsigned(settings.*f.endWaitTime, port.endWaitTime);
        // With the seconds box ticked the bias is added to the typed number, so 61 is stored as
        // 60001.
        setUnsigned(settings.*f.receiveTimeout, port.receiveTimeout, port.longTimeout ? kTimeoutSecondsBias : 0);
    }
    // The OK check keeps the count within the one byte the frame carries (0 to 255).
    if (const auto count = parseConverterInteger(form.delayLoopCount))
        settings.delayLoopCount = static_cast<std::uint16_t>(*count);
    // Stamped even when the incoming record carried another model code.
    settings.modelCode = '@';
    return settings;
}

int converterVersion(const UnitRecord& unit) {
    return (unit.firmwareVersion[0] * 16) | unit.firmwareVersion[1];
}

std::filesystem::path converterServiceFile() {
#ifdef _WIN32
    return std::filesystem::path("C:\\Program Files\\Veltrix VORLAN\\ox1374.ini");
#else
    return handoffFolder() / "Veltrix VORLAN" / "ox1374.ini";
#endif
}

} // namespace orvex
