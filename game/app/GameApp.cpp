// The app object and its start-up steps.
#include "game/app/GameApp.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Delay.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/NodeExtensions.h"
#include "framework/core/Timer.h"
#include "framework/localization/LocalizeMgr.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/resource/UILoadHelper.h"
#include "framework/modules/resource/ViewAsset.h"
#include "framework/reddot/RedDotMgr.h"
#include "framework/ui/UIModule.h"
#include "game/app/ConfigHelper.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/LoginUI.h"
#include "game/app/MainBehaviour.h"
#include "game/app/GameSceneName.h"
#include "game/app/data/GameData.h"
#include "game/flow/GMDlg.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"

using flow::GMDlg;

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::GameBAData;

namespace app {

using BrineFramework::GameModule;
using BrineFramework::UIModule;

namespace {

// Turns a failed status into an exception. Thrown from a start-up step, it ends the start-up task,
// so later steps do not run without the tables or data modules.
void Require(const eng::Status& status, const char* step) {
    if (!status.ok()) {
        throw std::runtime_error(std::string("GameApp: ") + step + ": " + status.error());
    }
}

} // namespace

void GameApp::Entrance() {
    // Asked before the start-up steps are launched, and only the first answer is kept. A save
    // written later, or a second entrance, does not change what HadLocalSave reports until Reset
    // clears it.
    if (!s_hadLocalSave.has_value()) {
        s_hadLocalSave = GPUserDataManager::HasLocalData();
    }
    if (MainBehaviour* hub = MainBehaviour::Instance()) {
        hub->AddOnAppPauseListener(MainBehaviour::PauseCallback(&GameApp::OnAppPause));
    }
    Instance().CorStartLogicAsync().Forget();
}

eng::Task<void> GameApp::CorStartLogicAsync() {
    for (int step = 1; step <= START_STEP_COUNT; ++step) {
        // The wait comes before the step, so step 1 runs after one wait and step 9 after nine. The
        // wait behind the loop is the tenth.
        co_await eng::NextFrame();
        RunStep(step);
    }
    co_await eng::NextFrame();
}

// The order matters: the tables of step 3 load before the data modules of step 6, and both are in
// place before the common UI of step 7 and the login screen of step 9. When a step throws, the
// steps after it are not reached.
void GameApp::RunStep(int step) {
    // Set before the work, so after a failure LastStep names the step that threw.
    s_lastStep = step;
    switch (step) {
    case 1:
        BrineFramework::LocalizeMgr::Instance()->UpdateSources();
        break;
    case 2:
        GameBAData::ExcuteLoadingEvent10014();
        break;
    case 3:
        Require(ConfigHelper::Initialize(), "the configuration tables");
        break;
    case 4:
        GameBAData::ExcuteLoadingEvent10015();
        break;
    case 5:
        GameBAData::ExcuteLoadingEvent10016();
        break;
    case 6:
        Require(GameData::RegisterData(), "the data modules");
        GameData::SetBFromStartScene(true);
        break;
    case 7:
        if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
            sdk->InitBillingSdk();
        }
        HideLogViewer();
        InitCommonUI();
        break;
    case 8:
        GameBAData::ExcuteLoadingEvent10017();
        break;
    // With START_STEP_COUNT at 9, the loop reaches this branch only for step 9. A step added to
    // the count needs its own case, or it would open the login screen too.
    default:
        InitLoginUI();
        break;
    }
}

void GameApp::HideLogViewer() {
    if (eng::Log::Enabled()) {
        return;
    }
    if (eng::Node* viewer = eng::SceneManager::FindNode(LOG_VIEWER_NODE)) {
        viewer->SetActive(false);
    }
}

void GameApp::InitCommonUI() {
    UIModule* ui = GameModule::UI();
    auto asset = BrineFramework::UILoadHelper::LoadAsset<BrineFramework::ViewAsset>(LOADING_CIRCLE_PATH);
    if (ui == nullptr || asset == nullptr) {
        throw std::runtime_error(std::string("GameApp: the loading indicator ") + LOADING_CIRCLE_PATH +
                                 " could not be made");
    }
    eng::RectTransform* layer = ui->GetLayerRect(BrineFramework::PanelLayer::Guide);
    // A missing Guide layer is not an error here: the copy is then made with no parent. Only a
    // missing UI module, a missing asset or a failed build stops the start-up.
    eng::Node* copy = asset->Instantiate(layer != nullptr ? layer->node() : nullptr);
    if (copy == nullptr) {
        throw std::runtime_error(std::string("GameApp: the loading indicator ") + LOADING_CIRCLE_PATH +
                                 " does not build");
    }
    if (auto* rect = copy->GetComponent<eng::RectTransform>()) {
        rect->Stretch();
    }
    // Handed over last, after the null check, so the UI module receives only an indicator that was
    // really built.
    ui->SetLoadingObj(copy);
}

void GameApp::InitLoginUI() {
    OpenLoginAsync().Forget();
}

eng::Task<void> GameApp::OpenLoginAsync() {
    UIModule* ui = GameModule::UI();
    if (ui == nullptr) {
        throw std::runtime_error("GameApp: no UI module for the login screen");
    }
    (void)co_await ui->OpenPanelAsync<LoginUI>();
}

void GameApp::OnAppPause(bool /*isPause*/) {}

void GameApp::StartGameLogic() {
    CorStartLogicAsync().Forget();
}

// Timers are cancelled first, so none is left to run against the red dots and game data cleared
// next. The scene is loaded last, once the old state is gone.
void GameApp::ReLogin() {
    BrineFramework::Timer::CancelAllRegisteredTimers();
    RedDotMgr::Instance().Dispose();
    GameData::Clear();
    eng::SceneManager::LoadScene(std::string(ToString(GameSceneName::LoginScene)));
}

// Before the entrance has run, the answer is looked up on each call and not stored, so it can
// still change.
bool GameApp::HadLocalSave() {
    return s_hadLocalSave.has_value() ? *s_hadLocalSave : GPUserDataManager::HasLocalData();
}

std::shared_ptr<GMDlg> GameApp::InitGMView() {
    UIModule* ui = GameModule::UI();
    if (ui == nullptr) {
        eng::Log::Error("GameApp: no UI module for the debug dialog");
        return nullptr;
    }
    // The old dialog goes before the new one is built. If that build then fails, no dialog is left
    // and s_gmDlg stays empty.
    if (s_gmDlg != nullptr) {
        s_gmDlg->Destroy();
        s_gmDlg.reset();
    }
    auto dlg = std::make_shared<GMDlg>();
    dlg->SetLayer(BrineFramework::PanelLayer::GM);
    if (!dlg->Create("gmDlg", ui->GetLayerRect(BrineFramework::PanelLayer::GM))) {
        eng::Log::Error("GameApp: the debug dialog could not be built");
        return nullptr;
    }
    // Sorting order 0 is the fallback when the UI module has no next order to give for the layer.
    dlg->SetSortingOrder(ui->GetIncrementedSortingOrder(BrineFramework::PanelLayer::GM).value_or(0));
    dlg->Open();
    s_gmDlg = dlg;
    return dlg;
}

// The dialog is destroyed explicitly before its pointer is dropped. Clearing the remembered save
// answer makes the next Entrance look for a local save again.
void GameApp::Reset() {
    if (s_gmDlg != nullptr) {
        s_gmDlg->Destroy();
        s_gmDlg.reset();
    }
    s_lastStep = 0;
    s_hadLocalSave.reset();
}

} // namespace app
