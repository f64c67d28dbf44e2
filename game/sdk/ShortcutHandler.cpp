// The app shortcut's toggle and the channel platform's question.
#include "game/sdk/ShortcutHandler.h"

#include "engine/core/StaticResets.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "game/app/GPUserDataManager.h"
#include "game/board/LevelController.h"
#include "game/flow/GameController.h"
#include "game/sdk/GPSDKMgr.h"

using flow::GameController;

using board::LevelController;

using app::GPUserDataManager;

namespace Marrowlight::GameSDK {

namespace {

// Lets the static reset drop a waiting toggle, so it does not fire in the next run.
const eng::StaticResetEntry s_reset("ShortcutHandler", &ShortcutHandler::ResetStatics);

} // namespace

void ShortcutHandler::EnsureHandlerExists() {
    // Repeated calls must not add a second handler: it would subscribe as well, and one request
    // would toggle twice.
    if (eng::SceneManager::FindObjectOfType<ShortcutHandler>(true) != nullptr) {
        return;
    }
    eng::Node* node = eng::Node::Create(OBJECT_NAME);
    eng::DontDestroyOnLoad(node);
    node->AddComponent<ShortcutHandler>();
}

void ShortcutHandler::Awake() {
    GPSDKMgr::OnShortcutToggleGameRequested.Add({this, &ShortcutHandler::OnShortcutToggleGameRequested});
}

void ShortcutHandler::OnDestroy() {
    // Must give the same object and method as Awake, or the event would keep calling a destroyed
    // handler.
    GPSDKMgr::OnShortcutToggleGameRequested.Remove({this, &ShortcutHandler::OnShortcutToggleGameRequested});
}

// Polls for the game controller and runs the toggle that TryExecuteShortcutToggle left waiting.
void ShortcutHandler::Update() {
    if (s_pendingShortcutToggle && GameController::Instance() != nullptr) {
        ExecuteShortcutToggle();
    }
}

void ShortcutHandler::OnShortcutToggleGameRequested() {
    TryExecuteShortcutToggle();
}

void ShortcutHandler::TryExecuteShortcutToggle() {
    if (GameController::Instance() != nullptr) {
        ExecuteShortcutToggle();
    } else {
        // A flag and not a count: several requests before the controller exists end in one toggle.
        s_pendingShortcutToggle = true;
    }
}

void ShortcutHandler::ExecuteShortcutToggle() {
    // Cleared before the controller check, so a direct call without a controller drops a waiting
    // toggle instead of keeping it.
    s_pendingShortcutToggle = false;
    if (GameController::Instance() == nullptr) {
        return;
    }
    // Either flag is enough, so a level that is loaded but not yet active also leads back to the
    // menu.
    if (GameController::isGameActive || LevelController::isLevelLoaded) {
        GameController::ReturnToMenu();
        return;
    }
    const GPUserDataManager* manager = GPUserDataManager::Instance();
    // Without a user data manager the level number falls back to 0.
    GameController::LoadLevel(manager != nullptr ? manager->GetFinalLevelNum() : 0, nullptr, "", 0, false);
}

// Gives false while the setting module or its settings are missing, so an early call reads as not
// using the SDK.
bool PlatformMgr::GetUseSDK() {
    const BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting();
    const auto settings = setting != nullptr ? setting->GetGameSettings() : nullptr;
    return settings != nullptr && static_cast<int>(settings->platform) == 1;
}

} // namespace Marrowlight::GameSDK
