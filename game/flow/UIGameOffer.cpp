// The in-level page's side offer (a free hint for a rewarded ad) and its first-play guide.
#include <algorithm>
#include <optional>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/camera/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/data/GameData.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/board/RaycastController.h"
#include "game/flow/AdsPlayStrategy.h"
#include "game/flow/GameController.h"
#include "game/flow/GuideCover.h"
#include "game/flow/UIAdsLoading.h"
#include "game/flow/UIGame.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"
#include "kit/tween/KitTweens.h"

using board::DockBehavior;
using board::LevelController;
using board::RaycastController;

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::GameBAData;
using app::GameData;

namespace flow {

namespace {

constexpr float GUIDE_POP = 0.6f; ///< seconds of the overlay's pop-in
constexpr float OFF_SCREEN_X = -1000.0f;

// A missing part is skipped, so callers can pass the result of Part() straight in. The whole
// position is read and written back so that y and z keep their values.
void SetLocalX(eng::Node* part, float x) {
    if (part == nullptr) {
        return;
    }
    eng::Vec3 p = part->transform().localPosition();
    p.x = x;
    part->transform().SetLocalPosition(p);
}

/// The rect's anchored position tweened on scaled time; the tween dies with the rect.
eng::Tween SlideTo(eng::RectTransform* rect, eng::Vec2 end, float duration) {
    // Both lambdas look the rect up again on each call, because the tween may outlive it. The link
    // at the end ties the tween's life to the same reference.
    eng::Ref<eng::RectTransform> ref(rect);
    auto get = [ref] {
        const eng::RectTransform* r = ref.Get();
        return r != nullptr ? r->anchoredPosition() : eng::Vec2{};
    };
    auto set = [ref](const eng::Vec2& p) {
        if (eng::RectTransform* r = ref.Get()) {
            r->SetAnchoredPosition(p);
        }
    };
    return eng::Tweens::Main().To(get, set, end, duration).SetLink([ref] { return ref.Get() != nullptr; });
}

} // namespace

eng::Image* UIGame::AdBar() const {
    eng::Node* bar = Part(Element::AdBar);
    return bar != nullptr ? bar->GetComponent<eng::Image>() : nullptr;
}

bool UIGame::IsAdEffectShown() const {
    const eng::Node* offer = Part(Element::AdEffect);
    return offer != nullptr && offer->activeSelf();
}

// Measured from the stored rest position: 0 at rest and -400 when fully slid out. With a rest x of
// 150, the slid-out anchored x is -250. A missing offer or rect also reads as 0.
float UIGame::AdEffectOffset() const {
    const eng::Node* offer = Part(Element::AdEffect);
    const auto* rect = offer != nullptr ? offer->GetComponent<eng::RectTransform>() : nullptr;
    return rect != nullptr ? rect->anchoredPosition().x - m_initAdEffPos.x : 0.0f;
}

float UIGame::AdEffectFill() const {
    const eng::Image* bar = AdBar();
    return bar != nullptr ? bar->fillAmount() : 0.0f;
}

void UIGame::SetAdOffset(float dx) {
    if (eng::Node* offer = Part(Element::AdEffect)) {
        if (auto* rect = offer->GetComponent<eng::RectTransform>()) {
            rect->SetAnchoredPosition({m_initAdEffPos.x + dx, m_initAdEffPos.y});
        }
    }
}

// The name is recorded before the skeleton is looked up, so CharacterAnimation() gives the last
// requested animation even when there is no skeleton to play it.
void UIGame::PlayCharacter(const char* animation, bool loop) {
    m_characterAnim = animation;
    eng::Node* character = Part(Element::AdCharacter);
    if (auto* skeleton = character != nullptr ? character->GetComponent<eng::SkeletonAnimation>() : nullptr) {
        (void)skeleton->SetAnimation(0, animation, loop);
    }
}

// The four handles make up one show or hide sequence, so they are stopped together; a survivor
// could start the idle loop or a slide out in the middle of the next sequence. This also runs from
// OnEnable, when the handles may still be empty. The guide's two tweens are not touched.
void UIGame::StopAdShowAnim() {
    for (eng::Tween* tween : {&m_curAct1, &m_curAct2, &m_curAct3, &m_curAct4}) {
        tween->Kill();
        *tween = {};
    }
}

void UIGame::ShowOrHideAdEffect(bool b, bool bForce) {
    // This gate covers hiding as well as showing: when the flag is false, even a forced hide
    // leaves the offer and its running tweens as they are.
    if (!GameData::BFromStartScene()) {
        return;
    }
    StopAdShowAnim();
    eng::Node* offer = Part(Element::AdEffect);
    if (b) {
        // The node is activated before the impression is reported and the slide begins. Just the
        // forced branch below deactivates it again; the sliding hide leaves it active, so
        // IsAdEffectShown() stays true after that slide.
        if (offer != nullptr) {
            offer->SetActive(true);
        }
        GameBAData::ExcuteAdImpress(AD_PLACE);
        PlayAdShow();
    } else if (bForce) {
        if (offer != nullptr) {
            offer->SetActive(false);
        }
    } else {
        PlayAdHide();
    }
}

/// Slides in from the left, then the bar fills over ten seconds and the offer slides out again.
void UIGame::PlayAdShow() {
    if (eng::Image* bar = AdBar()) {
        bar->SetFillAmount(0.0f);
    }
    StopAdShowAnim();
    GameBAData::ExcuteStageEvent(13, 0);
    // The offer must be placed out to the left before the tween is made, as the slide's getter
    // reads its start from the current position.
    SetAdOffset(-OFFER_SHIFT);
    eng::Node* offer = Part(Element::AdEffect);
    auto* rect = offer != nullptr ? offer->GetComponent<eng::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    eng::Ref<UIGame> self(this);
    // The steps are chained: the count-down starts when the slide ends, and its end asks for the
    // ordinary hide. At normal time scale that is 1 s of slide plus 10 s of filling, so the hide
    // is requested about 11 s after the start. Without a bar no count-down starts, and the offer
    // waits for another call to hide it.
    m_curAct1 = SlideTo(rect, m_initAdEffPos, OFFER_SLIDE).OnComplete([self] {
        UIGame* page = self.Get();
        if (page == nullptr) {
            return;
        }
        page->PlayCharacter("open", false);
        if (eng::Image* bar = page->AdBar()) {
            page->m_curAct4 = eng::DOFillAmount(bar, 1.0f, OFFER_COUNTDOWN).OnComplete([self] {
                if (UIGame* p = self.Get()) {
                    p->ShowOrHideAdEffect(false, false);
                }
            });
        }
    });
    // Counted from the start of the slide, not from its end. At normal time scale "open" begins at
    // 1.0 s and gives way to "idle" at 1.8 s, leaving it about 0.8 s. This delay is unscaled while
    // the slide is scaled, so changing the time scale shifts the two against each other.
    m_curAct3 = kit::KitTweens::DelayedCall(
        OFFER_IDLE_AT,
        [self] {
            if (UIGame* page = self.Get()) {
                page->PlayCharacter("idle", true);
            }
        },
        true);
}

void UIGame::PlayAdHide() {
    // Stopping first also ends the count-down, so a hide started by the ad button is not followed
    // by a second one when the bar would have filled.
    StopAdShowAnim();
    eng::Ref<UIGame> self(this);
    m_curAct2 = kit::KitTweens::DelayedCall(
        OFFER_HIDE_DELAY,
        [self] {
            UIGame* page = self.Get();
            eng::Node* offer = page != nullptr ? page->Part(UIGame::Element::AdEffect) : nullptr;
            auto* rect = offer != nullptr ? offer->GetComponent<eng::RectTransform>() : nullptr;
            if (rect != nullptr) {
                const eng::Vec2 out{page->m_initAdEffPos.x - OFFER_SHIFT, page->m_initAdEffPos.y};
                page->m_curAct1 = SlideTo(rect, out, OFFER_SLIDE);
            }
        },
        true);
}

void UIGame::OnAdButtonClick() {
    GameBAData::ExcuteAdClick(AD_PLACE);
    // When no ad can be played, the handler reports it and returns before the hide, so the offer
    // stays out and its count-down goes on.
    if (!AdsPlayStrategy::CheckRewardAdsPlay()) {
        GameBAData::ExcuteAdNoShow("REWARDED", AD_PLACE);
        return;
    }
    UIAdsLoading::Show();
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->PlayRewardedAd(AD_PLACE, AD_TYPE_FREE_HINT);
    }
    PlayAdHide();
}

void UIGame::Update() {
    const DockBehavior* dock = LevelController::Dock.Get();
    // The dock is tested for null before it is used, and it must be settled so that the slot count
    // is not taken while tiles are still moving.
    const bool lockedForGuide = !m_guideShown && !RaycastController::isActive && GameController::isGameActive &&
                                !GameController::IsWinPending() && !LevelController::IsBusy() && dock != nullptr &&
                                dock->IsSettled() && dock->Rules().GetOccupiedSlotsCount() == 5;
    // CheckShowGuide() refuses either because the guide was shown before or because three tiles
    // match. Input is given back here in the second case: with five tiles, three of them alike, it
    // returns false, the stored flag is still unset, and the board is enabled.
    if (lockedForGuide && !CheckShowGuide() && !GameController::GetHasShowGuide()) {
        RaycastController::Enable(); // no guide after all: never leave the board locked
    }
}

namespace {

/// The dock's bar in the shade's own space, or nothing without a dock or a camera.
std::optional<eng::Rect> DockBoxIn(const eng::RectTransform& shade) {
    const DockBehavior* dock = LevelController::Dock.Get();
    const eng::Node* bar = dock != nullptr ? dock->node()->Find("Background") : nullptr;
    const auto* sprite = bar != nullptr ? bar->GetComponent<eng::SpriteRenderer>() : nullptr;
    const eng::Camera* camera = eng::Camera::main();
    if (sprite == nullptr || camera == nullptr) {
        return std::nullopt;
    }
    const eng::Vec2 half = sprite->DrawnSize() * 0.5f;
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    // The first corner sets the bounds outright; starting from the zeros would stretch the box to
    // the origin. Local x values of 50 and 90 give 46 to 94 with the margin of 4, not -4 to 94.
    // Two opposite corners are enough as long as the bar is not rotated relative to the shade.
    bool first = true;
    for (const eng::Vec2 corner : {eng::Vec2{-half.x, -half.y}, eng::Vec2{half.x, half.y}}) {
        const eng::Vec3 world = bar->transform().TransformPoint({corner.x, corner.y, 0.0f});
        const eng::Vec3 screen = camera->WorldToScreenPoint(world);
        eng::Vec2 local;
        if (!shade.ScreenPointToLocalPoint({screen.x, screen.y}, shade.eventCamera(), local)) {
            return std::nullopt;
        }
        x0 = first ? local.x : std::min(x0, local.x);
        y0 = first ? local.y : std::min(y0, local.y);
        x1 = first ? local.x : std::max(x1, local.x);
        y1 = first ? local.y : std::max(y1, local.y);
        first = false;
    }
    const float m = UIGame::GUIDE_DOCK_MARGIN;
    return eng::Rect::MinMax(x0 - m, y0 - m, x1 + m, y1 + m);
}

} // namespace

void UIGame::LateUpdate() {
    eng::Node* shadeNode = Part(Element::GuideShade);
    auto* shade = shadeNode != nullptr ? shadeNode->GetComponent<eng::Image>() : nullptr;
    const auto* rect = shadeNode != nullptr ? shadeNode->GetComponent<eng::RectTransform>() : nullptr;
    if (shade == nullptr || rect == nullptr || !m_guideShown) {
        return;
    }
    // The box is worked out again on each call while the guide is up, so the opening follows the
    // dock. If it can't be found, the shade is made whole instead of keeping an old opening.
    if (const std::optional<eng::Rect> box = DockBoxIn(*rect)) {
        GuideCover::CutOut(*shadeNode, *shade, *box, false);
    } else {
        GuideCover::Whole(*shadeNode, shade);
    }
}

bool UIGame::CheckShowGuide() {
    const DockBehavior* dock = LevelController::Dock.Get();
    // The count of five is tested by Update(), not here. A refusal over three matching tiles
    // stores nothing, so the guide can still appear on a later try.
    if (GameController::GetHasShowGuide() || (dock != nullptr && dock->GetHasThreeSameTypeOccupiedSlot())) {
        return false;
    }
    ShowOrHideGuide(true);
    m_canCancelGuide = false;
    // A timer left from an earlier showing would allow closing too soon, so it is dropped before
    // the new one starts.
    m_guideUnlock.Kill();
    eng::Ref<UIGame> self(this);
    m_guideUnlock = kit::KitTweens::DelayedCall(
        GUIDE_LOCK,
        [self] {
            if (UIGame* page = self.Get()) {
                page->m_canCancelGuide = true;
            }
        },
        true);
    GameController::SetHasShowGuide();
    return true;
}

void UIGame::GuideButtonCallback() {
    // Clicks during the first second are ignored, and input is enabled only together with an
    // actual close.
    if (!m_guideShown || !m_canCancelGuide) {
        return;
    }
    ShowOrHideGuide(false);
    RaycastController::Enable();
}

void UIGame::ShowOrHideGuide(bool b) {
    m_guideShown = b;
    if (!b) {
        // LateUpdate() leaves the shade alone once m_guideShown is false, so the opening has to be
        // closed here.
        if (eng::Node* shade = Part(Element::GuideShade)) {
            GuideCover::Whole(*shade, shade->GetComponent<eng::Image>());
        }
        SetLocalX(Part(Element::SafeArea), 0.0f);
        SetLocalX(Part(Element::PowerUps), 0.0f);
    }
    // A pop-in still running would go on writing the scale over the value set below.
    m_guidePop.Kill();
    if (eng::Node* guide = Part(Element::Guide)) {
        guide->SetActive(b);
        guide->transform().SetLocalScale(b ? eng::Vec3::Zero() : eng::Vec3::One());
        if (b) {
            m_guidePop = eng::DOScale(guide, 1.0f, GUIDE_POP).SetEase(eng::Ease::OutBack);
        }
    }
    if (DockBehavior* dock = LevelController::Dock.Get()) {
        dock->ShowOrHideGuide(b);
        SetLocalX(dock->node(), b ? OFF_SCREEN_X : 0.0f);
    }
    // The captured backdrop of the guide comes with the screen capture; without it the guide has none and
    // the dock stays where it is.
    if (b) {
        if (DockBehavior* dock = LevelController::Dock.Get()) {
            SetLocalX(dock->node(), 0.0f);
        }
    }
}

} // namespace flow
