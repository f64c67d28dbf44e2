// Period starts and ends: weeks from Monday, months, quarters and years; the clock time stays.
#include "game/app/TimeEx.h"

#include <gtest/gtest.h>

using app::TimeEx;

namespace {

// Checks the start and end of a period against a table of dates. At builds every date with the
// local clock at 15:30, so a period function that reset the time to midnight would fail the
// comparison.
eng::DateTime At(int y, int m, int d) {
    return eng::DateTime::FromYmdHms(y, m, d, 15, 30, 0, eng::DateTimeKind::Local);
}

} // namespace

TEST(TimeEx, PeriodsOfADate) {
    struct Case {
        eng::DateTime now;
        const char* type;
        eng::DateTime start;
        eng::DateTime end;
    };
    // 10 January 2024 is a Wednesday, so its week runs from Monday the 8th to Sunday the 14th, and
    // those two days test the edges. February ends on the 29th in a leap year. "Day" and the
    // lower-case "week" both give back the date itself, so type names are case-sensitive.
    const Case cases[] = {
        {At(2024, 1, 10), "Week", At(2024, 1, 8), At(2024, 1, 14)},
        {At(2024, 1, 14), "Week", At(2024, 1, 8), At(2024, 1, 14)},
        {At(2024, 1, 8), "Week", At(2024, 1, 8), At(2024, 1, 14)},
        {At(2024, 1, 31), "Month", At(2024, 1, 1), At(2024, 1, 31)},
        {At(2024, 2, 10), "Month", At(2024, 2, 1), At(2024, 2, 29)},
        {At(2024, 5, 15), "Season", At(2024, 4, 1), At(2024, 6, 30)},
        {At(2024, 12, 31), "Season", At(2024, 10, 1), At(2024, 12, 31)},
        {At(2024, 2, 29), "Year", At(2024, 1, 1), At(2024, 12, 31)},
        {At(2024, 2, 29), "Day", At(2024, 2, 29), At(2024, 2, 29)},
        {At(2024, 2, 29), "week", At(2024, 2, 29), At(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString("yyyy-MM-dd") + " " + c.type);
        const eng::DateTime start = TimeEx::GetTimeStartByType(c.now, c.type);
        const eng::DateTime end = TimeEx::GetTimeEndByType(c.now, c.type);
        EXPECT_EQ(start.ToString("yyyy-MM-dd HH:mm"), c.start.ToString("yyyy-MM-dd HH:mm"));
        EXPECT_EQ(end.ToString("yyyy-MM-dd HH:mm"), c.end.ToString("yyyy-MM-dd HH:mm"));
        EXPECT_EQ(start.Kind(), eng::DateTimeKind::Local);
    }
}
