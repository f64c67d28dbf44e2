/*
 * Drives the program frame by frame: Run asks the platform for events and a time step, and
 * RunFrame advances the clock and runs component callbacks and phase hooks in a fixed order. Fixed
 * steps are paid out of an accumulator, so their number per frame varies. Hook removal, scene
 * loads and the quit message wait for points where they cannot disturb a running pass. The
 * quitting and in-frame flags are static, while hooks and counters belong to the instance.
 */
#include "engine/app/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace eng {

Engine& Engine::Main() {
    static Engine engine;
    return engine;
}

void Engine::RunFrame(float unscaledDt) {
    // A nested frame would advance time and run the phases again halfway through the outer one.
    if (s_inFrame) {
        Log::Error("RunFrame called from inside a frame; ignored");
        return;
    }
    s_inFrame = true;
    Time::Advance(unscaledDt);
    RunPhase(Phase::Input);
    Lifecycle::RunStarts();
    RunFixedSteps();
    // Components enabled by input or the fixed steps start before their first Update.
    Lifecycle::RunStarts();
    Lifecycle::RunUpdate();
    RunPhase(Phase::Update);
    RunPhase(Phase::Tasks);
    RunPhase(Phase::Tweens);
    Lifecycle::RunLateUpdate();
    RunPhase(Phase::LateUpdate);
    RunPhase(Phase::UI);
    RunPhase(Phase::Render);
    RunPhase(Phase::EndOfFrame);
    // Destroyed objects are flushed before a pending scene load runs, after the phases are done;
    // the compaction that follows then covers both.
    Lifecycle::FlushDestroyed();
    SceneManager::ProcessPendingLoad();
    Lifecycle::Compact();
    CompactHooks();
    // Cleared before the quit message, so a quit handler no longer counts as being inside a frame.
    s_inFrame = false;
    if (s_quitting) {
        SendQuitOnce();
    }
    ++m_framesRun;
}

void Engine::RunFixedSteps() {
    const double step = Time::fixedDeltaTime();
    m_fixedAccumulator += Time::deltaTime();
    int steps = 0;
    // A small tolerance so that 0.02 s frames give one step each despite float rounding.
    while (m_fixedAccumulator + 1e-7 >= step && steps < m_maxFixedSteps) {
        m_fixedAccumulator -= step;
        ++steps;
        Time::AdvanceFixed();
        Lifecycle::RunFixedUpdate();
        RunPhase(Phase::FixedStep);
    }
    // With a 0.02 s step and a limit of 8, a 0.25 s frame runs 0.16 s of steps; of the 0.09 s
    // left, about 0.01 s is kept.
    if (steps == m_maxFixedSteps && m_fixedAccumulator >= step) {
        // Too far behind: drop whole steps rather than spiral.
        m_fixedAccumulator = std::fmod(m_fixedAccumulator, step);
    }
    // The tolerance can let a step run slightly early and leave a tiny negative remainder, which
    // is cut to zero.
    m_fixedAccumulator = std::max(m_fixedAccumulator, 0.0);
}

void Engine::RunPhase(Phase phase) {
    auto& hooks = m_hooks[static_cast<std::size_t>(phase)];
    if (hooks.empty()) {
        return;
    }
    ++m_dispatchDepth;
    // The count is taken once, so a hook added during this phase first runs the next time the
    // phase does.
    const std::size_t count = hooks.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Hooks are held by unique_ptr, so this pointer stays valid when an added hook makes the
        // vector reallocate.
        Hook* hook = hooks[i].get();
        if (hook->removed) {
            continue;
        }
        // Catching per hook lets the later ones run and makes sure the depth comes down again; a
        // count left above zero would keep CompactHooks from erasing.
        try {
            hook->fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a ") + PhaseName(phase) + " phase hook: " + e.what());
        } catch (...) {
            Log::Error(std::string("Exception in a ") + PhaseName(phase) + " phase hook");
        }
    }
    --m_dispatchDepth;
}

PhaseHookHandle Engine::AddPhaseHook(Phase phase, std::function<void()> hook) {
    const int index = static_cast<int>(phase);
    if (index < 0 || index >= PHASE_COUNT || !hook) {
        Log::Error("AddPhaseHook: no such phase or an empty hook");
        return {};
    }
    auto entry = std::make_unique<Hook>();
    entry->id = m_nextHookId++;
    entry->fn = std::move(hook);
    const PhaseHookHandle handle{entry->id};
    m_hooks[static_cast<std::size_t>(index)].push_back(std::move(entry));
    return handle;
}

Connection Engine::ConnectPhaseHook(Phase phase, std::function<void()> hook) {
    const PhaseHookHandle handle = AddPhaseHook(phase, std::move(hook));
    if (!handle.valid()) {
        return {};
    }
    // The connection holds a weak reference, so disconnecting after the engine is gone does
    // nothing.
    std::weak_ptr<Engine*> engine = m_self;
    return Connection([engine, handle] {
        if (const std::shared_ptr<Engine*> alive = engine.lock()) {
            (*alive)->RemovePhaseHook(handle);
        }
    });
}

bool Engine::RemovePhaseHook(PhaseHookHandle handle) {
    for (auto& hooks : m_hooks) {
        for (auto& hook : hooks) {
            if (hook->id == handle.id && !hook->removed) {
                // The flag takes effect at once, even for a hook still due in the running phase;
                // the erase waits if a dispatch is under way, and RunFrame retries it at its end.
                hook->removed = true;
                m_hooksRemoved = true;
                CompactHooks();
                return true;
            }
        }
    }
    return false;
}

void Engine::CompactHooks() {
    // A hook may remove itself while it runs: erase only between dispatches.
    if (!m_hooksRemoved || m_dispatchDepth > 0) {
        return;
    }
    for (auto& hooks : m_hooks) {
        hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](const auto& h) { return h->removed; }), hooks.end());
    }
    m_hooksRemoved = false;
}

void Engine::SetPaused(bool paused) {
    if (m_paused == paused) {
        return;
    }
    // Stored before the broadcast, so a handler that sets the same state again returns early
    // instead of broadcasting twice.
    m_paused = paused;
    Lifecycle::BroadcastPause(paused);
}

void Engine::SetFocus(bool focused) {
    if (m_focused == focused) {
        return;
    }
    m_focused = focused;
    Lifecycle::BroadcastFocus(focused);
}

void Engine::Quit() {
    s_quitting = true;
    // Inside a frame the message is left to the end of RunFrame, so the remaining phases still run
    // first.
    if (!s_inFrame) {
        SendQuitOnce();
    }
}

void Engine::SendQuitOnce() {
    if (!s_quitSent) {
        // Set before the broadcast, so a handler that calls Quit does not send the message again.
        s_quitSent = true;
        Lifecycle::BroadcastQuit();
    }
}

std::int64_t Engine::Run(Platform& platform, const RunLimits& limits) {
    Time::SetVirtual(platform.UsesVirtualClock());
    std::int64_t frames = 0;
    double elapsed = 0.0;
    while (!IsQuitting()) {
        // Limits are checked before the frame runs, so a limit of 0 frames runs none.
        if (limits.frames && frames >= *limits.frames) {
            break;
        }
        // The tolerance keeps 60 steps of 1/60 s from running a 61st frame for a 1 s limit.
        if (limits.seconds && elapsed + 1e-6 >= *limits.seconds) {
            break;
        }
        if (!platform.PumpEvents(*this)) {
            // No frame follows to deliver the message, so Quit sends it here, between frames.
            Quit();
            break;
        }
        const float dt = platform.NextFrameDelta();
        RunFrame(dt);
        ++frames;
        elapsed += dt;
        platform.Present();
    }
    return frames;
}

void Engine::Shutdown() {
    s_quitting = true;
    // The quit message goes out before the scenes are unloaded, while their components still exist
    // to receive it; it is skipped if Quit already sent it.
    SendQuitOnce();
    SceneManager::UnloadAll();
    Lifecycle::Compact();
}

void Engine::ResetForTests() {
    // The hooks are dropped directly, whatever the dispatch depth, so this must not be called from
    // a running hook.
    for (auto& hooks : m_hooks) {
        hooks.clear();
    }
    m_dispatchDepth = 0;
    m_hooksRemoved = false;
    m_fixedAccumulator = 0.0;
    m_maxFixedSteps = 8;
    m_paused = false;
    m_focused = true;
    m_framesRun = 0;
    s_quitting = false;
    s_quitSent = false;
    s_inFrame = false;
}

} // namespace eng

namespace {

// Scenes are freed without hooks before the objects' registry and the frame loop start over.
void ResetEngineCore() {
    eng::SceneManager::Reset();
    eng::Lifecycle::Reset();
    eng::ObjectRegistry::Reset();
    eng::Engine::Main().ResetForTests();
    eng::Time::Reset();
}

const eng::StaticResetEntry s_staticReset("eng::Engine", &ResetEngineCore, eng::StaticResets::Layer::EngineCore);

} // namespace
