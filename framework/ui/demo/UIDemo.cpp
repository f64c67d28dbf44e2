/*
 * Brings up the demo scene in a fixed order. Register turns the JSON node path into a GameModule
 * reference, Start hands that reference to the Run coroutine, and Run initializes the module
 * before it opens the menu and then the popup.
 */
#include "framework/ui/demo/UIDemo.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "framework/core/FrameworkError.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "framework/ui/demo/UIDemoPanels.h"

namespace BrineFramework {

void UIDemo::Register() {
    eng::RegisterComponent<UIDemo>("UIDemo", [](UIDemo& demo, const nlohmann::ordered_json& j, eng::LoadContext& ctx) {
        const auto path = j.find("gameModule");
        if (path == j.end()) {
            return;
        }
        if (!path->is_string()) {
            ctx.Fail("field 'gameModule': expected a node path");
            return;
        }
        // The callback captures a Ref and tests what it gets back, rather than relying on the
        // component still being there when the path is resolved.
        eng::Ref<eng::Component> owner = &demo;
        ctx.ResolveNode(path->get<std::string>(), [owner](eng::Node* node) {
            if (auto* self = dynamic_cast<UIDemo*>(owner.Get()); self != nullptr && node != nullptr) {
                self->gameModule = node->GetComponent<GameModule>();
            }
        });
    });
}

void UIDemo::Start() {
    m_tasks.Start(Run(gameModule));
}

// Static, with the host passed by value: the coroutine frame holds its own Ref and does not touch
// the UIDemo object after a suspension.
eng::Task<void> UIDemo::Run(eng::Ref<GameModule> host) {
    GameModule* module = host.Get();
    if (module == nullptr) {
        throw FrameworkError("UIDemo: no module host");
    }
    co_await module->Initialize();
    UIModule* ui = GameModule::UI();
    if (ui == nullptr || ui->OpenPanel<UIDemoMain>() == nullptr) {
        throw FrameworkError("UIDemo: the menu did not open");
    }
    // Opened after the menu so that it lies on top. A missing menu throws, while a null popup only
    // leaves out the log line.
    std::shared_ptr<UIDemoPopup> popup = co_await ui->OpenPanelAsync<UIDemoPopup>();
    if (popup != nullptr) {
        eng::Log::Info("UIDemo: the popup is open over the menu");
    }
}

} // namespace BrineFramework
