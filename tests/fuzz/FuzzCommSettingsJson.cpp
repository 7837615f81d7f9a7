// Settings files given to orvex-cli and unit files given to orvex-sim: any JSON is either refused
// with the record untouched, or applied so that writing the record out and applying that again
// gives the same record.
#include "CommSettingsJson.h"

#include <cstdlib>
#include <iterator>

namespace {
void check(bool ok) {
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    CommSettings base;
    base.modelCode = size % 2 ? 'T' : '%';
    base.macAddress = {0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56};
    base.firmwareVersion = {0x01, 0x02};

    auto object = nlohmann::json::parse(data, data + size, nullptr, false);
    if (!object.is_object()) {
        // Anything else is one field: the first byte picks its name, the rest is its value (JSON,
        // else the bytes as a text), so that every field's parsing is reached.
        if (size == 0)
            return 0;
        static const nlohmann::ordered_json fields = [] {
            CommSettings t;
            t.modelCode = 'T';
            return tooljson::commSettingsToJson(t);
        }();
        auto value = nlohmann::json::parse(data + 1, data + size, nullptr, false);
        if (value.is_discarded())
            value = std::string(reinterpret_cast<const char*>(data + 1), size - 1);
        auto field = fields.begin();
        std::advance(field, data[0] % fields.size());
        object = nlohmann::json::object();
        object[field.key()] = std::move(value);
    }

    CommSettings s = base;
    const auto failure = tooljson::overlayCommSettings(s, object);
    if (failure) {
        check(s == base);
        check(!failure->message(StringTable::builtinJapanese()).empty());
        return 0;
    }
    check(s.nameLength <= 100 && s.unitName[100] == 0);
    check(s.accessLength >= 0 && s.accessLength <= 17);
    const nlohmann::ordered_json written = tooljson::commSettingsToJson(s);
    (void)written.dump(); // valid UTF-8 throughout
    CommSettings again = base;
    check(!tooljson::overlayCommSettings(again, written));
    check(again == s);
    return 0;
}
