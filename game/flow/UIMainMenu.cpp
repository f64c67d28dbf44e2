// The main menu page.
#include "game/flow/UIMainMenu.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Text.h"
#include "engine/data/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/task/Delay.h"
#include "engine/ui/Canvas.h"
#include "engine/task/Task.h"
#include "engine/tween/Tweens.h"
#include "framework/core/GameEvent.h"
#include "framework/localization/LocalizeMgr.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/resource/ViewAsset.h"
#include "framework/modules/setting/SettingModule.h"
#include "framework/ui/UIModule.h"
#include "framework/ui/UIViewBehaviour.h"
#include "framework/ui/standins/UISkeletonView.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/app/data/RankData.h"
#include "game/board/LevelController.h"
#include "game/flow/CoinPanelBehaviour.h"
#include "game/flow/DifficultyShow.h"
#include "game/flow/GameController.h"
#include "game/flow/MapBehavior.h"
#include "game/flow/MapChunkBehavior.h"
#include "game/flow/MapLevelBehavior.h"
#include "game/flow/NetDetectController.h"
#include "game/flow/UIMainMenuSkeleton.h"
#include "game/flow/UINoAdsPopUp.h"
#include "game/meta/UIGoldTreeCount.h"
#include "game/meta/AlertDlg.h"
#include "game/meta/LocalizedText.h"
#include "game/meta/UIApplyNotificationDlg.h"
#include "game/meta/UIGameFunc.h"
#include "game/meta/UIGoldTreePanels.h"
#include "game/meta/UINoAdPanel.h"
#include "game/meta/UIQuitGameDlg.h"
#include "game/meta/UIUserInfoDlg.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"
#include "kit/audio/AudioController.h"
#include "kit/ui/SafeAreaHandler.h"

using board::LevelController;
using meta::AlertDlg;
using meta::LocalizedText;
using meta::UIApplyNotificationDlg;
using meta::UIGameFunc;
using meta::UIGoldTreeCount;
using meta::UIGoldTreeStart;
using meta::UINoAdPanel;
using meta::UIQuitGameDlg;
using meta::UIUserInfoDlg;

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::GameBAData;
using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;
using app::RankData;

namespace flow {

namespace {

// Runs the main menu: builds its view, refreshes it on each showing and turns taps into level
// loads or panels. Init builds the view once; PlayShowAnimation then updates buttons, texts, coin
// panel and map, and starts the delayed probe and SDK requests. Button clicks travel from the view
// to the page, while map taps arrive through a subscription that lasts from showing to hiding. The
// play button and the map both end in OnPlayTriggered. If the view did not build, m_view stays
// null and the methods that need it do nothing.
BrineFramework::UIModule* UI() {
    return BrineFramework::GameModule::UI();
}

GPUserDataManager* Player() {
    return GPUserDataManager::Instance();
}

// Accepts null, so a part that the view lacks is skipped without a test at the call.
void SetShown(eng::Node* node, bool shown) {
    if (node != nullptr) {
        node->SetActive(shown);
    }
}

// Turns an unset reference into a null node, which SetShown accepts; the two are meant to be used
// together.
template <class T> eng::Node* NodeOf(const eng::Ref<T>& ref) {
    T* component = ref.Get();
    return component != nullptr ? component->node() : nullptr;
}

// Translated words may end in blanks or line breaks; cutting them leaves exactly one blank before
// the number that SetLevelShow appends.
std::string TrimEnd(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// The probe hook is static and outlives the page. Back at null, RunDelayedProbe uses
// NetDetectController again.
void ResetMenuStatics() {
    UIMainMenu::DetectNetwork = nullptr;
}

// Constructing this object hands the reset function to the engine's static resets; nothing else in
// the file refers to it.
const eng::StaticResetEntry s_staticReset("UIMainMenu", &ResetMenuStatics, eng::StaticResets::Layer::Game);

// Started without being awaited, so no caller could handle a failure: exceptions are caught and
// logged here. The sound plays only once the panel has really opened.
eng::Task<void> OpenNoAdPanel() {
    try {
        BrineFramework::UIModule* ui = UI();
        if (ui == nullptr) {
            co_return;
        }
        if (co_await ui->OpenPanelAsync<UINoAdPanel>() != nullptr) {
            kit::AudioController::PlaySound("buttonSound");
        }
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("main menu: the no-ads offer did not open: ") + e.what());
    }
}

eng::Task<void> OpenUserInfo() {
    try {
        if (BrineFramework::UIModule* ui = UI()) {
            (void)co_await ui->OpenPanelAsync<UIUserInfoDlg>();
        }
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("main menu: the profile did not open: ") + e.what());
    }
}

eng::Task<void> OpenGoldTreeStart() {
    try {
        BrineFramework::UIModule* ui = UI();
        if (ui == nullptr) {
            co_return;
        }
        if (auto panel = co_await ui->OpenPanelAsync<UIGoldTreeStart>()) {
            // Captures nothing and looks the player up at the click, so the level loaded is the
            // one reached by then, not the one at the panel's opening.
            panel->ClickAction = [] {
                if (const GPUserDataManager* player = Player()) {
                    GameController::LoadLevel(player->GetFinalLevelNum(), nullptr, "", 0, false);
                }
            };
        }
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("main menu: the gold-tree panel did not open: ") + e.what());
    }
}

// Touches no member of the page, so it may finish after the menu is gone. The rank data is fetched
// after the wait, not held across it.
eng::Task<void> RequestLeagueBoardLater() {
    co_await eng::Delay(UIMainMenu::LEAGUE_REQ_DELAY);
    if (RankData* rank = GameData::Rank()) {
        rank->ReqGetLeaderBoard();
    }
}

} // namespace

// Buttons are told apart by identity, so a button added to the view needs its own branch here
// before it does anything beyond the base handling.
void UIMainMenuView::OnClicked(eng::Button* button) {
    UIMainMenuViewBase::OnClicked(button);
    if (button == playButton.Get()) {
        m_page.PlayButton();
    } else if (button == noAdsButton.Get()) {
        m_page.NoAdButton();
    } else if (button == dailyGiftButton.Get()) {
        m_page.DailyGiftButton();
    } else if (button == goldActivityButton.Get()) {
        m_page.GoldActivityButton();
    } else if (button == userHeadBtn.Get()) {
        m_page.EnterUserInfoDlg();
    }
}

// Covers a page that goes away without OnDestroy. OnDestroy resets m_view, so the view is not
// destroyed a second time here.
UIMainMenu::~UIMainMenu() {
    if (m_view != nullptr) {
        m_view->Destroy();
    }
}

// Registers the skeleton, the map types and the no-ads pop-up along with the page, so one call
// covers the component types that the menu works with.
void UIMainMenu::Register() {
    eng::RegisterComponent<UIMainMenu>("UIMainMenu");
    UIMainMenuSkeleton::Register();
    MapBehavior::Register();
    MapChunkBehavior::Register();
    MapLevelBehavior::Register();
    UINoAdsPopUp::Register();
}

void UIMainMenu::BuildView() {
    auto view = std::make_shared<UIMainMenuView>(*this);
    // Read straight from the asset store: the page is built before the resource module may load anything.
    eng::Result<eng::json::Json> json = eng::Assets::LoadJson(view->ViewAssetPath());
    // Built without a parent and attached by Create below. Until then no node owns it, which is
    // why the failure branch must destroy it by hand.
    eng::Node* root = json.ok() ? BrineFramework::ViewAsset(json.value()).Instantiate(nullptr) : nullptr;
    auto* behaviour = root != nullptr ? root->GetComponent<BrineFramework::UIViewBehaviour>() : nullptr;
    if (behaviour == nullptr || !view->UIView::Create(VIEW_ID, node(), behaviour)) {
        eng::Log::Error("main menu: its view " + view->ViewAssetPath() + " did not build" +
                        (json.ok() ? std::string() : ": " + json.error()));
        if (root != nullptr) {
            eng::Destroy(root);
        }
        return;
    }
    view->viewNode()->SetName(VIEW_ID);
    // A panel's own canvas sorts by itself; this view belongs to the page's canvas and its order among pages.
    if (auto* canvas = view->viewNode()->GetComponent<eng::Canvas>()) {
        canvas->SetOverrideSorting(false);
    }
    // Assigned only now that everything has succeeded, so a non-null m_view means a complete view
    // to the other methods.
    m_view = std::move(view);
    // An existing skeleton component is reused, so the page never carries two that both drive the
    // same animations.
    auto* skeleton = node()->GetComponent<UIMainMenuSkeleton>();
    if (skeleton == nullptr) {
        skeleton = node()->AddComponent<UIMainMenuSkeleton>();
    }
    // The component sits on the page's node while the animated parts belong to the view, so the
    // references are copied across by hand.
    skeleton->bgSkeleton = m_view->bgSkeleton;
    skeleton->titleSkeleton = m_view->titleSkeleton;
    skeleton->buttonGroup = m_view->buttonGroup;
    // Keeps the button and its rectangle together for the side buttons. A button missing from the
    // view leaves both empty, which later code detects through the button reference.
    const auto record = [](UIMainMenuButton& side, const eng::Ref<TButton>& button) {
        side.button = eng::Ref<eng::Button>(button.Get());
        side.rect = button.Get() != nullptr ? button->node()->GetComponent<eng::RectTransform>() : nullptr;
    };
    record(noAdsButton, m_view->noAdsButton);
    record(dailyGiftButton, m_view->dailyGiftButton);
    record(goldActivityButton, m_view->goldActivityButton);
}

// The order matters: the coin panel and the safe area are both parts of the view, so neither can
// be set up before it is built.
void UIMainMenu::Init() {
    BuildView();
    if (m_view == nullptr) {
        return;
    }
    InitCoinPanel();
    // The view binds the clicks of the play button and the side buttons to this page.
    kit::SafeAreaHandler::RegisterRectTransform(m_view->safeArea.Get());
}

// Looked up on each call and null when the component is absent; callers then go on without the
// animation.
UIMainMenuSkeleton* UIMainMenu::skeletonCtrl() const {
    return node() != nullptr ? node()->GetComponent<UIMainMenuSkeleton>() : nullptr;
}

// Searched below the view each time, so no pointer to the map is kept that could outlive it.
MapBehavior* UIMainMenu::levelMap() const {
    return m_view != nullptr && m_view->viewNode() != nullptr
               ? m_view->viewNode()->GetComponentInChildren<MapBehavior>(false)
               : nullptr;
}

void UIMainMenu::Start() {
    FlowPage::Start();
    using BrineFramework::GameEvent;
    GameEvent::AddEventListener(static_cast<int>(EventNameDef::BuyNoAdPackSuccess), this,
                                &UIMainMenu::OnBuyNoAdPackSuccess);
    GameEvent::AddEventListener(static_cast<int>(EventNameDef::GoldTreeRewardedFinish), this,
                                &UIMainMenu::OnGoldTreeRewardedFinish);
    // Remembers that there is something to remove, which lets StopListening run at any time, even
    // for a page that never started.
    m_listening = true;
}

void UIMainMenu::StopListening() {
    if (!m_listening) {
        return;
    }
    using BrineFramework::GameEvent;
    // Event, object and method must match the pairs added in Start; an event added there needs its
    // removal here.
    GameEvent::RemoveEventListener(static_cast<int>(EventNameDef::BuyNoAdPackSuccess), this,
                                   &UIMainMenu::OnBuyNoAdPackSuccess);
    GameEvent::RemoveEventListener(static_cast<int>(EventNameDef::GoldTreeRewardedFinish), this,
                                   &UIMainMenu::OnGoldTreeRewardedFinish);
    m_listening = false;
}

// Cuts off events, map taps and delayed calls before the view goes, since their handlers reach
// into it. KillTarget finds the probe and the common request because both name this page as their
// target.
void UIMainMenu::OnDestroy() {
    StopListening();
    m_levelClicked.Disconnect();
    eng::Tweens::Main().KillTarget(this);
    if (m_view != nullptr) {
        m_view->Destroy();
        m_view.reset();
    }
}

// Repeats the full visibility test instead of hiding the button directly, so the rule stays in one
// place.
void UIMainMenu::OnBuyNoAdPackSuccess() {
    CheckShowAdsBtn();
}

void UIMainMenu::OnGoldTreeRewardedFinish() {
    CheckShowGoldTreeActBtn();
}

void UIMainMenu::PlayShowAnimation() {
    const bool fullGame = GameData::BFromStartScene();
    GPUserDataManager* player = Player();
    if (player != nullptr && player->UserData() != nullptr) {
        player->UserData()->TryResetCircleAwardCountsByDaily5AM();
    }
    if (fullGame) {
        if (BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting()) {
            setting->SetFrameRate();
        }
        dailyGiftButton.SetVisible(player != nullptr && player->GetLevelNum() > DAILY_GIFT_LEVEL);
        CheckShowGoldTreeActBtn();
        // Must follow the two lines above: it switches off the side buttons that they may just
        // have shown.
        HideFunc();
    }
    LevelController::ShowOrHideLevelNode(false);
    RefreshTexts();
    CheckShowAdsBtn();
    ActivateCoinPanel();
    // The full game continues from the saved progress; a menu opened by itself has no such start
    // and takes the highest level index reached on the board.
    m_currentLevel =
        fullGame && player != nullptr ? player->GetFinalLevelNum() : LevelController::MaxReachedLevelIndex();
    SetLevelShow();
    if (m_view != nullptr) {
        SetShown(NodeOf(m_view->playButton), false); // off and on again restarts its appear effects
        SetShown(NodeOf(m_view->playButton), true);
    }
    ConnectLevelMap();
    kit::PageManager::OnPageOpened(this);
    RunDelayedProbe();
    if (UIMainMenuSkeleton* skeleton = skeletonCtrl()) {
        skeleton->PlayEnterMenu();
    }
    CommonReq();
    ShowTotalWin();
}

void UIMainMenu::RefreshTexts() {
    // The fixed texts follow the language of the moment, also one chosen while the menu was away.
    if (m_view == nullptr || m_view->viewNode() == nullptr) {
        return;
    }
    std::vector<LocalizedText*> texts;
    // The texts are collected anew on each showing, so labels added to the view later are
    // refreshed too.
    m_view->viewNode()->GetComponentsInChildren<LocalizedText>(texts, true);
    for (LocalizedText* text : texts) {
        text->Refresh();
    }
}

void UIMainMenu::ConnectLevelMap() {
    // A second showing without a hide replaces the subscription, so one tap loads one level.
    m_levelClicked =
        MapLevelAbstractBehavior::OnLevelClicked.Connect([this](int levelId) { OnLevelOnMapSelected(levelId); });
    // Shown after the subscription is in place, so a tap on the map cannot come before its
    // handler.
    if (MapBehavior* map = levelMap()) {
        map->Show();
    }
}

void UIMainMenu::RunDelayedProbe() {
    // The callback holds a plain pointer to the page. The target lets OnDestroy kill the call, and
    // the link ties it to the page's lifetime as well.
    m_probe = eng::Tweens::Main()
                  .DelayedCall(
                      PROBE_DELAY,
                      [this] {
                          // Counted up each time the timer fires: starting from 0, the first two
                          // runs only count, and the third finds 2 and probes the network.
                          if (m_enterMenuTime >= 2) {
                              if (DetectNetwork) {
                                  DetectNetwork();
                              } else {
                                  NetDetectController::Detect();
                              }
                          }
                          ++m_enterMenuTime;
                      },
                      true)
                  .SetTarget(this)
                  .SetLink(LivenessGuard());
}

// Ends the map subscription before hiding the map, so a late tap loads nothing. The delayed probe
// and requests are not stopped here.
void UIMainMenu::PlayHideAnimation() {
    m_levelClicked.Disconnect();
    if (MapBehavior* map = levelMap()) {
        map->Hide();
    }
    kit::PageManager::OnPageClosed(this);
}

bool UIMainMenu::OnEscButtonPressed() {
    if (BrineFramework::UIModule* ui = UI()) {
        (void)ui->OpenPanel<UIQuitGameDlg>();
    }
    // Returned even when no UI module exists, so the caller's answer does not depend on whether
    // the dialog opened.
    return true;
}

// Plays the door animation first and loads the level from its callback. The checks come before the
// sound, so a tap that is refused stays silent.
void UIMainMenu::PlayButton() {
    UIMainMenuSkeleton* skeleton = skeletonCtrl();
    if (skeleton != nullptr && skeleton->IsDoorPending()) {
        return; // a tap while the door moves would start it again and the level would wait for ever
    }
    if (GameData::BFromStartScene()) {
        if (app::GoldTreeActData* tree = GameData::GoldTreeActData(); tree != nullptr && tree->CheckCanShowAwardDlg()) {
            return; // the tap only brings up the finished season's result
        }
    }
    kit::AudioController::PlaySound("buttonSound");
    // Fixed at the tap: a change of m_currentLevel while the door moves does not alter which level
    // loads. The page is held by reference, as it may be gone when the door is done.
    const int level = m_currentLevel;
    eng::Ref<UIMainMenu> self(this);
    auto afterDoor = [self, level] {
        if (UIMainMenu* page = self.Get()) {
            page->OnPlayTriggered(level);
        }
    };
    if (skeleton != nullptr) {
        skeleton->PlayGoGame(afterDoor);
    } else {
        // Without a skeleton there is no door to wait for, so the level loads at once.
        afterDoor();
    }
}

// Goes straight to the load, without the door animation and without the season-result check of the
// play button.
void UIMainMenu::OnLevelOnMapSelected(int levelId) {
    kit::AudioController::PlaySound("buttonSound");
    OnPlayTriggered(levelId);
}

void UIMainMenu::OnPlayTriggered(int levelId) {
    GameController::LoadLevel(levelId, nullptr, "", 0, false);
}

void UIMainMenu::NoAdButton() {
    OpenNoAdPanel().Forget();
}

void UIMainMenu::DailyGiftButton() {
    UIGameFunc::OpenCircleAwardActivity();
}

void UIMainMenu::EnterUserInfoDlg() {
    OpenUserInfo().Forget();
}

// Works through the cases in a fixed order: no board yet, a finished season, no points yet, and
// last the ranking. Each of the first three ends the tap, so at most one of them is shown.
void UIMainMenu::GoldActivityButton() {
    if (!GameData::BFromStartScene()) {
        return;
    }
    RankData* rank = GameData::Rank();
    app::GoldTreeActData* tree = GameData::GoldTreeActData();
    if (rank == nullptr || tree == nullptr) {
        return;
    }
    // Without a board there is nothing to rank against. The request goes out now, so a later tap
    // can pass this test once the answer is in.
    if (rank->GetServerBoardBNull()) {
        rank->ReqGetLeaderBoard();
        AlertDlg::ShowDlg(BrineFramework::LocalizeMgr::GetString("UINetworkDisconnectedDes1"));
        return;
    }
    if (tree->CheckCanShowAwardDlg()) {
        return;
    }
    // Zero points means that the player has not begun collecting: the start panel opens, and its
    // click loads a level. Any other count goes to the ranking.
    if (GPUserDataManager::GPUserData().goldenTreeActPoint() == 0) {
        OpenGoldTreeStart().Forget();
        return;
    }
    eng::Log::Info("进入金树活动");
    (void)UIGameFunc::OpenRankView();
}

void UIMainMenu::CheckShowAdsBtn() {
    const GPUserDataManager* player = Player();
    // The comparison is strict: a player exactly at NO_ADS_LEVEL does not see the offer yet.
    // Without a player, or once ads are off, it is hidden.
    noAdsButton.SetVisible(player != nullptr && player->GetLevelNum() > NO_ADS_LEVEL && !player->GetBNoAd());
}

// Asks for a fresh board in the background but decides the button at once from the data at hand.
// Exceptions are logged here, so a failure does not cut off the rest of PlayShowAnimation.
void UIMainMenu::CheckShowGoldTreeActBtn() {
    try {
        RequestLeagueBoardLater().Forget();
        const app::GoldTreeActData* tree = GameData::GoldTreeActData();
        goldActivityButton.SetVisible(tree != nullptr && tree->GetBShowActBtn());
        if (goldActivityButton.button.Get() != nullptr) {
            CheckStartGoldTreeCount();
        }
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("main menu: the gold-tree button check failed: ") + e.what());
    }
}

// Only ever turns the two side buttons off, leaving their own checks to turn them on, whereas the
// profile button is set both ways.
void UIMainMenu::HideFunc() {
    const bool hide = GameData::BHideNewFunc();
    if (hide) {
        goldActivityButton.SetVisible(false);
        dailyGiftButton.SetVisible(false);
    }
    if (m_view != nullptr) {
        SetShown(NodeOf(m_view->userHeadBtn), !hide);
    }
}

void UIMainMenu::SetLevelShow() {
    const GPUserDataManager* player = Player();
    if (m_view == nullptr || player == nullptr) {
        return;
    }
    // Exactly one of the two layouts is on: the endless label with its hint, or the normal label.
    const bool endless = player->GetBInfinitMode();
    SetShown(NodeOf(m_view->infinitLevelObj), endless);
    SetShown(NodeOf(m_view->infinitHintObj), endless);
    SetShown(NodeOf(m_view->normalLevelObj), !endless);
    // The shown number counts from zero in the save, so 4 is written as "Level 5".
    const std::string text = TrimEnd(BrineFramework::LocalizeMgr::GetString("LevelName")) + " " +
                             std::to_string(player->GetShowLevelNum() + 1);
    // Both labels are written whichever one is visible, so a change of mode does not uncover an
    // old number.
    for (const eng::Ref<eng::Text>& label : {m_view->normalLevelText, m_view->infinitLevelText}) {
        if (eng::Text* t = label.Get()) {
            t->SetText(text);
        }
    }
    // The badge follows the level that will really be loaded, which can differ from the number
    // shown in the label.
    RefreshDifficulty(player->GetFinalLevelNum());
}

void UIMainMenu::ShowTotalWin() {
    if (m_view == nullptr) {
        return;
    }
    const GPSDKMgr* sdk = GPSDKMgr::Instance();
    // Without the SDK the counter stays hidden.
    const bool shown = sdk != nullptr && sdk->GetBShowTotalWin();
    SetShown(NodeOf(m_view->totalWinText), shown);
    SetShown(NodeOf(m_view->totalWinNode), shown);
    if (eng::Text* label = m_view->totalWinText.Get(); label != nullptr && Player() != nullptr) {
        // The translated sentence holds the place for the number, so word order is left to each
        // language.
        label->SetText(eng::text::Format(BrineFramework::LocalizeMgr::GetString("UI_CumulativeWins"),
                                         std::to_string(Player()->GetPassLevelCnt())));
    }
}

// Sends the common event at once and leaves the SDK work until COMMON_REQ_DELAY has passed,
// keeping it out of the showing itself.
void UIMainMenu::CommonReq() {
    GameBAData::ExcuteCommonEvent();
    m_commonReq = eng::Tweens::Main()
                      .DelayedCall(COMMON_REQ_DELAY,
                                   [] {
                                       // Looked up when the timer fires, because the SDK may have
                                       // appeared or gone during the wait.
                                       GPSDKMgr* sdk = GPSDKMgr::Instance();
                                       if (sdk == nullptr) {
                                           return;
                                       }
                                       sdk->BindShushuAndAppflyer();
                                       sdk->QueryCurrencyInfo();
                                       sdk->ReqRestoreInappPurchase();
                                       sdk->CheckLoadAllAd();
                                       const GPUserDataManager* player = Player();
                                       // All conditions must hold for the prompt; the level test
                                       // is strict, so a player exactly at NOTIFY_LEVEL is not
                                       // asked.
                                       if (player != nullptr && player->GetLevelNum() > NOTIFY_LEVEL &&
                                           sdk->ShouldShowNotificationPrompt() && UI() != nullptr) {
                                           (void)UI()->OpenPanel<UIApplyNotificationDlg>();
                                       }
                                   })
                      .SetTarget(this)
                      .SetLink(LivenessGuard());
}

// The view refers to the panel's node through another component; the behaviour is then taken from
// that node, and null means that either is missing.
CoinPanelBehaviour* UIMainMenu::coinsPanel() const {
    eng::Node* panel = m_view != nullptr ? NodeOf(m_view->coinsPanel) : nullptr;
    return panel != nullptr ? panel->GetComponent<CoinPanelBehaviour>() : nullptr;
}

DifficultyShow* UIMainMenu::difficultyShow() const {
    eng::Node* badge = m_view != nullptr ? NodeOf(m_view->difficultyShow) : nullptr;
    return badge != nullptr ? badge->GetComponent<DifficultyShow>() : nullptr;
}

// Done once from Init, while ActivateCoinPanel runs on every showing; the panel must be
// initialised before its first activation.
void UIMainMenu::InitCoinPanel() {
    if (CoinPanelBehaviour* panel = coinsPanel()) {
        panel->Init();
    }
}

void UIMainMenu::ActivateCoinPanel() {
    if (CoinPanelBehaviour* panel = coinsPanel()) {
        panel->Activate();
    }
}

// Takes a level index, not the number shown to the player, which is one higher than its stored
// value.
void UIMainMenu::RefreshDifficulty(int levelIndex) {
    if (DifficultyShow* badge = difficultyShow()) {
        badge->RefreshUI(levelIndex);
    }
}

// The gold-tree count-down badge comes with the gold-tree counter; until then the button shows without it.
void UIMainMenu::CheckStartGoldTreeCount() {
    eng::Button* button = goldActivityButton.button.Get();
    if (button == nullptr) {
        return;
    }
    // Looked for below the button itself; a button without a badge is left as it is.
    if (UIGoldTreeCount* badge = button->node()->GetComponentInChildren<UIGoldTreeCount>(true)) {
        badge->CheckStartCount();
    }
}

} // namespace flow
