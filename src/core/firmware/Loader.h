#pragma once
#include "core/firmware/FirmwareRequests.h"
#include "core/units/UnitRecord.h"

#include <cstdint>
#include <string>

namespace orvex {

class Clock;
class DatagramLink;

// Outcomes of a datagram-loader transfer (LoaderJob::result).
inline constexpr int kLoaderDone = 0;
inline constexpr int kLoaderFileError = -1; // the image file cannot be read
inline constexpr int kLoaderUnitError = -3; // the unit refused a chunk
inline constexpr int kLoaderNoAnswer = -4;  // no answer within the time-out, or a refused start

inline constexpr std::uint32_t kLoaderAnswerTimeoutMs = 5000;
inline constexpr int kLoaderPollMs = 100;

// What the loader reports while it runs. Both calls come from the loader's own thread; a window
// forwards them through queued signals and never touches a widget from here.
class LoaderObserver {
public:
    virtual ~LoaderObserver() = default;
    // After each chunk the unit took: the image bytes taken so far, and the image size.
    virtual void loaderProgress(std::uint32_t bytesSent, std::uint32_t total) = 0;
    // Exactly once, last, after the loader's link is closed: the job's result.
    virtual void loaderFinished(int result) = 0;
};

// One firmware transfer by datagrams. The loader reads only the job and writes only `result`;
// the unit record is a copy, so the worker never reads the document's list.
struct LoaderJob {
    int result = kLoaderDone;
    std::string filePath;     // full path of the image on this PC
    std::string nameText;     // start request's name field: the unit's name (CP932 bytes)
    std::string passwordText; // start request's password field (CP932 bytes)
    LoaderObserver* progress = nullptr;
    UnitRecord unit; // macAddress and ipAddress are used
};

// Streams the image to port 9090 of the unit's own address: the start request, one 256-byte chunk
// per data request (each waits up to 5 s for its answer), the end request. Leaves 0, -1, -3 or -4
// in job.result, closes the link, reports loaderFinished, and returns 1 after a complete transfer,
// -1 otherwise. Meant as a worker thread's routine: the link and the clock are its own.
int runLoader(LoaderJob& job, DatagramLink& link, Clock& clock);

// The message for a loader outcome: 10120 (done), 10132, 10134, 10135, or 10119 (shown with the
// code -1) for any other value.
int loaderOutcomeMessage(int result);

} // namespace orvex
