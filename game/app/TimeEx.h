// Start and end of the week, month, quarter or year of a date.
#pragma once

#include <string_view>

#include "engine/core/DateTime.h"

namespace app {

/// Results keep the clock time and the kind of now; only the date moves. TimeType is "Week" (Monday to
/// Sunday), "Month", "Season" (quarters from January) or "Year", compared exactly; any other text gives now.
class TimeEx {
public:
    TimeEx() = delete;

    [[nodiscard]] static eng::DateTime GetTimeStartByType(eng::DateTime now, std::string_view TimeType);
    [[nodiscard]] static eng::DateTime GetTimeEndByType(eng::DateTime now, std::string_view TimeType);
};

} // namespace app
