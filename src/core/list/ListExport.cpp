/*
 * Builds the unit list's CSV export and writes it to a file the user picks. unitListCsv makes a
 * header line of the nine column titles plus five address-plan field names, then one line per unit
 * with the same fields. runExportList puts a byte order mark before that text and writes the whole
 * file at once. Every title, cell text and name first passes through withoutControls.
 */
#include "core/list/ListExport.h"

#include "core/list/ListCells.h"
#include "core/list/ListLayout.h"
#include "core/util/Codec.h"
#include "core/util/Csv.h"
#include "core/util/FileChooser.h"
#include "core/util/FileIo.h"
#include "core/util/Messages.h"
#include "core/util/PathText.h"
#include "core/util/TextFunctions.h"

namespace orvex {

namespace {
// Control characters (C0, DEL, C1) of UTF-8 text as '?': a unit's name is outside input, and the
// file may end up on a terminal or in software that acts on them.
std::string withoutControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            out += '?';
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // C1 controls U+0080..U+009F are encoded in UTF-8 as 0xC2 followed by 0x80..0x9F. Both
            // bytes become one '?', and the extra ++i skips the second byte. For example,
            // "A\xC2\x85B" becomes "A?B".
            out += '?';
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
} // namespace

std::string exportedName(const UnitRecord& record) {
    // The name is decoded from code page 932 to UTF-8 before filtering, so the C1 check sees the
    // two-byte UTF-8 form.
    return withoutControls(cp932ToUtf8(record.nameBytes()));
}

std::string unitListCsv(const std::vector<UnitRecord>& units, const StringTable& texts) {
    std::vector<std::string> fields;
    for (int c = 0; c < column::Count; ++c)
        fields.push_back(withoutControls(texts.text(columnTitleId(c))));
    // Each row also gets these five extra fields, so every line has 14 fields (9 cells plus 5).
    for (const char* name : {"mac", "ip", "mask", "gateway", "name"})
        fields.emplace_back(name);
    std::string text = csvLine(fields);
    for (const UnitRecord& r : units) {
        fields.clear();
        for (int c = 0; c < column::Count; ++c)
            fields.push_back(withoutControls(cellText(r, c, texts)));
        fields.push_back(macToText(r.macAddress));
        fields.push_back(ipToText(r.ipAddress));
        fields.push_back(ipToText(r.subnetMask));
        fields.push_back(ipToText(r.defaultGateway));
        fields.push_back(exportedName(r));
        text += csvLine(fields);
    }
    return text;
}

bool runExportList(const Services& services, const RunState& state) {
    const FileChoice choice{{}, {{services.texts.text("LIST.exportFilter"), "*.csv"}}, "orvex-units.csv"};
    const std::optional<std::string> path = services.files.saveFile(choice);
    // When the chooser is cancelled, the function returns without a message.
    if (!path)
        return false;
    // The byte order mark goes before the CSV text here; unitListCsv itself never adds it.
    std::string content(kUtf8Bom);
    content += unitListCsv(state.units.records(), services.texts);
    if (writeFileAtomically(pathFromUtf8(*path), content))
        return true;
    // The failure warning shows the chosen path on its own line.
    services.messages.show(
        Message{0, services.texts.text("LIST.exportFailed") + "\n" + *path, MsgIcon::Warning, MsgButtons::Ok});
    return false;
}

} // namespace orvex
