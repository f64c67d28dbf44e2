// The scene switcher.
#include "game/app/SceneLoaderHelper.h"

#include "engine/core/Log.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/resource/AssetBundleLoader.h"
#include "framework/ui/UIModule.h"
#include "game/app/LoadingUI.h"

namespace app {

using BrineFramework::GameModule;
using BrineFramework::UIModule;

namespace {

// Funnels the ways of opening a scene into one coroutine, which notes the target as running, opens
// the loading panel if asked, and starts the load with a progress and a completion callback. On
// completion the panel goes first, then the caller's function runs, then the scene's entry hook.
// The running scene, the remembered scenes and the hooks are static state shared between calls.
void DestroyAllPanels() {
    if (UIModule* ui = GameModule::UI()) {
        ui->DestroyAllPanel();
    }
}

} // namespace

void SceneLoaderHelper::OpenScene(GameSceneName sceneName, Completed completed, bool needBack, bool needLoading) {
    DestroyAllPanels();
    OpenSceneNew(sceneName, std::move(completed), needBack, needLoading);
}

void SceneLoaderHelper::OpenSceneNew(GameSceneName sceneName, Completed completed, bool needBack, bool needLoading) {
    if (needBack) {
        // The scene remembered is the one being opened, not the one being left: open A with
        // needBack, then B without it, and BackScene loads A.
        s_sceneNameList.push_back(sceneName);
    }
    SwitchScene(sceneName, std::move(completed), needLoading);
}

void SceneLoaderHelper::BackScene(Completed completed, bool needLoading) {
    DestroyAllPanels();
    // Calling back() on an empty list is undefined, so emptiness is tested first.
    const GameSceneName target = s_sceneNameList.empty() ? GameSceneName::HomeScene : s_sceneNameList.back();
    SwitchScene(target, std::move(completed), needLoading);
}

void SceneLoaderHelper::SwitchScene(GameSceneName sceneName, Completed completed, bool needLoading) {
    // Nothing waits for the task, so this may return before the scene is loaded; completed tells
    // the caller when it is.
    SwitchSceneAsync(sceneName, std::move(completed), needLoading).Forget();
}

void SceneLoaderHelper::SetSceneEnter(GameSceneName sceneName, std::shared_ptr<ISceneEnter> enter) {
    s_sceneEnterMap.Insert(static_cast<int>(sceneName), std::move(enter));
}

void SceneLoaderHelper::Reset() {
    s_runningSceneName = GameSceneName::StartScene;
    s_sceneNameList.clear();
    s_sceneEnterMap.Clear();
}

eng::Task<void> SceneLoaderHelper::SwitchSceneAsync(GameSceneName sceneName, Completed completed, bool needLoading) {
    // Set before loading starts, so RunningSceneName already names the target during the switch.
    s_runningSceneName = sceneName;
    // The outer pointer gives the callbacks one common slot, which outlives this coroutine's
    // frame; clearing it in one is seen by the others.
    auto loading = std::make_shared<std::shared_ptr<LoadingUI>>();
    if (needLoading) {
        UIModule* ui = GameModule::UI();
        if (ui == nullptr) {
            throw std::runtime_error("SceneLoaderHelper: no UI module for the loading panel");
        }
        *loading = co_await ui->OpenPanelAsync<LoadingUI>(BrineFramework::PanelLayer::Tips,
                                                          BrineFramework::PanelOpenType::Single);
    }
    auto dropLoading = [loading] {
        if (*loading != nullptr) {
            // Emptied before the panel is destroyed, so a later progress report or second drop
            // finds null and leaves the panel alone.
            loading->reset();
            if (UIModule* ui = GameModule::UI()) {
                (void)ui->DestroyPanel<LoadingUI>();
            }
        }
    };
    auto onProgress = [loading](float progress) {
        if (*loading != nullptr) {
            (*loading)->SetMessage(progress);
        }
    };
    auto onLoaded = [sceneName, completed = std::move(completed), dropLoading] {
        dropLoading();
        if (completed) {
            completed();
        }
        // Looked up only after completed has run, so completed may still install the hook for this
        // scene.
        if (const std::shared_ptr<ISceneEnter>* enter = s_sceneEnterMap.Find(static_cast<int>(sceneName));
            enter != nullptr && *enter != nullptr) {
            (*enter)->OnInit();
        }
    };
    const std::string path = SceneAssetPath(sceneName);
    if (!BrineFramework::AssetBundleLoader::Current().LoadSceneAsync(path, BrineFramework::SceneLoadMode::Single,
                                                                     onProgress, onLoaded)) {
        // The loader has logged why; the loading panel must not cover the old scene for ever.
        eng::Log::Error("SceneLoaderHelper: the scene " + path + " was not loaded");
        dropLoading();
    }
}

} // namespace app
