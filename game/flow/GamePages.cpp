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

namespace {

constexpr const char* TITLE = "Frame/Title";
constexpr const char* LEVEL_LABEL = "Frame/Level";

int NextLevelIndex() {
    return GameData::BFromStartScene() ? GPUserDataManager::Instance()->GetFinalLevelNum()
                                       : LevelController::DisplayedLevelIndex();
}

void SetLabel(eng::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

} // namespace

namespace GamePages {

void Register() {
    UIMainMenu::Register();
    eng::RegisterComponent<UIGame>("UIGame");
    eng::RegisterComponent<UIComplete>("UIComplete");
    eng::RegisterComponent<UIGameOver>("UIGameOver");
}

std::string LevelTitle(int levelIndex) {
    return BrineFramework::LocalizeMgr::GetString("Level") + " " + std::to_string(levelIndex + 1);
}

} // namespace GamePages

void UIGame::Init() {
    ShowOrHideGuide(false);
    OnButton(GUIDE_BUTTON, [this] { GuideButtonCallback(); });
}

void UIGame::Update() {
    const DockBehavior* dock = LevelController::Dock.Get();
    const bool lockedForGuide = !m_guideShown && !RaycastController::isActive && GameController::isGameActive &&
                                !GameController::IsWinPending() && !LevelController::IsBusy() && dock != nullptr &&
                                dock->IsSettled() && dock->Rules().GetOccupiedSlotsCount() == 5;
    if (lockedForGuide && !CheckShowGuide() && !GameController::GetHasShowGuide()) {
        RaycastController::Enable(); // no guide after all: never leave the board locked
    }
}

bool UIGame::CheckShowGuide() {
    const DockBehavior* dock = LevelController::Dock.Get();
    if (GameController::GetHasShowGuide() || (dock != nullptr && dock->GetHasThreeSameTypeOccupiedSlot())) {
        return false;
    }
    ShowOrHideGuide(true);
    m_guideOpenedAt = static_cast<float>(eng::Time::unscaledTime());
    GameController::SetHasShowGuide();
    return true;
}

void UIGame::GuideButtonCallback() {
    if (!m_guideShown || static_cast<float>(eng::Time::unscaledTime()) - m_guideOpenedAt < GUIDE_LOCK) {
        return;
    }
    ShowOrHideGuide(false);
    RaycastController::Enable();
}

void UIGame::ShowOrHideGuide(bool b) {
    m_guideShown = b;
    if (eng::Node* guide = node() != nullptr ? node()->Find(GUIDE) : nullptr) {
        guide->SetActive(b);
    }
    if (DockBehavior* dock = LevelController::Dock.Get()) {
        dock->ShowOrHideGuide(b);
    }
}

void UIGame::Unload() {
    DockBehavior::CheckShowGuide = nullptr;
    FlowPage::Unload();
}

void UIGame::OnDestroy() {
    DockBehavior::CheckShowGuide = nullptr;
}

void UIGame::PlayShowAnimation() {
    eng::Ref<UIGame> self(this);
    DockBehavior::CheckShowGuide = [self]() {
        UIGame* page = self.Get();
        return page != nullptr && page->CheckShowGuide();
    };
    m_adEffectShown = false;
    SetLabel(FindText("TopBar/Level"), GamePages::LevelTitle(LevelController::DisplayedLevelIndex()));
    FlowPage::PlayShowAnimation();
}

bool UIGame::OnEscButtonPressed() {
    GameController::RecordLastPlayTime(true);
    GameController::ReturnToMenu();
    return true;
}

void UIGame::ShowOrHideAdEffect(bool b, bool /*bForce*/) {
    m_adEffectShown = b;
}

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
