/*
 * Charges scaled time to a budget and re-bases the start on paused checks, so a pause uses up time
 * but cannot itself end the wait.
 */
#include "framework/core/PausableWait.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace BrineFramework {

PausableWait::PausableWait(float seconds, std::function<bool()> isPaused)
    : seconds(seconds), isPaused(std::move(isPaused)), initialTime(eng::Time::time()) {}

bool PausableWait::keepWaiting() {
    const double now = eng::Time::time();
    if (isPaused && isPaused()) {
        // With 2 seconds left, a paused check 0.5 after the last base leaves 1.5; the clamp stops
        // a clock that went backwards from adding time.
        seconds -= std::max(now - initialTime, 0.0);
        initialTime = now;
        return true;
    }
    return now - initialTime < seconds;
}

} // namespace BrineFramework
