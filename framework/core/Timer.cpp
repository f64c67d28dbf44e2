/*
 * Keeps a timer's clock, its pause, cancel and restart states, and its link to an owner whose end
 * stops it. Elapsed time is measured from _startTime, and pausing, cancelling or losing the owner
 * freezes a value that GetTimeElapsed returns instead. Init must run after construction, on a
 * timer held by a shared_ptr, because registering calls shared_from_this.
 */
#include "framework/core/Timer.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "framework/core/TimerManager.h"
#include "framework/core/TypeName.h"

namespace BrineFramework {
Timer::Timer(float duration, UpdateAction onUpdate, UpdateMode updateMode, bool isPersistence, TimerOwner owner)
    : m_duration(duration), m_isPersistence(isPersistence), m_updateMode(updateMode),
      m_autoDestroyOwner(std::move(owner)), m_hasAutoDestroyOwner(!m_autoDestroyOwner.IsEmpty()),
      _onUpdate(std::move(onUpdate)) {}

Timer::UpdateMode Timer::GetUpdateMode(bool useRealTime) {
    return useRealTime ? UpdateMode::RealTime : UpdateMode::GameTime;
}

void Timer::Init() {
    _startTime = _lastUpdateTime = GetWorldTime();
    Register();
    OnInit();
}

void Timer::Register() {
    if (_isInManager) {
        return;
    }
    TimerManager::Instance().Register(shared_from_this());
}

double Timer::GetWorldTime() {
    switch (m_updateMode) {
    case UpdateMode::GameTime:
        return eng::Time::time();
    case UpdateMode::UnscaledGameTime:
        return eng::Time::unscaledTime();
    case UpdateMode::RealTime:
        return eng::Time::realtimeSinceStartup();
    }
    // Reached only by a mode value outside the enum, which then runs on scaled time.
    return eng::Time::time();
}

bool Timer::CheckUpdate() {
    if (isDone()) {
        return false;
    }
    double now = GetWorldTime();
    if (isPaused()) {
        // Moves the start along with the clock, so paused time does not count. With start 10, last
        // update 12 and now 15, the start becomes 13 and elapsed stays 2.
        _startTime += now - _lastUpdateTime;
        _lastUpdateTime = now;
        return false;
    }
    _lastUpdateTime = now;
    return true;
}

bool Timer::isOwnerDestroyed() {
    if (!m_hasAutoDestroyOwner || m_autoDestroyOwner.Exists()) {
        return false;
    }
    // The elapsed time is stored once, when the loss is first noticed, so later calls see the same
    // value.
    if (!_timeElapsedBeforeAutoDestroy) {
        _timeElapsedBeforeAutoDestroy = static_cast<float>(ElapsedNow());
    }
    return true;
}

float Timer::GetTimeElapsed() {
    // The order decides which frozen value wins: completion, then cancel, then pause, then a lost
    // owner. Only a timer in none of these states reads the clock.
    if (m_isCompleted) {
        return m_duration;
    }
    if (_timeElapsedBeforeCancel) {
        return *_timeElapsedBeforeCancel;
    }
    if (_timeElapsedBeforePause) {
        return *_timeElapsedBeforePause;
    }
    if (isOwnerDestroyed()) {
        return *_timeElapsedBeforeAutoDestroy;
    }
    return static_cast<float>(ElapsedNow());
}

void Timer::Cancel() {
    if (isDone()) {
        return;
    }
    // Read before the pause value is cleared, so a timer cancelled while paused keeps the time at
    // which it was paused.
    _timeElapsedBeforeCancel = GetTimeElapsed();
    _timeElapsedBeforePause.reset();
}

void Timer::Pause() {
    if (isPaused() || isDone()) {
        return;
    }
    _timeElapsedBeforePause = GetTimeElapsed();
}

void Timer::Resume() {
    if (!isPaused() || isDone()) {
        return;
    }
    _timeElapsedBeforePause.reset();
}

void Timer::Restart() {
    if (isOwnerDestroyed()) {
        return;
    }
    m_isCompleted = false;
    _startTime = _lastUpdateTime = GetWorldTime();
    _timeElapsedBeforeCancel.reset();
    _timeElapsedBeforePause.reset();
    _timeElapsedBeforeAutoDestroy.reset();
    OnRestart();
    // Adds the timer again if it has left the manager; one still in it returns early from
    // Register.
    Register();
}

void Timer::Restart(bool newUseRealTime) {
    if (isOwnerDestroyed()) {
        return;
    }
    // The mode must change first, because Restart reads the start time from the clock it selects.
    m_updateMode = GetUpdateMode(newUseRealTime);
    Restart();
}

void Timer::Restart(UpdateMode newUpdateMode) {
    if (isOwnerDestroyed()) {
        return;
    }
    m_updateMode = newUpdateMode;
    Restart();
}

void Timer::SafeCall(const Action& action) {
    if (!action) {
        return;
    }
    // A throwing callback is logged here, so the exception does not unwind into the code that runs
    // the timer.
    try {
        action();
    } catch (const std::exception& error) {
        eng::Log::Error(FullTypeName(typeid(error)) + ": " + error.what());
    } catch (...) {
        eng::Log::Error("Unknown failure in a timer callback");
    }
}

void Timer::SafeCall(const UpdateAction& action, float value) {
    if (!action) {
        return;
    }
    try {
        action(value);
    } catch (const std::exception& error) {
        eng::Log::Error(FullTypeName(typeid(error)) + ": " + error.what());
    } catch (...) {
        // Catches thrown values that do not derive from std::exception, which carry no message to
        // log.
        eng::Log::Error("Unknown failure in a timer callback");
    }
}

} // namespace BrineFramework
