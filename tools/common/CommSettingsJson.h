#pragma once
#include "core/commset/CommSettings.h"
#include "core/util/StringTable.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace orvex::tooljson {

// A settings object that cannot be applied: the field and what is wrong with it, as a text of
// the string tables (res/lang/*/90_commset.tsv, CLI.settings.*) whose first argument is the field.
struct CommSettingsJsonError {
    std::string field; // empty when the value as a whole is wrong
    std::string key;
    std::vector<FormatArg> args;
    // The refusal in the table's language, naming the field.
    std::string message(const StringTable& texts) const;
};

// The record as one JSON object, every field by its name in record order: addresses as dotted
// text, macAddress as "00:C0:8F:12:34:56", firmwareVersion and subVersion as four hexadecimal
// digits, listenPort and listenPort2 as numbers, modelCode as a one-character text, unitName and
// accessText as text (decoded from CP932) and as hexadecimal bytes (unitNameHex, accessTextHex),
// unitAddress as 99 dotted texts, unitPort as 20 numbers, unitEnabledBits and unitEeBits as
// hexadecimal bytes, every other field as a number. The displacement-sensor fields appear only
// for model code 'T'.
nlohmann::ordered_json commSettingsToJson(const CommSettings& settings);

// Applies the fields a JSON object gives onto the record, in the forms commSettingsToJson writes.
// unitNameHex and accessTextHex win over the text forms; texts are written in CP932. nameLength
// and accessLength follow the name and access bytes and may only repeat their lengths; macAddress,
// modelCode and firmwareVersion identify the unit and may only repeat its values. An unknown
// field, a displacement-sensor field for another model code, a value of the wrong type or out of
// its field's range, or a text that CP932 cannot hold is refused, naming the field, and the record
// is left as it was.
std::optional<CommSettingsJsonError> overlayCommSettings(CommSettings& settings, const nlohmann::ordered_json& object);
std::optional<CommSettingsJsonError> overlayCommSettings(CommSettings& settings, const nlohmann::json& object);

} // namespace orvex::tooljson
