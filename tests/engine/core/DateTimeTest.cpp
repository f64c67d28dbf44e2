/*
 * Tests a date type that stores a count of 100 ns ticks since the start of year 1, together with a
 * kind of UTC, local or unspecified. The tests go from ticks to calendar fields and back, then
 * through arithmetic, range limits, Unix time, zone conversion and the current time. Equality
 * looks at the ticks alone, so the kind is checked separately where it matters. The time zone and
 * the pinned clock are shared state: a scoped object sets the zone, and tests of the current time
 * use a fixture that unpins the clock afterwards.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/Log.h"

using eng::DateTime;
using eng::DateTimeKind;
using eng::TimeSpan;

namespace {

/// Leaves the clock as it found it: unpinned.
class DateTimeClock : public ::testing::Test {
protected:
    // Also runs when an assertion ends a test early. A clock left pinned would freeze the current
    // time for later tests.
    void TearDown() override { DateTime::SetNowOverride(std::nullopt); }
};

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromYmdHms(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

} // namespace

TEST(DateTime, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime::FromYmdHms(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime::FromYmdHms(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromYmdHms(2024, 1, 1).Ticks(), 638396640000000000);
    // 64 days and 16.5 hours after the value above: 31 days of January, 29 of February and 4 of
    // March.
    EXPECT_EQ(DateTime::FromYmdHms(2024, 3, 5, 16, 30, 0).Ticks(), 638452530000000000);
    // The maximum is the last tick before year 10000, not midnight of the last day.
    EXPECT_EQ(DateTime::MaxValue().Ticks(), DateTime::FromYmdHms(9999, 12, 31).Ticks() + TimeSpan::TicksPerDay - 1);
}

TEST(DateTime, CalendarFieldsMatchTheCivilCalendarOnEveryDay) {
    // std::chrono's civil calendar is the reference, for every day from year 1 to 9999.
    using namespace std::chrono;
    const sys_days epoch = sys_days(year{1970} / January / 1);
    // The maximum lies one tick before the end of its day, so the division rounds down to the
    // number of the last day, which the loop includes.
    const std::int64_t lastDay = DateTime::MaxTicks / TimeSpan::TicksPerDay;
    for (std::int64_t n = 0; n <= lastDay; ++n) {
        // Five hours into the day, so the fields must come out the same when the ticks are not a
        // whole number of days.
        const DateTime dt = DateTime::FromTicks(n * TimeSpan::TicksPerDay + 5 * TimeSpan::TicksPerHour);
        // std::chrono counts days from 1970 while n counts from year 1, so the distance between
        // the two is taken off. Day 0 becomes a negative count that stands for 0001-01-01.
        const std::int64_t sinceEpoch = n - DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;
        const year_month_day ymd{epoch + days{sinceEpoch}};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        // A plain comparison keeps the loop of more than three million days cheap, and FAIL ends
        // it at the first wrong day instead of printing each one.
        if (dt.Year() != y || dt.Month() != m || dt.Day() != d) {
            FAIL() << "day " << n << ": " << dt.Year() << "-" << dt.Month() << "-" << dt.Day() << " vs " << y << "-"
                   << m << "-" << d;
        }
        // c_encoding numbers the days from Sunday as 0, so the enum has to use the same numbers.
        const unsigned weekdayCode = std::chrono::weekday{epoch + days{sinceEpoch}}.c_encoding();
        ASSERT_EQ(static_cast<unsigned>(dt.DayOfWeek()), weekdayCode) << "day " << n;
        // The way back: the fields alone must lead to midnight of the same day.
        ASSERT_EQ(DateTime::FromYmdHms(y, m, d).Ticks(), n * TimeSpan::TicksPerDay);
    }
}

TEST(DateTime, FieldsDayOfWeekAndDayOfYear) {
    const DateTime dt = DateTime::FromYmdHms(2024, 12, 31, 23, 59, 58).AddMilliseconds(250);
    EXPECT_EQ(dt.Year(), 2024);
    EXPECT_EQ(dt.Month(), 12);
    EXPECT_EQ(dt.Day(), 31);
    EXPECT_EQ(dt.Hour(), 23);
    EXPECT_EQ(dt.Minute(), 59);
    EXPECT_EQ(dt.Second(), 58);
    EXPECT_EQ(dt.Millisecond(), 250);
    EXPECT_EQ(dt.DayOfYear(), 366);
    EXPECT_EQ(dt.DayOfWeek(), eng::DayOfWeek::Tuesday);
    EXPECT_EQ(DateTime::FromYmdHms(2023, 12, 31).DayOfYear(), 365);
    // 31 + 29 + 1: the year 2000 is a leap year although it ends a century.
    EXPECT_EQ(DateTime::FromYmdHms(2000, 3, 1).DayOfYear(), 61);
    EXPECT_EQ(DateTime::FromYmdHms(1, 1, 1).DayOfWeek(), eng::DayOfWeek::Monday);
    EXPECT_EQ(dt.Date(), DateTime::FromYmdHms(2024, 12, 31));
    // With five arguments the order is days, hours, minutes, seconds, milliseconds.
    EXPECT_EQ(dt.TimeOfDay(), TimeSpan(0, 23, 59, 58, 250));
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    // Century years are leap years only when divisible by 400, which lets 2000 in and keeps 1900
    // and 2100 out.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2100));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    // A month outside 1 to 12 gives 0 days rather than an error.
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
    EXPECT_FALSE(DateTime::TryFromYmdHms(2023, 2, 29));
    EXPECT_FALSE(DateTime::TryFromYmdHms(2024, 4, 31));
    // Hours end at 23, so midnight at the end of a day has to be written as hour 0 of the next
    // one.
    EXPECT_FALSE(DateTime::TryFromYmdHms(2024, 1, 1, 24));
    EXPECT_FALSE(DateTime::TryFromYmdHms(0, 1, 1));
    EXPECT_FALSE(DateTime::TryFromYmdHms(10000, 1, 1));
    EXPECT_TRUE(DateTime::TryFromYmdHms(2024, 2, 29, 23, 59, 59));
}

TEST(DateTime, AddingKeepsKindAndCutsMonthEnds) {
    const DateTime jan31 = DateTime::FromYmdHms(2024, 1, 31, 10, 0, 0, DateTimeKind::Local);
    // February 2024 has 29 days, so the day is cut from 31 to 29 rather than spilling into March.
    // Thirteen months lead to February 2025 and a cut to 28.
    EXPECT_EQ(jan31.AddMonths(1), DateTime::FromYmdHms(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(jan31.AddMonths(1).Kind(), DateTimeKind::Local);
    EXPECT_EQ(jan31.AddMonths(13), DateTime::FromYmdHms(2025, 2, 28, 10, 0, 0));
    // Counting back across the new year lands in November, which has 30 days.
    EXPECT_EQ(jan31.AddMonths(-2), DateTime::FromYmdHms(2023, 11, 30, 10, 0, 0));
    EXPECT_EQ(DateTime::FromYmdHms(2024, 2, 29).AddYears(1), DateTime::FromYmdHms(2025, 2, 28));
    // Fractions count: 36 hours before the 31st at 10:00 is the 29th at 22:00.
    EXPECT_EQ(jan31.AddDays(-1.5), DateTime::FromYmdHms(2024, 1, 29, 22, 0, 0));
    EXPECT_EQ(jan31.AddSeconds(0.5).Ticks() - jan31.Ticks(), 5'000'000);
    EXPECT_EQ(jan31.AddSeconds(1e-8).Ticks(), jan31.Ticks()); // a tenth of a tick is dropped
    EXPECT_EQ(jan31.AddHours(2) - jan31, TimeSpan(2, 0, 0));
    // Three arguments are hours, minutes and seconds; a fourth in front adds days. One day forward
    // and one minute back gives February 1 at 09:59.
    EXPECT_EQ(jan31 + TimeSpan(1, 0, 0, 0) - TimeSpan(0, 1, 0), DateTime::FromYmdHms(2024, 2, 1, 9, 59, 0));
}

TEST(DateTime, ResultsOutsideTheRangeAreHeldAtItsEnds) {
    eng::Log::SetConsole(false);
    eng::LogCapture capture;
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddTicks(-1), DateTime::MinValue());
    // The most negative number has no positive counterpart, so the range check must not negate it.
    EXPECT_EQ(DateTime::MinValue().AddTicks(INT64_MIN), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddMonths(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromTicks(-5), DateTime::MinValue());
    // Turning this many seconds into ticks would overflow 64 bits, so the limit has to be noticed
    // before the multiplication.
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX), DateTime::MaxValue());
    // The Try variant reports an impossible date with an empty result; this one logs it and gives
    // the minimum.
    EXPECT_EQ(DateTime::FromYmdHms(2023, 2, 30), DateTime::MinValue());
    // One error for each of the seven calls above, so no value is held at a limit silently.
    EXPECT_EQ(capture.Count(eng::LogLevel::Error, "DateTime"), 7);
    eng::Log::SetConsole(true);
}

TEST(DateTime, ComparisonsIgnoreTheKind) {
    const DateTime a = Utc(2024, 5, 1);
    // Relabels the date without shifting it, so the ticks stay equal.
    const DateTime b = a.SpecifyKind(DateTimeKind::Local);
    EXPECT_EQ(a, b);
    EXPECT_LT(a, a.AddTicks(1));
    EXPECT_GT(a, a.AddTicks(-1));
}

TEST(DateTime, UnixSecondsRoundDown) {
    EXPECT_EQ(Utc(1970, 1, 1, 0, 0, 1).ToUnixSeconds(), 1);
    // Half a second before the epoch belongs to second -1. Plain integer division would cut toward
    // zero and give 0.
    EXPECT_EQ(Utc(1970, 1, 1).AddMilliseconds(-500).ToUnixSeconds(), -1);
    EXPECT_EQ(Utc(2024, 3, 5, 16, 30).ToUnixSeconds(), 1709656200);
    EXPECT_EQ(Utc(2024, 3, 5, 16, 30).AddMilliseconds(7).ToUnixMilliseconds(), 1709656200007);
    EXPECT_EQ(DateTime::FromUnixSeconds(1709656200), Utc(2024, 3, 5, 16, 30));
    EXPECT_EQ(DateTime::FromUnixSeconds(1709656200).Kind(), DateTimeKind::Utc);
    // One millisecond before the epoch keeps its full precision in ticks.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).Ticks(), DateTime::UnixEpochTicks - TimeSpan::TicksPerMillisecond);
    // Unspecified is read as UTC.
    EXPECT_EQ(DateTime::FromYmdHms(1970, 1, 2).ToUnixSeconds(), 86400);
}

TEST(DateTime, LocalTimeFollowsThePinnedZone) {
    eng::ScopedTimeZone zone("Asia/Shanghai");
    ASSERT_TRUE(zone.Found()) << "tzdata is not installed";
    const DateTime utc = Utc(2024, 3, 5, 16, 30);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime::FromYmdHms(2024, 3, 6, 0, 30, 0)); // already the next day there
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.ToUnixSeconds(), utc.ToUnixSeconds());
    // A date that is already local must come back unchanged; shifting it again would add the 8
    // hours twice.
    EXPECT_EQ(local.ToLocalTime(), local);
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    EXPECT_EQ(local.LocalOffset(), TimeSpan(8, 0, 0));
    // Unspecified reads as UTC going local and as local going universal, as C# does.
    EXPECT_EQ(utc.SpecifyKind(DateTimeKind::Unspecified).ToLocalTime(), local);
    EXPECT_EQ(local.SpecifyKind(DateTimeKind::Unspecified).ToUniversalTime(), utc);
    // The sub-second part survives both ways.
    EXPECT_EQ(utc.AddTicks(1234567).ToLocalTime().ToUniversalTime(), utc.AddTicks(1234567));
}

TEST(DateTime, DaylightSavingChangesTheOffset) {
    eng::ScopedTimeZone zone("America/New_York");
    ASSERT_TRUE(zone.Found()) << "tzdata is not installed";
    // Clocks went from 02:00 EST to 03:00 EDT on 2024-03-10, at 07:00 UTC.
    EXPECT_EQ(Utc(2024, 3, 10, 6, 59, 0).ToLocalTime(), DateTime::FromYmdHms(2024, 3, 10, 1, 59, 0));
    // One minute after the line above in UTC, but the local clock jumps from 01:59 to 03:00.
    EXPECT_EQ(Utc(2024, 3, 10, 7, 0, 0).ToLocalTime(), DateTime::FromYmdHms(2024, 3, 10, 3, 0, 0));
    // The offset belongs to the date asked about, not to the day the test runs: -5 hours in
    // January and -4 in July.
    EXPECT_EQ(Utc(2024, 1, 15).LocalOffset(), TimeSpan(-5, 0, 0));
    EXPECT_EQ(Utc(2024, 7, 15).LocalOffset(), TimeSpan(-4, 0, 0));
    // Noon at 4 hours behind UTC is 16:00 UTC, so the summer offset has to apply in this direction
    // too.
    EXPECT_EQ(DateTime::FromYmdHms(2024, 7, 15, 12, 0, 0, DateTimeKind::Local).ToUniversalTime(), Utc(2024, 7, 15, 16));
}

TEST_F(DateTimeClock, ThePinnedClockDrivesNowAndToday) {
    eng::ScopedTimeZone zone("Asia/Shanghai");
    ASSERT_TRUE(zone.Found()) << "tzdata is not installed";
    // The pin holds UTC ticks. At this moment it is March 5 in UTC but already March 6 in the
    // pinned zone, so taking today's date from UTC would be noticed.
    DateTime::SetNowOverride(Utc(2024, 3, 5, 16, 30).Ticks());
    EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 3, 5, 16, 30));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime::FromYmdHms(2024, 3, 6, 0, 30, 0));
    EXPECT_EQ(DateTime::Today(), DateTime::FromYmdHms(2024, 3, 6));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
    // Moves local time from 00:30 on the 6th to exactly 00:00 on the 7th: midnight already counts
    // as the new day.
    DateTime::AdvanceNowOverride(TimeSpan(23, 30, 0));
    EXPECT_EQ(DateTime::Today(), DateTime::FromYmdHms(2024, 3, 7));
    // The pin itself stays in UTC, 8 hours behind the local time just checked.
    EXPECT_EQ(DateTime::NowOverride(), Utc(2024, 3, 6, 16, 0).Ticks());
}

TEST_F(DateTimeClock, WithoutAnOverrideTheWallClockRuns) {
    DateTime::SetNowOverride(std::nullopt);
    DateTime::AdvanceNowOverride(TimeSpan(1, 0, 0)); // nothing pinned: nothing to move
    EXPECT_FALSE(DateTime::NowOverride());
    const auto system = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t systemSeconds = std::chrono::duration_cast<std::chrono::seconds>(system).count();
    // The two clocks are read one after the other, so a few seconds of difference are allowed.
    // Doubles hold numbers of this size exactly.
    EXPECT_NEAR(static_cast<double>(DateTime::UtcNow().ToUnixSeconds()), static_cast<double>(systemSeconds), 5.0);
}
