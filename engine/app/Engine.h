// The frame loop: phases in a fixed order, phase hooks, the fixed step, and the application lifecycle.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/Phase.h"
#include "engine/core/Event.h"

namespace eng {

class Platform;

struct PhaseHookHandle {
    int id = 0;
    [[nodiscard]] bool valid() const { return id != 0; }
};

/// When Run stops; with neither it runs until Quit.
struct RunLimits {
    std::optional<double> seconds; ///< unscaled seconds of frames
    std::optional<std::int64_t> frames;
};

/// One frame: Time::Advance, Input hooks, Start pass, fixed steps (FixedUpdate then FixedStep hooks,
/// per step), Start pass, Update then Update hooks, Tasks, Tweens, LateUpdate then LateUpdate hooks,
/// UI, Render, EndOfFrame hooks, end-of-frame destroys, scene switch, OnApplicationQuit after Quit.
class Engine {
public:
    Engine() = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The program's engine.
    [[nodiscard]] static Engine& Main();

    /// One frame; refused (logged) when called from inside a frame.
    void RunFrame(float unscaledDt);
    /// Hooks of a phase run in the order added; one added during a dispatch runs from the next.
    [[nodiscard]] PhaseHookHandle AddPhaseHook(Phase phase, std::function<void()> hook);
    /// False when the handle is unknown or already removed. A removed hook is not called again.
    bool RemovePhaseHook(PhaseHookHandle handle);
    /// AddPhaseHook with a scoped handle: the hook goes when the connection does (new code keeps
    /// it as a member). Outliving the engine is harmless.
    [[nodiscard]] Connection ConnectPhaseHook(Phase phase, std::function<void()> hook);

    /// The fixed step catches up on at most this many steps per frame; the rest is dropped.
    void SetMaxFixedStepsPerFrame(int steps) { m_maxFixedSteps = steps > 0 ? steps : 1; }
    [[nodiscard]] int maxFixedStepsPerFrame() const { return m_maxFixedSteps; }

    /// Sends OnApplicationPause(paused) to every enabled component when the state changes.
    void SetPaused(bool paused);
    [[nodiscard]] bool IsPaused() const { return m_paused; }
    /// Sends OnApplicationFocus(focused) to every enabled component when the state changes.
    void SetFocus(bool focused);
    [[nodiscard]] bool HasFocus() const { return m_focused; }

    /// Starts quitting: IsQuitting() reads true at once, OnApplicationQuit goes out at the end of
    /// the current frame (at once between frames), and Run stops after that frame.
    static void Quit();
    /// True once quitting began; singletons answer none from then on.
    [[nodiscard]] static bool IsQuitting() { return s_quitting; }

    /// Runs frames timed by the platform until a limit or Quit; answers the frames run.
    std::int64_t Run(Platform& platform, const RunLimits& limits);
    /// The end of the run: quitting starts (OnApplicationQuit if not sent), then every scene is torn
    /// down with OnDisable and OnDestroy.
    void Shutdown();

    [[nodiscard]] std::int64_t framesRun() const { return m_framesRun; }
    /// Drops hooks, the fixed-step remainder, pause, focus and the quitting flag (tests).
    void ResetForTests();

private:
    struct Hook {
        int id = 0;
        std::function<void()> fn;
        bool removed = false;
    };

    void RunPhase(Phase phase);
    void RunFixedSteps();
    void CompactHooks();
    static void SendQuitOnce();

    std::array<std::vector<std::unique_ptr<Hook>>, PHASE_COUNT> m_hooks;
    int m_nextHookId = 1;                                        ///< never reused, not even by a reset
    std::shared_ptr<Engine*> m_self = std::make_shared<Engine*>(this); ///< what scoped hooks hold weakly
    int m_dispatchDepth = 0;
    bool m_hooksRemoved = false;
    double m_fixedAccumulator = 0.0;
    int m_maxFixedSteps = 8;
    bool m_paused = false;
    bool m_focused = true;
    std::int64_t m_framesRun = 0;

    static inline bool s_quitting = false;
    static inline bool s_quitSent = false;
    static inline bool s_inFrame = false;
};

} // namespace eng
