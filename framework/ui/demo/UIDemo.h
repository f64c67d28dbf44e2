// UIDemo: the demo scene's component: starts the framework, then opens the menu and the popup over it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/task/TaskGroup.h"

namespace BrineFramework {

class GameModule;

/// Scene JSON: {"type": "UIDemo", "gameModule": "GameModule"} (the host's node path). Logs
/// "UIDemo: the popup is open over the menu" once both panels are up.
class UIDemo : public eng::Component {
public:
    eng::Ref<GameModule> gameModule;

    /// Registers "UIDemo" with its field.
    static void Register();

protected:
    void Start() override;

private:
    static eng::Task<void> Run(eng::Ref<GameModule> host);

    eng::TaskGroup m_tasks;
};

} // namespace BrineFramework
