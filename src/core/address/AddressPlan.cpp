/*
 * Reads an address plan from CSV text. The header is mapped to column positions, then each later
 * record is checked and converted into a PlanRow. The first fault returns its kind, line and text.
 * Rows accepted before that fault stay appended to `rows`, which is never cleared, so rows already
 * in it also count for the duplicate-MAC check.
 */
#include "core/address/AddressPlan.h"

#include "core/util/Csv.h"
#include "core/util/TextFunctions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace orvex {

namespace {
// The order matches kPlanColumns, so an enumerator indexes both arrays. Mac through Name are
// required; Dhcp is optional.
enum PlanColumn { Mac, Ip, Mask, Gateway, Name, Dhcp, PlanColumnCount };

// Trims spaces and tabs only and lowercases only ASCII A–Z, so other bytes pass unchanged.
// Example: " MAC\t" becomes "mac".
std::string lowerTrimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return out;
}

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}
} // namespace

PlanError readAddressPlan(std::string_view text, std::vector<PlanRow>& rows) {
    std::vector<CsvRecord> records;
    const CsvError csv = readCsv(text, records);
    if (!csv.ok())
        return {csv.kind == CsvError::Kind::UnclosedQuote ? PlanError::Kind::UnclosedQuote
                                                          : PlanError::Kind::TextAfterQuote,
                csv.line,
                {}};
    if (records.empty())
        return {PlanError::Kind::NoHeader, 1, {}};

    const CsvRecord& header = records.front();
    // -1 marks a column the header lacks.
    std::array<int, PlanColumnCount> at;
    at.fill(-1);
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string name = lowerTrimmed(header.fields[i]);
        for (int c = 0; c < PlanColumnCount; ++c) {
            if (name != kPlanColumns[c])
                continue;
            // A name matching twice fails with the lowercased name, not the header's own spelling.
            if (at[static_cast<std::size_t>(c)] >= 0)
                return {PlanError::Kind::DoubleColumn, header.line, name};
            at[static_cast<std::size_t>(c)] = static_cast<int>(i);
        }
    }
    for (int c = Mac; c <= Name; ++c)
        if (at[static_cast<std::size_t>(c)] < 0)
            return {PlanError::Kind::MissingColumn, header.line, std::string(kPlanColumns[c])};
    // Every data row must reach the rightmost mapped column. Example: a header
    // "name,x,mac,ip,mask,gateway" puts gateway at 5, so rows need 6 cells.
    const int needed = *std::max_element(at.begin(), at.end()) + 1;

    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        // A record with no fields at all also counts as empty and is skipped.
        if (std::all_of(record.fields.begin(), record.fields.end(),
                        [](const std::string& f) { return trimmed(f).empty(); }))
            continue; // a row a spreadsheet left empty
        if (static_cast<int>(record.fields.size()) < needed)
            return {PlanError::Kind::ShortRow, record.line, {}};
        auto cell = [&](PlanColumn c) -> const std::string& {
            return record.fields[static_cast<std::size_t>(at[static_cast<std::size_t>(c)])];
        };

        PlanRow row;
        row.line = record.line;
        const std::string mac = trimmed(cell(Mac));
        if (!parseMacText(mac, row.mac))
            return {PlanError::Kind::BadMac, record.line, cell(Mac)};
        const std::pair<PlanColumn, std::optional<std::string>*> addresses[] = {
            {Ip, &row.ip}, {Mask, &row.mask}, {Gateway, &row.gateway}};
        for (auto [column, field] : addresses) {
            const std::string value = trimmed(cell(column));
            std::uint32_t address = 0;
            // An empty cell leaves the optional unset, so the unit keeps its value. A valid cell
            // is stored as its trimmed text, not the parsed number.
            if (value.empty())
                continue;
            if (!parseIpv4(value, address))
                return {PlanError::Kind::BadAddress, record.line, cell(column)};
            *field = value;
        }
        // The name is not trimmed, so a cell of blanks still sets the name.
        if (!cell(Name).empty())
            row.name = cell(Name); // blanks belong to the name
        if (at[static_cast<std::size_t>(Dhcp)] >= 0) {
            const std::string value = lowerTrimmed(cell(Dhcp));
            // Empty or "----" leaves dhcp unset; case and surrounding blanks are ignored.
            if (value == "1" || value == "on" || value == "yes" || value == "true")
                row.dhcp = true;
            else if (value == "0" || value == "off" || value == "no" || value == "false")
                row.dhcp = false;
            else if (!value.empty() && value != "----")
                return {PlanError::Kind::BadDhcp, record.line, cell(Dhcp)};
        }
        // Compares against every row already in the vector, one by one.
        for (const PlanRow& earlier : rows)
            if (earlier.mac == row.mac)
                return {PlanError::Kind::DoubleMac, record.line, macToText(row.mac)};
        rows.push_back(std::move(row));
    }
    return {};
}

} // namespace orvex
