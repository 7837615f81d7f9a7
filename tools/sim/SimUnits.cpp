/*
 * Turns unit files into the simulator's list of units. unitFromJson reads one unit object field by
 * field, gives each absent field a default (several derived from the unit's index), and throws
 * UnitFileError naming the unit and field at the first bad value. unitsFromJson combines listed
 * units with units from generateUnits. generateUnits reuses unitFromJson on a template and then
 * gives each unit its own MAC, address and name. defaultUnits builds one unit per nonzero model
 * code of the family table plus the unknown code.
 */
#include "SimUnits.h"

#include "SimSettings.h"

#include "core/commset/CommsetFamilies.h"
#include "core/units/ModelCodes.h"
#include "core/units/UnitFamilies.h"
#include "core/util/Codec.h"
#include "core/util/TextFunctions.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

namespace orvex::sim {

using nlohmann::json;

namespace {

// Every model code of the unit family table, in table order.
std::string knownModelCodes() {
    // Table entries with code 0 are skipped, and each code adds one character.
    std::string codes;
    for (const UnitFamily& f : unitFamilies())
        if (f.code != 0)
            codes += static_cast<char>(f.code);
    return codes;
}
constexpr std::uint8_t kUnknownCode = 'Z';

// The message reads, for example, unit 3: "dhcp" followed by the reason.
[[noreturn]] void fail(int index, const std::string& field, const std::string& why) {
    throw UnitFileError("unit " + std::to_string(index) + ": \"" + field + "\" " + why);
}

// An absent field gives the fallback; a present one must be a string that parseIpv4 accepts.
std::uint32_t addressField(const json& o, const char* field, int index, std::uint32_t fallback) {
    if (!o.contains(field))
        return fallback;
    const json& v = o.at(field);
    std::uint32_t address = 0;
    if (!v.is_string() || !parseIpv4(v.get<std::string>(), address))
        fail(index, field, "must be a dotted IPv4 address");
    return address;
}

// Absent gives the fallback; true and false are taken as 1 and 0, and other values must be
// integers within low to high inclusive.
long numberField(const json& o, const char* field, int index, long low, long high, long fallback) {
    if (!o.contains(field))
        return fallback;
    const json& v = o.at(field);
    if (v.is_boolean())
        return v.get<bool>() ? 1 : 0;
    if (!v.is_number_integer() || v.get<long>() < low || v.get<long>() > high)
        fail(index, field, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return v.get<long>();
}

// Absent means false; a present field must be a JSON boolean.
bool boolField(const json& o, const char* field, int index) {
    if (!o.contains(field))
        return false;
    const json& v = o.at(field);
    if (!v.is_boolean())
        fail(index, field, "must be true or false");
    return v.get<bool>();
}

// Hex text to bytes; separators ':', '-' and blanks between bytes are allowed.
bool hexBytes(const std::string& text, std::vector<std::uint8_t>& out) {
    // Separators are allowed only between whole bytes; for example, "02:0A" gives {0x02, 0x0A},
    // but "0:2A" and an odd digit count fail. Empty text gives no bytes and succeeds.
    out.clear();
    int high = -1;
    for (char c : text) {
        if (c == ':' || c == '-' || c == ' ') {
            if (high >= 0)
                return false;
            continue;
        }
        int d = hexDigitValue(c);
        if (d < 0)
            return false;
        if (high < 0) {
            high = d;
        } else {
            out.push_back(static_cast<std::uint8_t>(high << 4 | d));
            high = -1;
        }
    }
    return high < 0;
}

// Exactly four characters that hexBytes reads form two bytes, since any separator among four
// characters leaves a half byte; for example, "0123" gives {0x01, 0x23}.
std::array<std::uint8_t, 2> versionField(const json& o, const char* field, int index, std::uint16_t fallback) {
    std::uint16_t v = fallback;
    if (o.contains(field)) {
        std::vector<std::uint8_t> bytes;
        if (!o.at(field).is_string() || o.at(field).get<std::string>().size() != 4 ||
            !hexBytes(o.at(field).get<std::string>(), bytes))
            fail(index, field, "must be four hexadecimal digits");
        v = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
    }
    return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v & 0xFF)};
}

// The port is stored high byte first; for example, 5000 (0x1388) gives {0x13, 0x88}.
std::array<std::uint8_t, 2> portField(const json& o, const char* field, int index, long fallback) {
    long v = numberField(o, field, index, 0, 65535, fallback);
    return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v & 0xFF)};
}

// A key must be one byte, so a multibyte UTF-8 character is refused.
std::uint8_t letterKey(const std::string& key, int index, const char* field) {
    if (key.size() != 1)
        fail(index, field, "keys must be single command letters, not \"" + key + "\"");
    return static_cast<std::uint8_t>(key[0]);
}

// A chunk offset written as a JSON key ("512"); -1 when it is not one.
long offsetKey(const std::string& key) {
    // Only plain digits, at most ten of them and no more than 0xFFFFFFFF, are accepted; for
    // example, "512" gives 512, while "-1", "" and "4294967296" give -1.
    if (key.empty() || key.size() > 10 || key.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const long long v = std::stoll(key);
    return v > 0xFFFFFFFFLL ? -1 : static_cast<long>(v);
}

// The last two bytes carry index + 1 and `group` separates listed units (0) from generated ones
// (1); for example, index 299 in group 1 gives 02:00:00:01:01:2C.
std::array<std::uint8_t, 6> defaultMac(int index, std::uint8_t group) {
    return {0x02,
            0x00,
            0x00,
            group,
            static_cast<std::uint8_t>((index + 1) >> 8),
            static_cast<std::uint8_t>((index + 1) & 0xFF)};
}

} // namespace

SimUnit unitFromJson(const json& o, int index) {
    if (!o.is_object())
        throw UnitFileError("unit " + std::to_string(index) + ": must be a JSON object");
    SimUnit u;
    UnitRecord& r = u.record;
    r.dhcp = static_cast<std::uint8_t>(numberField(o, "dhcp", index, 0, 255, 0));
    // The default address's low byte is index % 250 + 2, so index 0 and index 250 both end in 2.
    r.ipAddress = addressField(o, "ipAddress", index, 0xC0A80100u + static_cast<std::uint32_t>(index % 250 + 2));
    r.subnetMask = addressField(o, "subnetMask", index, 0xFFFFFF00u);
    r.defaultGateway = addressField(o, "defaultGateway", index, 0xC0A80101u);

    // The index-based MAC applies unless "macAddress" parses.
    r.macAddress = defaultMac(index, 0);
    if (o.contains("macAddress")) {
        if (!o.at("macAddress").is_string() || !parseMacText(o.at("macAddress").get<std::string>(), r.macAddress))
            fail(index, "macAddress", "must be six hexadecimal bytes such as \"02:00:00:00:00:01\"");
    }
    r.firmwareVersion = versionField(o, "firmwareVersion", index, 0x0100);
    r.subVersion = versionField(o, "subVersion", index, 0x0000);
    r.listenPort = portField(o, "listenPort", index, 5000);
    r.listenPort2 = portField(o, "listenPort2", index, 0);
    r.operatingState = static_cast<std::uint8_t>(numberField(o, "operatingState", index, 0, 255, 0));
    r.status = static_cast<std::uint8_t>(numberField(o, "status", index, 0, 255, 0));
    r.statusDetail = static_cast<std::uint8_t>(numberField(o, "statusDetail", index, 0, 255, 0));

    // A one-character string under U+0080 is taken as that byte. A two-byte UTF-8 character from
    // U+0080 to U+00FF is folded back to its byte; for example, "é" (C3 A9) gives (3 << 6) | 0x29
    // = 0xE9. A non-string gives empty text and falls through to the integer case.
    r.modelCode = 'Q';
    if (o.contains("modelCode")) {
        const json& m = o.at("modelCode");
        const std::string text = m.is_string() ? m.get<std::string>() : std::string();
        const auto b0 = static_cast<std::uint8_t>(text.empty() ? 0 : text[0]);
        if (text.size() == 1 && b0 < 0x80)
            r.modelCode = b0;
        else if (text.size() == 2 && (b0 == 0xC2 || b0 == 0xC3)) // U+0080..U+00FF stands for the byte
            r.modelCode = static_cast<std::uint8_t>((b0 & 0x03) << 6 | (static_cast<std::uint8_t>(text[1]) & 0x3F));
        else if (m.is_number_integer() && m.get<long>() >= 0 && m.get<long>() <= 255)
            r.modelCode = static_cast<std::uint8_t>(m.get<long>());
        else
            fail(index, "modelCode", "must be one character or a number from 0 to 255");
    }

    // With no name given, index 0 is named SIM-1.
    std::string name = "SIM-" + std::to_string(index + 1);
    if (o.contains("unitName")) {
        if (!o.at("unitName").is_string())
            fail(index, "unitName", "must be text");
        name = utf8ToCp932(o.at("unitName").get<std::string>());
    }
    // Read after "unitName", so raw bytes win when both are present.
    if (o.contains("unitNameBytes")) {
        // The name as raw bytes, for names that no UTF-8 text gives (any CP932, invalid bytes, NUL).
        std::vector<std::uint8_t> bytes;
        if (!o.at("unitNameBytes").is_string() || !hexBytes(o.at("unitNameBytes").get<std::string>(), bytes))
            fail(index, "unitNameBytes", "must be hexadecimal bytes");
        name.assign(bytes.begin(), bytes.end());
    }
    // The limit applies to the bytes after conversion, and the error names "unitName" even when
    // the bytes came from "unitNameBytes".
    if (name.size() > 100)
        fail(index, "unitName", "is longer than 100 bytes in CP932");
    std::copy(name.begin(), name.end(), r.unitName.begin());
    // nameLength records how many bytes of unitName are used.
    r.nameLength = static_cast<std::uint8_t>(name.size());

    if (o.contains("results")) {
        if (!o.at("results").is_object())
            fail(index, "results", "must be an object of command letter to result code");
        for (const auto& [key, value] : o.at("results").items()) {
            if (!value.is_number_integer() || value.get<long>() < 0 || value.get<long>() > 255)
                fail(index, "results", "codes must be whole numbers from 0 to 255");
            u.results[letterKey(key, index, "results")] = static_cast<std::uint8_t>(value.get<long>());
        }
    }
    if (o.contains("payloads")) {
        if (!o.at("payloads").is_object())
            fail(index, "payloads", "must be an object of command letter to hexadecimal bytes");
        for (const auto& [key, value] : o.at("payloads").items()) {
            std::vector<std::uint8_t> bytes;
            if (!value.is_string() || !hexBytes(value.get<std::string>(), bytes) || bytes.size() > 1400)
                fail(index, "payloads", "values must be hexadecimal bytes (at most 1400)");
            u.payloads[letterKey(key, index, "payloads")] = std::move(bytes);
        }
    }
    u.silent = boolField(o, "silent", index);
    // Each character of the text is taken as a command letter the unit never answers.
    if (o.contains("silentFor")) {
        if (!o.at("silentFor").is_string())
            fail(index, "silentFor", "must be a text of command letters, e.g. \"AB\"");
        u.silentFor = o.at("silentFor").get<std::string>();
    }
    if (o.contains("chunkResults")) {
        if (!o.at("chunkResults").is_object())
            fail(index, "chunkResults", "must be an object of chunk offset to result code");
        for (const auto& [key, value] : o.at("chunkResults").items()) {
            const long offset = offsetKey(key);
            // A key that is not an offset and a code outside 0 to 255 are refused with the same
            // message.
            if (offset < 0 || !value.is_number_integer() || value.get<long>() < 0 || value.get<long>() > 255)
                fail(index, "chunkResults", "keys must be chunk offsets (\"512\") and codes from 0 to 255");
            u.chunkResults[static_cast<std::uint32_t>(offset)] = static_cast<std::uint8_t>(value.get<long>());
        }
    }
    if (o.contains("silentChunks")) {
        const json& v = o.at("silentChunks");
        if (!v.is_array())
            fail(index, "silentChunks", "must be an array of chunk offsets");
        for (const json& e : v) {
            if (!e.is_number_integer() || e.get<long long>() < 0 || e.get<long long>() > 0xFFFFFFFFLL)
                fail(index, "silentChunks", "must be an array of chunk offsets");
            // A set, so an offset listed twice counts once.
            u.silentChunks.insert(static_cast<std::uint32_t>(e.get<long long>()));
        }
    }
    if (o.contains("loaderPassword")) {
        if (!o.at("loaderPassword").is_string())
            fail(index, "loaderPassword", "must be text");
        // Stored in CP932, like the unit name.
        u.loaderPassword = utf8ToCp932(o.at("loaderPassword").get<std::string>());
    }
    u.sendNotFinalFirst = boolField(o, "sendNotFinalFirst", index);
    u.wrongLetter = boolField(o, "wrongLetter", index);
    u.answerByBroadcast = boolField(o, "answerByBroadcast", index);
    u.delayMs = static_cast<int>(numberField(o, "delayMs", index, 0, 600000, 0));
    // Settings are built only for models with a settings family, and only after the record is
    // complete, so they copy its final identity; the unit file's "settings" object is then laid
    // over them.
    if (commsetFamilyFor(r.modelCode))
        u.settings = defaultSettings(r);
    if (o.contains("settings"))
        applySettingsJson(u, o.at("settings"), index);
    return u;
}

// Each unit starts from a fresh copy of the template. A template field such as "macAddress" or
// "unitName" is shared by every generated unit, while absent fields get per-unit values.
std::vector<SimUnit> generateUnits(int count, const json& unitTemplate) {
    // The codes that a search with the default switches lists ('R', 'U' and unknown codes are not).
    std::string listed;
    for (const UnitFamily& f : unitFamilies())
        if (f.code != 0 && !f.serviceModel)
            listed += static_cast<char>(f.code);
    std::vector<SimUnit> units;
    units.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        json o = unitTemplate.is_object() ? unitTemplate : json::object();
        if (!o.contains("modelCode"))
            o["modelCode"] = std::string(1, listed[static_cast<std::size_t>(i) % listed.size()]);
        SimUnit u = unitFromJson(o, i);
        if (!o.contains("macAddress"))
            u.record.macAddress = defaultMac(i, 1);
        // Generated unit i gets the address 0x0A010000 + i + 1; for example, i = 299 gives
        // 0x0A01012C.
        if (!o.contains("ipAddress"))
            u.record.ipAddress = 0x0A010000u + static_cast<std::uint32_t>(i + 1); // 10.1.x.y
        if (!o.contains("unitName")) {
            char name[16];
            std::snprintf(name, sizeof name, "GEN-%04d", i + 1);
            // Clears the name bytes unitFromJson wrote before the GEN name is copied in; i = 0
            // gives GEN-0001.
            u.record.unitName = {};
            std::copy(name, name + std::char_traits<char>::length(name), u.record.unitName.begin());
            u.record.nameLength = static_cast<std::uint8_t>(std::char_traits<char>::length(name));
        }
        // Needed because unitFromJson built the settings from the record before the MAC, address
        // and name above were replaced.
        if (u.settings) // the settings report the generated unit's own identity
            static_cast<UnitRecord&>(*u.settings) = u.record;
        units.push_back(std::move(u));
    }
    return units;
}

// An array is a list of units. An object may have "units", "generate" or both, and an object with
// neither yields an empty list. Any other JSON type is refused.
std::vector<SimUnit> unitsFromJson(const json& doc) {
    std::vector<SimUnit> units;
    const json* list = nullptr;
    if (doc.is_array()) {
        list = &doc;
    } else if (doc.is_object()) {
        if (doc.contains("units")) {
            if (!doc.at("units").is_array())
                throw UnitFileError("\"units\" must be an array of unit objects");
            list = &doc.at("units");
        }
    } else {
        throw UnitFileError("a unit file holds an array of units or an object with \"units\" or \"generate\"");
    }
    if (list)
        for (std::size_t i = 0; i < list->size(); ++i)
            units.push_back(unitFromJson(list->at(i), static_cast<int>(i)));
    if (doc.is_object() && doc.contains("generate")) {
        const json& g = doc.at("generate");
        if (!g.is_number_integer() || g.get<long>() < 0 || g.get<long>() > 65535)
            throw UnitFileError("\"generate\" must be a count from 0 to 65535");
        // A missing template means every generated unit takes the plain defaults plus its cycled
        // model code.
        json tmpl = doc.contains("template") ? doc.at("template") : json::object();
        if (!tmpl.is_object())
            throw UnitFileError("\"template\" must be a unit object");
        auto generated = generateUnits(static_cast<int>(g.get<long>()), tmpl);
        // Generated units follow the listed ones. Their indexes restart at 0, and MAC group 1
        // keeps their MAC addresses apart from those of listed units.
        units.insert(units.end(), generated.begin(), generated.end());
    }
    return units;
}

std::vector<SimUnit> loadUnitFile(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw UnitFileError("cannot read " + path);
    // Parsing with exceptions turned off returns a discarded value on bad JSON, which becomes a
    // UnitFileError naming the path.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded())
        throw UnitFileError(path + " is not valid JSON");
    return unitsFromJson(doc);
}

// Unit i gets listen ports 5000 + i and 6000 + i (for example, 5002 and 6002 for the third) and
// firmware version 0123.
std::vector<SimUnit> defaultUnits() {
    std::vector<SimUnit> units;
    std::string codes = knownModelCodes();
    codes += static_cast<char>(kUnknownCode);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        auto code = static_cast<std::uint8_t>(codes[i]);
        json o = {{"modelCode", std::string(1, codes[i])},
                  {"unitName", "sim-" + std::string(1, codes[i])},
                  {"firmwareVersion", "0123"},
                  {"listenPort", 5000 + static_cast<int>(i)},
                  {"listenPort2", 6000 + static_cast<int>(i)}};
        // unitFromJson converts this UTF-8 name to CP932.
        if (code == model::Converter)
            o["unitName"] = "信号変換器"; // a Japanese name, sent in CP932
        // A code that isModel rejects, such as the appended unknown code, gets a plain name.
        if (!isKnownModel(code))
            o["unitName"] = "sim-unknown";
        units.push_back(unitFromJson(o, static_cast<int>(i)));
    }
    return units;
}

} // namespace orvex::sim
