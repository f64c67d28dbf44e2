// PausableWait: a routine wait on scaled time that cannot end while its creator reports a pause.
#pragma once

#include <functional>
#include <utility>

#include "engine/task/CancellationToken.h"
#include "engine/task/WaitUntil.h"

namespace BrineFramework {

/// Ends at the first check on which isPaused answers false and at least seconds of scaled time passed
/// since creation; time spent paused counts toward the wait.
class PausableWait {
public:
    PausableWait(float seconds, std::function<bool()> isPaused);

    /// True while the wait goes on; checked once a frame by the routine.
    [[nodiscard]] bool keepWaiting();

    /// `co_await PausableWait(2, paused).Wait()` in a task.
    [[nodiscard]] eng::WaitUntilAwaiter Wait(eng::CancellationToken token = {}) && {
        return eng::WaitUntil([self = std::move(*this)]() mutable { return !self.keepWaiting(); }, std::move(token));
    }

private:
    double seconds; ///< remaining budget
    std::function<bool()> isPaused;
    double initialTime; ///< scaled time when the budget was last re-based
};

} // namespace BrineFramework
