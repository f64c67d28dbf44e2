/*
 * Checks a scope guard that switches the process's time zone and puts the former one back on
 * destruction. One fixed UTC instant is converted to local time inside nested scopes, so the hour
 * shows which zone is active.
 */
#include "engine/core/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

TEST(ScopedTimeZone, SetsTheZoneForItsScopeAndPutsTheOldOneBack) {
    const char* before = std::getenv("TZ");
    // The text is copied because a later change to the environment can invalidate the pointer from
    // getenv.
    const std::string saved = before ? before : "";
    const bool hadTz = before != nullptr;
    const eng::DateTime utc = eng::DateTime::FromYmdHms(2024, 6, 1, 12, 0, 0, eng::DateTimeKind::Utc);
    {
        eng::ScopedTimeZone outer("Asia/Tokyo");
        ASSERT_TRUE(outer.Found()) << "tzdata is not installed";
        EXPECT_EQ(utc.ToLocalTime().Hour(), 21);
        {
            eng::ScopedTimeZone inner("UTC");
            EXPECT_EQ(utc.ToLocalTime().Hour(), 12);
        }
        EXPECT_EQ(utc.ToLocalTime().Hour(), 21);
    }
    const char* after = std::getenv("TZ");
    // An unset variable and an empty one are different states, so presence is compared separately
    // from the text.
    EXPECT_EQ(after != nullptr, hadTz);
    if (after) {
        EXPECT_EQ(std::string(after), saved);
    }
}

TEST(ScopedTimeZone, PosixRulesAreKnownAndUnknownNamesWarn) {
    {
        // POSIX offsets count westwards as positive, so CST-8 is eight hours ahead of UTC and noon
        // becomes 20.
        eng::ScopedTimeZone rule("CST-8");
        EXPECT_TRUE(rule.Found());
        EXPECT_EQ(eng::DateTime::FromYmdHms(2024, 6, 1, 12, 0, 0, eng::DateTimeKind::Utc).ToLocalTime().Hour(), 20);
    }
    eng::Log::SetConsole(false);
    eng::LogCapture capture;
    eng::ScopedTimeZone unknown("Nowhere/Atlantis");
    EXPECT_FALSE(unknown.Found());
    EXPECT_EQ(capture.Count(eng::LogLevel::Warning, "Nowhere/Atlantis"), 1);
    eng::Log::SetConsole(true);
}
