// Time and frame waits for tasks: Delay on a chosen clock, DelayFrames and NextFrame.
#pragma once

#include <cstdint>

#include "engine/task/CancellationToken.h"
#include "engine/task/PolledWait.h"
#include "engine/time/Time.h"

namespace eng {

/// Ends on the first Tick at which Time::Now(kind) >= (its reading at the call) + seconds, and never in
/// the Tick or call that began it: a delay of 0 (or less, or NaN) ends on the next Tick. Scaled time
/// stands still while Time::timeScale() is 0; unscaled and real time go on.
class DelayAwaiter : public detail::CancellableWait {
public:
    DelayAwaiter(float seconds, TimeKind kind, CancellationToken token);
    bool IsDue() override;

private:
    double m_due;
    TimeKind m_kind;
};

/// Ends on the frames-th Tick after the call (at least the next one).
class FramesAwaiter : public detail::CancellableWait {
public:
    FramesAwaiter(int frames, CancellationToken token);
    bool IsDue() override;

private:
    std::int64_t m_dueTick;
};

/// `co_await Delay(0.5f)`; a cancelled token ends the awaiting task as Cancelled.
[[nodiscard]] DelayAwaiter Delay(float seconds, TimeKind kind = TimeKind::Scaled, CancellationToken token = {});
[[nodiscard]] FramesAwaiter DelayFrames(int frames, CancellationToken token = {});
/// Resumes on the next Tick.
[[nodiscard]] FramesAwaiter NextFrame(CancellationToken token = {});

} // namespace eng
