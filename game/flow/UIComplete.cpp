// The level-complete page.
#include "game/flow/UIComplete.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Assets.h"
#include "engine/scene/Node.h"
#include "engine/task/Delay.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/core/GameEvent.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/resource/ViewAsset.h"
#include "framework/ui/UIModule.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/board/LevelController.h"
#include "game/flow/AdsPlayStrategy.h"
#include "game/flow/CoinPanelBehaviour.h"
#include "game/flow/DifficultyShow.h"
#include "game/flow/GameController.h"
#include "game/flow/NetDetectController.h"
#include "game/flow/UICompleteHelpers.h"
#include "game/meta/UIGameFunc.h"
#include "game/meta/UIGoldTreePanels.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"
#include "kit/ui/PageManager.h"
#include "kit/ui/SafeAreaHandler.h"

using board::LevelController;
using meta::UIGameFunc;
using meta::UIGoldTreeStart;

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::GameBAData;
using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;
using app::GoldTreeActData;

namespace flow {

// Runs the level-complete page from its show to the next level. Init builds the view and
// subscribes to the extra-award event; a show bumps m_showing, plays the result animation and
// brings in the controls after a delay. The index drawn at that point sets both where the reel
// stops and what the ad pays. Pressing Next first pays out an opened coin chest, then asks whether
// a gold-tree panel takes over, and otherwise hides the page and loads the next level. Delayed
// calls are kept in m_tweens, which OnDestroy kills, and m_chestCredited limits the chest to one
// payout per show.
static_assert(UIComplete::COIN_ID == app::GPUserDataManager::ITEM_COIN, "award rows name coins by the manager's item id");

namespace {

// One pulse takes 0.1 + 0.05 = 0.15 s, which fits inside the 0.2 s CREDIT_GAP, so a pulse is over
// before the next credit step begins.
constexpr float SHAKE_SCALE = 1.05f;
constexpr float SHAKE_UP = 0.1f; ///< seconds
constexpr float SHAKE_DOWN = 0.05f;
constexpr int CREDIT_STEPS = 4;

// Uses of GPUserDataManager in this class sit behind this check, so a run that did not begin at
// the start scene adds no coins here and skips the level rule of the ad button.
bool FullGame() {
    return GameData::BFromStartScene();
}

} // namespace

// Many actions given to DelayedCall capture a raw this, so the guard returned here has to travel
// with them.
std::function<bool()> UIComplete::Alive() const {
    return LivenessGuard();
}

// When the view cannot be built, m_page goes back to null and Init stops before the listener is
// added. Later methods test m_page or use the getters that do, so they can still be called without
// a view.
void UIComplete::Init() {
    m_page = std::make_shared<UICompletePage>();
    // Read straight from the asset store: the page is made with the scene, before the resource module may run.
    eng::Result<eng::json::Json> json = eng::Assets::LoadJson(m_page->ViewAssetPath());
    eng::Node* root = json.ok() ? BrineFramework::ViewAsset(json.value()).Instantiate(node()) : nullptr;
    auto* behaviour = root != nullptr ? root->GetComponent<BrineFramework::UIViewBehaviour>() : nullptr;
    if (behaviour == nullptr ||
        !static_cast<BrineFramework::UIView&>(*m_page).Create("UICompletePage", node(), behaviour)) {
        eng::Log::Error("UIComplete: the page's view asset " + m_page->ViewAssetPath() + " did not load" +
                        (json.ok() ? std::string() : ": " + json.error()));
        // The node can exist although its behaviour is missing or Create failed, so the half-built
        // view is removed here.
        if (root != nullptr) {
            eng::Destroy(root);
        }
        m_page.reset();
        return;
    }
    m_page->BuildWidgets();
    m_page->onClick = [self = eng::Ref<UIComplete>(this)](eng::Button* button) {
        if (UIComplete* page = self.Get()) {
            page->OnButtonClicked(button);
        }
    };
    AttachCoinPanel();
    m_coinsPanelScalable.Init(m_page->CoinsPanelScalable());
    if (eng::Node* safe = m_page->SafeArea()) {
        kit::SafeAreaHandler::RegisterRectTransform(safe->GetComponent<eng::RectTransform>());
    }
    // A listener of its own identity that reaches the page by weak ref: a later page at the same address is
    // never taken for this one, and a freed page is never called.
    eng::Ref<UIComplete> self(this);
    m_listener = BrineFramework::EventHandler(eng::Delegate<void()>([self] {
        if (UIComplete* page = self.Get()) {
            page->ExcuteAddAdAward();
        }
    }));
    // The result is kept so that OnDestroy removes the listener only if it was really added.
    m_listening =
        BrineFramework::GameEvent::AddEventListener(static_cast<int>(EventNameDef::UICompleteExtraAward), m_listener);
}

// Order matters: the listener and the tweens go first so that nothing new reaches the page, and
// the safe area is unregistered while its node can still be looked up, before Destroy and the
// reset of m_page.
void UIComplete::OnDestroy() {
    if (m_listening) {
        BrineFramework::GameEvent::RemoveEventListener(static_cast<int>(EventNameDef::UICompleteExtraAward),
                                                       m_listener);
        m_listening = false;
    }
    for (eng::Tween& tween : m_tweens) {
        tween.Kill();
    }
    m_tweens.clear();
    m_coinsPanelScalable.Kill();
    if (m_page) {
        if (eng::Node* safe = m_page->SafeArea()) {
            kit::SafeAreaHandler::UnregisterRectTransform(safe->GetComponent<eng::RectTransform>());
        }
        m_page->Destroy();
        m_page.reset();
    }
}

// The reel has no update of its own in this flow; its scroll advances by one fixed step here and
// stands still if the page has no reel.
void UIComplete::FixedUpdate() {
    if (UICompleteAdAward* reel = AdAward()) {
        reel->FixedStep(eng::Time::fixedDeltaTime());
    }
}

void UIComplete::OnButtonClicked(eng::Button* button) {
    if (button == nullptr || m_page == nullptr) {
        return;
    }
    if (button == m_page->NextLevelButton()) {
        NextLevelButton();
    } else if (button == m_page->AdAwardButton()) {
        AdAwardButtonFunc();
    }
}

void UIComplete::DelayedCall(float delayTime, std::function<void()> action) {
    complete::Keep(m_tweens, complete::DelayedCall(delayTime, std::move(action), Alive()));
}

// The cover blocks taps while it is visible, hence the inversion: b = false shows it. Calls do not
// nest, so the latest one wins over any earlier block.
void UIComplete::SetTouchEnable(bool b) {
    complete::SetShown(m_page ? m_page->TouchCover() : nullptr, !b);
}

// Showing.

void UIComplete::PlayShowAnimation() {
    // Raised before ShowSkeletonAnim and the delayed call below, because both copy the number to
    // recognise their own show.
    ++m_showing;
    // The one place that clears the flag, which allows the chest of this show to be paid.
    m_chestCredited = false;
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->HideADBanner();
        sdk->CheckLoadAllAd();
    }
    CheckNetShow();
    node()->SetActive(false);
    node()->SetActive(true);
    ShowSkeletonAnim();
    // The safe area stays hidden during the result animation; ShowControls brings it back 3 s
    // later if this show is still the current one and the page is displayed.
    complete::SetShown(m_page ? m_page->SafeArea() : nullptr, false);
    complete::PlaySound("mj_winning");
    const int showing = m_showing;
    DelayedCall(CONTROLS_AT, [this, showing] {
        if (showing == m_showing && IsPageDisplayed()) {
            ShowControls();
        }
    });
    kit::PageManager::OnPageOpened(this);
}

// A full game whose user has no ads hides the notice whatever the network state. Otherwise either
// flag alone is enough: lose = false with leak = true still shows it.
void UIComplete::CheckNetShow() {
    eng::Node* net = m_page ? m_page->NetShow() : nullptr;
    if (FullGame() && GPUserDataManager::Instance()->GetBNoAd()) {
        complete::SetShown(net, false);
        return;
    }
    const bool lose = NetDetectController::GetIsLoseNet();
    const bool leak = NetDetectController::GetIsLeakNet();
    complete::SetShown(net, lose || leak);
    if (lose || leak) {
        RefreshNetShow(lose, leak);
    }
}

// Without a result skeleton the method ends with the light hidden and schedules nothing. Otherwise
// the light follows at 4/15, about 0.27 s, and the loop at 4.667 s, which is after the controls
// have appeared at 3 s.
void UIComplete::ShowSkeletonAnim() {
    if (m_page == nullptr) {
        return;
    }
    complete::SetShown(m_page->LightEff(), false);
    if (m_page->ResultSkel() == nullptr) {
        return;
    }
    complete::PlaySkeleton(m_page->ResultSkel(), RESULT_START, false);
    const int showing = m_showing;
    DelayedCall(LIGHT_AT, [this, showing] {
        if (showing == m_showing && m_page) {
            complete::SetShown(m_page->LightEff(), true);
        }
    });
    // The switch to the loop runs on a timer, not on the end of the first animation, so LOOP_AT
    // has to be adjusted if the length of that animation changes.
    DelayedCall(LOOP_AT, [this, showing] {
        if (showing == m_showing && m_page) {
            complete::PlaySkeleton(m_page->ResultSkel(), RESULT_LOOP, true);
        }
    });
}

void UIComplete::ClearSkeletonAnim() {
    if (m_page != nullptr) {
        complete::SetShown(m_page->LightEff(), false);
        complete::ClearSkeleton(m_page->ResultSkel());
    }
}

// The order carries meaning: CheckShowAdAwardButton may show the ad button and CheckAdAwardShow
// may hide it again when there is no award text. The latter also comes after SetTouchEnable(true),
// since its own cover must hold while the reel starts.
void UIComplete::ShowControls() {
    if (m_page == nullptr) {
        return;
    }
    complete::SetShown(m_page->SafeArea(), true);
    complete::SetShown(m_page->NextLevelButton(), true);
    if (FullGame() && GPUserDataManager::Instance()->GetBInfinitMode()) {
        RefreshDifficulty(1);
    } else {
        // The loaded index plus one is passed on, so index 12 refreshes the badge with 13;
        // infinite mode passes a fixed 1.
        RefreshDifficulty(LevelController::LoadedLevelIndex + 1);
        if (FullGame()) {
            UIGameFunc::CheckShowRateDlg();
        }
    }
    m_coinsPanelScalable.HideImmediately();
    CheckShowAdAwardButton();
    SetTouchEnable(true);
    m_coinsPanelScalable.Show();
    if (UICompletePerNode* perNode = PerNode()) {
        perNode->SetInitBar([] {});
    }
    CheckAdAwardShow();
}

// Without an SDK manager the ordinary threshold of 7 applies. At level number 5, for example, the
// button shows only when GetBAdjoeNetwork is true, because 5 lies between 3 and 7. The impression
// is reported only when the button is shown.
void UIComplete::CheckShowAdAwardButton() {
    if (!FullGame() || m_page == nullptr) {
        return;
    }
    const GPSDKMgr* sdk = GPSDKMgr::Instance();
    const int threshold = sdk != nullptr && sdk->GetBAdjoeNetwork() ? AD_LEVEL_ADJOE : AD_LEVEL;
    const bool shown = GPUserDataManager::Instance()->GetLevelNum() >= threshold;
    complete::SetShown(m_page->AdAwardButton(), shown);
    if (shown) {
        GameBAData::ExcuteAdImpress(adKey);
    }
}

void UIComplete::CheckAdAwardShow() {
    UICompleteAdAward* reel = AdAward();
    if (reel == nullptr) {
        return;
    }
    // The outcome is drawn before the reel moves, and the same index drives the scroll, the stored
    // award and the later fly-out, so what the player sees and what is paid agree.
    const int pick = eng::Random::Range(0, 3);
    reel->PlayScrollAnim(pick);
    m_adAwardIdx = pick;
    const std::string text = reel->GetRewardString(pick);
    if (text.empty()) {
        // No award texts (a development run): there is nothing for the ad to pay.
        complete::SetShown(m_page ? m_page->AdAwardButton() : nullptr, false);
    } else {
        const complete::Award award = complete::ParseAward(text);
        m_adAwardType = award.id;
        m_adAwardValue = award.amount;
    }
    SetTouchEnable(false);
    DelayedCall(PICK_COVER, [this] { SetTouchEnable(true); });
}

// Hiding.

void UIComplete::PlayHideAnimation() {
    if (!IsPageDisplayed()) {
        return;
    }
    ClearSkeletonAnim();
    FlowPage::PlayHideAnimation();
}

// Credits.

eng::Node* UIComplete::CoinPanelNode() const {
    if (const CoinPanelBehaviour* panel = m_coinPanel.Get()) {
        return panel->node();
    }
    return m_page ? m_page->CoinsPanelScalable() : nullptr;
}

void UIComplete::PlayRewardShake(float delayTime, int award) {
    DelayedCall(delayTime, [this, award] {
        // Looked up when the delay ends rather than when the step is planned, so the step uses the
        // panel that exists at that moment.
        eng::Node* panel = CoinPanelNode();
        auto credit = [award] {
            if (FullGame()) {
                GPUserDataManager::Instance()->AddCoin(award);
            }
        };
        // The pulse is decoration: without a panel the coins are credited at once.
        if (panel == nullptr) {
            credit();
            return;
        }
        eng::Ref<eng::Node> ref(panel);
        // The credit comes when the panel reaches its largest size, 0.1 s into the pulse. It does
        // not depend on the node, so it is made even if the panel is gone by then.
        complete::Keep(m_tweens, eng::DOScale(panel, SHAKE_SCALE, SHAKE_UP).OnComplete([ref, credit] {
            if (eng::Node* n = ref.Get()) {
                (void)eng::DOScale(n, 1.0f, SHAKE_DOWN);
            }
            credit();
        }));
    });
}

// With total 50 and share 0.25, part truncates to 12 and the steps credit 12, 12, 12 and 14,
// starting at 1.0, 1.2, 1.4 and 1.6 s. With share 0.2 they are 10, 10, 10 and 20. A total of 3 at
// 0.25 gives three zeros and then 3.
void UIComplete::PlanCredits(int total, float share) {
    // Three equal parts and the rest, so the steps always add up to the award.
    const int part = static_cast<int>(static_cast<float>(total) * share);
    for (int i = 0; i < CREDIT_STEPS; ++i) {
        const int amount = i + 1 < CREDIT_STEPS ? part : total - (CREDIT_STEPS - 1) * part;
        PlayRewardShake(CREDIT_START + CREDIT_GAP * static_cast<float>(i), amount);
    }
}

// Both buttons are hidden first, so a second press cannot start another payout. afterFunc runs
// immediately if the chest was already paid or the network is lost, and otherwise after the coin
// animation.
void UIComplete::ExcuteCommonAddCoin(std::function<void()> afterFunc, int totalNumber) {
    complete::SetShown(m_page ? m_page->NextLevelButton() : nullptr, false);
    complete::SetShown(m_page ? m_page->AdAwardButton() : nullptr, false);
    if (m_chestCredited) {
        afterFunc();
        return;
    }
    // Set before any coins move, so a repeated call during the animation cannot plan the credits
    // twice.
    m_chestCredited = true;
    if (NetDetectController::GetIsLoseNet()) {
        // The chest is already counted as opened: its coins are not lost with the network.
        if (FullGame()) {
            GPUserDataManager::Instance()->AddCoin(totalNumber);
        }
        afterFunc();
        return;
    }
    if (NetDetectController::GetIsLeakNet()) {
        NetDetectController::RetryDetect();
    }
    SetTouchEnable(false);
    complete::SetShown(m_page ? m_page->CoinAnim1() : nullptr, true);
    complete::PlaySkeleton(m_page ? m_page->CoinAnim1() : nullptr, "animation", false);
    // The two waits add up to 1.6 + 0.7 = 2.3 s. The last credit step starts at 1.6 s and pays
    // about 0.1 s later, so the coins are in before the continuation runs.
    DelayedCall(NEXT_AFTER_BURST,
                [this, afterFunc = std::move(afterFunc)] { DelayedCall(NEXT_AFTER_HOLD, afterFunc); });
    DelayedCall(CREDIT_START, [] { complete::PlaySound("coinAdd"); });
    PlanCredits(totalNumber, 0.25f);
}

// The extra award for a rewarded ad.

void UIComplete::AdAwardButtonFunc() {
    if (AdsPlayStrategy::CheckRewardAdsPlay()) {
        if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
            sdk->PlayRewardedAd(adKey, AD_TYPE);
        }
    } else {
        GameBAData::ExcuteAdNoShow("REWARDED", adKey);
    }
}

void UIComplete::ExcuteAddAdAward() {
    if (m_adAwardType == COIN_ID) {
        AddAdCoinAward(m_adAwardValue);
    } else {
        AddOtherAward();
    }
}

void UIComplete::AddAdCoinAward(int coins) {
    complete::SetShown(m_page ? m_page->AdAwardButton() : nullptr, false);
    complete::SetShown(m_page ? m_page->CoinAnim2() : nullptr, true);
    complete::PlaySkeleton(m_page ? m_page->CoinAnim2() : nullptr, "animation", false);
    SetTouchEnable(false);
    DelayedCall(PICK_COVER, [this] { SetTouchEnable(true); });
    DelayedCall(CREDIT_START, [] { complete::PlaySound("coinAdd"); });
    PlanCredits(coins, 0.2f);
}

// Taps stay blocked until the reel reports that its fly-out is over; with no reel there would be
// no such report, so they are released at once. The callback holds a weak reference because the
// reel stores it.
void UIComplete::AddOtherAward() {
    SetTouchEnable(false);
    complete::SetShown(m_page ? m_page->AdAwardButton() : nullptr, false);
    UICompleteAdAward* reel = AdAward();
    if (reel == nullptr) {
        SetTouchEnable(true);
        return;
    }
    eng::Ref<UIComplete> self(this);
    reel->PlayGetAwardAnim(m_adAwardIdx, [self] {
        if (UIComplete* page = self.Get()) {
            page->SetTouchEnable(true);
        }
    });
}

// Next.

void UIComplete::NextLevelButton() {
    if (FullGame() && NetDetectController::GetIsLeakNet()) {
        if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
            ui->SetBLoading(true);
        }
        NetDetectController::RetryDetect();
    }
    AdsPlayStrategy::SetBTodayFirstChapin();
    UICompletePerNode* perNode = PerNode();
    if (perNode != nullptr && perNode->GetBGetBoxAward() && !m_chestCredited) {
        if (eng::Button* next = NextButton()) {
            perNode->MoveSkeletonToDstPosition(next->node()->transform().position());
        }
        if (perNode->AwardID() == COIN_ID) {
            eng::Ref<UIComplete> self(this);
            ExcuteCommonAddCoin(
                [self] {
                    if (UIComplete* page = self.Get()) {
                        page->StartContinuation();
                    }
                },
                perNode->AwardNum());
            return;
        }
        m_chestCredited = true; // another item was granted when the chest opened
    }
    StartContinuation();
}

// Nobody awaits the task, so NextContinuation has to check for itself that the page still exists.
void UIComplete::StartContinuation() {
    NextContinuation().Forget();
}

eng::Task<void> UIComplete::NextContinuation() {
    eng::Ref<UIComplete> self(this);
    complete::PlaySound("buttonSound");
    // The page may be destroyed while this waits, so afterwards members are reached through the
    // weak reference and not through this.
    const bool panelOpen = co_await CheckShowGoldTreeAct();
    UIComplete* page = self.Get();
    if (page == nullptr) {
        co_return;
    }
    // The chest payout may have hidden Next and covered the page. Both are undone here, because
    // the page stays open beneath the panel and must accept taps.
    if (panelOpen) {
        complete::SetShown(page->NextButton(), true);
        page->SetTouchEnable(true);
        co_return;
    }
    kit::PageManager::HidePage(page, [] { GameController::LoadNextLevel(nullptr); });
}

eng::Task<bool> UIComplete::CheckShowGoldTreeAct() {
    GoldTreeActData* data = GameData::GoldTreeActData();
    if (data == nullptr) {
        co_return false;
    }
    // Counted before the checks below, so the win that opened this page is part of the total
    // compared with 3.
    data->AddTodayWinCnt();
    if (data->CheckCanShowAwardDlg()) {
        co_return true;
    }
    const int index = LevelController::LoadedLevelIndex;
    // Index 13 is due whatever the win count. Index 15 needs an unopened activity and at least 3
    // wins today, so 2 wins are not enough. GetBNoInActivityTime rules out both cases.
    const bool due = (index == GOLD_TREE_START_LEVEL ||
                      (index > GOLD_TREE_START_LEVEL && !data->GetBActOpen() && data->GetTodayWinCnt() >= 3)) &&
                     !data->GetBNoInActivityTime();
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    if (!due || ui == nullptr) {
        co_return false;
    }
    eng::Ref<UIComplete> self(this);
    std::shared_ptr<UIGoldTreeStart> panel = co_await ui->OpenPanelAsync<UIGoldTreeStart>();
    if (panel == nullptr) {
        co_return false; // nothing took over: the level goes on
    }
    // Returning true stops the caller from loading the next level, so the panel's click takes over
    // that duty.
    panel->ClickAction = [self] {
        if (UIComplete* page = self.Get()) {
            kit::PageManager::HidePage(page, [] { GameController::LoadNextLevel(nullptr); });
        }
    };
    co_return true;
}

// The shared widgets.

namespace {

/// A copy of a shared widget's asset under the slot, or none (logged) when it cannot be built.
template <class T> T* PlaceWidget(const char* path, eng::Node* slot) {
    if (slot == nullptr) {
        return nullptr;
    }
    eng::Result<eng::json::Json> json = eng::Assets::LoadJson(path);
    eng::Node* node = json.ok() ? BrineFramework::ViewAsset(json.value()).Instantiate(slot) : nullptr;
    T* widget = node != nullptr ? node->GetComponent<T>() : nullptr;
    if (widget == nullptr) {
        eng::Log::Error(std::string("UIComplete: the widget ") + path + " did not load");
    }
    return widget;
}

} // namespace

// Uses m_page without a null test, so it may run only after Init has created the view. A widget
// that fails to load leaves its reference empty, which the readers of both references check for.
void UIComplete::AttachCoinPanel() {
    m_coinPanel = PlaceWidget<CoinPanelBehaviour>(COIN_PANEL_ASSET, m_page->CoinsPanelScalable());
    if (m_coinPanel != nullptr) {
        m_coinPanel->Init();
    }
    m_difficultyShow = PlaceWidget<DifficultyShow>(DIFFICULTY_ASSET, m_page->DifficultySlot());
}

void UIComplete::RefreshDifficulty(int levelIndex) {
    if (DifficultyShow* badge = m_difficultyShow.Get()) {
        badge->RefreshUI(levelIndex);
    }
}

void UIComplete::RefreshNetShow(bool loseNet, bool leakNet) {
    // The network notice lands with the level-failed page's widgets.
    (void)loseNet;
    (void)leakNet;
}

} // namespace flow
