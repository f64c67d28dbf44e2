// A signed length of time in 100-nanosecond ticks, as C# TimeSpan.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace eng {

// Wraps one signed 64-bit tick count, and all arithmetic and comparison work on that count alone.
// Results must stay within its range, about 29,000 years either way.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    // 864,000,000,000 ticks, far beyond 32 bits, which is why the constants are 64-bit.
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    // Explicit, so a bare integer is never taken for a length of time by accident.
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}
    // The 64-bit constants widen each int before it is multiplied. Parts are simply summed, not
    // held to clock ranges: (0, 90, 0) is one and a half hours.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : m_ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    // With four or five arguments the first is days, while with three it is hours, so adding an
    // argument shifts the meaning of those before it.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : m_ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                  milliseconds * TicksPerMillisecond) {}

    [[nodiscard]] static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    /// Whole ticks of value units; a fraction of a tick is dropped (toward zero). NaN gives zero and a
    /// value beyond the range its end, both with an error logged.
    [[nodiscard]] static TimeSpan FromDays(double value) { return FromUnits(value, TicksPerDay); }
    [[nodiscard]] static TimeSpan FromHours(double value) { return FromUnits(value, TicksPerHour); }
    [[nodiscard]] static TimeSpan FromMinutes(double value) { return FromUnits(value, TicksPerMinute); }
    [[nodiscard]] static TimeSpan FromSeconds(double value) { return FromUnits(value, TicksPerSecond); }
    [[nodiscard]] static TimeSpan FromMilliseconds(double value) { return FromUnits(value, TicksPerMillisecond); }
    /// value x ticksPerUnit as above; shared with DateTime's Add methods.
    [[nodiscard]] static TimeSpan FromUnits(double value, std::int64_t ticksPerUnit);

    [[nodiscard]] constexpr std::int64_t Ticks() const { return m_ticks; }
    /// Parts, each with the sign of the whole: -1.5 h has Hours() -1 and Minutes() -30.
    [[nodiscard]] constexpr int Days() const { return static_cast<int>(m_ticks / TicksPerDay); }
    // Division drops the smaller units and the remainder drops whole days: 25.5 h gives Days() 1,
    // Hours() 1 and Minutes() 30.
    [[nodiscard]] constexpr int Hours() const { return static_cast<int>(m_ticks / TicksPerHour % 24); }
    [[nodiscard]] constexpr int Minutes() const { return static_cast<int>(m_ticks / TicksPerMinute % 60); }
    [[nodiscard]] constexpr int Seconds() const { return static_cast<int>(m_ticks / TicksPerSecond % 60); }
    [[nodiscard]] constexpr int Milliseconds() const { return static_cast<int>(m_ticks / TicksPerMillisecond % 1000); }
    // The Total methods give the whole length in one unit, not a part of it: 90 minutes has
    // TotalHours() 1.5 but Hours() 1. The tick count converts to double exactly up to 2^53 ticks,
    // about 28 years; beyond that it may round.
    [[nodiscard]] constexpr double TotalDays() const { return static_cast<double>(m_ticks) / TicksPerDay; }
    [[nodiscard]] constexpr double TotalHours() const { return static_cast<double>(m_ticks) / TicksPerHour; }
    [[nodiscard]] constexpr double TotalMinutes() const { return static_cast<double>(m_ticks) / TicksPerMinute; }
    [[nodiscard]] constexpr double TotalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
    [[nodiscard]] constexpr double TotalMilliseconds() const {
        return static_cast<double>(m_ticks) / TicksPerMillisecond;
    }
    // Needs a tick count above the 64-bit minimum, which has no positive counterpart; the same
    // holds for unary minus.
    [[nodiscard]] constexpr TimeSpan Duration() const { return TimeSpan(m_ticks < 0 ? -m_ticks : m_ticks); }

    constexpr TimeSpan operator-() const { return TimeSpan(-m_ticks); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(m_ticks + o.m_ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(m_ticks - o.m_ticks); }
    constexpr TimeSpan& operator+=(TimeSpan o) {
        m_ticks += o.m_ticks;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan o) {
        m_ticks -= o.m_ticks;
        return *this;
    }
    // Orders by ticks, so negative lengths come before zero. Defaulting it also supplies ==.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    /// The constant form "[-][d.]hh:mm:ss[.fffffff]": "01:30:00", "-1.02:03:04.5000000".
    [[nodiscard]] std::string ToString() const;

private:
    // The only state; zero makes a default TimeSpan an empty length.
    std::int64_t m_ticks = 0;
};

} // namespace eng
