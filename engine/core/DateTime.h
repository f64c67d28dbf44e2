// Instants as C# DateTime: 64-bit counts of 100-nanosecond ticks since 0001-01-01 00:00, with a kind.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/core/ScopedTimeZone.h"
#include "engine/core/TimeSpan.h"

namespace eng {

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : int {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

/// Values run from 0001-01-01 00:00:00 to 9999-12-31 23:59:59.9999999. Where C# would throw for a result
/// outside that range, the result is held at the nearest end and an error is logged. Comparisons look at
/// the ticks only, never the kind, as in C#. Local means the system time zone (TZ, else /etc/localtime).
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000; ///< 1970-01-01 00:00

    constexpr DateTime() = default;

    /// ticks outside the range are held at its ends, with an error logged.
    [[nodiscard]] static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// nullopt for a date or time that does not exist (month 13, 30 February, hour 24...).
    [[nodiscard]] static std::optional<DateTime> TryFromYmdHms(int year, int month, int day, int hour = 0,
                                                               int minute = 0, int second = 0,
                                                               DateTimeKind kind = DateTimeKind::Unspecified);
    /// As TryFromYmdHms; an invalid date logs an error and gives 0001-01-01.
    [[nodiscard]] static DateTime FromYmdHms(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    [[nodiscard]] static DateTime FromUnixSeconds(std::int64_t seconds);           ///< kind Utc
    [[nodiscard]] static DateTime FromUnixMilliseconds(std::int64_t milliseconds); ///< kind Utc
    [[nodiscard]] static constexpr DateTime MinValue() { return DateTime(0, DateTimeKind::Unspecified); }
    [[nodiscard]] static constexpr DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified); }

    /// The wall clock, or the pinned instant while an override is set.
    [[nodiscard]] static DateTime UtcNow();
    [[nodiscard]] static DateTime Now();   ///< kind Local
    [[nodiscard]] static DateTime Today(); ///< local midnight, kind Local
    /// Pins UtcNow (and so Now and Today) to the given UTC ticks; nullopt goes back to the wall clock.
    static void SetNowOverride(std::optional<std::int64_t> utcTicks);
    /// Moves a pinned clock on (nothing when the clock is not pinned).
    static void AdvanceNowOverride(TimeSpan by);
    [[nodiscard]] static std::optional<std::int64_t> NowOverride();

    [[nodiscard]] static bool IsLeapYear(int year);
    [[nodiscard]] static int DaysInMonth(int year, int month); ///< 0 for a month outside 1..12

    [[nodiscard]] constexpr std::int64_t Ticks() const { return m_ticks; }
    [[nodiscard]] constexpr DateTimeKind Kind() const { return m_kind; }
    [[nodiscard]] int Year() const;
    [[nodiscard]] int Month() const;
    [[nodiscard]] int Day() const;
    [[nodiscard]] int Hour() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerHour % 24); }
    [[nodiscard]] int Minute() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerMinute % 60); }
    [[nodiscard]] int Second() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerSecond % 60); }
    [[nodiscard]] int Millisecond() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    [[nodiscard]] eng::DayOfWeek DayOfWeek() const; ///< 0001-01-01 was a Monday
    [[nodiscard]] int DayOfYear() const;            ///< 1..366
    [[nodiscard]] DateTime Date() const;            ///< midnight of the same day, same kind
    [[nodiscard]] TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }

    [[nodiscard]] DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    [[nodiscard]] DateTime AddTicks(std::int64_t ticks) const;
    /// Whole ticks; a fraction of a tick is dropped toward zero.
    [[nodiscard]] DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
    [[nodiscard]] DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
    [[nodiscard]] DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
    [[nodiscard]] DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
    [[nodiscard]] DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }
    /// Calendar months; the day is cut to the new month's length (31 January + 1 month = 28/29 February).
    [[nodiscard]] DateTime AddMonths(int months) const;
    [[nodiscard]] DateTime AddYears(int years) const { return AddMonths(years * 12); }
    [[nodiscard]] TimeSpan Subtract(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
    [[nodiscard]] DateTime Subtract(TimeSpan span) const { return AddTicks(-span.Ticks()); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Subtract(span); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    [[nodiscard]] constexpr bool operator==(const DateTime& o) const { return m_ticks == o.m_ticks; }
    [[nodiscard]] constexpr auto operator<=>(const DateTime& o) const { return m_ticks <=> o.m_ticks; }

    /// The same ticks with another kind.
    [[nodiscard]] constexpr DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(m_ticks, kind); }
    /// Utc and Unspecified are read as UTC (as C# does); a Local value is returned as it is.
    [[nodiscard]] DateTime ToLocalTime() const;
    /// Local and Unspecified are read as local time (as C# does); a Utc value is returned as it is. A local
    /// time that a daylight-saving change skips or repeats is resolved by the C library.
    [[nodiscard]] DateTime ToUniversalTime() const;
    /// Seconds since 1970-01-01 UTC, rounded down. A Local value is converted first; Utc and Unspecified
    /// values are read as UTC.
    [[nodiscard]] std::int64_t ToUnixSeconds() const;
    [[nodiscard]] std::int64_t ToUnixMilliseconds() const;
    /// The local time zone's offset from UTC at this instant (read as ToLocalTime reads it).
    [[nodiscard]] TimeSpan LocalOffset() const;

    /// C# DateTime.ToString with the invariant culture: custom patterns (yyyy MM dd HH hh mm ss fff FFF tt
    /// ddd MMMM K zzz, quoted literals, '\\' escapes) and the one-letter standard ones (d D f F g G M o R s
    /// t T u U Y). No format is "G": "MM/dd/yyyy HH:mm:ss". A bad format fails with a reason.
    [[nodiscard]] Result<std::string> TryToString(std::string_view format) const;
    /// As TryToString; a bad format logs an error and gives the "G" form.
    [[nodiscard]] std::string ToString(std::string_view format = "G") const;

    /// Reads "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-ddTHH:mm:ss" (one-digit month, day and time
    /// parts allowed, '/' for '-' too, an optional ".fffffff" fraction); a trailing "Z" makes the result Utc,
    /// else Unspecified. White space around is allowed; nullopt for anything else or an invalid date.
    [[nodiscard]] static std::optional<DateTime> TryParse(std::string_view text);
    /// Reads exactly the given custom pattern (yyyy MM M dd d HH H mm m ss s f..fffffff, literals, and K for
    /// an optional "Z" that makes the result Utc).
    [[nodiscard]] static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format,
                                                               DateTimeKind kind = DateTimeKind::Unspecified);

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {}
    void Civil(int& year, int& month, int& day) const;

    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

} // namespace eng
