/*
 * Does the calendar arithmetic behind date-times held as a single tick count. Dates become day
 * numbers through DaysFromCivil and come back through Civil, both counting 0001-01-01 as day 0,
 * and the time of day is the remainder within a day. Sums and conversions that could leave the
 * range go through Clamped, which logs and holds them at the nearest end. Zone conversions rely on
 * the C library's localtime_r and mktime, and UtcNow looks at a shared atomic override before it
 * reads the system clock.
 */
#include "engine/core/DateTime.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Days before each month, indexed by month - 1. The thirteenth entry is the year's length, so that
// days[month] - days[month - 1] also works for December; March gives 90 - 59 = 31.
constexpr int kDaysTo365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysTo366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// 400 * 365 plus 97 leap days. The 100-year count below has 24 leap days, as a century's last year
// is a leap year only once in 400 years.
constexpr std::int64_t kDaysPer400Years = 146097;
constexpr std::int64_t kDaysPer100Years = 36524;
constexpr std::int64_t kDaysPer4Years = 1461;

// Cannot clash with a pinned time, because pinned ticks are clamped to 0 or more.
constexpr std::int64_t kNoOverride = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> s_nowOverride{kNoOverride};

// Callers that already know a result is out of range pass -1 or MaxTicks + 1 to get the log entry
// and the matching end.
std::int64_t Clamped(std::int64_t ticks, const char* what) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        Log::Error(std::string("DateTime: ") + what + " is outside 0001-01-01 to 9999-12-31");
        return ticks < 0 ? 0 : DateTime::MaxTicks;
    }
    return ticks;
}

// Needs a month in 1..12, as it indexes the table unchecked. For 1970-01-01, y is 1969 and the sum
// is 718685 + 492 - 19 + 4 = 719162 days, which is UnixEpochTicks in days.
std::int64_t DaysFromCivil(int year, int month, int day) {
    const int* days = DateTime::IsLeapYear(year) ? kDaysTo366 : kDaysTo365;
    const std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
}

// C++ division cuts toward zero, so a negative quotient with a remainder is moved down by one: -1
// / 12 gives 0 there and -1 here.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        return 0;
    }
    const int* days = IsLeapYear(year) ? kDaysTo366 : kDaysTo365;
    return days[month] - days[month - 1];
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    return DateTime(Clamped(ticks, "ticks"), kind);
}

std::optional<DateTime> DateTime::TryFromYmdHms(int year, int month, int day, int hour, int minute, int second,
                                                DateTimeKind kind) {
    // These checks keep the ticks in range, so the constructor can be called without Clamped.
    // Second 60 is refused, so a leap second cannot be expressed.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    const std::int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                               minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromYmdHms(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    if (auto dt = TryFromYmdHms(year, month, day, hour, minute, second, kind)) {
        return *dt;
    }
    Log::Error("DateTime: no such date or time: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
               std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
               std::to_string(second));
    return DateTime(0, kind);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // The limits are compared before anything is multiplied, so a huge input cannot overflow. They
    // come to 253402300799 and -62135596800 seconds.
    const std::int64_t limit = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    const std::int64_t low = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    if (seconds > limit || seconds < low) {
        return DateTime(Clamped(seconds > limit ? MaxTicks + 1 : -1, "Unix time"), DateTimeKind::Utc);
    }
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    const std::int64_t limit = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    const std::int64_t low = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    if (milliseconds > limit || milliseconds < low) {
        return DateTime(Clamped(milliseconds > limit ? MaxTicks + 1 : -1, "Unix time"), DateTimeKind::Utc);
    }
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() {
    // Relaxed order is enough because the ticks stand alone; no other data is read on the strength
    // of this load.
    const std::int64_t pinned = s_nowOverride.load(std::memory_order_relaxed);
    if (pinned != kNoOverride) {
        return DateTime(pinned, DateTimeKind::Utc);
    }
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since);
    return DateTime(UnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
    return Now().Date();
}

void DateTime::SetNowOverride(std::optional<std::int64_t> utcTicks) {
    s_nowOverride.store(utcTicks ? Clamped(*utcTicks, "the pinned clock") : kNoOverride);
}

void DateTime::AdvanceNowOverride(TimeSpan by) {
    const std::int64_t pinned = s_nowOverride.load();
    if (pinned != kNoOverride) {
        // Add clamps, so a clock moved past either end stays there and remains pinned.
        s_nowOverride.store(DateTime(pinned, DateTimeKind::Utc).Add(by).Ticks());
    }
}

std::optional<std::int64_t> DateTime::NowOverride() {
    const std::int64_t pinned = s_nowOverride.load();
    return pinned == kNoOverride ? std::nullopt : std::optional<std::int64_t>(pinned);
}

// Takes whole 400-, 100-, 4- and 1-year cycles off the day number, then finds the month in the
// table. The steps must run from the largest cycle to the smallest, each working on the remainder
// of the one before.
void DateTime::Civil(int& year, int& month, int& day) const {
    std::int64_t n = m_ticks / TimeSpan::TicksPerDay;
    const std::int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    std::int64_t y100 = n / kDaysPer100Years;
    // For 2000-12-31 the day number is 730484: y400 is 4, 146096 days remain, and dividing by
    // 36524 gives 4. Left at 4, the result would be 1 January 2001.
    if (y100 == 4) {
        y100 = 3; // the last day of a 400-year cycle
    }
    n -= y100 * kDaysPer100Years;
    const std::int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    std::int64_t y1 = n / 365;
    // The same date has 1460 days left here, and 1460 / 365 is 4. Held at 3, it leaves n = 365,
    // the 366th day of 2000.
    if (y1 == 4) {
        y1 = 3; // the last day of a leap cycle
    }
    n -= y1 * 365;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const int* days = IsLeapYear(year) ? kDaysTo366 : kDaysTo365;
    int m = 1;
    // Stops by entry 12 at the latest, since n is below the year's length.
    while (n >= days[m]) {
        ++m;
    }
    month = m;
    day = static_cast<int>(n - days[m - 1] + 1);
}

int DateTime::Year() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return d;
}

eng::DayOfWeek DateTime::DayOfWeek() const {
    // Day 0 was a Monday, hence the 1. Day 719162, 1970-01-01, gives 719163 % 7 = 4, a Thursday.
    return static_cast<eng::DayOfWeek>((m_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return static_cast<int>(m_ticks / TimeSpan::TicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(m_ticks - m_ticks % TimeSpan::TicksPerDay, m_kind);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // A span longer than the whole range is refused first, so the sum below cannot overflow.
    if (ticks > MaxTicks || ticks < -MaxTicks) {
        return DateTime(Clamped(ticks > 0 ? MaxTicks + 1 : -1, "the sum"), m_kind);
    }
    // The sum is at most twice MaxTicks, about 6.3e18, which still fits in 64 bits.
    return DateTime(Clamped(m_ticks + ticks, "the sum"), m_kind);
}

DateTime DateTime::AddMonths(int months) const {
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    // Months counted from year 0, in 64 bits so that no int argument overflows. 2024-01-31 plus 1
    // month gives 24289, which is year 2024, month 2, and the day is cut to 29. Taking the month
    // off again gives 29 January, not the 31st.
    const std::int64_t total = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
    const std::int64_t year = FloorDiv(total, 12);
    if (year < 1 || year > 9999) {
        return DateTime(Clamped(year < 1 ? -1 : MaxTicks + 1, "the sum"), m_kind);
    }
    const int month = static_cast<int>(total - year * 12) + 1;
    const int day = std::min(d, DaysInMonth(static_cast<int>(year), month));
    const std::int64_t ticks =
        DaysFromCivil(static_cast<int>(year), month, day) * TimeSpan::TicksPerDay + m_ticks % TimeSpan::TicksPerDay;
    return DateTime(ticks, m_kind);
}

TimeSpan DateTime::LocalOffset() const {
    // localtime_r wants a UTC instant, so a Local value is converted first. ToUniversalTime does
    // not call back here, so the two cannot recurse.
    const std::int64_t utc = m_kind == DateTimeKind::Local ? ToUniversalTime().m_ticks : m_ticks;
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(utc - UnixEpochTicks, TimeSpan::TicksPerSecond));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        // With a zero offset, ToLocalTime keeps the same clock reading.
        return TimeSpan();
    }
    return TimeSpan(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

DateTime DateTime::ToLocalTime() const {
    if (m_kind == DateTimeKind::Local) {
        return *this;
    }
    const DateTime utc(m_ticks, DateTimeKind::Utc);
    return DateTime(Clamped(m_ticks + utc.LocalOffset().Ticks(), "the local time"), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_kind == DateTimeKind::Utc) {
        return *this;
    }
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    std::tm local{};
    // std::tm counts years from 1900 and months from 0.
    local.tm_year = y - 1900;
    local.tm_mon = m - 1;
    local.tm_mday = d;
    local.tm_hour = Hour();
    local.tm_min = Minute();
    local.tm_sec = Second();
    local.tm_isdst = -1; // let the zone rules decide
    const std::time_t seconds = mktime(&local);
    // std::tm has no field below a second, so the fraction is set aside and added back after
    // mktime.
    const std::int64_t subSecond = m_ticks % TimeSpan::TicksPerSecond;
    const std::int64_t ticks =
        UnixEpochTicks + static_cast<std::int64_t>(seconds) * TimeSpan::TicksPerSecond + subSecond;
    return DateTime(Clamped(ticks, "the universal time"), DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixSeconds() const {
    const std::int64_t utc = m_kind == DateTimeKind::Local ? ToUniversalTime().m_ticks : m_ticks;
    // Half a second before 1970 gives -1, not 0.
    return FloorDiv(utc - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    const std::int64_t utc = m_kind == DateTimeKind::Local ? ToUniversalTime().m_ticks : m_ticks;
    return FloorDiv(utc - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

} // namespace eng
