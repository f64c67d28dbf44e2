/*
 * Starts the framework from a scene component. Loading resolves the "gameModule" node path to a
 * GameModule, Start obtains that host's initialisation task, and Run awaits it and logs
 * completion.
 */
#include "framework/modules/FrameworkStarter.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "framework/modules/GameModule.h"

namespace BrineFramework {

void FrameworkStarter::Start() {
    GameModule* host = gameModule.GetAlive();
    if (host == nullptr) {
        eng::Log::Error("FrameworkStarter on " + node()->Path() + ": no module host to start");
        return;
    }
    Run(host->Initialize()).Forget();
}

// Being static and taking the task by value, this coroutine doesn't use the starter, so the
// start-up doesn't depend on the component surviving.
eng::Task<void> FrameworkStarter::Run(eng::Task<void> initialize) {
    co_await std::move(initialize);
    eng::Log::Info("Framework ready");
}

void FrameworkStarter::Register() {
    eng::RegisterComponent<FrameworkStarter>(
        "FrameworkStarter", [](FrameworkStarter& starter, const eng::json::Json& j, eng::LoadContext& ctx) {
            const auto path = j.find("gameModule");
            // The field is optional at load time; without it the reference stays empty and Start
            // logs the error.
            if (path == j.end()) {
                return;
            }
            if (!path->is_string()) {
                ctx.Fail("gameModule is a node path");
                return;
            }
            ctx.ResolveNode(path->get<std::string>(), [&starter](eng::Node* node) {
                starter.gameModule = node != nullptr ? node->GetComponent<GameModule>() : nullptr;
            });
        });
}

} // namespace BrineFramework
