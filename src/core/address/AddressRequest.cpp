#include "core/address/AddressRequest.h"

#include "core/address/AddressFamilies.h"
#include "core/protocol/Frame.h"
#include "core/units/UnitRecord.h"
#include "core/util/Codec.h"
#include "core/util/TextFunctions.h"

#include <algorithm>

namespace orvex {

namespace {
// Writes into a zeroed buffer of fixed size; the builders size their texts so that it never fills.
class RequestWriter {
public:
    explicit RequestWriter(std::size_t capacity) : m_bytes(capacity, 0) {}
    void byte(std::uint8_t b) { m_bytes.at(m_pos++) = b; }
    void bytes(const std::uint8_t* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            byte(p[i]);
    }
    void address(std::uint32_t a) {
        for (int shift = 24; shift >= 0; shift -= 8)
            byte(static_cast<std::uint8_t>(a >> shift));
    }
    // The byte length, then the bytes.
    void counted(const std::string& text) {
        byte(static_cast<std::uint8_t>(text.size()));
        bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
    std::vector<std::uint8_t> take() {
        m_bytes.resize(m_pos);
        return std::move(m_bytes);
    }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

constexpr std::size_t kMacLoginLimit = 16;
} // namespace

std::vector<std::uint8_t> buildAddressRequest(const UnitRecord& record, const AddressSettings& settings,
                                              bool directedMode) {
    const AddressFamily& family = addressFamily(record.modelCode);
    // The unit's own name goes back byte for byte while the field still shows it.
    const RecordName own = recordName(record, family.nameLimit);
    const std::string name = !family.nameIsUser && settings.nameText == own.text
                                 ? own.bytes
                                 : utf8ToCp932(cutToCp932Bytes(settings.nameText, family.nameLimit));
    const std::string password = family.password == PasswordSource::None
                                     ? std::string()
                                     : utf8ToCp932(cutToCp932Bytes(settings.passwordText, family.passwordLimit));
    const bool dhcpChosen = family.dhcp != DhcpChoice::None && settings.useDhcp != 0;

    RequestWriter w(kAddressRequestSize);
    w.byte(kFrameMark);
    w.byte(cmd::SetIp);
    // The displays always take the directed mode byte.
    w.byte(directedMode || family.layout == RequestLayout::Display ? 1 : 0);
    w.bytes(record.macAddress.data(), record.macAddress.size());
    w.counted(name);
    w.counted(password);
    if (family.layout == RequestLayout::Logger && dhcpChosen) {
        w.byte(1); // layout S ends with the DHCP byte
        return w.take();
    }
    // The loggers that keep a fixed address send layout G with DHCP byte 0.
    w.byte(dhcpChosen ? 1 : 0);
    w.address(settings.ipAddress);
    w.address(settings.subnetMask);
    w.address(settings.defaultGateway);
    if (family.layout == RequestLayout::Display) {
        w.byte(static_cast<std::uint8_t>(settings.listenPort >> 8));
        w.byte(static_cast<std::uint8_t>(settings.listenPort));
        w.byte(0);
        w.byte(0);
    }
    return w.take();
}

std::vector<std::uint8_t> buildMacRequest(const UnitRecord& record, const MacAddress& newMac,
                                          const UnitAccess& access) {
    RequestWriter w(64);
    w.byte(kFrameMark);
    w.byte(cmd::SetMac);
    w.byte(0); // the mode byte of 'B' is 0 also in directed mode
    w.bytes(record.macAddress.data(), record.macAddress.size());
    w.counted(utf8ToCp932(cutToCp932Bytes(access.macUser, kMacLoginLimit)));
    w.counted(utf8ToCp932(cutToCp932Bytes(access.macPassword, kMacLoginLimit)));
    w.bytes(newMac.data(), newMac.size());
    w.byte(0);
    w.byte(0);
    // readUnitAccess guarantees six ASCII digits; pad defensively so the field is always six bytes.
    std::string code = access.macAccessCode.substr(0, 6);
    code.resize(6, '0');
    w.bytes(reinterpret_cast<const std::uint8_t*>(code.data()), code.size());
    return w.take();
}

MacCheckResult checkMacFields(const std::array<std::string, 6>& fields) {
    MacCheckResult result;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::uint32_t value = 0;
        bool ok = parseHex(fields[i], value);
        if (ok) {
            // parseHex keeps only the last eight digits; a long text must not pass as a small value.
            std::string_view digits = fields[i];
            digits.remove_prefix(std::min(digits.find_first_not_of(' '), digits.size()));
            digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
            ok = digits.size() <= 2 && value <= 0xFF;
        }
        if (!ok) {
            result.message = kMacFieldMessage;
            result.field = static_cast<int>(i);
            return result;
        }
        result.mac[i] = static_cast<std::uint8_t>(value);
    }
    return result;
}

std::string hexByte(std::uint8_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 0x0F]};
}

} // namespace orvex
