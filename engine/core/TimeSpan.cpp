/*
 * Turns floating-point amounts of a unit into whole ticks and writes tick counts as text.
 * FromUnits is the one path behind the header's factories that take a double, so NaN and range
 * handling is decided once. ToString splits the magnitude into days, a clock part and leftover
 * ticks, appending each to one stack buffer at the offset n.
 */
#include "engine/core/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"

namespace eng {

TimeSpan TimeSpan::FromUnits(double value, std::int64_t ticksPerUnit) {
    if (std::isnan(value)) {
        Log::Error("TimeSpan: NaN is not a length of time");
        return TimeSpan();
    }
    const double ticks = std::trunc(value * static_cast<double>(ticksPerUnit));
    // The literal is 2^63, one more than the largest tick count, which a double cannot hold
    // exactly. Testing with >= therefore stops the first value whose cast to int64 would be
    // undefined.
    if (ticks >= 9.2233720368547758e18) {
        Log::Error("TimeSpan: length too large");
        return TimeSpan(std::numeric_limits<std::int64_t>::max());
    }
    if (ticks <= -9.2233720368547758e18) {
        Log::Error("TimeSpan: length too large");
        return TimeSpan(std::numeric_limits<std::int64_t>::min());
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude; the minimum value has none, so it goes through unsigned arithmetic.
    const bool negative = m_ticks < 0;
    const std::uint64_t t = negative ? 0 - static_cast<std::uint64_t>(m_ticks) : static_cast<std::uint64_t>(m_ticks);
    const auto perDay = static_cast<std::uint64_t>(TicksPerDay);
    const std::uint64_t days = t / perDay;
    const std::uint64_t rest = t % perDay;
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%s", negative ? "-" : "");
    if (days > 0) {
        n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
    }
    const auto seconds = rest / static_cast<std::uint64_t>(TicksPerSecond);
    n += std::snprintf(buf + n, sizeof buf - n, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
                       static_cast<unsigned long long>(seconds / 60 % 60),
                       static_cast<unsigned long long>(seconds % 60));
    // Seven digits, because a second has 10^7 ticks: -15,000,000 ticks leave 1 second and
    // 5,000,000 ticks, written "-00:00:01.5000000".
    const auto fraction = rest % static_cast<std::uint64_t>(TicksPerSecond);
    if (fraction != 0) {
        std::snprintf(buf + n, sizeof buf - n, ".%07llu", static_cast<unsigned long long>(fraction));
    }
    return buf;
}

} // namespace eng
