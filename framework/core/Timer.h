// Frame-driven timers: delays by time or by frames and repeating loops, on one of three clocks.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "framework/core/TimerOwner.h"

namespace BrineFramework {

class DelayTimer;
class DelayFrameTimer;
class LoopTimer;

/// A timer is registered when made and advanced by the one TimerManager every frame; the manager
/// keeps it alive while it runs. Persistent timers are out of reach of the cancel, pause and resume
/// of all timers. Every callback is guarded: a failure is logged and the timers go on.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    enum class UpdateMode : int { GameTime = 0, UnscaledGameTime = 1, RealTime = 2 };
    class TimerManager;
    using Action = std::function<void()>;
    using UpdateAction = std::function<void(float)>; ///< called with the elapsed time

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    virtual ~Timer() = default;

    [[nodiscard]] static UpdateMode GetUpdateMode(bool useRealTime);

    /// A delay of 0 or less makes its callbacks at once and returns no timer.
    static std::shared_ptr<DelayTimer> DelayAction(float duration, Action onComplete, UpdateAction onUpdate = {},
                                                   bool useRealTime = false, TimerOwner autoDestroyOwner = {});
    static std::shared_ptr<DelayTimer> DelayAction(float duration, Action onComplete, UpdateAction onUpdate,
                                                   UpdateMode updateMode, TimerOwner autoDestroyOwner = {});
    static std::shared_ptr<DelayFrameTimer> DelayFrameAction(int frame, Action onComplete, UpdateAction onUpdate = {},
                                                             TimerOwner autoDestroyOwner = {});
    /// An interval of 0 or less runs one period per frame.
    static std::shared_ptr<LoopTimer> LoopAction(float interval, Action onComplete, UpdateAction onUpdate = {},
                                                 bool useRealTime = false, bool executeOnStart = false,
                                                 TimerOwner autoDestroyOwner = {});
    static std::shared_ptr<LoopTimer> LoopAction(float interval, Action onComplete, UpdateAction onUpdate,
                                                 UpdateMode updateMode, bool executeOnStart = false,
                                                 TimerOwner autoDestroyOwner = {});

    static std::shared_ptr<DelayTimer> PersistenceDelayAction(float duration, Action onComplete,
                                                              UpdateAction onUpdate = {}, bool useRealTime = false,
                                                              TimerOwner autoDestroyOwner = {});
    static std::shared_ptr<DelayTimer> PersistenceDelayAction(float duration, Action onComplete, UpdateAction onUpdate,
                                                              UpdateMode updateMode, TimerOwner autoDestroyOwner = {});
    static std::shared_ptr<DelayFrameTimer> PersistenceDelayFrameAction(int frame, Action onComplete,
                                                                        UpdateAction onUpdate = {},
                                                                        TimerOwner autoDestroyOwner = {});
    static std::shared_ptr<LoopTimer> PersistenceLoopAction(float interval, Action onComplete,
                                                            UpdateAction onUpdate = {}, bool useRealTime = false,
                                                            bool executeOnStart = false,
                                                            TimerOwner autoDestroyOwner = {});
    static std::shared_ptr<LoopTimer> PersistenceLoopAction(float interval, Action onComplete, UpdateAction onUpdate,
                                                            UpdateMode updateMode, bool executeOnStart = false,
                                                            TimerOwner autoDestroyOwner = {});

    // Control; an absent timer is ignored.
    static void Cancel(const std::shared_ptr<Timer>& timer);
    static void Pause(const std::shared_ptr<Timer>& timer);
    static void Resume(const std::shared_ptr<Timer>& timer);
    static void Restart(const std::shared_ptr<Timer>& timer);
    /// Normal timers only.
    static void CancelAllRegisteredTimers();
    static void PauseAllRegisteredTimers();
    static void ResumeAllRegisteredTimers();
    /// Normal and persistent timers of a still existing owner.
    static void CancelAllRegisteredTimersByOwner(const TimerOwner& owner);

    void Cancel();
    void Pause();
    void Resume();
    /// Starts a new run from now and registers again; ignored once the owner is destroyed.
    void Restart();
    void Restart(bool newUseRealTime);
    void Restart(UpdateMode newUpdateMode);

    [[nodiscard]] float GetTimeElapsed();
    [[nodiscard]] float GetTimeRemaining() { return m_duration - GetTimeElapsed(); }
    [[nodiscard]] float GetRatioComplete() { return GetTimeElapsed() / m_duration; }
    [[nodiscard]] float GetRatioRemaining() { return (m_duration - GetTimeElapsed()) / m_duration; }

    [[nodiscard]] float duration() const { return m_duration; }
    [[nodiscard]] bool isPersistence() const { return m_isPersistence; }
    [[nodiscard]] bool isCompleted() const { return m_isCompleted; }
    [[nodiscard]] UpdateMode updateMode() const { return m_updateMode; }
    [[nodiscard]] const TimerOwner& autoDestroyOwner() const { return m_autoDestroyOwner; }
    [[nodiscard]] bool hasAutoDestroyOwner() const { return m_hasAutoDestroyOwner; }
    [[nodiscard]] bool isPaused() const { return _timeElapsedBeforePause.has_value(); }
    [[nodiscard]] bool isCancelled() const { return _timeElapsedBeforeCancel.has_value(); }
    /// Notes the elapsed time the first time it finds the owner gone.
    [[nodiscard]] bool isOwnerDestroyed();
    [[nodiscard]] bool isDone() { return m_isCompleted || isCancelled() || isOwnerDestroyed(); }
    [[nodiscard]] bool usesRealTime() const { return m_updateMode != UpdateMode::GameTime; }
    [[nodiscard]] bool IsInManager() const { return _isInManager; }

protected:
    Timer(float duration, UpdateAction onUpdate, UpdateMode updateMode, bool isPersistence, TimerOwner owner);

    /// The clock reading of this timer.
    [[nodiscard]] virtual double GetWorldTime();
    virtual void OnInit() {}
    /// The per-frame step.
    virtual void Update() = 0;
    virtual void OnRestart() {}

    /// The shared first half of every Update: false when the step stops here (done or paused).
    [[nodiscard]] bool CheckUpdate();
    [[nodiscard]] double GetFireTime() const { return _startTime + m_duration; }
    void SetDuration(float duration) { m_duration = duration; }
    void SetIsCompleted(bool completed) { m_isCompleted = completed; }
    void SetUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    void SetOnUpdate(UpdateAction onUpdate) { _onUpdate = std::move(onUpdate); }
    void CallOnUpdate(float elapsed) const { SafeCall(_onUpdate, elapsed); }
    [[nodiscard]] bool HasOnUpdate() const { return static_cast<bool>(_onUpdate); }

    static void SafeCall(const Action& action);
    static void SafeCall(const UpdateAction& action, float value);

    double _startTime = 0.0;      ///< clock reading at which the run began; moved on while paused
    double _lastUpdateTime = 0.0; ///< clock reading at the last update

    /// Construction is the factories': they call Init once the timer is owned.
    void Init();

private:
    friend class TimerManager;

    /// The factories' shared bodies; `persistent` survives a global cancel.
    static std::shared_ptr<DelayTimer> MakeDelay(bool persistent, float duration, Action onComplete,
                                                 UpdateAction onUpdate, UpdateMode updateMode, TimerOwner owner);
    static std::shared_ptr<DelayFrameTimer> MakeDelayFrame(bool persistent, int frame, Action onComplete,
                                                           UpdateAction onUpdate, TimerOwner owner);
    static std::shared_ptr<LoopTimer> MakeLoop(bool persistent, float interval, Action onComplete,
                                               UpdateAction onUpdate, UpdateMode updateMode, bool executeOnStart,
                                               TimerOwner owner);
    /// A new timer of kind T, owned, then initialised.
    template <class T, class... A> static std::shared_ptr<T> Start(A&&... args);
    /// The callbacks of a delay with nothing to wait for: the update at 0, then the completion.
    static void RunAtOnce(const UpdateAction& onUpdate, const Action& onComplete);

    struct LinkedListNode {
        Timer* prev = nullptr;
        Timer* next = nullptr;
        const void* list = nullptr;  ///< the active list holding it, or null
        std::shared_ptr<Timer> hold; ///< keeps the timer alive while it is in a list
    };

    void Register();
    [[nodiscard]] double ElapsedNow() { return GetWorldTime() - _startTime; }

    float m_duration;
    bool m_isPersistence;
    bool m_isCompleted = false;
    UpdateMode m_updateMode;
    TimerOwner m_autoDestroyOwner;
    bool m_hasAutoDestroyOwner;
    bool _isInManager = false;
    UpdateAction _onUpdate;
    std::optional<float> _timeElapsedBeforeCancel;
    std::optional<float> _timeElapsedBeforePause;
    std::optional<float> _timeElapsedBeforeAutoDestroy;
    LinkedListNode _linkedListNode;
};

} // namespace BrineFramework
