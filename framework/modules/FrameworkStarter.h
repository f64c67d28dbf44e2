// The first scene's component that starts the framework once the scene runs.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"

namespace BrineFramework {

class GameModule;

/// Starts GameModule::Initialize on its host when it starts and logs "Framework ready" when it
/// completes; a failure is logged by the task system as an unobserved error. The app's launcher
/// takes this role once it exists.
///
/// Scene JSON: {"type": "FrameworkStarter", "gameModule": "GameModule"} (the host's node path).
class FrameworkStarter : public eng::Component {
public:
    eng::Ref<GameModule> gameModule;

    /// Registers the component type "FrameworkStarter" with its field.
    static void Register();

protected:
    void Start() override;

private:
    static eng::Task<void> Run(eng::Task<void> initialize);
};

} // namespace BrineFramework
