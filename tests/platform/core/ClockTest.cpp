/*
 * Checks the clock in its two modes, fixed for repeatable tests and live from the system, along
 * with its conversions between instants and calendar fields. Fixed instants are built from
 * calendar values, moved, and read back as UTC or as local time, which is the UTC instant plus an
 * offset. The daylight saving test changes the TZ variable of the whole process, so a guard object
 * restores it.
 */
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

namespace ns {
namespace {

using namespace std::chrono_literals;

TEST(Clock, FixedClockReadsTheSameUntilAdvanced) {
    Clock c;
    const auto t0 = Clock::fromCalendar(2024, 2, 28, 23, 59, 30);
    c.setFixed(t0, 2h);
    EXPECT_EQ(c.utcNow(), t0);
    EXPECT_EQ(c.utcNow(), t0);
    // 23:59:30 plus 45 s crosses midnight to 00:00:15, so one step tests the carry through every
    // field up to the day.
    c.advance(45s);
    EXPECT_EQ(c.utcNow(), t0 + 45s);
    // Leap year: the day after the 28th of February 2024 is the 29th.
    const Clock::Calendar utc = Clock::calendar(c.utcNow());
    EXPECT_EQ(utc.month, 2);
    EXPECT_EQ(utc.day, 29);
    EXPECT_EQ(utc.hour, 0);
    EXPECT_EQ(utc.minute, 0);
    EXPECT_EQ(utc.second, 15);
    EXPECT_EQ(utc.weekday, 4); // Thursday
    // Local time is two hours ahead.
    const Clock::Local local = c.localNow();
    EXPECT_EQ(local.utc, t0 + 45s);
    EXPECT_EQ(local.utcOffset, 2h);
    EXPECT_EQ(Clock::calendar(local.wall()).hour, 2);
}

TEST(Clock, CalendarRoundTripsThroughDateBoundaries) {
    struct Case {
        int y, mo, d, h, mi, s, weekday;
    };
    // The dates sit on edges: the epoch, a century's end, the leap day of 2000 (divisible by 400),
    // the first second past a signed 32-bit time in 2038, and the day after a February without a
    // leap day in 2100. Weekdays count from Sunday as 0.
    const Case cases[] = {{1970, 1, 1, 0, 0, 0, 4},   {1999, 12, 31, 23, 59, 59, 5}, {2000, 2, 29, 12, 0, 0, 2},
                          {2023, 3, 26, 1, 30, 0, 0}, {2038, 1, 19, 3, 14, 8, 2},    {2100, 3, 1, 0, 0, 1, 1}};
    for (const auto& k : cases) {
        const Clock::Calendar c = Clock::calendar(Clock::fromCalendar(k.y, k.mo, k.d, k.h, k.mi, k.s));
        EXPECT_EQ(c.year, k.y);
        EXPECT_EQ(c.month, k.mo);
        EXPECT_EQ(c.day, k.d) << k.y << "-" << k.mo;
        EXPECT_EQ(c.hour, k.h);
        EXPECT_EQ(c.minute, k.mi);
        EXPECT_EQ(c.second, k.s);
        EXPECT_EQ(c.weekday, k.weekday) << k.y << "-" << k.mo << "-" << k.d;
    }
}

TEST(Clock, RejectsImpossibleDatesAndMovingTheSystemClock) {
    EXPECT_THROW(Clock::fromCalendar(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(Clock::fromCalendar(2023, 13, 1), std::invalid_argument);
    EXPECT_THROW(Clock::fromCalendar(2023, 1, 1, 24), std::invalid_argument);
    Clock c;
    // Time can be moved by hand on a fixed clock; the refused call must not turn this one into a
    // fixed clock.
    EXPECT_THROW(c.advance(1s), std::logic_error);
    EXPECT_FALSE(c.isFixed());
}

TEST(Clock, SystemClockIsLiveAndBackAfterUseSystem) {
    Clock c;
    // A date far in the past first, so a leftover fixed time would fail the comparison with the
    // system clock.
    c.setFixed(Clock::fromCalendar(2001, 1, 1));
    c.useSystem();
    const auto before = std::chrono::system_clock::now();
    const auto now = c.utcNow();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 60s);
    const Clock::Local local = c.localNow();
    // No time zone in use is more than 14 hours from UTC.
    EXPECT_LE(std::chrono::abs(local.utcOffset), 14h);
}

// Sets TZ for one test and puts the previous value back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // Copied into a string, because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        // A variable that was not set before is removed, since an empty TZ is not the same as
        // none. The C library picks up the change at tzset.
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

// POSIX rules give the offset with its sign reversed, so CET-1 is one hour ahead of UTC. Summer
// time here runs from the last Sunday of March to the last Sunday of October.
TEST(Clock, SystemOffsetFollowsDaylightSaving) {
    // A rule string, so no time zone database is needed.
    ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(Clock::systemUtcOffsetAt(Clock::fromCalendar(2024, 1, 15, 12)), 1h);
    EXPECT_EQ(Clock::systemUtcOffsetAt(Clock::fromCalendar(2024, 7, 15, 12)), 2h);
    // Local midnight of the 1st of July is still the 30th of June in UTC.
    const auto instant = Clock::fromCalendar(2024, 6, 30, 22, 30);
    // 22:30 UTC plus the two summer hours is 00:30 the next day.
    const Clock::Local local{instant, Clock::systemUtcOffsetAt(instant)};
    EXPECT_EQ(Clock::calendar(local.wall()).day, 1);
    EXPECT_EQ(Clock::calendar(local.wall()).month, 7);
}

} // namespace
} // namespace ns
