// The app-wide hub of per-frame and pause events.
#include "game/app/MainBehaviour.h"

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"

namespace {

eng::Ref<MainBehaviour> s_instance;

} // namespace

MainBehaviour* MainBehaviour::Instance() {
    if (eng::Engine::IsQuitting()) {
        eng::Log::Warning("[Singleton] Instance 'MainBehaviour' already destroyed on application quit. Won't create "
                          "again - returning null.");
        return nullptr;
    }
    if (MainBehaviour* live = s_instance.GetAlive()) {
        return live;
    }
    const std::vector<MainBehaviour*> found = eng::SceneManager::FindObjectsOfType<MainBehaviour>();
    if (found.size() > 1) {
        eng::Log::Error("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                        "Reopening the scene might fix it.");
    }
    if (!found.empty()) {
        s_instance = found.front();
        return found.front();
    }
    eng::Node* node = eng::Node::Create("[MainBehaviour]");
    auto* hub = node->AddComponent<MainBehaviour>();
    s_instance = hub;
    return hub;
}

void MainBehaviour::Release() {
    m_updateEvent.Clear();
    m_fixedStepEvent.Clear();
    m_lateFrameEvent.Clear();
    m_onAppPauseEvent.Clear();
}

void MainBehaviour::Awake() {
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
