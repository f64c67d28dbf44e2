/*
 * Drives the level-failed page from its showing to a replay or a revive. Showing fades in the
 * background and starts a short lock; when the lock ends, the panel pops in, the count-down starts
 * and the page is reported as opened. The count-down's end and the replay button both go through
 * ReplayButtonFunc, which hides the page and reloads the level. The revive button either plays a
 * rewarded ad or revives at once. The view exists only after BuildContent has succeeded, so the
 * methods that use it test for null, and hiding stops the timers that showing started.
 */
#include "game/flow/UIGameOver.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIViewBehaviour.h"
#include "framework/modules/resource/ViewAsset.h"
#include "engine/data/Assets.h"
#include "framework/core/MethodExtensions.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/app/ConfigHelper.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/board/LevelController.h"
#include "game/flow/AdsPlayStrategy.h"
#include "game/flow/GameController.h"
#include "game/flow/GamePages.h"
#include "game/flow/UIAdsLoading.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"
#include "game/sdk/ShortcutHandler.h"
#include "kit/audio/AudioController.h"
#include "kit/ui/PageManager.h"
#include "kit/ui/SafeAreaHandler.h"

using board::LevelController;

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::GameBAData;
using Marrowlight::GameSDK::PlatformMgr;
using app::ConfigHelper;
using app::GPUserDataManager;
using app::GameData;

namespace flow {

namespace {

// Decides between the full flow and a level scene run by itself: when false, the page skips ads,
// analytics, the pass-rate text, the fail count and the replay lock.
bool FullGame() { return GameData::BFromStartScene(); }

void PlayButtonSound() { kit::AudioController::PlayButtonSound(); }

} // namespace

UIGameOverView::UIGameOverView(UIGameOver& page) : m_page(&page) {}

// An unset reference gives null here instead of a call through a null component, so callers have a
// single test to make.
eng::Node* UIGameOverView::SafeArea() const { return safeArea.Get() != nullptr ? safeArea->node() : nullptr; }
eng::Node* UIGameOverView::LevelFailed() const {
    return levelFailed.Get() != nullptr ? levelFailed->node() : nullptr;
}
eng::Button* UIGameOverView::ReplayButton() const { return replayButton.Get(); }
eng::Button* UIGameOverView::ReviveButton() const { return reviveButton.Get(); }

void UIGameOverView::OnClicked(eng::Button* button) {
    UIGameOverBase::OnClicked(button);
    UIGameOver* page = m_page.Get();
    // The null test on the button matters: a null button would equal an unset replayButton
    // reference and start a replay. The page is held by reference, so a click that comes after the
    // page is gone is dropped.
    if (page == nullptr || button == nullptr) {
        return;
    }
    if (button == replayButton.Get()) {
        page->CbReplayButton();
    } else if (button == reviveButton.Get()) {
        page->CbReviveButton();
    }
}

void UIGameOver::Awake() { BuildContent(); }

// Does nothing once a view exists, so Awake and Init may both call it, in either order. m_view is
// assigned only after full success; a failed build leaves it null and the next call tries again.
void UIGameOver::BuildContent() {
    if (m_view != nullptr) {
        return;
    }
    auto view = std::make_shared<UIGameOverView>(*this);
    // A copied page brings its content along: the view is built on it instead of a second one.
    eng::Node* content = node()->Find(CONTENT);
    if (content == nullptr) {
        // Read straight from the asset store: the page may wake before the framework's loader is up.
        eng::Result<eng::json::Json> json = eng::Assets::LoadJson(view->ViewAssetPath());
        content = json.ok() ? BrineFramework::ViewAsset(json.value()).Instantiate(node()) : nullptr;
    }
    // One test covers a failed load, content without a view behaviour and a refused Create. The
    // half-built node is destroyed, so that a later call does not find it by name.
    auto* behaviour = content != nullptr ? content->GetComponent<BrineFramework::UIViewBehaviour>() : nullptr;
    if (behaviour == nullptr || !view->UIView::Create(CONTENT, node(), behaviour)) {
        eng::Log::Error("UIGameOver: the page's content could not be built from " + view->ViewAssetPath());
        if (content != nullptr) {
            eng::Destroy(content);
        }
        return;
    }
    // The name must match CONTENT, because the lookup above and the button paths in the header
    // rely on it.
    view->viewNode()->SetName(CONTENT);
    m_view = std::move(view);
    if (eng::Node* failed = m_view->LevelFailed()) {
        m_failedScale = std::make_unique<kit::UIScaleAnimation>(failed);
        // Unscaled like the count-down, so the page still animates while game time is slowed or
        // stopped.
        m_failedScale->SetUnscaled(true);
    }
    if (eng::CanvasGroup* fade = m_view->BackgroundFade()) {
        m_backgroundFade = std::make_unique<kit::UIFadeAnimation>(fade);
        m_backgroundFade->SetUnscaled(true);
    }
}

// The timers go first, since their callbacks write into the view that is torn down next.
void UIGameOver::OnDestroy() {
    StopCountdownAnimation();
    m_leaveLock.Kill();
    if (m_view != nullptr) {
        m_view->Destroy();
        m_view.reset();
    }
}

void UIGameOver::Init() {
    BuildContent();
    if (eng::Node* safe = m_view != nullptr ? m_view->SafeArea() : nullptr) {
        kit::SafeAreaHandler::RegisterRectTransform(safe->GetComponent<eng::RectTransform>());
    }
}

void UIGameOver::PlayShowAnimation() {
    if (FullGame()) {
        GameBAData::ExcuteAdImpress(reviveAdKey);
        GameBAData::ExcuteStageEvent(SHOWN_STAGE_EVENT, 0);
    }
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->HideADBanner();
    }
    if (m_failedScale != nullptr) {
        // The panel stays hidden through the lock and appears in AfterLeaveLock; only the
        // background starts to fade now.
        m_failedScale->HideImmediately();
    }
    if (m_backgroundFade != nullptr) {
        m_backgroundFade->HideImmediately();
        m_backgroundFade->Show(FADE_IN);
    }
    // Resets the label and bar before the tween exists, so the lock period shows a full 5 and not
    // the rest of an earlier showing.
    currentTime = countdownTime;
    UpdateCountdownUI();
    if (FullGame()) {
        ShowPassRateDesc();
    }
    m_canLeave = false;
    m_leaving = false;
    // A lock still pending from an earlier showing would otherwise end this one too soon.
    m_leaveLock.Kill();
    eng::Ref<UIGameOver> self(this);
    m_leaveLock = eng::Tweens::Main().DelayedCall(LEAVE_LOCK, [self] {
        if (UIGameOver* page = self.Get()) {
            page->AfterLeaveLock();
        }
    }, true);
}

void UIGameOver::AfterLeaveLock() {
    m_canLeave = true;
    if (m_failedScale != nullptr) {
        m_failedScale->Show(POP_MULTIPLIER, POP_SECONDS);
    }
    StartCountdownAnimation();
    kit::PageManager::OnPageOpened(this);
}

void UIGameOver::PlayHideAnimation() {
    if (m_backgroundFade != nullptr) {
        m_backgroundFade->Hide(FADE_OUT);
    }
    // Without this, a page hidden within the lock would still pop its panel in, start counting and
    // report itself opened after it had closed.
    m_leaveLock.Kill();
    StopCountdownAnimation();
    kit::PageManager::OnPageClosed(this);
}

void UIGameOver::StartCountdownAnimation() {
    // Ends a running count first, so two tweens never write currentTime together.
    StopCountdownAnimation();
    currentTime = countdownTime;
    UpdateCountdownUI();
    eng::Ref<UIGameOver> self(this);
    countdownCase = eng::Tweens::Main()
                        .To([self] { return self.Get() != nullptr ? self->currentTime : 0.0f; },
                            [self](float value) {
                                if (UIGameOver* page = self.Get()) {
                                    page->currentTime = value;
                                    page->UpdateCountdownUI();
                                }
                            },
                            0.0f, countdownTime)
                        .SetEase(eng::Ease::Linear) // the seconds tick evenly
                        .SetUpdate(true);
    // A separate timer of the same length triggers the replay. It acts only when currentTime has
    // reached zero, which tells a count that ran out from one that was stopped part way.
    m_autoReplay = eng::Tweens::Main().DelayedCall(countdownTime, [self] {
        UIGameOver* page = self.Get();
        if (page != nullptr && page->currentTime <= 0.0f) {
            page->ReplayButtonFunc(true);
        }
    }, true);
}

void UIGameOver::StopCountdownAnimation() {
    // The delayed call stays: with the tween gone it finds time left and does nothing.
    countdownCase.Kill();
}

void UIGameOver::UpdateCountdownUI() {
    if (m_view == nullptr) {
        return;
    }
    if (eng::Text* label = m_view->TimeCountLb()) {
        // Rounds up, so 4.2 seconds left reads "5" with the bar at 0.84, and "0" appears only when
        // the time is fully used.
        label->SetText(std::to_string(static_cast<int>(std::ceil(currentTime))));
    }
    if (eng::Image* bar = m_view->TimeCountBar()) {
        bar->SetFillAmount(currentTime / countdownTime);
    }
}

void UIGameOver::CbReviveButton() {
    PlayButtonSound();
    if (FullGame() && PlatformMgr::GetUseSDK()) {
        GameBAData::ExcuteAdClick(reviveAdKey);
        // Tested before the count-down is stopped: with no ad to play, the page stays up and goes
        // on counting towards its own replay.
        if (!AdsPlayStrategy::CheckRewardAdsPlay()) {
            GameBAData::ExcuteAdNoShow("REWARDED", reviveAdKey);
            return;
        }
        // Stopped before the ad starts, so the level is not replayed behind it. The revive itself
        // is not granted here.
        StopCountdownAnimation();
        UIAdsLoading::Show();
        if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
            sdk->PlayRewardedAd(reviveAdKey, REVIVE_AD_TYPE);
        }
        return;
    }
    // Without the full game or the SDK, no ad is needed and the revive is granted at once.
    StopCountdownAnimation();
    ReviveCallback(true);
}

void UIGameOver::CbReplayButton() {
    ReplayButtonFunc(false);
    AdsPlayStrategy::SetBTodayFirstChapin();
}

void UIGameOver::ReplayButtonFunc(bool bAuto) {
    if (FullGame()) {
        if (!m_canLeave) {
            return;
        }
        (void)AdsPlayStrategy::CheckPlayChapin(AdsPlayStrategy::ReplayAfterLoss);
        GameBAData::ExcuteMainStage(REPLAY_MAIN_STAGE, 0);
        if (GPUserDataManager* save = GPUserDataManager::Instance()) {
            save->IncrementFailCount();
        }
    }
    if (m_leaving) {
        return; // one replay per showing: a second press would load the level twice
    }
    m_leaving = true;
    PlayButtonSound();
    StopCountdownAnimation();
    const int state = bAuto ? AUTO_REPLAY_BA_STATE : REPLAY_BA_STATE;
    // The reload is handed over as the hide's callback. It captures only the state number, 8 for
    // an automatic replay and 9 for a pressed one, so it does not depend on the page.
    kit::PageManager::HidePage(this, [state] { GameController::ReplayLevel(state); });
}

void UIGameOver::ReviveCallback(bool watchedRV) {
    if (!watchedRV) {
        return;
    }
    // The level is revived before the pages are switched, so the in-level page opens on a running
    // level.
    GameController::Revive();
    OnReviveGranted();
}

void UIGameOver::OnReviveGranted() {
    if (kit::PageManager::GetPage<UIGame>() == nullptr) {
        return; // a level scene without pages: nothing to switch
    }
    if (kit::PageManager::IsPageDisplayed<UIGameOver>()) {
        kit::PageManager::HidePage<UIGameOver>();
    }
    kit::PageManager::ShowPage<UIGame>();
}

// Turns "93%" into 0.93 and then into "93%" for a toss of 1 or "7%" for any other toss, each with
// its own translated sentence. The number is coloured before it goes into the sentence.
std::string UIGameOver::PassRateText(const std::string& passRate, int toss) {
    if (passRate.empty()) {
        return {};
    }
    std::string number = passRate;
    // The sign is optional in the table text: "93" and "93%" give the same result.
    if (number.back() == '%') {
        number.pop_back();
    }
    const double x = Core::Tools::MethodExtension::MethodExtensions::ToDouble(number) / 100.0;
    const double value = toss == 1 ? x * 100.0 : (1.0 - x) * 100.0;
    const std::string shown = "<color=#FF72C8>" + eng::text::Format("{0:F0}%", value) + "</color>";
    const std::string format = BrineFramework::LocalizeMgr::GetString(toss == 1 ? "LevelFailDes1" : "LevelFailDes2");
    return eng::text::Format(format, shown);
}

void UIGameOver::ShowPassRateDesc() {
    eng::Text* label = m_view != nullptr ? m_view->PassRateDescLb() : nullptr;
    if (label == nullptr) {
        return;
    }
    const auto& tables = ConfigHelper::Tables();
    // Table rows are numbered one above the level index, so index 0 reads row 1.
    const auto* row =
        tables != nullptr ? tables->TbGameLeveConfig().GetOrDefault(LevelController::LoadedLevelIndex + 1) : nullptr;
    if (row == nullptr || row->PassRate().empty()) {
        // Cleared explicitly, so the text of an earlier level or of the layout does not stay on
        // screen.
        label->SetText("");
        return;
    }
    label->SetText(PassRateText(row->PassRate(), eng::Random::Range(0, 2)));
}

} // namespace flow
