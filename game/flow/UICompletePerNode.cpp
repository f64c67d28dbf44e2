// The level-complete page's level-pass node.
#include "game/flow/UICompletePerNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/app/data/LevelPassData.h"
#include "game/board/LevelController.h"
#include "game/flow/UICompleteHelpers.h"

using board::LevelController;

using app::GPUserDataManager;
using app::GameData;
using app::LevelPassData;

namespace flow {

// Takes the level-pass node through one showing. SetInitBar resets the chest, finds the stage and
// adds the level's points, then ShowStage lays the dots, reads the award and starts the bar's
// fill. When the fill ends, OnFilled either releases the page or opens the chest, whose opening
// releases the page on delays of its own. These steps share m_cfg and m_awardStr, so the award
// must be read before the chest opens. Tweens and delays are tracked for killing on destruction.
static_assert(UICompletePerNode::COIN_ID == app::GPUserDataManager::ITEM_COIN, "award rows name coins by the manager's item id");

namespace {

constexpr float OPEN_HIDE_TIP_AT = 0.5f; ///< scaled seconds after the chest opens
constexpr float OPEN_SETTLE_AT = 2.0f;
constexpr float OPEN_LOOP_AT = 4.4f;
constexpr float FLY_BACK_SHARE = 0.15f;
constexpr float FLY_BACK_MAX = 100.0f;
constexpr float FLY_BACK_SECONDS = 0.15f;
constexpr float FLY_SECONDS = 0.45f;
constexpr float FLY_END_SCALE = 0.01f;
constexpr const char* CHEST_OPEN_SPRITE = "Assets/GameRes/Sprites/Complete/chest_open.png";
constexpr const char* CHEST_CLOSED_SPRITE = "Assets/GameRes/Sprites/Complete/chest_closed.png";

} // namespace

void UICompletePerNode::OnCreating() {
    if (dot.Get() != nullptr) {
        // The asset's own dot becomes entry 0, which LayDots uses as the template for its copies.
        dotNodeList.emplace_back(dot->node());
    }
}

void UICompletePerNode::OnDestroying() {
    // Killing the tweens here stops pending fills, delays and flights from calling back into a
    // view that is going away.
    for (eng::Tween& tween : m_tweens) {
        tween.Kill();
    }
    m_tweens.clear();
}

void UICompletePerNode::OnClicked(eng::Button* button) {
    if (btnNode.Get() != nullptr && button == btnNode.Get()) {
        OnAwardBtnClick();
    }
}

void UICompletePerNode::Track(eng::Tween tween) {
    complete::Keep(m_tweens, std::move(tween));
}

// Builds the check that delayed callbacks make before they touch the node. It holds a weak
// pointer, so a pending tween does not keep the view alive, and IsDestroyed covers a view that is
// torn down but still referenced elsewhere.
std::function<bool()> UICompletePerNode::Alive() const {
    std::weak_ptr<const UIView> weak = weak_from_this();
    return [weak] {
        const auto self = weak.lock();
        return self != nullptr && !self->IsDestroyed();
    };
}

eng::Node* UICompletePerNode::ChestNode() const {
    return animGraphicChange.Get() != nullptr ? animGraphicChange->node() : nullptr;
}

// Records the chest as it stands now, so it has to run before a flight moves or shrinks it.
void UICompletePerNode::SaveInitPlacement() {
    if (eng::Node* chest = ChestNode()) {
        initLocalScale = chest->transform().localScale();
        if (const auto* rect = chest->GetComponent<eng::RectTransform>()) {
            initPosition = rect->anchoredPosition();
        }
    }
}

// Does nothing until a placement has been saved. Running tweens are killed before the values go
// back, since a flight still in progress would overwrite them on its next step.
void UICompletePerNode::ResetSkeletonInitTrans() {
    if (eng::Node* chest = bSavedSkeletonTran ? ChestNode() : nullptr) {
        (void)eng::DOKill(chest);
        chest->transform().SetLocalScale(initLocalScale);
        // The layout position, not the world one, so a resized screen puts the chest back in its place.
        if (auto* rect = chest->GetComponent<eng::RectTransform>()) {
            rect->SetAnchoredPosition(initPosition);
        }
    }
}

std::shared_ptr<const cfg::Game::LevelPassCfg> UICompletePerNode::GetCurLevelPassCfg() const {
    const LevelPassData* data = GameData::LevelPass();
    return data != nullptr ? data->GetCurrentStageLevelCfg(LevelController::LoadedLevelIndex) : nullptr;
}

void UICompletePerNode::SetInitBar(std::function<void()> act) {
    // Outside the full game the node is left untouched and act is not called.
    if (!GameData::BFromStartScene()) {
        return;
    }
    mShowAfectAct = std::move(act);
    bGetBoxAward = false;
    if (!bSavedSkeletonTran) {
        // Recorded at the first showing, once the page is laid out.
        bSavedSkeletonTran = true;
        SaveInitPlacement();
    } else {
        ResetSkeletonInitTrans();
    }
    if (animGraphicChange.Get() != nullptr) {
        animGraphicChange->SetSprite(CHEST_CLOSED_SPRITE);
    }
    m_cfg = GetCurLevelPassCfg();
    // A stage length of 0 or less counts as no stage, which also keeps it away from the divisions
    // in ShowStage.
    if (m_cfg == nullptr || m_cfg->ProgressValue() <= 0) {
        // No stage holds this level: the node stays out of the way and the page goes on.
        SetVisible(false);
        if (mShowAfectAct) {
            mShowAfectAct();
        }
        return;
    }
    SetVisible(true);
    complete::SetShown(PreviewDlg(), false);
    complete::SetShown(BtnNode(), false);
    complete::SetShown(proBgNode.Get(), true);
    // The cover stays up during the fill. OnFilled lowers it for an unfinished stage, the chest's
    // opening for a finished one.
    complete::SetShown(TouchCover(), true);
    complete::SetShown(skeletonNumLb.Get(), false);
    complete::PlaySkeleton(skeleton.Get(), "idle", true);
    const int max = m_cfg->ProgressValue();
    GPUserDataManager* user = GPUserDataManager::Instance();
    user->IncrementLevelPassPoint(static_cast<float>(m_cfg->AddValue()));
    // In infinite mode the index counts on past the normal levels: level number 100 with infinite
    // number 5 gives 105.
    const int index =
        user->GetBInfinitMode() ? user->GetLevelNum() + user->GetInfinitLevelNum() : LevelController::LoadedLevelIndex;
    const int cur = GameData::LevelPass()->GetCurrentStagePoint(index);
    ShowStage(m_cfg, cur);
    // The stage moves on only after ShowStage has stored the finished stage's config and award.
    // The chest opens later from those stored values, so it still gives the award of the stage
    // just completed.
    if (cur >= max) {
        user->IncrementLevelPassStage();
        user->ResetLevelPassPoint();
    }
}

void UICompletePerNode::ShowStage(std::shared_ptr<const cfg::Game::LevelPassCfg> cfg, int cur) {
    m_cfg = std::move(cfg);
    const int max = m_cfg != nullptr ? m_cfg->ProgressValue() : 0;
    if (max <= 0) {
        return;
    }
    LayDots(max);
    InitRewardsData();
    if (eng::Image* bar = barComp.Get()) {
        // The bar starts one level back and fills to the won level: place 3 of 5 runs from 0.4 to
        // 0.6.
        bar->SetFillAmount(static_cast<float>(cur - 1) / static_cast<float>(max));
        Track(eng::DOFillAmount(bar, static_cast<float>(cur) / static_cast<float>(max), FILL_SECONDS)
                  .OnComplete([this, alive = Alive(), complete = cur >= max] {
                      if (alive()) {
                          OnFilled(complete);
                      }
                  }));
    }
    SetTip(max - cur);
}

// Decides what follows the fill. A finished stage hands over to the chest, which later shows the
// button, lowers the cover and runs the page's callback; an unfinished one does all three here at
// once.
void UICompletePerNode::OnFilled(bool complete) {
    if (complete) {
        bGetBoxAward = true;
        PlayGetReward();
        return;
    }
    complete::SetShown(BtnNode(), true);
    complete::SetShown(TouchCover(), false);
    if (mShowAfectAct) {
        mShowAfectAct();
    }
}

void UICompletePerNode::LayDots(int max) {
    if (dotNodeList.empty() || dotNodeList.front().Get() == nullptr) {
        return;
    }
    eng::Node* first = dotNodeList.front().Get();
    eng::Image* firstImage = first->GetComponent<eng::Image>();
    // A copy takes over the template's enabled state, and the previous call left the template's
    // image off, so it is switched on while copies are made.
    if (firstImage != nullptr) {
        firstImage->SetEnabled(true);
    }
    // Dots are added but not removed, and a shorter stage hides the surplus. With 3 dots, a length
    // of 5 makes two copies and a length of 2 hides the third.
    while (static_cast<int>(dotNodeList.size()) < max) {
        dotNodeList.emplace_back(eng::Instantiate(*first, first->parent()));
    }
    for (std::size_t i = 0; i < dotNodeList.size(); ++i) {
        complete::SetShown(dotNodeList[i].Get(), static_cast<int>(i) < max);
    }
    // The template marks the stage's start, under the bar's left end.
    if (firstImage != nullptr) {
        firstImage->SetEnabled(false);
    }
}

void UICompletePerNode::SetTip(int left) {
    eng::Text* tip = progressUILb.Get();
    if (tip == nullptr) {
        return;
    }
    if (left <= 0) {
        tip->SetText(BrineFramework::LocalizeMgr::GetString(TIP_READY));
        complete::SetShown(tip, true);
        return;
    }
    // The count is put into its colour format first, and that result then fills the placeholder of
    // the localized sentence.
    const std::string format = BrineFramework::LocalizeMgr::GetString(left == 1 ? TIP_ONE : TIP_MANY);
    tip->SetText(eng::text::Format(format, eng::text::Format(LEFT_FORMAT, left)));
    // With the limit at 4, the tip shows for 3 levels left and hides for 4.
    complete::SetShown(tip, left < TIP_SHOWN_BELOW);
}

void UICompletePerNode::InitRewardsData() {
    // Just the first entry of the award list is used. Without a config or an entry the text stays
    // empty, fails the two-part check and leaves id and amount at 0.
    m_awardStr = m_cfg != nullptr && !m_cfg->Award().empty() ? m_cfg->Award().front() : std::string();
    const complete::Award award = complete::ParseAward(m_awardStr);
    m_awardNum = 0;
    m_awardId = 0;
    if (!award.wellFormed) {
        eng::Log::Error("配置错误");
        return;
    }
    // The labels show the text after the comma as written, not the parsed number: "4,50" gives
    // "x50" and the sprite "item_4".
    const std::string count = m_awardStr.substr(m_awardStr.find(',') + 1);
    if (previewNumLb.Get() != nullptr) {
        previewNumLb->SetText("x" + count);
    }
    if (previewIcon.Get() != nullptr) {
        previewIcon->SetSprite(LoadAtlasSprite("LevelAward", "item_" + m_awardStr.substr(0, m_awardStr.find(','))));
    }
    if (skeletonNumLb.Get() != nullptr) {
        skeletonNumLb->SetText("x" + count);
    }
    m_awardNum = award.amount;
    m_awardId = award.id;
}

void UICompletePerNode::PlayGetReward() {
    complete::PlaySound("rewardGet");
    const complete::Award award = complete::ParseAward(m_awardStr);
    // A coin award is left out of this grant; id and amount stay readable through AwardID() and
    // AwardNum().
    if (award.id != COIN_ID) {
        GPUserDataManager::Instance()->AddCommonItemData(award.id, award.amount);
    }
    PlayGetAwardAnim();
}

void UICompletePerNode::PlayGetAwardAnim() {
    complete::SetShown(proBgNode.Get(), false);
    complete::PlaySkeleton(skeleton.Get(), "open", false);
    if (animGraphicChange.Get() != nullptr) {
        animGraphicChange->SetSprite(CHEST_OPEN_SPRITE);
    }
    // The three delays all start now rather than one after another, so they fire at 0.5, 2 and 4.4
    // seconds. The page's callback therefore runs while the touch cover is still up.
    const auto alive = Alive();
    Track(complete::DelayedCall(
        OPEN_HIDE_TIP_AT,
        [this] {
            complete::SetShown(progressUILb.Get(), false);
            if (mShowAfectAct) {
                mShowAfectAct();
            }
        },
        alive));
    Track(complete::DelayedCall(
        OPEN_SETTLE_AT,
        [this] {
            complete::SetShown(TouchCover(), false);
            complete::SetShown(skeletonNumLb.Get(), true);
            complete::SetShown(BtnNode(), true);
        },
        alive));
    Track(complete::DelayedCall(
        OPEN_LOOP_AT, [this] { complete::PlaySkeleton(skeleton.Get(), "loop", true); }, alive));
}

void UICompletePerNode::OnAwardBtnClick() {
    eng::Node* preview = PreviewDlg();
    complete::SetShown(preview, preview != nullptr && !preview->activeSelf());
}

void UICompletePerNode::HidePreviewDlg() {
    complete::SetShown(PreviewDlg(), false);
}

void UICompletePerNode::MoveSkeletonToDstPosition(eng::Vec3 dstPosition) {
    eng::Node* chest = ChestNode();
    if (chest == nullptr) {
        return;
    }
    // If SetInitBar has not saved the placement yet, it is saved before the flight changes it,
    // because the end scale below is worked out from it.
    if (!bSavedSkeletonTran) {
        bSavedSkeletonTran = true;
        SaveInitPlacement();
    }
    (void)eng::DOKill(chest);
    complete::SetShown(skeletonNumLb.Get(), false);
    const eng::Vec3 from = chest->transform().position();
    const eng::Vec3 delta{dstPosition.x - from.x, dstPosition.y - from.y, dstPosition.z - from.z};
    const float d2 = delta.x * delta.x + delta.y * delta.y + delta.z * delta.z;
    const eng::Vec3 small{initLocalScale.x * FLY_END_SCALE, initLocalScale.y * FLY_END_SCALE,
                          initLocalScale.z * FLY_END_SCALE};
    // The squared distance is compared, so this catches targets closer than 0.01 units, where a
    // direction would mean little. The chest then jumps straight to its end state.
    if (d2 < 0.0001f) {
        chest->transform().SetPosition(dstPosition);
        chest->transform().SetLocalScale(small);
        return;
    }
    const float d = std::sqrt(d2);
    const eng::Vec3 u = d > 0.00001f ? eng::Vec3{delta.x / d, delta.y / d, delta.z / d} : eng::Vec3{};
    // The back-off is 15 % of the distance, up to 100 units: a flight of 400 backs off 60, one of
    // 1000 backs off 100 instead of 150.
    const float back = std::min(FLY_BACK_SHARE * d, FLY_BACK_MAX);
    chest->transform().SetLocalScale(initLocalScale);
    eng::Sequence flight = eng::Tweens::Main().NewSequence();
    flight.Append(eng::DOMove(chest, {from.x - u.x * back, from.y - u.y * back, from.z - u.z * back}, FLY_BACK_SECONDS)
                      .SetEase(eng::Ease::OutQuad));
    // This move follows the back-off, and the scale joined to it runs over the same 0.45 seconds,
    // so the chest shrinks only on the way to its target.
    flight.Append(eng::DOMove(chest, dstPosition, FLY_SECONDS).SetEase(eng::Ease::InCubic));
    flight.Join(eng::DOScale(chest, small, FLY_SECONDS).SetEase(eng::Ease::OutQuad));
    // With the chest as target, DOKill on the chest can stop the whole sequence.
    flight.SetTarget(chest);
    Track(flight);
}

} // namespace flow
