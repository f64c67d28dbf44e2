// The game scene's pages.
#include "game/flow/GamePages.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/board/RaycastController.h"
#include "game/flow/AdsPlayStrategy.h"
#include "game/flow/GameController.h"
#include "game/flow/PUController.h"
#include "game/flow/PUUIBehavior.h"
#include "game/flow/PUUIController.h"
#include "game/flow/UILevelNumberText.h"

namespace {

constexpr const char* TITLE = "Frame/Title";
constexpr const char* LEVEL_LABEL = "Frame/Level";

void SetLabel(eng::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

} // namespace

namespace GamePages {

void Register() {
    UIMainMenu::Register();
    UIGame::Register();
    UILevelNumberText::Register();
    PUController::Register();
    PUUIController::Register();
    PUUIBehavior::Register();
    PUCustomUIBehavior::Register();
    eng::RegisterComponent<UIComplete>("UIComplete");
    eng::RegisterComponent<UIGameOver>("UIGameOver");
}

std::string LevelTitle(int levelIndex) {
    return BrineFramework::LocalizeMgr::GetString("Level") + " " + std::to_string(levelIndex + 1);
}

} // namespace GamePages

void UIGameOver::Init() {
    OnButton(REPLAY_BUTTON, [this] { OnReplay(); });
}

void UIGameOver::PlayShowAnimation() {
    SetLabel(FindText(LEVEL_LABEL), GamePages::LevelTitle(LevelController::DisplayedLevelIndex()));
    FlowPage::PlayShowAnimation();
}

void UIGameOver::OnReplay() {
    AdsPlayStrategy::SetBTodayFirstChapin();
    (void)AdsPlayStrategy::CheckPlayChapin(AdsPlayStrategy::ReplayAfterLoss);
    kit::PageManager::HidePage(this, [] { GameController::ReplayLevel(UIGameOver::REPLAY_BA_STATE); });
}
