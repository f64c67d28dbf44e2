// Period starts and ends by whole days and months.
#include "game/app/TimeEx.h"

namespace app {

namespace {

/// Monday 1 ... Saturday 6, Sunday 7.
int IsoWeekday(const eng::DateTime& now) {
    const int day = static_cast<int>(now.DayOfWeek());
    return day == 0 ? 7 : day;
}

eng::DateTime FirstOfMonth(const eng::DateTime& now) {
    // On the 17th this adds 1 - 17 = -16 days.
    return now.AddDays(1 - now.Day());
}

eng::DateTime QuarterStart(const eng::DateTime& now) {
    // Integer division finds the quarter: August gives (8 - 1) / 3 * 3 + 1 = 7, July.
    const int firstMonth = (now.Month() - 1) / 3 * 3 + 1;
    // Months are moved from the 1st, a day that no month lacks.
    return FirstOfMonth(now).AddMonths(firstMonth - now.Month());
}

} // namespace

eng::DateTime TimeEx::GetTimeStartByType(eng::DateTime now, std::string_view TimeType) {
    if (TimeType == "Week") {
        return now.AddDays(1 - IsoWeekday(now));
    }
    if (TimeType == "Month") {
        return FirstOfMonth(now);
    }
    if (TimeType == "Season") {
        return QuarterStart(now);
    }
    if (TimeType == "Year") {
        return FirstOfMonth(now).AddMonths(1 - now.Month());
    }
    return now;
}

eng::DateTime TimeEx::GetTimeEndByType(eng::DateTime now, std::string_view TimeType) {
    if (TimeType == "Week") {
        // Wednesday is 3, so 4 days are added; Sunday is 7 and stays.
        return now.AddDays(7 - IsoWeekday(now));
    }
    if (TimeType == "Month") {
        const eng::DateTime next = now.AddMonths(1);
        // Back to the 1st of the next month, then one day more: 15 April goes to 15 May, 1 May and
        // 30 April, without needing the month's length.
        return next.AddDays(1 - next.Day()).AddDays(-1);
    }
    if (TimeType == "Season") {
        return QuarterStart(now).AddMonths(3).AddDays(-1);
    }
    if (TimeType == "Year") {
        // From 1 August, 13 - 8 = 5 months lead to 1 January, and a day less is 31 December.
        return FirstOfMonth(now).AddMonths(13 - now.Month()).AddDays(-1);
    }
    return now;
}

} // namespace app
