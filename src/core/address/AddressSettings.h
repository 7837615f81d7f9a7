#pragma once
#include <cstdint>
#include <string>

namespace orvex {

// What an IP address dialog hands back: the values of one 'A' request.
struct AddressSettings {
    std::uint8_t useDhcp = 0;    // 1 = obtain the address automatically; 0 without the choice
    std::uint32_t ipAddress = 0; // host order, first octet most significant
    std::uint32_t subnetMask = 0;
    std::uint32_t defaultGateway = 0;
    std::string nameText;         // unit name, or the user name of the data loggers (UTF-8)
    std::string passwordText;     // UTF-8; empty where the family has none
    std::uint32_t listenPort = 0; // the display dialogs only
    bool operator==(const AddressSettings&) const = default;
};

} // namespace orvex
