/*
 * Ties the per-frame services to the frame loop for the lifetime of one object. The constructor
 * adds phase hooks and keeps their handles, then creates a node whose component saves the
 * preferences; the destructor removes the hooks and destroys the node.
 */
#include "engine/services/EngineServices.h"

#include "engine/core/MainThread.h"
#include "engine/data/Assets.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/TaskScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSetup.h"

namespace eng {
namespace {

/// Saves the preference store when the app goes to the background and when it quits.
class PrefsSaver final : public Component {
protected:
    void OnApplicationPause(bool paused) override {
        // Saves only on the way into the background, since a mobile system may end a paused app
        // without any quit call.
        if (paused) {
            PlayerPrefs::Save();
        }
    }
    void OnApplicationQuit() override { PlayerPrefs::Save(); }
};

} // namespace

EngineServices::EngineServices(Engine& engine) : m_engine(engine) {
    m_hooks.push_back(engine.AddPhaseHook(Phase::Input, [] { MainThread::Pump(); }));
    const UiInstallation ui = InstallUi(engine);
    m_hooks.push_back(ui.input);
    m_hooks.push_back(ui.ui);
    // Has to be added before the scheduler's hook; the other way round, a task awaiting a load
    // would resume a frame late.
    m_hooks.push_back(engine.AddPhaseHook(Phase::Tasks, [] { Assets::Tick(); }));
    m_hooks.push_back(engine.AddPhaseHook(Phase::Tasks, [] { TaskScheduler::Main().Tick(); }));
    m_hooks.push_back(engine.AddPhaseHook(Phase::Tweens,
                                          [] { Tweens::Main().Update(Time::deltaTime(), Time::unscaledDeltaTime()); }));
    Node* node = Node::Create(NODE_NAME);
    node->AddComponent<PrefsSaver>();
    // Without this the node would be freed with the active scene at the next switch, and the saves
    // would stop.
    SceneManager::DontDestroyOnLoad(node);
    m_node = node;
}

EngineServices::~EngineServices() {
    for (const PhaseHookHandle handle : m_hooks) {
        m_engine.RemovePhaseHook(handle);
    }
    // The node may already be gone, for example when the scenes were torn down first.
    if (Node* node = m_node.Get()) {
        Destroy(node);
    }
}

} // namespace eng
