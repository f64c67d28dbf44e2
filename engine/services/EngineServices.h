// The per-frame services of a running program, installed into the frame loop in one place.
#pragma once

#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/Ref.h"

namespace eng {

class Node;

/// While it lives, the engine's frame runs: MainThread::Pump, then input, in the input phase; the UI
/// (canvases, layout, pointer routing) in the UI phase, with the UI components registered; Assets::Tick, then
/// TaskScheduler::Main().Tick() in the task phase (so a task awaiting a load resumes in the frame
/// the load completed); Tweens::Main().Update in the tween phase. The preference store is saved
/// when the app is paused and when it quits, through a node kept across scene loads.
/// Destroying it removes the hooks and that node.
class EngineServices {
public:
    explicit EngineServices(Engine& engine);
    ~EngineServices();
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    static constexpr const char* NODE_NAME = "[EngineServices]";

private:
    Engine& m_engine;
    std::vector<PhaseHookHandle> m_hooks;
    Ref<Node> m_node;
};

} // namespace eng
