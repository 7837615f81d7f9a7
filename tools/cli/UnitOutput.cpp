/*
 * Turns a listed unit's record into output text for the commands. columnTexts takes the list's own
 * cell texts, and unitLine joins them into one tab-separated line after terminalText has
 * neutralised control characters. unitJson pairs the record's raw fields with the column texts for
 * JSON output, using versionText and modelCodeText for two of the fields.
 */
#include "UnitOutput.h"

#include "core/list/ListCells.h"
#include "core/util/Codec.h"
#include "core/util/TextFunctions.h"

#include <cstdio>

namespace orvex::cli {

std::string versionText(const std::array<std::uint8_t, 2>& version) {
    // Five bytes hold four hex digits and the terminating NUL; each byte gives exactly two digits,
    // so {0x01, 0x23} becomes "0123".
    char buf[5];
    std::snprintf(buf, sizeof buf, "%02X%02X", version[0], version[1]);
    return buf;
}

std::string modelCodeText(std::uint8_t code) {
    // Codes below 0x80 are a single byte; the others are encoded as two bytes, for example 0xE9
    // becomes 0xC3 0xA9, which is U+00E9.
    if (code < 0x80)
        return std::string(1, static_cast<char>(code));
    // As the character U+0080..U+00FF, so that the text stays valid UTF-8.
    return {static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F))};
}

std::array<std::string, kColumnCount> columnTexts(const UnitRecord& r, const StringTable& texts) {
    // The same texts as the list's cells.
    std::array<std::string, kColumnCount> columns;
    // Each index from 0 to kColumnCount - 1 is the column number given to cellText.
    for (int c = 0; c < kColumnCount; ++c)
        columns[static_cast<std::size_t>(c)] = cellText(r, c, texts);
    return columns;
}

std::string terminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A blank in place of a tab or line break keeps one cell from adding a field or a line to
        // the tab-separated output.
        if (c == '\t' || c == '\n' || c == '\r') {
            out += ' ';
        } else if (c < 0x20 || c == 0x7F) {
            out += '?';
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80) {
            out += '?'; // U+0080..U+009F, the C1 controls (CSI among them)
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string unitLine(const UnitRecord& record, const StringTable& texts) {
    std::string line;
    for (const std::string& column : columnTexts(record, texts)) {
        line += terminalText(column);
        line += '\t';
    }
    // Removes the tab after the last cell, so n cells are joined by n - 1 tabs.
    line.pop_back();
    return line;
}

nlohmann::json unitJson(const UnitRecord& r, const StringTable& texts) {
    nlohmann::json columns = nlohmann::json::array();
    for (const std::string& column : columnTexts(r, texts))
        columns.push_back(column);
    return {{"unitName", cp932ToUtf8(r.nameBytes())},
            {"ipAddress", ipToText(r.ipAddress)},
            {"subnetMask", ipToText(r.subnetMask)},
            {"defaultGateway", ipToText(r.defaultGateway)},
            {"dhcp", r.dhcp},
            {"macAddress", macToText(r.macAddress)},
            {"firmwareVersion", versionText(r.firmwareVersion)},
            {"subVersion", versionText(r.subVersion)},
            {"listenPort", r.port1()},
            {"listenPort2", r.port2()},
            {"operatingState", r.operatingState},
            {"modelCode", modelCodeText(r.modelCode)},
            {"status", r.status},
            {"statusDetail", r.statusDetail},
            {"columns", columns}};
}

} // namespace orvex::cli
