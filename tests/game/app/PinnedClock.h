// Pins the time zone (UTC+8, no daylight saving) and the wall clock for tests that count local days.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/ScopedTimeZone.h"

namespace apptest {

class PinnedClock {
public:
    PinnedClock() : m_zone("CST-8") { EXPECT_TRUE(m_zone.Found()); }
    ~PinnedClock() { eng::DateTime::SetNowOverride(std::nullopt); }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

    /// Sets the wall clock to the given local time.
    static void SetLocal(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        const eng::DateTime local =
            eng::DateTime::FromYmdHms(year, month, day, hour, minute, second, eng::DateTimeKind::Local);
        eng::DateTime::SetNowOverride(local.ToUniversalTime().Ticks());
    }
    static void Advance(eng::TimeSpan by) { eng::DateTime::AdvanceNowOverride(by); }

private:
    eng::ScopedTimeZone m_zone;
};

} // namespace apptest
