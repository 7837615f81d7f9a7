/*
 * Converts a communication settings record to a JSON object and back, driven by one static table
 * that lists every field in record order with its kind and member pointer. Writing walks the table
 * and renders each entry by its kind, skipping displacement entries when the record lacks that
 * extension. Reading builds an Overlay on a copy of the record and checks and applies each key of
 * the object through its entry. The name and access texts and their lengths are held back until
 * every key has been seen, then resolved together. The caller's record is replaced only when all
 * of this succeeds.
 */
#include "CommSettingsJson.h"

#include "core/util/Codec.h"
#include "core/util/TextFunctions.h"

#include <cstdio>
#include <limits>
#include <string_view>
#include <variant>
#include <vector>

namespace orvex::tooljson {

namespace {
using S = CommSettings;
using Bytes = std::vector<std::uint8_t>;

// Chooses how a field is written and read. Name through AccessLength must stay adjacent and in
// this order, because their offset from Name indexes Overlay::m_texts.
enum class Kind {
    Number,     // a whole number within the member's type (or the entry's own range)
    Address,    // dotted IPv4 text
    PortBytes,  // a 16-bit number held as two big-endian bytes
    Version,    // four hexadecimal digits over two bytes
    Mac,        // identity: "00:C0:8F:12:34:56"
    ModelCode,  // identity: one character
    Name,       // CP932 text
    NameHex,    // hexadecimal bytes
    NameLength, // follows the name
    Access,
    AccessHex,
    AccessLength,
    UnitAddress, // 99 dotted texts
    Bits,        // 13 bytes as hexadecimal
    UnitPort,    // 20 numbers
};

using NumberMember = std::variant<std::uint8_t S::*, std::uint16_t S::*, std::int32_t S::*, std::uint32_t S::*>;
using PairMember = std::array<std::uint8_t, 2> S::*;
using BitsMember = std::array<std::uint8_t, kUnitBitBytes> S::*;

// One row of the field table: only the member pointer that matches the kind is set. The defaults
// low = 0 and high = -1 form an empty range, which means the member type's own limits apply.
struct Entry {
    const char* name;
    Kind kind;
    NumberMember number{};
    std::uint32_t S::*address = nullptr;
    PairMember pair = nullptr;
    BitsMember bits = nullptr;
    bool displacement = false;
    std::int64_t low = 0, high = -1; // a narrower range than the type's when low <= high
};

// Leaves low and high at their defaults, so the member type's full range is accepted.
Entry num(const char* name, NumberMember m, bool displacement = false) {
    return {name, Kind::Number, m, nullptr, nullptr, nullptr, displacement};
}
// For example, ranged(..., 0, 1) accepts only 0 and 1, and reports 0 and 1 in its range error.
Entry ranged(const char* name, NumberMember m, std::int64_t low, std::int64_t high) {
    return {name, Kind::Number, m, nullptr, nullptr, nullptr, false, low, high};
}
Entry addr(const char* name, std::uint32_t S::*m) {
    return {name, Kind::Address, {}, m};
}
Entry pair(const char* name, Kind kind, PairMember m) {
    return {name, kind, {}, nullptr, m};
}
Entry bits(const char* name, BitsMember m) {
    return {name, Kind::Bits, {}, nullptr, nullptr, m};
}
// These kinds reach fixed members of the record in the code, so the entry carries no pointer.
Entry special(const char* name, Kind kind) {
    return {name, kind};
}

// Every field in record order; the hexadecimal forms follow their texts.
const std::vector<Entry>& entries() {
    // Built once, on the first call. Its order is the key order commSettingsToJson writes.
    static const std::vector<Entry> table = {
        num("dhcp", &S::dhcp),
        addr("ipAddress", &S::ipAddress),
        addr("subnetMask", &S::subnetMask),
        addr("defaultGateway", &S::defaultGateway),
        special("macAddress", Kind::Mac),
        pair("firmwareVersion", Kind::Version, &S::firmwareVersion),
        pair("listenPort", Kind::PortBytes, &S::listenPort),
        num("operatingState", &S::operatingState),
        special("nameLength", Kind::NameLength),
        special("unitName", Kind::Name),
        special("unitNameHex", Kind::NameHex),
        pair("listenPort2", Kind::PortBytes, &S::listenPort2),
        special("modelCode", Kind::ModelCode),
        num("status", &S::status),
        pair("subVersion", Kind::Version, &S::subVersion),
        num("statusDetail", &S::statusDetail),
        special("accessLength", Kind::AccessLength),
        special("accessText", Kind::Access),
        special("accessTextHex", Kind::AccessHex),
        // A flag byte on the wire: only the two values that mean something.
        ranged("extendedFormat", &S::extendedFormat, 0, 1),
        num("protocolFlags", &S::protocolFlags),
        num("connectionFlags", &S::connectionFlags),
        num("baudCode", &S::baudCode),
        num("endWaitTime", &S::endWaitTime),
        num("serverPort", &S::serverPort),
        num("serverIdleTime", &S::serverIdleTime),
        addr("peerAddress", &S::peerAddress),
        num("peerPort", &S::peerPort),
        num("clientIdleTime", &S::clientIdleTime),
        num("localPort", &S::localPort),
        num("retryInterval", &S::retryInterval),
        num("serialFormat", &S::serialFormat),
        num("serialExtra", &S::serialExtra),
        num("endCode", &S::endCode),
        num("flowControl", &S::flowControl),
        num("receiveTimeout", &S::receiveTimeout),
        num("spareWord", &S::spareWord),
        num("protocolFlags2", &S::protocolFlags2),
        num("connectionFlags2", &S::connectionFlags2),
        num("baudCode2", &S::baudCode2),
        num("endWaitTime2", &S::endWaitTime2),
        num("serverPort2", &S::serverPort2),
        num("serverIdleTime2", &S::serverIdleTime2),
        addr("peerAddress2", &S::peerAddress2),
        num("peerPort2", &S::peerPort2),
        num("clientIdleTime2", &S::clientIdleTime2),
        num("localPort2", &S::localPort2),
        num("retryInterval2", &S::retryInterval2),
        num("serialFormat2", &S::serialFormat2),
        num("serialExtra2", &S::serialExtra2),
        num("endCode2", &S::endCode2),
        num("flowControl2", &S::flowControl2),
        num("receiveTimeout2", &S::receiveTimeout2),
        num("delayLoopCount", &S::delayLoopCount),
        num("dialogDone", &S::dialogDone),
        num("optEndWaitTime", &S::optEndWaitTime),
        num("optResponseTimeout", &S::optResponseTimeout),
        num("optEndCodeLink", &S::optEndCodeLink),
        num("optEndCodeGeneral", &S::optEndCodeGeneral),
        num("infoAreaStart", &S::infoAreaStart),
        num("netInfoNotify", &S::netInfoNotify),
        num("connInfoCheck", &S::connInfoCheck),
        num("checkAreaWords", &S::checkAreaWords),
        num("netInfoCheck", &S::netInfoCheck),
        num("useUnitTable", &S::useUnitTable),
        special("unitAddress", Kind::UnitAddress),
        bits("unitEnabledBits", &S::unitEnabledBits),
        bits("unitEeBits", &S::unitEeBits),
        num("telnetEnabled", &S::telnetEnabled),
        special("unitPort", Kind::UnitPort),
        num("continuousOutput", &S::continuousOutput, true),
        num("outputContent", &S::outputContent, true),
        num("protocolCode", &S::protocolCode, true),
        num("outputRegister", &S::outputRegister, true),
        num("stationNumber", &S::stationNumber, true),
        num("outputInterval", &S::outputInterval, true),
        num("responseTimeout", &S::responseTimeout, true),
        num("operatingMode", &S::operatingMode, true),
        num("spareByte", &S::spareByte, true),
        num("spareLong", &S::spareLong, true),
        num("spareWord2", &S::spareWord2, true),
        num("precision", &S::precision, true),
        num("spareWord3", &S::spareWord3, true),
    };
    return table;
}

// A linear, exact and case-sensitive match. Null means an unknown key, which apply refuses as
// unknownField.
const Entry* findEntry(std::string_view name) {
    for (const Entry& e : entries())
        if (name == e.name)
            return &e;
    return nullptr;
}

// ---- forms written ----

std::string hexText(std::span<const std::uint8_t> bytes) {
    // Two uppercase digits per byte, so {0x01, 0xAB} becomes "01AB" and an empty span becomes "".
    std::string text;
    // Room for two digits and the terminator.
    char buf[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        text += buf;
    }
    return text;
}

// Views the name's characters as bytes without copying, so the span is valid only while `s` is.
std::span<const std::uint8_t> nameBytes(const S& s) {
    const std::string_view name = s.nameView();
    return {reinterpret_cast<const std::uint8_t*>(name.data()), name.size()};
}

// The model code as in `search --json`: codes above 0x7F as the characters U+0080..U+00FF.
std::string modelCodeText(std::uint8_t code) {
    // Codes below 0x80 are one ASCII character.
    if (code < 0x80)
        return std::string(1, static_cast<char>(code));
    // The two-byte UTF-8 form of U+0080..U+00FF: for example, 0xE9 becomes 0xC3 0xA9.
    return {static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F))};
}

// Widens whichever of the four member types the variant holds to int64, which holds all of their
// values.
std::int64_t numberValue(const S& s, const NumberMember& m) {
    return std::visit([&](auto member) { return static_cast<std::int64_t>(s.*member); }, m);
}

// ---- forms read ----

template <class J> bool wholeNumber(const J& v, std::int64_t& out) {
    // Accepts JSON integers only, so floats, strings and booleans fail. An unsigned value above
    // the int64 maximum is also refused.
    if (v.is_number_unsigned()) {
        const auto u = v.template get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        out = v.template get<std::int64_t>();
        return true;
    }
    return false;
}

// The accepted range comes from the member's type: uint16_t gives 0..65535, and uint32_t's maximum
// still fits in int64.
template <class T> std::pair<std::int64_t, std::int64_t> typeRange(T S::*) {
    return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
}

// An odd length is refused. An empty text succeeds with no bytes.
bool parseHexBytes(std::string_view text, Bytes& out) {
    if (text.size() % 2 != 0)
        return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigitValue(text[i]);
        const int low = hexDigitValue(text[i + 1]);
        // A negative value from hexDigitValue counts as a character that is not a hexadecimal
        // digit.
        if (high < 0 || low < 0)
            return false;
        // For example, "A5" gives 0xA5.
        out.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return true;
}

// UTF-8 text into CP932 bytes, refusing any character the code page cannot hold; `refused` then
// says which (its field and first argument are set by the caller).
bool encodeCp932(std::string_view text, std::string& out, CommSettingsJsonError& refused) {
    // Each UTF-8 sequence is decoded by hand and converted one character at a time, so a refusal
    // can name the exact character.
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte sets the sequence length. 0x80..0xC1 (continuation bytes and overlong
        // two-byte leads) give 0.
        std::size_t length = lead < 0x80                    ? 1
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                             : lead >= 0xE0                 ? 3
                             : lead >= 0xC2                 ? 2
                                                            : 0;
        // Leads from 0xF5 up would otherwise fall into the three-byte branch.
        if (lead >= 0xF5)
            length = 0;
        // Keeps only the payload bits of the lead byte.
        std::uint32_t cp = length == 1   ? lead
                           : length == 2 ? (lead & 0x1F)
                           : length == 3 ? (lead & 0x0F)
                                         : (lead & 0x07);
        // A sequence cut off by the end of the text is invalid.
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            // Each continuation byte must be 10xxxxxx. For example, C3 A9 gives cp = 0x03 << 6 |
            // 0x29 = 0xE9.
            valid = (c & 0xC0) == 0x80;
            cp = cp << 6 | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        valid = valid && !(length == 3 && cp < 0x800) && !(length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) &&
                !(cp >= 0xD800 && cp <= 0xDFFF);
        // Only the key is set here; the field name stays as the caller's first argument.
        if (!valid) {
            refused.key = "CLI.settings.utf8";
            return false;
        }
        const std::string_view character = text.substr(i, length);
        const std::string encoded = utf8ToCp932(character);
        // CP932 never uses '?' as a trail byte, so a '?' is the codec's mark for a failure.
        if (character != "?" && encoded.find('?') != std::string::npos) {
            char code[16];
            // Pads to at least four digits: 0xE9 gives "U+00E9" and 0x1F600 gives "U+1F600".
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            refused.key = "CLI.settings.notCp932";
            // Adds the character and its code point after the field name.
            refused.args.insert(refused.args.end(), {std::string(character), std::string(code)});
            return false;
        }
        out += encoded;
        i += length;
    }
    return true;
}

// The overlay over one JSON flavour.
template <class J> class Overlay {
public:
    // Works on a copy, so a refusal part way through leaves the caller's record untouched.
    // m_original refers to the caller's record, which the identity and displacement checks read,
    // so it must outlive the overlay.
    explicit Overlay(const S& original) : m_s(original), m_original(original) {}

    // Keys are handled in the object's order and the first failure stops the walk. A value that is
    // not an object is refused with an empty field name.
    std::optional<CommSettingsJsonError> apply(const J& object) {
        if (!object.is_object())
            return error("", "notObject");
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string& key = it.key();
            const Entry* e = findEntry(key);
            if (!e)
                return error(key, "unknownField");
            // Whether displacement fields are allowed is judged on the original record.
            if (e->displacement && !m_original.hasDisplacementExtension())
                return error(key, "displacementOnly");
            if (auto failure = field(*e, it.value()))
                return failure;
        }
        // Name and access are resolved after every key has been seen, so the hex form wins
        // whatever the key order. An empty object changes nothing and succeeds.
        if (auto failure = resolveName())
            return failure;
        return resolveAccess();
    }

    const S& result() const { return m_s; }

private:
    // A refusal of `field`: the text CLI.settings.<problem> of the string tables, whose first
    // argument is the field name.
    static std::optional<CommSettingsJsonError> error(const std::string& field, const char* problem,
                                                      std::initializer_list<FormatArg> args = {}) {
        // The field name is both the error's field and its first argument, so the message can name
        // it.
        CommSettingsJsonError e{field, std::string("CLI.settings.") + problem, {field}};
        e.args.insert(e.args.end(), args.begin(), args.end());
        return e;
    }

    std::optional<CommSettingsJsonError> field(const Entry& e, const J& v) {
        switch (e.kind) {
        case Kind::Number: {
            auto [low, high] = std::visit([](auto m) { return typeRange(m); }, e.number);
            // A ranged entry replaces the type's limits with its own.
            if (e.low <= e.high) {
                low = e.low;
                high = e.high;
            }
            std::int64_t n = 0;
            // For example, extendedFormat = 2 is refused as a range error with arguments 0 and 1.
            if (!wholeNumber(v, n) || n < low || n > high)
                return error(e.name, "range", {low, high});
            // `n` has already been checked against the range, so the conversion keeps its value.
            std::visit([&](auto m) { m_s.*m = static_cast<std::remove_reference_t<decltype(m_s.*m)>>(n); }, e.number);
            return std::nullopt;
        }
        case Kind::Address:
            // The parsed address is written into the working copy; a refusal discards that copy.
            if (!v.is_string() || !parseIpv4(v.template get<std::string>(), m_s.*(e.address)))
                return error(e.name, "address");
            return std::nullopt;
        case Kind::PortBytes: {
            std::int64_t n = 0;
            if (!wholeNumber(v, n) || n < 0 || n > 65535)
                return error(e.name, "range", {std::int64_t{0}, std::int64_t{65535}});
            // Stored big-endian: 8000 = 0x1F40 becomes {0x1F, 0x40}.
            m_s.*(e.pair) = {static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n & 0xFF)};
            return std::nullopt;
        }
        case Kind::Version: {
            // A non-string becomes an empty text, which then fails the four-character check.
            const std::string text = v.is_string() ? v.template get<std::string>() : std::string();
            std::uint32_t number = 0;
            // Exactly four characters with no spaces, read as hexadecimal. For example, "01A3"
            // becomes {0x01, 0xA3}.
            if (text.size() != 4 || text.find(' ') != std::string::npos || !parseHex(text, number))
                return error(e.name, "version");
            const std::array<std::uint8_t, 2> version{static_cast<std::uint8_t>(number >> 8),
                                                      static_cast<std::uint8_t>(number & 0xFF)};
            // The firmware version is the unit's own: it decides the unit's layouts and letters.
            if (e.pair == &S::firmwareVersion && version != m_original.firmwareVersion)
                return error(e.name, "identity");
            m_s.*(e.pair) = version;
            return std::nullopt;
        }
        // The MAC is parsed only to be compared; it is never written.
        case Kind::Mac: {
            std::array<std::uint8_t, 6> mac{};
            if (!v.is_string() || !parseMacText(v.template get<std::string>(), mac))
                return error(e.name, "mac");
            if (mac != m_original.macAddress)
                return error(e.name, "identity");
            return std::nullopt;
        }
        case Kind::ModelCode:
            // The value is compared with the written form, so the output of commSettingsToJson
            // passes unchanged.
            if (!v.is_string() || v.template get<std::string>() != modelCodeText(m_original.modelCode))
                return error(e.name, "identity");
            return std::nullopt;
        case Kind::Name:
        case Kind::NameHex:
        case Kind::NameLength:
        case Kind::Access:
        case Kind::AccessHex:
        case Kind::AccessLength:
            // Keeps a pointer into `object` for resolveName and resolveAccess, which run before
            // apply returns. Name maps to slot 0 and AccessLength to slot 5.
            m_texts[static_cast<std::size_t>(e.kind) - static_cast<std::size_t>(Kind::Name)] = &v;
            return std::nullopt;
        case Kind::UnitAddress: {
            const char* problem = "unitAddress";
            // The array must have exactly kUnitTableSize entries, and every entry must be a valid
            // dotted address.
            if (!v.is_array() || v.size() != kUnitTableSize)
                return error(e.name, problem);
            for (std::size_t i = 0; i < kUnitTableSize; ++i)
                if (!v[i].is_string() || !parseIpv4(v[i].template get<std::string>(), m_s.unitAddress[i]))
                    return error(e.name, problem);
            return std::nullopt;
        }
        case Kind::Bits: {
            Bytes b;
            // The text must decode to exactly kUnitBitBytes bytes.
            if (!v.is_string() || !parseHexBytes(v.template get<std::string>(), b) || b.size() != kUnitBitBytes)
                return error(e.name, "bits");
            std::copy(b.begin(), b.end(), (m_s.*(e.bits)).begin());
            return std::nullopt;
        }
        case Kind::UnitPort: {
            const char* problem = "unitPort";
            if (!v.is_array() || v.size() != kUnitPortCount)
                return error(e.name, problem);
            for (std::size_t i = 0; i < kUnitPortCount; ++i) {
                std::int64_t n = 0;
                // Each port must fit int32_t; the first bad element refuses the whole array.
                if (!wholeNumber(v[i], n) || n < std::numeric_limits<std::int32_t>::min() ||
                    n > std::numeric_limits<std::int32_t>::max())
                    return error(e.name, problem);
                m_s.unitPort[i] = static_cast<std::int32_t>(n);
            }
            return std::nullopt;
        }
        }
        // Every kind returns inside the switch, so this is reached only for a value outside the
        // enumeration.
        return std::nullopt;
    }

    // The bytes of a text field from its hexadecimal form, else its text form; none when neither
    // is given.
    std::optional<CommSettingsJsonError> textBytes(const char* textName, const J* text, const char* hexName,
                                                   const J* hex, std::size_t limit, std::optional<Bytes>& out) {
        // When both forms are given, the hexadecimal one is used and the text is ignored. When
        // neither is given, `out` stays empty and the record keeps its bytes.
        if (hex) {
            Bytes b;
            if (!hex->is_string() || !parseHexBytes(hex->template get<std::string>(), b))
                return error(hexName, "hex");
            // The limit counts bytes.
            if (b.size() > limit)
                return error(hexName, "hexTooLong", {static_cast<std::int64_t>(limit)});
            out = std::move(b);
        } else if (text) {
            if (!text->is_string())
                return error(textName, "text");
            std::string encoded;
            // Prefilled with the field and its name as the first argument. encodeCp932 sets the
            // key and may append the character and its code.
            CommSettingsJsonError refused{textName, "", {std::string(textName)}};
            if (!encodeCp932(text->template get<std::string>(), encoded, refused))
                return refused;
            // The limit is measured on the CP932 bytes, so a two-byte character counts twice.
            if (encoded.size() > limit)
                return error(textName, "textTooLong", {static_cast<std::int64_t>(limit)});
            out = Bytes(encoded.begin(), encoded.end());
        }
        return std::nullopt;
    }

    // An absent length passes. A given length must be an integer equal to the actual length, and
    // the error reports that actual length.
    std::optional<CommSettingsJsonError> checkLength(const char* name, const J* length, std::size_t actual) {
        std::int64_t n = 0;
        if (length && (!wholeNumber(*length, n) || n != static_cast<std::int64_t>(actual)))
            return error(name, "length", {static_cast<std::int64_t>(actual)});
        return std::nullopt;
    }

    std::optional<CommSettingsJsonError> resolveName() {
        std::optional<Bytes> bytes;
        if (auto failure =
                textBytes("unitName", text(Kind::Name), "unitNameHex", text(Kind::NameHex), kSettingsNameMax, bytes))
            return failure;
        if (bytes) {
            // Zero-filled first so that a shorter name leaves no old bytes behind it.
            m_s.unitName.fill(0);
            std::copy(bytes->begin(), bytes->end(), m_s.unitName.begin());
            m_s.nameLength = static_cast<std::uint8_t>(bytes->size());
        }
        // Checked against the resulting name, so a nameLength given without a new name must match
        // the current name.
        return checkLength("nameLength", text(Kind::NameLength), m_s.nameView().size());
    }

    std::optional<CommSettingsJsonError> resolveAccess() {
        std::optional<Bytes> bytes;
        if (auto failure = textBytes("accessText", text(Kind::Access), "accessTextHex", text(Kind::AccessHex),
                                     kAccessTextMax, bytes))
            return failure;
        if (bytes) {
            // Zero-filled first so that a shorter text leaves no old bytes behind it.
            m_s.accessText.fill(0);
            std::copy(bytes->begin(), bytes->end(), m_s.accessText.begin());
            m_s.accessLength = static_cast<std::int32_t>(bytes->size());
        }
        // Checked against the resulting access bytes, whether or not they were replaced.
        return checkLength("accessLength", text(Kind::AccessLength), m_s.accessView().size());
    }

    // Null when the object did not contain that key.
    const J* text(Kind kind) const {
        return m_texts[static_cast<std::size_t>(kind) - static_cast<std::size_t>(Kind::Name)];
    }

    S m_s;
    const S& m_original;
    std::array<const J*, 6> m_texts{}; // Name, NameHex, NameLength, Access, AccessHex, AccessLength
};

// The caller's record is assigned only after the whole overlay succeeds.
template <class J> std::optional<CommSettingsJsonError> overlay(CommSettings& settings, const J& object) {
    Overlay<J> o(settings);
    if (auto failure = o.apply(object))
        return failure;
    settings = o.result();
    return std::nullopt;
}
} // namespace

// Looks up the key's text in the table's language and fills in the arguments, the field name
// first.
std::string CommSettingsJsonError::message(const StringTable& texts) const {
    return formatText(texts.text(key), args);
}

// ordered_json keeps the table's order in the output.
nlohmann::ordered_json commSettingsToJson(const CommSettings& s) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (const Entry& e : entries()) {
        // Skipped when the record lacks the displacement extension, which matches what apply
        // accepts.
        if (e.displacement && !s.hasDisplacementExtension())
            continue;
        switch (e.kind) {
        case Kind::Number:
            o[e.name] = numberValue(s, e.number);
            break;
        case Kind::Address:
            o[e.name] = ipToText(s.*(e.address));
            break;
        case Kind::PortBytes:
            // Recombines the big-endian bytes: {0x1F, 0x40} gives 8000.
            o[e.name] = (s.*(e.pair))[0] << 8 | (s.*(e.pair))[1];
            break;
        case Kind::Version:
            o[e.name] = hexText(s.*(e.pair));
            break;
        case Kind::Mac:
            o[e.name] = macToText(s.macAddress);
            break;
        case Kind::ModelCode:
            o[e.name] = modelCodeText(s.modelCode);
            break;
        case Kind::Name: {
            const std::string_view name = s.nameView();
            // The CP932 name bytes are decoded to UTF-8 for JSON.
            o[e.name] = cp932ToUtf8(name);
            break;
        }
        case Kind::NameHex:
            o[e.name] = hexText(nameBytes(s));
            break;
        case Kind::NameLength:
            // The same length the nameLength check compares with on reading.
            o[e.name] = s.nameView().size();
            break;
        case Kind::Access: {
            const auto access = s.accessView();
            // The access bytes are viewed as characters for the decoder.
            o[e.name] = cp932ToUtf8(std::string_view(reinterpret_cast<const char*>(access.data()), access.size()));
            break;
        }
        case Kind::AccessHex:
            o[e.name] = hexText(s.accessView());
            break;
        case Kind::AccessLength:
            o[e.name] = s.accessView().size();
            break;
        case Kind::UnitAddress: {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (std::uint32_t a : s.unitAddress)
                list.push_back(ipToText(a));
            o[e.name] = std::move(list);
            break;
        }
        case Kind::Bits:
            o[e.name] = hexText(s.*(e.bits));
            break;
        case Kind::UnitPort:
            // Written as a JSON array of numbers, which the UnitPort case reads back.
            o[e.name] = s.unitPort;
            break;
        }
    }
    return o;
}

// Both JSON flavours share the one templated overlay.
std::optional<CommSettingsJsonError> overlayCommSettings(CommSettings& settings, const nlohmann::ordered_json& object) {
    return overlay(settings, object);
}

std::optional<CommSettingsJsonError> overlayCommSettings(CommSettings& settings, const nlohmann::json& object) {
    return overlay(settings, object);
}

} // namespace orvex::tooljson
