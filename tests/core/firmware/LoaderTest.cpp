// The datagram loader against a scripted unit on the fake clock.
#include "core/firmware/Loader.h"
#include "FakeServices.h"
#include "RespondingLink.h"
#include "core/firmware/FirmwareImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include <unistd.h>

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::LinkAnswer;
namespace fs = std::filesystem;

// Every datagram must go to this address, as the first test checks for each one.
constexpr std::uint32_t kUnitIp = 0x7F000009; // 127.0.0.9
const UnitMac kMac{0x02, 0x00, 0x00, 0x00, 0x00, 0x54};

// Records what the loader reported, and whether the link was closed before loaderFinished.
struct RecordingObserver : LoaderObserver {
    explicit RecordingObserver(const test::RespondingLink& l) : link(l) {}
    void loaderProgress(std::uint32_t sent, std::uint32_t total) override {
        progress.push_back(sent);
        totals.insert(total);
    }
    void loaderFinished(int result) override {
        finished.push_back(result);
        // This takes a snapshot of link.closed when loaderFinished runs, so a test can see whether
        // the link was closed before the result was reported.
        closedAtFinish = link.closed;
    }
    const test::RespondingLink& link;
    std::vector<std::uint32_t> progress;
    std::set<std::uint32_t> totals;
    std::vector<int> finished;
    int closedAtFinish = 0;
};

// The unit side as the loader sees it; each knob changes one answer.
struct UnitScript {
    std::optional<Bytes> startAnswer = Bytes{0x88, 0xE0, 0x00};   // nullopt: silent
    std::map<std::uint32_t, std::optional<Bytes>> chunkAnswers{}; // by offset; default 0x88 0xE1 0x00
    bool echoRequests = false;                                    // our own request read back first
    std::optional<Bytes> endAnswer = Bytes{0x88, 0xE2, 0x00};

    // Each request is answered by a list: the request itself first when echoRequests is set, then
    // the scripted answer, tagged 30. Byte 1 selects the step: 0x60 for start, 0x61 for a chunk,
    // and anything else is treated as the end request.
    std::vector<LinkAnswer> operator()(const Bytes& request) const {
        std::vector<LinkAnswer> out;
        if (echoRequests)
            out.push_back({0, request});
        std::optional<Bytes> answer;
        if (request[1] == 0x60) {
            answer = startAnswer;
        } else if (request[1] == 0x61) {
            const std::uint32_t offset =
                request[9] | request[10] << 8 | request[11] << 16 | std::uint32_t(request[12]) << 24;
            auto it = chunkAnswers.find(offset);
            // An offset with no entry gets the success answer. An entry holding nullopt leaves
            // that chunk unanswered.
            answer = it == chunkAnswers.end() ? Bytes{0x88, 0xE1, 0x00} : it->second;
        } else {
            answer = endAnswer;
        }
        if (answer)
            out.push_back({30, *answer});
        return out;
    }
};

class Loader : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the process id and the test name, so parallel runs and separate
        // tests never share an image file.
        dir = fs::temp_directory_path() / ("orvex_loader_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string writeImage(std::size_t size) {
        image.resize(size);
        for (std::size_t i = 0; i < size; ++i)
            image[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
        const fs::path file = dir / "fw.bin";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        return file.string();
    }

    int run(const UnitScript& unit, const std::string& path) {
        // The link and the observer are rebuilt on each call, so one test can run the loader
        // twice, and begin is reset for elapsed().
        link.emplace(clock, unit);
        observer.emplace(*link);
        job.filePath = path;
        job.nameText = "LINE-3";
        job.passwordText = "JD-K4";
        job.progress = &*observer;
        job.unit.macAddress = kMac;
        job.unit.ipAddress = kUnitIp;
        begin = clock.tickCount();
        // runLoader returns 1 on success and -1 on failure, leaving the detailed code in
        // job.result.
        return runLoader(job, *link, clock);
    }
    int run(const UnitScript& unit, std::size_t imageSize) { return run(unit, writeImage(imageSize)); }

    // This picks the sent datagrams by their byte 1, which is the request letter.
    std::vector<Bytes> sentWithLetter(std::uint8_t letter) const {
        std::vector<Bytes> out;
        for (const auto& s : link->sent)
            if (s.bytes[1] == letter)
                out.push_back(s.bytes);
        return out;
    }
    std::uint32_t elapsed() { return clock.tickCount() - begin; }

    fs::path dir;
    Bytes image;
    test::FakeClock clock;
    std::optional<test::RespondingLink> link;
    std::optional<RecordingObserver> observer;
    LoaderJob job;
    std::uint32_t begin = 0;
};

TEST_F(Loader, ImageOf1024BytesGoesAsFourChunksThenTheEndRequest) {
    // 1024 bytes are four full chunks, so six datagrams are expected: start, four chunks and end.
    EXPECT_EQ(run(UnitScript{}, 1024), 1);
    EXPECT_EQ(job.result, 0);
    ASSERT_EQ(link->sent.size(), 6u);
    EXPECT_EQ(link->sent[0].bytes, *buildLoaderStart(kMac, "LINE-3", "JD-K4"));
    for (std::size_t i = 0; i < 4; ++i) {
        const Bytes& r = link->sent[1 + i].bytes;
        const auto offset = static_cast<std::uint32_t>(i * 256);
        EXPECT_EQ(r.size(), 273u);
        EXPECT_EQ(r, buildLoaderChunk(kMac, offset, std::span(image).subspan(offset, 256))) << "chunk " << i;
    }
    EXPECT_EQ(link->sent[5].bytes, buildLoaderEnd(kMac));
    for (const auto& s : link->sent) {
        EXPECT_EQ(s.destination, kUnitIp);
        // Every request, including start and end, goes to port 9090.
        EXPECT_EQ(s.port, 9090);
    }
    // Progress is cumulative and reported after each acknowledged chunk, and the total never
    // changes.
    EXPECT_EQ(observer->progress, (std::vector<std::uint32_t>{256, 512, 768, 1024}));
    EXPECT_EQ(observer->totals, (std::set<std::uint32_t>{1024}));
    EXPECT_EQ(observer->finished, (std::vector<int>{0}));
    EXPECT_EQ(observer->closedAtFinish, 1);
    EXPECT_EQ(link->closed, 1);
}

TEST_F(Loader, ShortLastChunkCarriesOnlyTheRemainder) {
    EXPECT_EQ(run(UnitScript{}, 1000), 1);
    const std::vector<Bytes> chunks = sentWithLetter(0x61);
    ASSERT_EQ(chunks.size(), 4u);
    // 1000 = 3*256 + 232, so the fourth chunk carries only 232 bytes.
    EXPECT_EQ(chunks[3].size(), 17u + 232);
    EXPECT_EQ(chunks[3], buildLoaderChunk(kMac, 768, std::span(image).subspan(768, 232)));
    EXPECT_EQ(observer->progress.back(), 1000u);
}

TEST_F(Loader, FailuresStopTheTransferWhereTheyHappen) {
    // A start failure or a missing answer ends with -4, and a chunk answered with a nonzero status
    // ends with -3. chunksSent counts the failing chunk too, while progress lists only the chunks
    // answered with success.
    const struct {
        const char* what;
        UnitScript unit;
        int result;
        std::size_t chunksSent;
        std::vector<std::uint32_t> progress;
    } cases[] = {
        {"start refused", {.startAnswer = Bytes{0x88, 0xE0, 0x01}}, -4, 0, {}},
        {"start answered with another letter", {.startAnswer = Bytes{0x88, 0xE1, 0x00}}, -4, 0, {}},
        {"start answered without the frame mark", {.startAnswer = Bytes{0x00, 0xE0, 0x00}}, -4, 0, {}},
        {"start not answered", {.startAnswer = std::nullopt}, -4, 0, {}},
        {"third chunk refused with 0x05", {.chunkAnswers = {{512, Bytes{0x88, 0xE1, 0x05}}}}, -3, 3, {256, 512}},
        {"second chunk not answered", {.chunkAnswers = {{256, std::nullopt}}}, -4, 2, {256}},
        {"last chunk refused", {.chunkAnswers = {{768, Bytes{0x88, 0xE1, 0xFF}}}}, -3, 4, {256, 512, 768}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Whatever fails, runLoader returns -1, and the detail is in job.result.
        EXPECT_EQ(run(c.unit, 1024), -1);
        EXPECT_EQ(job.result, c.result);
        EXPECT_EQ(sentWithLetter(0x61).size(), c.chunksSent);
        EXPECT_TRUE(sentWithLetter(0x62).empty()); // no end request after a failure
        EXPECT_EQ(observer->progress, c.progress);
        EXPECT_EQ(observer->finished, (std::vector<int>{c.result}));
        EXPECT_EQ(link->closed, 1);
    }
}

TEST_F(Loader, SilenceEndsAfterFiveSecondsOfPolling) {
    EXPECT_EQ(run({.startAnswer = std::nullopt}, 1024), -1);
    EXPECT_EQ(job.result, -4);
    // Polled every 100 ms until more than 5000 ms passed.
    EXPECT_GT(elapsed(), 5000u);
    EXPECT_LE(elapsed(), 5100u);
    // Only the start request is sent, so silence brings no retry.
    EXPECT_EQ(link->sent.size(), 1u);
}

TEST_F(Loader, OwnRequestsReadBackAreNoAnswers) {
    // The loader must skip copies of its own requests. 600 = 256 + 256 + 88, which gives three
    // chunks.
    EXPECT_EQ(run({.echoRequests = true}, 600), 1);
    EXPECT_EQ(job.result, 0);
    EXPECT_EQ(sentWithLetter(0x61).size(), 3u);
}

TEST_F(Loader, EndAnswerIsNotExamined) {
    // Neither a nonzero end status nor a missing end answer changes the result 0. The second run
    // reuses the fixture.
    EXPECT_EQ(run({.endAnswer = Bytes{0x88, 0xE2, 0x09}}, 256), 1);
    EXPECT_EQ(job.result, 0);
    EXPECT_EQ(run({.endAnswer = std::nullopt}, 256), 1);
    EXPECT_EQ(job.result, 0);
}

TEST_F(Loader, UnreadableImageSendsNothing) {
    // The image cannot be read, so nothing is sent, yet the link is still closed once and -1 is
    // reported.
    EXPECT_EQ(run(UnitScript{}, (dir / "missing.bin").string()), -1);
    EXPECT_EQ(job.result, -1);
    EXPECT_TRUE(link->sent.empty());
    EXPECT_EQ(observer->finished, (std::vector<int>{-1}));
    EXPECT_EQ(link->closed, 1);
}

TEST_F(Loader, ReceiveErrorCountsAsNoAnswer) {
    const std::string path = writeImage(1024);
    link.emplace(clock, UnitScript{});
    link->receiveErrors = 1; // the start answer's first poll fails
    observer.emplace(*link);
    job.filePath = path;
    job.progress = &*observer;
    job.unit.macAddress = kMac;
    // The failed receive is treated as a missing start answer: -4, and no chunk is sent.
    EXPECT_EQ(runLoader(job, *link, clock), -1);
    EXPECT_EQ(job.result, -4);
    EXPECT_TRUE(sentWithLetter(0x61).empty());
}

TEST_F(Loader, LinkThatCannotOpenStopsAtOnce) {
    const std::string path = writeImage(1024);
    link.emplace(clock, UnitScript{});
    // With failSend set, the loader gives up at once with -4, and the fake clock does not move.
    link->failSend = true;
    job.filePath = path;
    job.unit.macAddress = kMac;
    begin = clock.tickCount();
    EXPECT_EQ(runLoader(job, *link, clock), -1);
    EXPECT_EQ(job.result, -4);
    EXPECT_EQ(elapsed(), 0u); // no polling of a link that cannot open
    EXPECT_EQ(link->closed, 1);
}

TEST_F(Loader, ANameThatDoesNotFitItsLengthByteIsNeverSent) {
    const std::string path = writeImage(1024);
    link.emplace(clock, UnitScript{});
    job.filePath = path;
    // A 256-character password cannot be given a length byte, so the start request cannot be
    // built: -4, and nothing is sent.
    job.passwordText = std::string(256, 'p');
    EXPECT_EQ(runLoader(job, *link, clock), -1);
    EXPECT_EQ(job.result, -4);
    EXPECT_TRUE(link->sent.empty());
}

TEST(LoaderOutcome, MessagePerResult) {
    // Results other than 0, -1, -3 and -4, here -2 and 1, share message 10119.
    const std::pair<int, int> cases[] = {{0, 10120}, {-1, 10132}, {-3, 10134}, {-4, 10135}, {-2, 10119}, {1, 10119}};
    for (auto [result, message] : cases)
        EXPECT_EQ(loaderOutcomeMessage(result), message) << result;
}

} // namespace
} // namespace orvex
