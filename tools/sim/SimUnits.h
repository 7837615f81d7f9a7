#pragma once
#include "core/commset/CommSettings.h"
#include "core/units/UnitRecord.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvex::sim {

// Where a unit stands in a datagram-loader transfer.
struct SimLoaderState {
    bool started = false;            // a start request was taken and no end request since
    bool complete = false;           // an end request closed a transfer
    std::vector<std::uint8_t> image; // the chunks taken since the start, in order
};

// One simulated unit: the record it reports in its search reply and how it behaves.
struct SimUnit {
    UnitRecord record;
    std::map<std::uint8_t, std::uint8_t> results;               // result code per command letter (default 0)
    std::map<std::uint8_t, std::vector<std::uint8_t>> payloads; // bytes after the reply header, per letter
    bool silent = false;                                        // never answers
    std::string silentFor;                                      // command letters it never answers
    int delayMs = 0;                                            // answers this long after the request
    bool sendNotFinalFirst = false;                             // sends a result-7 reply before the real one
    bool wrongLetter = false;                                   // answers with a reply letter the tool does not accept
    std::map<std::uint32_t, std::uint8_t> chunkResults;         // loader: result code for the chunk at an offset
    std::set<std::uint32_t> silentChunks;                       // loader: offsets of chunks it never answers
    std::string loaderPassword;                                 // loader: the start password it takes (empty: any)
    SimLoaderState loader;
    // The communication settings the unit reports and stores ('P'/'R', 'Q'/'S'); none for a
    // family without settings. A unit file sets them with "settings" (the fields of
    // `orvex-cli settings get`).
    std::optional<CommSettings> settings;
    bool answerByBroadcast = false; // answers to 255.255.255.255 (the asker's port), as a unit outside the subnet does

    std::uint8_t resultFor(std::uint8_t letter) const {
        auto it = results.find(letter);
        return it == results.end() ? 0 : it->second;
    }
};

// A unit file that cannot be used; the text says where and why.
struct UnitFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads units from the JSON of a unit file: an array of unit objects, or an object with "units"
// (that array) and/or "generate" (a count of generated units) and "template" (fields every
// generated unit starts from). Throws UnitFileError.
std::vector<SimUnit> unitsFromJson(const nlohmann::json& doc);
std::vector<SimUnit> loadUnitFile(const std::string& path);

// One unit from a unit object; `index` gives the defaults of MAC, address and name.
SimUnit unitFromJson(const nlohmann::json& object, int index);

// `count` generated units, every one of a model that a default search lists.
std::vector<SimUnit> generateUnits(int count, const nlohmann::json& unitTemplate);

// The built-in set: one unit of every model code of the model-code table and one of an unknown code.
std::vector<SimUnit> defaultUnits();

} // namespace orvex::sim
