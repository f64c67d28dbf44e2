// The in-level page: its content, show and hide hooks, the level label, leaving and the debug controls.
#include "game/flow/UIGame.h"
#include "game/flow/UITipsDlg.h"
#include "game/meta/UIGoldTreeGame.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/task/Delay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/resource/ViewAsset.h"
#include "framework/modules/setting/SettingModule.h"
#include "game/app/RecoverLevelData.h"
#include "game/app/data/GameData.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/board/LevelData.h"
#include "game/board/LevelDatabase.h"
#include "game/board/RaycastController.h"
#include "game/flow/CoinPanelBehaviour.h"
#include "game/flow/GameController.h"
#include "game/flow/PUController.h"
#include "game/flow/PUUIController.h"
#include "game/flow/UILevelNumberText.h"
#include "game/flow/UISettings.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"
#include "kit/audio/AudioController.h"
#include "kit/save/LevelSave.h"
#include "kit/ui/SafeAreaHandler.h"

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::GameBAData;
using app::GameData;
using app::GoldTreeActData;
using app::RecoverLevelData;

namespace {

bool FullGame() {
    return GameData::BFromStartScene();
}

bool GmMode() {
    const BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting();
    return setting != nullptr && setting->GmMode();
}

bool JumpLevelOn() {
    const BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting();
    return setting != nullptr && setting->BGMJumpLevel();
}

void Show(eng::Node* part, bool shown) {
    if (part != nullptr) {
        part->SetActive(shown);
    }
}

void SetText(eng::Node* part, const std::string& text) {
    if (eng::Text* label = part != nullptr ? part->GetComponent<eng::Text>() : nullptr) {
        label->SetText(text);
    }
}

} // namespace

void UIGame::Register() {
    eng::RegisterComponent<UIGame>(TYPE_NAME);
}

eng::Node* UIGame::Part(const char* path) const {
    return node() != nullptr ? node()->Find(path) : nullptr;
}

PUUIController* UIGame::PowerUpsUIController() {
    EnsureContent();
    eng::Node* bar = Part(POWER_UPS);
    return bar != nullptr ? bar->GetComponent<PUUIController>() : nullptr;
}

UILevelNumberText* UIGame::LevelNumberText() const {
    eng::Node* label = Part(LEVEL_LABEL);
    return label != nullptr ? label->GetComponent<UILevelNumberText>() : nullptr;
}

void UIGame::Awake() {
    EnsureContent();
}

void UIGame::EnsureContent() {
    if (m_contentMade) {
        return;
    }
    m_contentMade = true;
    if (Part(SAFE_AREA) == nullptr) {
        eng::Result<eng::json::Json> json = eng::Assets::LoadJson(CONTENT);
        if (!json.ok()) {
            eng::Log::Error("UIGame: " + json.error());
        } else if (eng::Node* content = BrineFramework::ViewAsset(json.value()).Instantiate(node())) {
            // The content's children become the page's own, so paths read from the page.
            while (content->childCount() > 0) {
                (void)content->GetChild(0)->SetParent(node(), false);
            }
            eng::Destroy(content);
        }
    }
    if (eng::Node* offer = Part(AD_EFFECT)) {
        if (const auto* rect = offer->GetComponent<eng::RectTransform>()) {
            m_initAdEffPos = rect->anchoredPosition();
        }
    }
    Show(Part(GUIDE), false);
}

void UIGame::Init() {
    EnsureContent();
    InitCoinPanel();
    InitTintDlg();
    InitGoldTreeGameUI();
    BindButtons();
    if (eng::Node* safe = Part(SAFE_AREA)) {
        kit::SafeAreaHandler::RegisterRectTransform(safe->GetComponent<eng::RectTransform>());
    }
    ShowOrHideGuide(false);
}

void UIGame::BindButtons() {
    if (m_buttonsBound) {
        return;
    }
    m_buttonsBound = true;
    OnButton(EXIT_BUTTON, [this] { ShowExitPopUp(); });
    OnButton(SETTING_BUTTON, [this] { ShowUISettings(); });
    OnButton(GUIDE_BUTTON, [this] { GuideButtonCallback(); });
    OnButton(AD_BUTTON, [this] { OnAdButtonClick(); });
    OnButton(DEBUG_NEXT, [this] { NextLevelDev(); });
    OnButton(DEBUG_COMPLETE, [this] { CompleteDev(); });
    OnButton(DEBUG_PREV, [this] { PrevLevelDev(); });
    OnButton(DEBUG_RELOAD, [this] { ReloadDev(); });
}

void UIGame::OnDestroy() {
    if (m_goldTreeGameUI != nullptr) {
        m_goldTreeGameUI->Destroy();
        m_goldTreeGameUI.reset();
    }
    DockBehavior::CheckShowGuide = nullptr;
    StopAdShowAnim();
    m_guideUnlock.Kill();
    m_guidePop.Kill();
    if (eng::Node* safe = Part(SAFE_AREA)) {
        kit::SafeAreaHandler::UnregisterRectTransform(safe->GetComponent<eng::RectTransform>());
    }
}

void UIGame::PlayShowAnimation() {
    ShowOrHideAdEffect(false, true);
    node()->SetActive(false);
    node()->SetActive(true);
    ActivateCoinPanel();
    HideTintDlg();
    eng::Ref<UIGame> self(this);
    DockBehavior::CheckShowGuide = [self]() {
        UIGame* page = self.Get();
        return page != nullptr && page->CheckShowGuide();
    };
    kit::PageManager::OnPageOpened(this);
    Show(Part(CELL_COUNT), !FullGame() || GmMode());
    RefreshLevelCellCntLb();
    RefreshUnlcokUI();
    RefreshGoldTreeUI();
}

void UIGame::PlayHideAnimation() {
    HideCoinPanel();
    StopAdShowAnim();
    Show(Part(LEVEL_LABEL), false);
    kit::PageManager::OnPageClosed(this);
}

void UIGame::Unload() {
    DockBehavior::CheckShowGuide = nullptr;
    FlowPage::Unload();
}

bool UIGame::OnEscButtonPressed() {
    ShowExitPopUp();
    return true;
}

void UIGame::RefreshLevelCellCntLb() {
    SetText(Part(CELL_COUNT), LevelController::level != nullptr ? LevelController::level->GetLevelCurCntStr() : "");
}

void UIGame::RefreshUnlcokUI() {
    const bool unlocked = LevelController::LoadedLevelIndex != 0;
    Show(Part(EXIT_BUTTON), unlocked);
    Show(Part(SETTING_BUTTON), unlocked);
}

void UIGame::RefreshGoldTreeUI() {
    ShowOrHideGoldTree(false);
    if (!FullGame()) {
        return;
    }
    const GoldTreeActData* act = GameData::GoldTreeActData();
    const bool running = act != nullptr && act->GetBActOpen();
    Show(Part(LEVEL_LABEL), !running);
    if (running) {
        ShowOrHideGoldTree(true);
    }
}

void UIGame::ShowLevelTintDlg(std::function<void()> afterDoFunc, bool bFromSave) {
    if (FullGame()) {
        PlayShowTint(std::move(afterDoFunc), bFromSave);
        return;
    }
    HideTintDlg();
    if (afterDoFunc) {
        afterDoFunc();
    }
}

void UIGame::UpdateLevelNumber(int levelNumber) {
    if (UILevelNumberText* label = LevelNumberText()) {
        label->UpdateLevelNumber(levelNumber);
    }
}

void UIGame::UpdateDebugLevel(int levelNumber) {
    for (const char* path : {DEBUG_COMPLETE, DEBUG_PREV, DEBUG_RELOAD}) {
        Show(Part(path), GmMode()); // the debug controls only in the debug mode
    }
    if (!FullGame()) {
        return;
    }
    SetText(Part(DEBUG_LEVEL), GmMode() ? "real " + std::to_string(levelNumber) : "");
    Show(Part(DEBUG_NEXT), JumpLevelOn());
}

void UIGame::InitGoldTreeGameUI() {
    // The event runs only in the full game; a development run has no framework resources to build it from.
    if (m_goldTreeGameUI == nullptr && FullGame()) {
        if (eng::Node* bar = Part(TOP_BAR)) {
            m_goldTreeGameUI = UIGoldTreeGame::CreateUnder(bar);
        }
    }
    ShowOrHideGoldTree(false);
}

void UIGame::ShowOrHideGoldTree(bool bShow) {
    // The counter is optional: without one the page shows its level label.
    if (m_goldTreeGameUI == nullptr) {
        return;
    }
    m_goldTreeGameUI->SetVisible(bShow);
    if (bShow) {
        m_goldTreeGameUI->ShowDefaultPer();
    }
}

void UIGame::ShowExitPopUp() {
    const DockBehavior* dock = LevelController::Dock.Get();
    if (LevelController::isLevelLoaded && dock != nullptr && dock->HasActiveSlotMotion()) {
        return;
    }
    RecoverLevelData::SaveCurrentLevelData();
    GameBAData::ExcuteMainStage(4, 0);
    ExitPopUpConfirmExitButton();
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->HideADBanner();
    }
    kit::AudioController::PlayButtonSound();
    GameController::RecordLastPlayTime(true);
    StopAdShowAnim();
}

void UIGame::ExitPopUpConfirmExitButton() {
    kit::PageManager::HidePage(this);
    GameController::ReturnToMenu();
}

void UIGame::ShowUISettings() {
    ShowSettingsPage();
    kit::AudioController::PlayButtonSound();
}

void UIGame::ReloadDev() {
    GameController::ReplayLevel(0);
    kit::PageManager::HidePage(this);
    kit::PageManager::ShowPage(this);
}

void UIGame::JumpToLevel(int levelIndex) {
    const board::LevelDatabase* database = LevelController::Database();
    const int count = database != nullptr ? database->AmountOfLevels() : 0;
    if (count <= 0 || LevelController::levelSave == nullptr) {
        eng::Log::Warning("UIGame: no level database to jump in");
        return;
    }
    const int index = std::clamp(levelIndex, 0, count - 1);
    LevelController::levelSave->RealLevelIndex = index;
    LevelController::levelSave->DisplayLevelIndex = index;
    ReloadDev();
}

void UIGame::OnLevelInputUpdatedDev(const std::string& newLevel) {
    int n = 0;
    const char* begin = newLevel.data();
    const char* end = begin + newLevel.size();
    const auto [ptr, ec] = std::from_chars(begin, end, n);
    if (ec != std::errc() || ptr != end) {
        return;
    }
    JumpToLevel(std::max(n - 1, 0));
}

void UIGame::PrevLevelDev() {
    if (LevelController::levelSave != nullptr) {
        JumpToLevel(std::max(LevelController::levelSave->DisplayLevelIndex - 1, 0));
    }
}

void UIGame::NextLevelDev() {
    if (LevelController::instance != nullptr && LevelController::isLevelLoaded) {
        LevelController::OnMatchCompleted(true);
    }
}

void UIGame::CompleteDev() {
    m_tasks.Start([]() -> eng::Task<void> {
        while (GameController::isGameActive) {
            (void)PUController::UsePowerUp(PUType::Hint, nullptr);
            co_await eng::Delay(COMPLETE_DEV_STEP, eng::TimeKind::Scaled);
        }
    }());
}

// Neighbours' parts.

CoinPanelBehaviour* UIGame::CoinsPanel() const {
    eng::Node* holder = Part(COINS_PANEL);
    return holder != nullptr ? holder->GetComponentInChildren<CoinPanelBehaviour>(true) : nullptr;
}

void UIGame::InitCoinPanel() {
    eng::Node* holder = Part(COINS_PANEL);
    if (holder != nullptr && CoinsPanel() == nullptr) {
        eng::Result<eng::json::Json> json = eng::Assets::LoadJson(COIN_PANEL_ASSET);
        if (!json.ok()) {
            eng::Log::Error("UIGame: " + json.error());
        } else {
            (void)BrineFramework::ViewAsset(json.value()).Instantiate(holder);
        }
    }
    if (CoinPanelBehaviour* panel = CoinsPanel()) {
        panel->SetBInGame(true);
        panel->Init();
    }
}

void UIGame::ActivateCoinPanel() {
    if (CoinPanelBehaviour* panel = CoinsPanel()) {
        panel->Activate();
    }
}

void UIGame::HideCoinPanel() {
    if (CoinPanelBehaviour* panel = CoinsPanel()) {
        panel->Hide();
    }
}

UITipsDlg* UIGame::TintDlg() const {
    eng::Node* safe = Part(SAFE_AREA);
    return safe != nullptr ? safe->GetComponentInChildren<UITipsDlg>(true) : nullptr;
}

void UIGame::InitTintDlg() {
    eng::Node* safe = Part(SAFE_AREA);
    if (safe == nullptr || TintDlg() != nullptr) {
        return;
    }
    eng::Result<eng::json::Json> json = eng::Assets::LoadJson(TIP_ASSET);
    if (!json.ok()) {
        eng::Log::Error("UIGame: " + json.error());
        return;
    }
    if (eng::Node* tip = BrineFramework::ViewAsset(json.value()).Instantiate(safe)) {
        tip->SetActive(false);
    }
}

void UIGame::HideTintDlg() {
    if (UITipsDlg* tip = TintDlg(); tip != nullptr && !tip->IsShowing()) {
        tip->node()->SetActive(false);
    }
}

void UIGame::PlayShowTint(std::function<void()> afterDoFunc, bool bFromSave) {
    UITipsDlg* tip = TintDlg();
    if (tip == nullptr) {
        if (afterDoFunc) {
            afterDoFunc();
        }
        return;
    }
    tip->node()->SetActive(true);
    tip->PlayShowTint(std::move(afterDoFunc), bFromSave);
}

void UIGame::ShowSettingsPage() {
    kit::PageManager::ShowPage<UISettings>();
}
