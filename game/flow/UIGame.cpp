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
#include "game/flow/NodeView.h"
#include "game/flow/PUUIPurchasePanel.h"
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

using board::DockBehavior;
using board::LevelController;
using meta::UIGoldTreeGame;

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::GameBAData;
using app::GameData;
using app::GoldTreeActData;
using app::RecoverLevelData;

namespace flow {

namespace {

// Runs the in-level page. EnsureContent finds or builds the content and binds it to a view, and
// Part then maps an Element to its node, or to null when it is missing, so most steps simply skip
// absent controls. Init adds the panels under that content, and PlayShowAnimation refreshes the
// labels and installs the dock's guide hook, which Unload and OnDestroy clear. Clicks travel from
// the view to OnViewClicked, which picks the action. Leaving saves the level first, then hides the
// page and returns to the menu.
bool FullGame() {
    return GameData::BFromStartScene();
}

bool GmMode() {
    const BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting();
    // Without a setting module the debug mode counts as off.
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

template <class T> eng::Node* NodeOf(const eng::Ref<T>& ref) {
    const T* component = ref.Get();
    return component != nullptr ? component->node() : nullptr;
}

} // namespace

void UIGame::Register() {
    eng::RegisterComponent<UIGame>(TYPE_NAME);
}

void UIGameView::OnClicked(eng::Button* button) {
    // The base handler sees the click before the page acts on it.
    UIGameBase::OnClicked(button);
    m_page.OnViewClicked(button);
}

void UIGame::OnViewClicked(eng::Button* button) {
    if (m_view == nullptr || button == nullptr) {
        return;
    }
    // Controls are told apart by pointer. A control that is not bound is null here and cannot
    // match, because a null button has already returned above.
    if (button == m_view->ExitBtn.Get()) {
        ShowExitPopUp();
    } else if (button == m_view->SettingBtn.Get()) {
        ShowUISettings();
    } else if (button == m_view->OkBtn.Get()) {
        GuideButtonCallback();
    } else if (button == m_view->OfferBtn.Get()) {
        OnAdButtonClick();
    } else if (button == m_view->DebugNextBtn.Get()) {
        NextLevelDev();
    } else if (button == m_view->DebugCompleteBtn.Get()) {
        CompleteDev();
    } else if (button == m_view->DebugPrevBtn.Get()) {
        PrevLevelDev();
    } else if (button == m_view->DebugReloadBtn.Get()) {
        ReloadDev();
    }
}

eng::Node* UIGame::Part(Element element) const {
    const UIGameView* v = m_view.get();
    if (v == nullptr) {
        return nullptr;
    }
    switch (element) {
    case Element::SafeArea: return NodeOf(v->SafeArea);
    case Element::TopBar: return NodeOf(v->TopBar);
    case Element::LevelLabel: return NodeOf(v->Level);
    case Element::ExitButton: return NodeOf(v->ExitBtn);
    case Element::SettingButton: return NodeOf(v->SettingBtn);
    case Element::CoinsPanel: return NodeOf(v->Coins);
    case Element::PowerUps: return NodeOf(v->PowerUps);
    case Element::CellCount: return NodeOf(v->CellCount);
    case Element::DebugLevel: return NodeOf(v->DebugLevel);
    case Element::DebugNext: return NodeOf(v->DebugNextBtn);
    case Element::DebugComplete: return NodeOf(v->DebugCompleteBtn);
    case Element::DebugPrev: return NodeOf(v->DebugPrevBtn);
    case Element::DebugReload: return NodeOf(v->DebugReloadBtn);
    case Element::AdEffect: return NodeOf(v->AdEffect);
    case Element::AdButton: return NodeOf(v->OfferBtn);
    case Element::AdBar: return NodeOf(v->AdBarFill);
    case Element::AdCharacter: return NodeOf(v->Character);
    case Element::Guide: return NodeOf(v->Guide);
    case Element::GuideButton: return NodeOf(v->OkBtn);
    case Element::GuideShade: return NodeOf(v->Shade);
    }
    return nullptr;
}

PUUIController* UIGame::PowerUpsUIController() {
    // Makes sure the content exists, so the bar can be asked for before Awake has run.
    EnsureContent();
    eng::Node* bar = Part(Element::PowerUps);
    return bar != nullptr ? bar->GetComponent<PUUIController>() : nullptr;
}

UILevelNumberText* UIGame::LevelNumberText() const {
    eng::Node* label = Part(Element::LevelLabel);
    return label != nullptr ? label->GetComponent<UILevelNumberText>() : nullptr;
}

// Destroyed without its hooks (a scene torn down at once), the node goes with it: the view is only dropped.
UIGame::~UIGame() = default;

void UIGame::Awake() {
    EnsureContent();
}

void UIGame::EnsureContent() {
    if (m_contentMade) {
        return;
    }
    // Set before the build, so it is tried once only. After a failure m_view stays null, and later
    // calls return at the check above instead of loading again.
    m_contentMade = true;
    // A copy of the page brings a copy of its content along; the page itself makes it from the asset.
    eng::Node* content = node()->Find(CONTENT_NAME);
    if (content == nullptr) {
        eng::Result<eng::json::Json> json = eng::Assets::LoadJson(CONTENT);
        content = json.ok() ? BrineFramework::ViewAsset(json.value()).Instantiate(node()) : nullptr;
        if (content == nullptr) {
            eng::Log::Error(std::string("UIGame: its content ") + CONTENT + " did not build" +
                            (json.ok() ? std::string() : ": " + json.error()));
            return;
        }
        // The name is what lets the Find above recognise this content in a copy of the page.
        content->SetName(CONTENT_NAME);
    }
    m_view = NodeView::Bind<UIGameView>(content, VIEW_ID, *this);
    if (m_view == nullptr) {
        return;
    }
    if (const auto* rect = m_view->AdEffect.Get()) {
        m_initAdEffPos = rect->anchoredPosition();
    }
    if (PUUIController* bar = NodeOf(m_view->PowerUps) != nullptr ? m_view->PowerUps->node()->GetComponent<PUUIController>()
                                                                 : nullptr) {
        bar->SetParts(m_view->Container.Get(), m_view->FloatingText.Get());
    }
    Show(Part(Element::Guide), false);
}

// Content comes first, because the panels are placed under its nodes. Each panel step looks for an
// existing panel before building, so a second Init keeps the ones already there.
void UIGame::Init() {
    EnsureContent();
    InitCoinPanel();
    InitTintDlg();
    InitPurchasePanel();
    InitGoldTreeGameUI();
    if (m_view != nullptr) {
        kit::SafeAreaHandler::RegisterRectTransform(m_view->SafeArea.Get());
    }
    ShowOrHideGuide(false);
}

// The panel sits beside the safe area rather than inside it, so the search starts at their common
// parent. Passing true includes inactive nodes, which finds a panel that is currently hidden.
PUUIPurchasePanel* UIGame::PurchasePanel() const {
    eng::Node* safe = Part(Element::SafeArea);
    eng::Node* content = safe != nullptr ? safe->parent() : nullptr;
    return content != nullptr ? content->GetComponentInChildren<PUUIPurchasePanel>(true) : nullptr;
}

void UIGame::InitPurchasePanel() {
    eng::Node* safe = Part(Element::SafeArea);
    // Stops when there is no place to put the panel or when one is already there.
    if (safe == nullptr || safe->parent() == nullptr || PurchasePanel() != nullptr) {
        return;
    }
    eng::Result<eng::json::Json> json = eng::Assets::LoadJson(PUUIPurchasePanel::ASSET);
    if (!json.ok()) {
        eng::Log::Error("UIGame: " + json.error());
        return;
    }
    if (eng::Node* made = BrineFramework::ViewAsset(json.value()).Instantiate(safe->parent())) {
        if (auto* panel = made->GetComponent<PUUIPurchasePanel>()) {
            panel->SetUp();
        }
    }
}

void UIGame::OnDestroy() {
    if (m_goldTreeGameUI != nullptr) {
        m_goldTreeGameUI->Destroy();
        m_goldTreeGameUI.reset();
    }
    // The hook is static and would outlive the page, so it is cleared here as well as in Unload.
    DockBehavior::CheckShowGuide = nullptr;
    StopAdShowAnim();
    m_guideUnlock.Kill();
    m_guidePop.Kill();
    if (m_view != nullptr) {
        // The safe area has to be unregistered while the view still exists, since its rect is
        // reached through the view that is dropped next.
        kit::SafeAreaHandler::UnregisterRectTransform(m_view->SafeArea.Get());
        m_view->Destroy();
        m_view.reset();
    }
}

void UIGame::PlayShowAnimation() {
    ShowOrHideAdEffect(false, true);
    // Switching the node off and on gives it a fresh activation even if it was already active.
    node()->SetActive(false);
    node()->SetActive(true);
    ActivateCoinPanel();
    HideTintDlg();
    // The static hook can be called after the page is gone, so it captures a Ref instead of this
    // and answers false once the page no longer exists.
    eng::Ref<UIGame> self(this);
    DockBehavior::CheckShowGuide = [self]() {
        UIGame* page = self.Get();
        return page != nullptr && page->CheckShowGuide();
    };
    kit::PageManager::OnPageOpened(this);
    // The cell count shows in a development run, and in the full game only with the debug mode on.
    Show(Part(Element::CellCount), !FullGame() || GmMode());
    RefreshLevelCellCntLb();
    RefreshUnlcokUI();
    RefreshGoldTreeUI();
}

void UIGame::PlayHideAnimation() {
    HideCoinPanel();
    StopAdShowAnim();
    Show(Part(Element::LevelLabel), false);
    kit::PageManager::OnPageClosed(this);
}

void UIGame::Unload() {
    // Cleared before the base unload, so the dock cannot ask a page that is being taken down.
    DockBehavior::CheckShowGuide = nullptr;
    FlowPage::Unload();
}

bool UIGame::OnEscButtonPressed() {
    ShowExitPopUp();
    return true;
}

void UIGame::RefreshLevelCellCntLb() {
    // With no level loaded the label is emptied, so it does not keep an old count.
    SetText(Part(Element::CellCount), LevelController::level != nullptr ? LevelController::level->GetLevelCurCntStr() : "");
}

void UIGame::RefreshUnlcokUI() {
    // Level index 0 has neither an exit nor a settings button; both appear from index 1 on.
    const bool unlocked = LevelController::LoadedLevelIndex != 0;
    Show(Part(Element::ExitButton), unlocked);
    Show(Part(Element::SettingButton), unlocked);
}

void UIGame::RefreshGoldTreeUI() {
    ShowOrHideGoldTree(false);
    if (!FullGame()) {
        return;
    }
    const GoldTreeActData* act = GameData::GoldTreeActData();
    const bool running = act != nullptr && act->GetBActOpen();
    // The level label and the event's counter take turns: a running event hides the label and asks
    // for the counter. A development run has returned above, so its label is not touched here.
    Show(Part(Element::LevelLabel), !running);
    if (running) {
        ShowOrHideGoldTree(true);
    }
}

// The full game hands afterDoFunc to the tip dialog. A development run shows no tip and calls it
// at once, so whatever waits on it still goes on.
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
    for (const Element control : {Element::DebugComplete, Element::DebugPrev, Element::DebugReload}) {
        Show(Part(control), GmMode()); // the debug controls only in the debug mode
    }
    if (!FullGame()) {
        return;
    }
    // For level number 12 the label reads "real 12" in the debug mode; otherwise it is emptied.
    SetText(Part(Element::DebugLevel), GmMode() ? "real " + std::to_string(levelNumber) : "");
    // The next button follows its own setting, so it can show in the full game while the other
    // debug controls are hidden.
    Show(Part(Element::DebugNext), JumpLevelOn());
}

void UIGame::InitGoldTreeGameUI() {
    // The event runs only in the full game; a development run has no framework resources to build it from.
    if (m_goldTreeGameUI == nullptr && FullGame()) {
        if (eng::Node* bar = Part(Element::TopBar)) {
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
    // A press while a dock slot is still moving is ignored, so neither the save nor the exit below
    // starts in the middle of a motion.
    if (LevelController::isLevelLoaded && dock != nullptr && dock->HasActiveSlotMotion()) {
        return;
    }
    // Saved before ExitPopUpConfirmExitButton hands over to the menu, while the page is still on
    // the level.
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

// Leaves without asking. The page is hidden before the menu comes back, so the two are not opened
// over each other.
void UIGame::ExitPopUpConfirmExitButton() {
    kit::PageManager::HidePage(this);
    GameController::ReturnToMenu();
}

void UIGame::ShowUISettings() {
    ShowSettingsPage();
    kit::AudioController::PlayButtonSound();
}

void UIGame::ReloadDev() {
    // The level restarts before the page is shown again, so what the page reads when it shows
    // belongs to the new level.
    GameController::ReplayLevel(0);
    kit::PageManager::HidePage(this);
    kit::PageManager::ShowPage(this);
}

void UIGame::JumpToLevel(int levelIndex) {
    const board::LevelDatabase* database = LevelController::Database();
    const int count = database != nullptr ? database->AmountOfLevels() : 0;
    // Both a level count and a save are needed. The check also guarantees that the upper bound of
    // the clamp below is not under its lower one.
    if (count <= 0 || LevelController::levelSave == nullptr) {
        eng::Log::Warning("UIGame: no level database to jump in");
        return;
    }
    // With 50 levels, index 80 becomes 49 and a negative index becomes 0.
    const int index = std::clamp(levelIndex, 0, count - 1);
    // The real and the displayed index are set to the same value, so a jump drops any difference
    // between them.
    LevelController::levelSave->RealLevelIndex = index;
    LevelController::levelSave->DisplayLevelIndex = index;
    ReloadDev();
}

void UIGame::OnLevelInputUpdatedDev(const std::string& newLevel) {
    int n = 0;
    const char* begin = newLevel.data();
    const char* end = begin + newLevel.size();
    const auto [ptr, ec] = std::from_chars(begin, end, n);
    // The whole text has to be one number that fits an int: "12a", an empty text or a number that
    // is too large changes nothing.
    if (ec != std::errc() || ptr != end) {
        return;
    }
    // The typed number counts from 1, so 5 jumps to index 4, and 0 goes to the first level like 1.
    JumpToLevel(std::max(n - 1, 0));
}

void UIGame::PrevLevelDev() {
    if (LevelController::levelSave != nullptr) {
        // Steps back from the displayed index, not the real one. On the first level it stays at 0
        // and reloads that level.
        JumpToLevel(std::max(LevelController::levelSave->DisplayLevelIndex - 1, 0));
    }
}

void UIGame::NextLevelDev() {
    if (LevelController::instance != nullptr && LevelController::isLevelLoaded) {
        // Goes through match completion instead of writing the save's index as PrevLevelDev does.
        LevelController::OnMatchCompleted(true);
    }
}

void UIGame::CompleteDev() {
    // Uses a hint per step until the game is no longer active. The lambda is a temporary that dies
    // before the coroutine resumes, so it must capture nothing; a captured value would be gone
    // after the first wait.
    m_tasks.Start([]() -> eng::Task<void> {
        while (GameController::isGameActive) {
            (void)PUController::UsePowerUp(PUType::Hint, nullptr);
            co_await eng::Delay(COMPLETE_DEV_STEP, eng::TimeKind::Scaled);
        }
    }());
}

// Neighbours' parts.

CoinPanelBehaviour* UIGame::CoinsPanel() const {
    eng::Node* holder = Part(Element::CoinsPanel);
    // Passing true also finds a hidden panel, so hiding it does not lead to a second one being
    // built.
    return holder != nullptr ? holder->GetComponentInChildren<CoinPanelBehaviour>(true) : nullptr;
}

void UIGame::InitCoinPanel() {
    eng::Node* holder = Part(Element::CoinsPanel);
    if (holder != nullptr && CoinsPanel() == nullptr) {
        eng::Result<eng::json::Json> json = eng::Assets::LoadJson(COIN_PANEL_ASSET);
        if (!json.ok()) {
            eng::Log::Error("UIGame: " + json.error());
        } else {
            (void)BrineFramework::ViewAsset(json.value()).Instantiate(holder);
        }
    }
    // Looked up again after the build, so a new panel and one already there get the same setup.
    // After a failed load there is none and the setup is skipped.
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
    eng::Node* safe = Part(Element::SafeArea);
    return safe != nullptr ? safe->GetComponentInChildren<UITipsDlg>(true) : nullptr;
}

void UIGame::InitTintDlg() {
    eng::Node* safe = Part(Element::SafeArea);
    if (safe == nullptr || TintDlg() != nullptr) {
        return;
    }
    eng::Result<eng::json::Json> json = eng::Assets::LoadJson(TIP_ASSET);
    if (!json.ok()) {
        eng::Log::Error("UIGame: " + json.error());
        return;
    }
    if (eng::Node* tip = BrineFramework::ViewAsset(json.value()).Instantiate(safe)) {
        // A new tip stays hidden until PlayShowTint switches it on.
        tip->SetActive(false);
    }
}

void UIGame::HideTintDlg() {
    // A tip that is still playing is left alone, so showing the page again does not cut it short.
    if (UITipsDlg* tip = TintDlg(); tip != nullptr && !tip->IsShowing()) {
        tip->node()->SetActive(false);
    }
}

void UIGame::PlayShowTint(std::function<void()> afterDoFunc, bool bFromSave) {
    UITipsDlg* tip = TintDlg();
    // With no dialog to play, the callback runs at once so that its caller is not left waiting.
    if (tip == nullptr) {
        if (afterDoFunc) {
            afterDoFunc();
        }
        return;
    }
    // The node may be inactive from InitTintDlg or HideTintDlg, so it is switched on before the
    // dialog starts.
    tip->node()->SetActive(true);
    tip->PlayShowTint(std::move(afterDoFunc), bFromSave);
}

void UIGame::ShowSettingsPage() {
    kit::PageManager::ShowPage<UISettings>();
}

} // namespace flow
