/*
 * Turns a unit record into the text of each list column. For most columns the family table picks a
 * format, and cellText dispatches on the column index. A column it does not know gives empty text.
 * Missing or undefined values show as dashes, and known codes map to string-table texts.
 */
#include "core/list/ListCells.h"

#include "core/units/UnitFamilies.h"
#include "core/util/Codec.h"
#include "core/util/TextFunctions.h"

#include <cstdio>
#include <cstring>

namespace orvex {

namespace {

const char* const kNone4 = "----";
const char* const kNone3 = "---";

char hexDigit(unsigned nibble) {
    // The mask keeps any value inside the 16-character table.
    return "0123456789ABCDEF"[nibble & 0xFu];
}
unsigned hi(std::uint8_t b) {
    return b >> 4;
}
unsigned lo(std::uint8_t b) {
    return b & 0xFu;
}

std::string nameText(const UnitRecord& r) {
    // At most 100 name bytes, even when a record lacks its terminator.
    const std::size_t n = ::strnlen(r.unitName.data(), r.unitName.size() - 1);
    return cp932ToUtf8(std::string_view(r.unitName.data(), n));
}

std::string portColumn(const UnitRecord& r, const StringTable& texts) {
    const std::uint16_t p1 = r.port1(), p2 = r.port2();
    switch (unitFamily(r.modelCode).portCell) {
    case PortCell::BothPorts:
        // Example: ports 80 and 502 give "0080/0502".
        return portText(p1) + "/" + portText(p2);
    case PortCell::None:
        return kNone4;
    case PortCell::Px5n: {
        // Unlike the general form, a zero first port still lets a second port follow, for example
        // "----/0502".
        std::string s = p1 == 0 ? std::string(kNone4) : portText(p1);
        if (p2 != 0)
            s += "/" + portText(p2);
        return s;
    }
    case PortCell::General:
        break;
    }
    // General form: 0 shows dashes, 0xFFFF shows text 10200, and a second port is appended unless
    // it is 0 or 0xFFFF.
    if (p1 == 0)
        return kNone4;
    if (p1 == 0xFFFF)
        return texts.text(10200);
    std::string s = portText(p1);
    if (p2 != 0 && p2 != 0xFFFF)
        s += "/" + portText(p2);
    return s;
}

std::string dhcpColumn(const UnitRecord& r) {
    if (!unitFamily(r.modelCode).dhcpCell)
        return kNone4;
    // Only the value 1 reads ON; every other value reads OFF.
    return r.dhcp == 1 ? "ON" : "OFF";
}

std::string stateColumn(const UnitRecord& r, const StringTable& texts) {
    const std::uint8_t v = r.operatingState;
    switch (unitFamily(r.modelCode).stateCell) {
    case StateCell::RunStop:
        return texts.text(v == 0 ? 10010 : 10011);
    case StateCell::Converter:
        switch (v) {
        case 3:
            return texts.text(61230);
        case 4:
            return texts.text(61231);
        case 5:
            return texts.text(61234);
        default:
            return kNone3;
        }
    case StateCell::None:
        return kNone3;
    case StateCell::Laser:
        if (v == 0)
            return texts.text(10010);
        return v == 1 ? texts.text(10011) : std::string(kNone3);
    case StateCell::JdK4:
        if (v == 9)
            return texts.text(61279);
        return v == 2 ? texts.text(10012) : std::string(kNone3);
    case StateCell::Px5n:
        switch (v) {
        case 0:
            return texts.text(10010);
        case 6:
            return texts.text(10016);
        case 7:
            return texts.text(10017);
        default:
            // Any value other than 0, 6 or 7 shows text 10011.
            return texts.text(10011);
        }
    case StateCell::General:
        break;
    }
    // General form: states 0 and 1 show dashes, and any higher value shows text 10012.
    return v <= 1 ? std::string(kNone3) : texts.text(10012);
}

std::string abnormal(const StringTable& texts, std::uint8_t value) {
    // The raw status value is placed into text 11021.
    return formatText(texts.text(11021), {static_cast<std::int64_t>(value)});
}

std::string statusColumn(const UnitRecord& r, const StringTable& texts) {
    const std::uint8_t v = r.status;
    char buf[8];
    const StatusCell cell = unitFamily(r.modelCode).statusCell;
    switch (cell) {
    case StatusCell::Cassette:
        switch (v) {
        case 0:
            return texts.text(11020);
        case 2:
        case 4:
            return texts.text(61247);
        case 3:
            return texts.text(61249);
        case 6:
        case 7:
            return texts.text(61255);
        default:
            // Values 2 and 4 share one text, as do 6 and 7.
            return abnormal(texts, v); // 1, and values the units do not document
        }
    case StatusCell::Converter:
        if (v == 0)
            return texts.text(11020);
        return v == 6 || v == 7 ? texts.text(61255) : abnormal(texts, v);
    case StatusCell::Logger:
        return v == 2 ? texts.text(61247) : std::string(kNone4);
    case StatusCell::Laser:
        // Two bytes as hex, for example status 0x1A with detail 0x03 gives "1A03".
        std::snprintf(buf, sizeof buf, "%02X%02X", v, r.statusDetail);
        return buf;
    case StatusCell::JdK4:
    case StatusCell::Qm9Cnx2:
        switch (v) {
        case 0:
            return texts.text(11020);
        case 2:
            return texts.text(61247);
        case 4:
            // Value 4 is known only to Qm9Cnx2; a JD-K4 with 4 falls through to the abnormal text.
            if (cell == StatusCell::Qm9Cnx2)
                return texts.text(61247);
            break;
        case 6:
            return texts.text(61255);
        case 8:
            return texts.text(61280);
        default:
            break;
        }
        return abnormal(texts, v);
    case StatusCell::Px5n:
        // One byte padded to four hex digits, for example 0x2F gives "002F".
        std::snprintf(buf, sizeof buf, "%04X", v);
        return buf;
    case StatusCell::None:
        break;
    }
    return kNone4;
}

} // namespace

std::string portText(std::uint16_t port) {
    char buf[8];
    // Pads to at least four digits: 80 gives "0080", and 65535 keeps all five and still fits the
    // buffer.
    std::snprintf(buf, sizeof buf, "%04u", static_cast<unsigned>(port));
    return buf;
}

std::string firmwareText(const UnitRecord& r) {
    const FirmwareCell cell = unitFamily(r.modelCode).firmwareCell;
    const bool k = cell == FirmwareCell::Vision || cell == FirmwareCell::VisionKz300;
    const bool mr = cell == FirmwareCell::MrSeries;
    const std::uint8_t a = r.firmwareVersion[0], b = r.firmwareVersion[1];
    const std::uint8_t c = r.subVersion[0], d = r.subVersion[1];
    std::string s;
    // Vision families always print the high nibble of the first byte followed by a dot. Others
    // print it only when it is nonzero.
    if (k || hi(a) != 0) {
        s += hexDigit(hi(a));
        s += '.';
    }
    s += hexDigit(lo(a));
    // Examples: a=0x12, b=0x34 gives "1.234" and a space. a=0x02, b=0x15 gives "2.15" and a space,
    // or "0.215" and a space for Vision.
    if (hi(a) == 0 && !k)
        s += '.';
    // The MR series drops the high nibble of the second byte and ends with the subversion byte:
    // a=0x02, b=0x15, c=0x07 gives "2.5.07".
    if (!mr)
        s += hexDigit(hi(b));
    s += hexDigit(lo(b));
    s += mr ? '.' : ' ';
    // KZ300 appends its subversion only when one of the two bytes is nonzero: c=0x01, d=0x20 adds
    // "1.20".
    if (cell == FirmwareCell::VisionKz300 && (c != 0 || d != 0)) {
        if (hi(c) != 0) {
            s += hexDigit(hi(c));
            s += '.';
        }
        s += hexDigit(lo(c));
        if (hi(c) == 0)
            s += '.';
        s += hexDigit(hi(d));
        s += hexDigit(lo(d));
    }
    if (mr) {
        s += hexDigit(hi(c));
        s += hexDigit(lo(c));
    }
    return s;
}

std::string cellText(const UnitRecord& r, int c, const StringTable& texts) {
    switch (c) {
    case column::Name:
        return nameText(r);
    case column::Ip:
        return ipToText(r.ipAddress);
    case column::Port:
        return portColumn(r, texts);
    case column::Dhcp:
        return dhcpColumn(r);
    case column::Model:
        return texts.text(unitFamily(r.modelCode).typeTextId);
    case column::Mac:
        return macToText(r.macAddress);
    case column::Firmware:
        return firmwareText(r);
    case column::State:
        return stateColumn(r, texts);
    case column::Status:
        return statusColumn(r, texts);
    // Any column index outside the known columns gives empty text.
    default:
        return {};
    }
}

} // namespace orvex
