// The first scene's launcher: shows the logo, starts the framework, the localisation and the native services,
// then loads the login scene.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"

namespace BrineFramework {
class GameModule;
}

namespace app {

/// Scene JSON: {"type": "Main", "gameModule": "GameModule", "logoNode": "Logo"} (node paths).
class Main : public eng::Component {
public:
    static constexpr float LOGO_WAIT = 0.5f; ///< seconds of scaled game time before the start-up

    eng::Ref<BrineFramework::GameModule> gameModule;
    eng::Ref<eng::Node> logoNode;
    bool isDebug = false; ///< nothing reads it

    static void Register();

protected:
    void Start() override;

private:
    static eng::Task<void> Launch(eng::Ref<BrineFramework::GameModule> host);
    static void StartNativeServices();
};

} // namespace app
