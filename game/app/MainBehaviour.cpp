// The app-wide hub of per-frame and pause events.
#include "game/app/MainBehaviour.h"

#include "engine/scene/SceneManager.h"

namespace app {

// Drops the handlers but leaves the component running, so listeners added afterwards are called as
// usual.
void MainBehaviour::Release() {
    m_updateEvent.Clear();
    m_fixedStepEvent.Clear();
    m_lateFrameEvent.Clear();
    m_onAppPauseEvent.Clear();
}

void MainBehaviour::Awake() {
    // The node survives scene loads and its listeners with it, so whoever adds one must remove it
    // when its own scene ends.
    eng::DontDestroyOnLoad(node());
}

void MainBehaviour::Update() {
    m_updateEvent.Invoke();
}

void MainBehaviour::FixedUpdate() {
    m_fixedStepEvent.Invoke();
}

void MainBehaviour::LateUpdate() {
    m_lateFrameEvent.Invoke();
}

void MainBehaviour::OnApplicationPause(bool paused) {
    m_onAppPauseEvent.Invoke(paused);
}

} // namespace app
