#pragma once
#include "core/address/AddressRequest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// One row of an address plan: the unit by MAC address and its new settings. An empty cell keeps
// what the unit has.
struct PlanRow {
    int line = 0; // the row's line in the file
    MacAddress mac{};
    std::optional<std::string> ip, mask, gateway; // dotted decimal, checked as IPv4 addresses
    std::optional<std::string> name;              // UTF-8
    std::optional<bool> dhcp;                     // true: obtain the address automatically
};

// Why a plan could not be read: the kind, the line and the text in question (a column or cell).
struct PlanError {
    enum class Kind {
        None,
        UnclosedQuote,  // a quoted field runs to the end of the file
        TextAfterQuote, // text between a closing quote and the next comma
        NoHeader,       // the file holds no line
        MissingColumn,  // `text` names the column the header lacks
        DoubleColumn,   // `text` names a column the header has twice
        ShortRow,       // the row has fewer cells than the header needs
        BadMac,         // `text` is the cell
        BadAddress,     // `text` is the cell
        BadDhcp,        // `text` is the cell
        DoubleMac,      // `text` is the MAC address that an earlier row already names
    };
    Kind kind = Kind::None;
    int line = 0;
    std::string text;
    bool ok() const { return kind == Kind::None; }
};

// Reads an address plan: CSV (readCsv) whose header line names the columns "mac", "ip", "mask",
// "gateway", "name" and, optionally, "dhcp" (in any order and case; other columns are ignored, so
// an exported unit list is a plan). A "dhcp" cell is 1, ON, yes or true for DHCP, 0, OFF, no or
// false for the fixed address, and empty or "----" to keep the unit's choice. Every row must name
// a different unit. The first fault ends the reading.
PlanError readAddressPlan(std::string_view text, std::vector<PlanRow>& rows);

// The column names of a plan, in the order an exported list carries them after the list's columns.
inline constexpr std::string_view kPlanColumns[] = {"mac", "ip", "mask", "gateway", "name", "dhcp"};

} // namespace orvex
