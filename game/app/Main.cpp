// The first scene's launcher.
#include "game/app/Main.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/task/Delay.h"
#include "framework/core/NodeExtensions.h"
#include "framework/localization/LocalizationStore.h"
#include "framework/localization/LocalizeMgr.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/resource/AssetBundleLoader.h"
#include "framework/modules/setting/SettingModule.h"
#include "game/sdk/GPSDKMgr.h"

using Marrowlight::GameSDK::GPSDKMgr;

namespace app {

using BrineFramework::GameModule;

namespace {

/// Resolves a node path field of the scene JSON into a setter once the scene is built.
template <class Apply>
void ResolveField(Main& main, const nlohmann::ordered_json& j, const char* name, eng::LoadContext& ctx, Apply apply) {
    const auto path = j.find(name);
    // A field left out is no error; the reference keeps its default.
    if (path == j.end()) {
        return;
    }
    if (!path->is_string()) {
        ctx.Fail(std::string("field '") + name + "': expected a node path");
        return;
    }
    // The setter runs later, when the scene is built, so it holds a Ref and checks that the
    // component still exists. A path without a node leaves the field unset.
    eng::Ref<eng::Component> owner = &main;
    ctx.ResolveNode(path->get<std::string>(), [owner, apply](eng::Node* node) {
        if (auto* self = dynamic_cast<Main*>(owner.Get()); self != nullptr && node != nullptr) {
            apply(*self, *node);
        }
    });
}

} // namespace

void Main::Register() {
    eng::RegisterComponent<Main>("Main", [](Main& main, const nlohmann::ordered_json& j, eng::LoadContext& ctx) {
        ResolveField(main, j, "gameModule", ctx,
                     [](Main& self, eng::Node& node) { self.gameModule = node.GetComponent<GameModule>(); });
        ResolveField(main, j, "logoNode", ctx, [](Main& self, eng::Node& node) { self.logoNode = &node; });
        // Unlike the node paths, a value of the wrong type is ignored here without failing the
        // load.
        if (const auto debug = j.find("isDebug"); debug != j.end() && debug->is_boolean()) {
            main.isDebug = debug->get<bool>();
        }
    });
}

void Main::Start() {
    if (eng::Node* logo = logoNode.Get()) {
        BrineFramework::NodeExtensions::SetActiveEx(logo, true);
    }
    // Launch is static and receives its own copy of the reference, so the start-up does not touch
    // this component after its first wait.
    Launch(gameModule).Forget();
}

// Runs the start-up strictly in sequence: logo wait, splash screen off, framework, localisation,
// native services, login scene. A missing SDK manager or module host throws, so the steps after
// it, including the scene load, do not run.
eng::Task<void> Main::Launch(eng::Ref<GameModule> host) {
    co_await eng::Delay(LOGO_WAIT, eng::TimeKind::Scaled);
    GPSDKMgr* sdk = GPSDKMgr::Instance();
    if (sdk == nullptr) {
        throw std::runtime_error("Main: the first scene has no SDK manager");
    }
    sdk->HideSplashScreen();
    eng::Log::Info("InitializeAsync1");
    // Resolved after the wait, so a host destroyed in the meantime is caught by the check below.
    GameModule* module = host.Get();
    if (module == nullptr) {
        throw std::runtime_error("Main: the first scene has no module host");
    }
    co_await module->Initialize();
    eng::Log::Info("InitializeAsync2");
    // Initialises the store only if nothing has done so by now, module initialisation included.
    if (!BrineFramework::LocalizationStore::IsInitialized()) {
        BrineFramework::LocalizationStore::Initialize();
    }
    eng::Log::Info("InitializeAsync3");
    StartNativeServices();
    // Comes after the store is known to be initialised and before the login scene, whose quote is
    // looked up through LocalizeMgr.
    BrineFramework::LocalizeMgr::Instance()->UpdateSources();
    eng::Log::Info("InitializeAsync4");
    (void)BrineFramework::AssetBundleLoader::Current().LoadSceneAsync("Assets/GameRes/Scenes/LoginScene",
                                                                      BrineFramework::SceneLoadMode::Single);
}

void Main::StartNativeServices() {
    // The SDK manager's start-up: the message listener, then base, ads, backend data, analytics, consent and
    // the daily reminder in that order.
    (void)GPSDKMgr::Startup();
}

} // namespace app
