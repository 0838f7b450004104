// Wall-clock date and time (UTC and local) for the calendar rewards and anything else that depends on
// the day. The system clock by default; tests pin it to a fixed instant and move it by hand.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ns {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = std::chrono::system_clock::duration;

    // A local reading: the instant in UTC and the local offset from UTC in force at that instant.
    struct Local {
        TimePoint utc;
        std::chrono::seconds utcOffset{0};
        // The local wall time expressed on the same axis (UTC instant shifted by the offset), which is
        // what calendar() expects for local dates.
        TimePoint wall() const { return utc + utcOffset; }
    };

    // Fields of a wall time; month 1..12, day 1..31, weekday 0 = Sunday .. 6 = Saturday.
    struct Calendar {
        int year = 1970;
        int month = 1;
        int day = 1;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int weekday = 4;
    };

    TimePoint utcNow() const;
    Local localNow() const;

    // Pins the clock: every reading returns this instant (and this offset for local time) until moved.
    void setFixed(TimePoint utc, std::chrono::seconds utcOffset = std::chrono::seconds{0});
    // Moves a pinned clock. Throws std::logic_error on the system clock, which cannot be moved.
    void advance(Duration by);
    // Back to the system clock.
    void useSystem() { fixed_.reset(); }
    bool isFixed() const { return fixed_.has_value(); }

    // The system's local offset from UTC at an instant (follows daylight saving; 0 if unknown).
    static std::chrono::seconds systemUtcOffsetAt(TimePoint utc);

    static Calendar calendar(TimePoint wall);
    // The instant of a UTC date and time, for tests and stored dates.
    static TimePoint fromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // Whole days since 1970-01-01 of a wall time (floor, so a time before 1970 counts back).
    static long long dayNumber(TimePoint wall);
    // A culture-free stored form of a UTC instant, "2027-01-10T09:00:00Z", and its reading. parseUtc takes
    // exactly that form and nothing else (no offset, no fraction): anything else is nullopt.
    static std::string formatUtc(TimePoint utc);
    static std::optional<TimePoint> parseUtc(std::string_view text);

private:
    std::optional<Local> fixed_;
};

} // namespace ns
