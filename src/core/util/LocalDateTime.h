#pragma once

namespace orvex {

// The PC's local date and time as Clock::localTime read it; the timed settings frames take it as
// a value, so building a frame never reads the real clock.
struct LocalDateTime {
    int year = 2000; // full year, e.g. 2024
    int month = 1;   // 1 to 12
    int day = 1;     // 1 to 31
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 59 (60 for a leap second)
    int weekday = 0; // 0 = Sunday to 6 = Saturday

    bool operator==(const LocalDateTime&) const = default;
};

} // namespace orvex
