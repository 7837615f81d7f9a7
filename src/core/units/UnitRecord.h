#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

// One found unit as decoded from a search reply. A plain value: zeroed, then filled.
struct UnitRecord {
    std::uint8_t dhcp = 0;
    std::uint32_t ipAddress = 0;      // host order, first octet most significant
    std::uint32_t subnetMask = 0;
    std::uint32_t defaultGateway = 0;
    std::array<std::uint8_t, 6> macAddress{};
    std::array<std::uint8_t, 2> firmwareVersion{};
    std::array<std::uint8_t, 2> listenPort{}; // big-endian, as received
    std::uint8_t operatingState = 0;
    std::uint8_t nameLength = 0;
    std::array<char, 101> unitName{}; // CP932 bytes, at most 100 and a terminator
    std::array<std::uint8_t, 2> listenPort2{};
    std::uint8_t modelCode = 0;
    std::uint8_t status = 0;
    std::array<std::uint8_t, 2> subVersion{};
    std::uint8_t statusDetail = 0;

    // The name bytes up to the terminator (CP932).
    std::string nameBytes() const { return std::string(unitName.data()); }
    std::uint16_t port1() const { return static_cast<std::uint16_t>(listenPort[0] << 8 | listenPort[1]); }
    std::uint16_t port2() const { return static_cast<std::uint16_t>(listenPort2[0] << 8 | listenPort2[1]); }
    bool operator==(const UnitRecord&) const = default;
};

// The document's ordered list of found units; index i is the record of list row i.
class UnitList {
public:
    void clearUnits() { m_units.clear(); }
    int addUnit(const UnitRecord& r) {
        m_units.push_back(r);
        return static_cast<int>(m_units.size());
    }
    const UnitRecord* unitAt(int index) const {
        return index < 0 || index >= unitCount() ? nullptr : &m_units[static_cast<std::size_t>(index)];
    }
    int unitCount() const { return static_cast<int>(m_units.size()); }
    std::vector<UnitRecord>& records() { return m_units; }
    const std::vector<UnitRecord>& records() const { return m_units; }

private:
    std::vector<UnitRecord> m_units;
};

// MAC address as "00:C0:8F:12:34:56".
std::string macToText(const std::array<std::uint8_t, 6>& mac);

} // namespace orvex
