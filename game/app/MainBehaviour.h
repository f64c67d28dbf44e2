// The app-wide hub that re-raises the frame loop's per-frame, fixed-step, late-frame and pause callbacks.
#pragma once

#include "framework/core/ComponentSingleton.h"
#include "engine/core/Event.h"

namespace app {

/// One component on the node "[MainBehaviour]" (ComponentSingleton::Instance), kept across scene loads. Listeners run
/// in the order added, over the list as it stood when the dispatch began; a listener that throws ends that dispatch.
class MainBehaviour : public BrineFramework::ComponentSingleton<MainBehaviour> {
public:
    using Callback = eng::SyncEvent<>::Handler;
    using PauseCallback = eng::SyncEvent<bool>::Handler;

    void AddUpdateListener(Callback callback) { m_updateEvent.Add(std::move(callback)); }
    void RemoveUpdateListener(const Callback& callback) { m_updateEvent.Remove(callback); }
    void AddFixedStepListener(Callback callback) { m_fixedStepEvent.Add(std::move(callback)); }
    void RemoveFixedStepListener(const Callback& callback) { m_fixedStepEvent.Remove(callback); }
    void AddLateFrameListener(Callback callback) { m_lateFrameEvent.Add(std::move(callback)); }
    void RemoveLateFrameListener(const Callback& callback) { m_lateFrameEvent.Remove(callback); }
    void AddOnAppPauseListener(PauseCallback callback) { m_onAppPauseEvent.Add(std::move(callback)); }
    void RemoveOnAppPauseListener(const PauseCallback& callback) { m_onAppPauseEvent.Remove(callback); }

    /// Empties all four listener lists.
    void Release();

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    eng::SyncEvent<> m_updateEvent;         ///< UpdateEvent: every frame
    eng::SyncEvent<> m_fixedStepEvent;      ///< FixedStepEvent: every fixed step
    eng::SyncEvent<> m_lateFrameEvent;      ///< LateFrameEvent: after all per-frame work
    eng::SyncEvent<bool> m_onAppPauseEvent; ///< OnAppPauseEvent: true on pause, false on resume
};

} // namespace app

/// The singleton's log lines name the class without its namespace, as they always have.
template <> inline std::string BrineFramework::FullTypeName<app::MainBehaviour>() {
    return "MainBehaviour";
}
