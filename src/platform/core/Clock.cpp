/*
 * Gives the current time and converts between instants, calendar fields and UTC text. The two now
 * methods read the system clock until setFixed stores a time; from then on they return that one,
 * and advance moves it. The conversions do no zone arithmetic: a caller wanting a local date adds
 * the offset to the instant before calling calendar or dayNumber.
 */
#include "platform/core/Clock.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>

namespace ns {

Clock::TimePoint Clock::utcNow() const {
    if (fixed_) return fixed_->utc;
    return std::chrono::system_clock::now();
}

Clock::Local Clock::localNow() const {
    if (fixed_) return *fixed_;
    // One reading serves both fields, so the offset matches the instant even around a change to or
    // from summer time.
    const TimePoint now = std::chrono::system_clock::now();
    return Local{now, systemUtcOffsetAt(now)};
}

std::chrono::seconds Clock::systemUtcOffsetAt(TimePoint utc) {
    const std::time_t t = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return std::chrono::seconds{0};
    // The offset is positive east of Greenwich: 3600 for one hour ahead of UTC.
    return std::chrono::seconds{local.tm_gmtoff};
}

void Clock::setFixed(TimePoint utc, std::chrono::seconds utcOffset) {
    fixed_ = Local{utc, utcOffset};
}

void Clock::advance(Duration by) {
    if (!fixed_) throw std::logic_error("Clock::advance: the system clock cannot be moved; call setFixed first");
    // The offset stays as set, even if a real zone would change its own between the two instants.
    fixed_->utc += by;
}

Clock::Calendar Clock::calendar(TimePoint wall) {
    using namespace std::chrono;
    // Rounds towards the past, not towards zero, so times before 1970 work: one second before the
    // epoch falls on day -1 and gives 1969-12-31 23:59:59.
    const auto day = floor<days>(wall);
    const year_month_day ymd{day};
    const hh_mm_ss hms{floor<seconds>(wall - day)};
    Calendar c;
    c.year = static_cast<int>(ymd.year());
    c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    c.hour = static_cast<int>(hms.hours().count());
    c.minute = static_cast<int>(hms.minutes().count());
    c.second = static_cast<int>(hms.seconds().count());
    c.weekday = static_cast<int>(weekday{day}.c_encoding());
    return c;
}

Clock::TimePoint Clock::fromCalendar(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // ok() knows month lengths and leap years, so 29 February passes in 2024 and fails in 2023; a
    // leap second of 60 is refused.
    if (!ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::invalid_argument("Clock::fromCalendar: no such date and time: " + std::to_string(year) + "-" +
                                    std::to_string(month) + "-" + std::to_string(day) + " " + std::to_string(hour) +
                                    ":" + std::to_string(minute) + ":" + std::to_string(second));
    return sys_days{ymd} + hours{hour} + minutes{minute} + seconds{second};
}

long long Clock::dayNumber(TimePoint wall) {
    using namespace std::chrono;
    // Counts from 1970-01-01, so neighbouring dates differ by 1 across months and years.
    return floor<days>(wall).time_since_epoch().count();
}

std::string Clock::formatUtc(TimePoint utc) {
    const Calendar c = calendar(utc);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buf;
}

std::optional<Clock::TimePoint> Clock::parseUtc(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SSZ, digits where digits belong.
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
    // Equal lengths keep text[i] in range, and the shape check lets num treat its characters as
    // digits.
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const char c = text[i];
        if (kShape[i] == 'd' ? (c < '0' || c > '9') : c != kShape[i]) return std::nullopt;
    }
    auto num = [&](std::size_t at, std::size_t len) {
        int v = 0;
        for (std::size_t i = at; i < at + len; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    try {
        // In "2031-07-04T09:05:00Z", num(5, 2) reads "07" as 7; the range checks are left to
        // fromCalendar.
        return fromCalendar(num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2));
    } catch (const std::invalid_argument&) {
        return std::nullopt; // a month of 13, the 31st of April, ...
    }
}

} // namespace ns
