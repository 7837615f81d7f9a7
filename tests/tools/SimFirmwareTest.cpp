// The simulator's unit side of the firmware update, also driven by the real loader.
#include "SimFirmware.h"
#include "SimResponder.h"
#include "SimUnits.h"

#include "FakeServices.h"
#include "RespondingLink.h"
#include "core/firmware/Crc16.h"
#include "core/firmware/FirmwareRequests.h"
#include "core/firmware/Loader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace orvex::sim {
namespace {

using nlohmann::json;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// The MAC address of the first unit loaderUnit makes. Requests built with it address only that
// unit.
const UnitMac kMac{0x02, 0x00, 0x00, 0x00, 0x00, 0x54};

// json::update merges the knobs over the base unit, so a knob with the same key replaces the base
// value.
std::vector<SimUnit> loaderUnit(json knobs = json::object()) {
    json unit = {{"macAddress", "02:00:00:00:00:54"}, {"modelCode", "T"}, {"ipAddress", "127.0.0.9"}};
    unit.update(knobs);
    // A second unit that must never take part.
    return unitsFromJson(json::array({unit, {{"macAddress", "02:00:00:00:00:55"}}}));
}

// Collects every reply the simulated units give to one request. The cases expect exactly one, from
// the unit the request addresses.
std::vector<Bytes> answers(std::vector<SimUnit>& units, const Bytes& request) {
    std::vector<Bytes> out;
    for (const SimReply& r : respond(units, request.data(), request.size()))
        out.push_back(r.bytes);
    return out;
}

TEST(SimFirmware, ChecksEveryLoaderRequest) {
    Bytes chunk(256, 0x3C);
    // Flips the lowest bit of the trailing CRC byte so the checksum no longer matches.
    Bytes badCrc = buildLoaderChunk(kMac, 0, chunk);
    badCrc.back() ^= 0x01;
    Bytes badLength = buildLoaderChunk(kMac, 0, chunk);
    badLength[13] = 0xFF; // says 255 bytes, carries 256
    Bytes shortCrcOnly = buildLoaderChunk(kMac, 0, Bytes(100, 0x3C));
    // The CRC of a short chunk over its own bytes, not the zero-filled area.
    const std::uint16_t ownCrc = crc16Modbus(Bytes(100, 0x3C));
    // The CRC is stored low byte first at offsets 115 and 116, replacing the one buildLoaderChunk
    // wrote. The unit must still refuse the chunk.
    shortCrcOnly[115] = ownCrc & 0xFF;
    shortCrcOnly[116] = ownCrc >> 8;

    // The start request addressed to kMac, with the name LINE-3 and the password JD-K4.
    const Bytes start = *buildLoaderStart(kMac, "LINE-3", "JD-K4");
    const struct {
        const char* what;
        std::vector<Bytes> before; // requests taken first
        Bytes request;
        Bytes answer;
    } cases[] = {
        {"start", {}, start, {0x88, 0xE0, 0x00}},
        {"start with a length past its end", {}, Bytes(start.begin(), start.end() - 1), {0x88, 0xE0, 0x01}},
        {"chunk before a start", {}, buildLoaderChunk(kMac, 0, chunk), {0x88, 0xE1, 0x01}},
        {"first chunk", {start}, buildLoaderChunk(kMac, 0, chunk), {0x88, 0xE1, 0x00}},
        {"wrong CRC", {start}, badCrc, {0x88, 0xE1, 0x01}},
        {"length field and datagram disagree", {start}, badLength, {0x88, 0xE1, 0x01}},
        {"short chunk with the CRC of its own bytes only", {start}, shortCrcOnly, {0x88, 0xE1, 0x01}},
        {"short chunk with the CRC of the chunk area",
         {start},
         buildLoaderChunk(kMac, 0, Bytes(100, 0x3C)),
         {0x88, 0xE1, 0x00}},
        {"chunk out of order", {start}, buildLoaderChunk(kMac, 256, chunk), {0x88, 0xE1, 0x01}},
        {"second chunk",
         {start, buildLoaderChunk(kMac, 0, chunk)},
         buildLoaderChunk(kMac, 256, chunk),
         {0x88, 0xE1, 0x00}},
        {"end", {start}, buildLoaderEnd(kMac), {0x88, 0xE2, 0x00}},
        {"end without a start", {}, buildLoaderEnd(kMac), {0x88, 0xE2, 0x01}},
        {"install request", {}, *buildFirmwareStartRequest(kMac, "admin", "qxv", "QMY_V2.bin"), {0x88, 0xC3, 0x00}},
        {"install request cut short", {}, Bytes{0x88, 'C', 0, 0x02, 0, 0, 0, 0, 0x54, 5, 'a'}, {0x88, 0xC3, 0x01}},
    };
    // Fresh units for each case, so loader state such as an accepted start cannot carry into the
    // next case.
    for (const auto& c : cases) {
        std::vector<SimUnit> units = loaderUnit();
        for (const Bytes& b : c.before)
            ASSERT_EQ(answers(units, b).size(), 1u) << c.what;
        EXPECT_EQ(answers(units, c.request), std::vector<Bytes>{c.answer}) << c.what;
    }
}

class SimLoader : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps the file name apart from other test processes running at the same
        // time.
        file = fs::temp_directory_path() / ("orvex_simloader_" + std::to_string(::getpid()) + ".bin");
    }
    void TearDown() override { fs::remove(file); }

    // Runs the real loader against the simulated units over a link on the fake clock.
    int load(std::vector<SimUnit>& units, std::size_t size, const std::string& password = "JD-K4") {
        // Fills the image with i*13+5 truncated to a byte, so a chunk placed at the wrong offset
        // changes the image. For example, offset 0 holds 5 and offset 20 holds 265 mod 256 = 9.
        image.resize(size);
        for (std::size_t i = 0; i < size; ++i)
            image[i] = static_cast<std::uint8_t>(i * 13 + 5);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(size));
        // The link is rebuilt on every call. Each reply arrives on the fake clock after the unit's
        // own delay plus 2 ms.
        link.emplace(clock, [&](const Bytes& request) {
            std::vector<test::LinkAnswer> out;
            for (SimReply& r : respond(units, request.data(), request.size()))
                out.push_back({r.delayMs + 2, std::move(r.bytes)});
            return out;
        });
        LoaderJob job;
        job.filePath = file.string();
        job.nameText = "LINE-3";
        job.passwordText = password;
        job.progress = &progress;
        // The job targets the first unit's record, so only that unit should take part. The first
        // test checks that the second unit's image stays empty.
        job.unit = units[0].record;
        runLoader(job, *link, clock);
        // 0 means the whole image was taken; the knob cases expect -4 or -3 when a step fails.
        return job.result;
    }
    // Counts datagrams sent with second byte 0x61, which these tests treat as the chunk requests.
    std::size_t chunksSent() const {
        std::size_t n = 0;
        for (const auto& s : link->sent)
            n += s.bytes[1] == 0x61;
        return n;
    }

    struct Progress : LoaderObserver {
        // Keeps only the most recent sent count, so after a run it holds the last progress
        // reported.
        void loaderProgress(std::uint32_t sent, std::uint32_t) override { last = sent; }
        void loaderFinished(int) override {}
        std::uint32_t last = 0;
    } progress;
    fs::path file;
    Bytes image;
    test::FakeClock clock;
    std::optional<test::RespondingLink> link;
};

TEST_F(SimLoader, TakesTheWholeImageIncludingAShortLastChunk) {
    // 1024 bytes fill four 256-byte chunks exactly, 1000 bytes end with a 232-byte chunk (1000 -
    // 768), and 70001 bytes end with a 113-byte chunk after 273 full ones.
    for (std::size_t size : {1024u, 1000u, 70001u}) {
        std::vector<SimUnit> units = loaderUnit();
        EXPECT_EQ(load(units, size), 0) << size;
        EXPECT_TRUE(units[0].loader.complete) << size;
        EXPECT_EQ(units[0].loader.image, image) << size;
        EXPECT_TRUE(units[1].loader.image.empty());
        EXPECT_EQ(link->sent.front().destination, 0x7F000009u);
    }
}

TEST_F(SimLoader, KnobsMakeEachStepFail) {
    // With a 1024-byte image in 256-byte chunks, a refusal of the chunk at offset 512 stops after
    // three chunks sent with 512 bytes reported, and a silent chunk at 256 stops after two with
    // 256 reported.
    const struct {
        const char* what;
        json knobs;
        std::string password;
        int result;
        std::size_t chunks;
        std::uint32_t progress;
    } cases[] = {
        {"start refused", {{"results", {{"`", 1}}}}, "JD-K4", -4, 0, 0},
        {"start not answered", {{"silentFor", "`"}}, "JD-K4", -4, 0, 0},
        {"wrong loader password", {{"loaderPassword", "JD-K4"}}, "QM9NU", -4, 0, 0},
        {"right loader password", {{"loaderPassword", "JD-K4"}}, "JD-K4", 0, 4, 1024},
        {"third chunk refused with 0x05", {{"chunkResults", {{"512", 5}}}}, "JD-K4", -3, 3, 512},
        {"every chunk refused", {{"results", {{"a", 6}}}}, "JD-K4", -3, 1, 0},
        {"second chunk not answered", {{"silentChunks", {256}}}, "JD-K4", -4, 2, 256},
        {"end refused is not examined", {{"results", {{"b", 9}}}}, "JD-K4", 0, 4, 1024},
    };
    for (const auto& c : cases) {
        std::vector<SimUnit> units = loaderUnit(c.knobs);
        // progress is a fixture member shared across cases, so it is reset before each case reads
        // it.
        progress.last = 0;
        EXPECT_EQ(load(units, 1024, c.password), c.result) << c.what;
        EXPECT_EQ(chunksSent(), c.chunks) << c.what;
        EXPECT_EQ(progress.last, c.progress) << c.what;
    }
}

TEST(SimUnitFile, RefusesBadLoaderKnobs) {
    // Each unit carries one malformed knob: a non-numeric chunk key, a result of 256, silentChunks
    // given as a number rather than a list, a negative chunk offset, or a numeric password.
    for (const json& unit : {json{{"chunkResults", {{"x", 1}}}}, json{{"chunkResults", {{"512", 256}}}},
                             json{{"silentChunks", 512}}, json{{"silentChunks", {-1}}}, json{{"loaderPassword", 5}}}) {
        // Every one of these knobs must make unitFromJson throw UnitFileError rather than load the
        // unit.
        EXPECT_THROW(unitFromJson(unit, 0), UnitFileError) << unit.dump();
    }
}

} // namespace
} // namespace orvex::sim
