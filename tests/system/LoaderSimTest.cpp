// The datagram loader over a real socket against the real orvex-sim on a loopback address.
#include "ChildProcess.h"
#include "FakeServices.h"
#include "core/firmware/Loader.h"
#include "core/util/SteadyClock.h"
#include "services/UdpLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace orvex {
namespace {

namespace fs = std::filesystem;

// load() puts the same address into job.unit.ipAddress as the number 0x7F00001F, so the two must
// be changed together.
constexpr const char* kSimAddress = "127.0.0.31";

class LoaderAgainstSim : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the directory name keeps test processes that run at the same time from
        // sharing units.json, fw.bin and sim.log.
        dir = fs::temp_directory_path() / ("orvex_loader_sim_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    // Removes the whole directory, including the simulator's log and the image written by load().
    void TearDown() override { fs::remove_all(dir); }

    // Starts the simulator with one JD-K4 unit at the simulator's own address and `knobs`.
    std::unique_ptr<test::ChildProcess> startSim(const std::string& knobs) {
        const fs::path units = dir / "units.json";
        // The knobs text is written straight after the closing quote of ipAddress, so it must be
        // empty or begin with a comma, as in the second test.
        std::ofstream(units) << R"([{"macAddress": "02:00:00:00:00:54", "modelCode": "T", "ipAddress": ")"
                             << kSimAddress << "\"" << knobs << "}]";
        auto sim = std::make_unique<test::ChildProcess>(
            std::vector<std::string>{ORVEX_SIM_PATH, "--listen", kSimAddress, "--units", units.string(), "--log",
                                     (dir / "sim.log").string(), "--duration", "60"},
            2);
        // EXPECT rather than ASSERT: a simulator that never reports listening is still returned,
        // and the transcript shows what it printed.
        EXPECT_TRUE(sim->waitForLine("orvex-sim: listening")) << sim->transcript();
        return sim;
    }

    int load(std::size_t size) {
        std::vector<std::uint8_t> image(size);
        // Byte i is (i * 29 + 1) mod 256, for example i = 0 gives 1 and i = 9 gives 262 - 256 = 6,
        // so the image is not one repeated value.
        for (std::size_t i = 0; i < size; ++i)
            image[i] = static_cast<std::uint8_t>(i * 29 + 1);
        const fs::path file = dir / "fw.bin";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(size));
        LoaderJob job;
        job.filePath = file.string();
        job.nameText = "LINE-3";
        job.passwordText = "JD-K4";
        job.progress = &progress;
        job.unit.macAddress = {0x02, 0x00, 0x00, 0x00, 0x00, 0x54};
        job.unit.ipAddress = 0x7F00001F; // 127.0.0.31
        // The link is built on the fake services, so any message the loader shows ends up in
        // fake.messages, which the first test expects to stay empty.
        UdpLink link(fake.services);
        SteadyClock clock;
        // runLoader returns only when the transfer has ended, and then job.result holds its
        // outcome.
        runLoader(job, link, clock);
        return job.result;
    }

    // finished starts at 1, so a 0 after a load shows that loaderFinished was called with success.
    struct Progress : LoaderObserver {
        void loaderProgress(std::uint32_t sent, std::uint32_t) override { last = sent; }
        void loaderFinished(int result) override { finished = result; }
        std::uint32_t last = 0;
        int finished = 1;
    } progress;
    fs::path dir;
    test::FakeServices fake;
};

TEST_F(LoaderAgainstSim, WholeImageIsTakenChunkByChunk) {
    auto sim = startSim("");
    // 64 * 1024 + 100 = 65636 bytes, which does not end on a 1024-byte boundary, so last equals
    // the full size only if the short final piece is counted.
    EXPECT_EQ(load(64 * 1024 + 100), 0);
    EXPECT_EQ(progress.last, 64u * 1024 + 100);
    EXPECT_EQ(progress.finished, 0);
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(LoaderAgainstSim, RefusedThirdChunkStopsTheTransfer) {
    // The knob gives result 5 at offset 512, so the loader ends with -3 and progress stops at 512
    // bytes sent.
    auto sim = startSim(R"(, "chunkResults": {"512": 5})");
    EXPECT_EQ(load(4096), -3);
    EXPECT_EQ(progress.last, 512u);
}

} // namespace
} // namespace orvex
