// The level-complete page's ad award reel.
#include "game/flow/UICompleteAdAward.h"

#include <cmath>

#include "engine/anim/KeyframeAnimation.h"
#include "engine/core/Random.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/ConfigHelper.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/flow/UICompleteHelpers.h"

using app::ConfigHelper;
using app::GPUserDataManager;
using app::GameData;

namespace flow {

namespace {

// Scrolls the award cells of the level-complete page as an endless reel and hands out the award it
// stops on. Creation collects the cells and fills them from the config table, keeping the award
// texts in the same order as the cells. PlayScrollAnim resets the layout and sets a distance;
// FixedStep then has to be called regularly to move the cells, wrap them and snap to the target.
// PlayGetAwardAnim later grants the award by index and flies a copy of the cell away, reporting
// back when the fade ends.
constexpr int TABLE_CELLS = 3; ///< rows 1 to 3 of the reel's award table

eng::RectTransform* RectOf(eng::Node* node) {
    return node != nullptr ? node->GetComponent<eng::RectTransform>() : nullptr;
}

void AddY(eng::Node* node, float dy) {
    if (eng::RectTransform* rect = RectOf(node)) {
        const eng::Vec2 p = rect->anchoredPosition();
        rect->SetAnchoredPosition({p.x, p.y + dy});
    }
}

} // namespace

float UICompleteAdAward::EaseCurve::Evaluate(float t) const {
    const float clamped = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float smooth = clamped * clamped * (3.0f - 2.0f * clamped);
    return start + (end - start) * smooth;
}

// contentHeight is the wrap distance of the reel and follows the number of cells found, so it must
// be set before the first scroll.
void UICompleteAdAward::OnCreating() {
    for (eng::Node* cell : Cells()) {
        m_cells.emplace_back(cell);
    }
    contentHeight = cellHeight * static_cast<float>(m_cells.size());
    CheckInitData();
}

void UICompleteAdAward::OnDestroying() {
    for (eng::Tween& tween : m_tweens) {
        tween.Kill();
    }
    m_tweens.clear();
}

// Missing cells are left out and later ones move up: without cell1, cell2 gets index 1. Callers
// therefore bound their indices by the size of the result.
std::vector<eng::Node*> UICompleteAdAward::Cells() const {
    std::vector<eng::Node*> cells;
    for (const auto* cell : {cell0.Get(), cell1.Get(), cell2.Get()}) {
        if (cell != nullptr) {
            cells.push_back(cell->node());
        }
    }
    return cells;
}

float UICompleteAdAward::CellY(int index) const {
    const std::vector<eng::Node*> cells = Cells();
    const eng::RectTransform* rect =
        index >= 0 && index < static_cast<int>(cells.size()) ? RectOf(cells[index]) : nullptr;
    return rect != nullptr ? rect->anchoredPosition().y : 0.0f;
}

void UICompleteAdAward::CheckInitData() {
    if (GameData::BFromStartScene()) {
        FillFromTable();
    }
}

// Table keys start at 1 and cells at 0, so row 1 fills cells[0]. Stopping at the first bad row,
// instead of skipping it, keeps awardDatas[i] matched to cell i. Without tables the earlier data
// stays as it is.
void UICompleteAdAward::FillFromTable() {
    if (ConfigHelper::Tables() == nullptr) {
        return;
    }
    awardDatas.clear();
    const std::vector<eng::Node*> cells = Cells();
    const auto& table = ConfigHelper::Tables()->TbLevelAdReward();
    for (int key = 1; key <= TABLE_CELLS && key <= static_cast<int>(cells.size()); ++key) {
        const auto* row = table.GetOrDefault(key);
        if (row == nullptr || row->Award().empty()) {
            eng::Log::Error("config table game_tbleveladreward, row " + std::to_string(key) + ": missing");
            return; // the cells from here on keep the asset's content
        }
        const std::string& text = row->Award().front();
        const complete::Award award = complete::ParseAward(text);
        if (auto* image = cells[key - 1]->GetComponentInChildren<eng::Image>(true)) {
            image->SetSprite(LoadAtlasSprite("LevelAward", "item_" + std::to_string(award.id)));
        }
        if (auto* label = cells[key - 1]->GetComponentInChildren<eng::Text>(true)) {
            // A text of "4,50" is labelled "X 50"; a text with no comma leaves just "X ".
            const std::size_t comma = text.find(',');
            label->SetText("X " + (comma != std::string::npos ? text.substr(comma + 1) : std::string()));
        }
        awardDatas.push_back(text);
    }
}

// An index without an award text gives an empty string, which UIComplete takes as a sign to hide
// the ad button.
std::string UICompleteAdAward::GetRewardString(int idx) const {
    return idx >= 0 && idx < static_cast<int>(awardDatas.size()) ? awardDatas[idx] : std::string();
}

// Stacks the cells downward from y = 0; a cellHeight of 100 puts three cells at 0, -100 and -200.
// The scroll distance counts from this layout, so a scroll has to begin here.
void UICompleteAdAward::ResetCellPos() {
    for (eng::Node* node : {NiceBg(), NiceEffect(), LuckyBg(), LuckEffect()}) {
        complete::SetShown(node, false);
    }
    const std::vector<eng::Node*> cells = Cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (eng::RectTransform* rect = RectOf(cells[i])) {
            rect->SetAnchoredPosition({0.0f, -static_cast<float>(i) * cellHeight});
        }
    }
}

void UICompleteAdAward::PlayScrollAnim(int target) {
    ResetCellPos();
    moveDis = 0.0f;
    mCurTargetIdx = target;
    hasShowQuality = false;
    isAnimating = true;
    nextLapToAnnounce = 1;
    // With three cells the fixed part is 900, so targets 0, 1 and 2 travel 900, 1000 and 1100.
    targetDis = static_cast<float>(100 * target + 300 * static_cast<int>(Cells().size()));
}

void UICompleteAdAward::PlayScrollAnim() {
    PlayScrollAnim(eng::Random::Range(0, static_cast<int>(Cells().size())));
}

void UICompleteAdAward::FixedStep(float dt) {
    if (!isAnimating) {
        return;
    }
    // A zero distance counts as finished, which avoids dividing by zero.
    const float t = targetDis != 0.0f ? std::fmin(1.0f, std::fmax(0.0f, moveDis / targetDis)) : 1.0f;
    if (t >= MARK_AT) {
        CheckShowNiceOrLucky();
    }
    // The floor keeps the reel moving where the curve drops towards zero; otherwise it might never
    // come within the snap distance.
    const float factor = std::fmax(easeCurve.Evaluate(t), MIN_SPEED_FACTOR);
    const float step = maxSpeed * factor * dt * (moveUp ? 1.0f : -1.0f);
    moveDis += step;
    const float third = contentHeight / 3.0f;
    const int laps = third > 0.0f ? static_cast<int>(std::floor(std::fabs(moveDis) / third)) : 0;
    // One fast step can cross several marks, and each gets its sound. With a third of 100, going
    // from 190 to 310 plays the sounds for marks 2 and 3.
    while (laps >= nextLapToAnnounce) {
        complete::PlaySound("circleRotation");
        ++nextLapToAnnounce;
    }
    Reposition();
    float corr = 0.0f;
    if (std::fabs(moveDis) >= std::fabs(targetDis) - SNAP_DISTANCE) {
        isAnimating = false;
        // Added to this step's movement so the cells travel exactly targetDis in total. If moveDis
        // is 996 and the target 1000, they move 4 further; an overshoot gives a negative
        // correction.
        corr = targetDis - moveDis;
        moveDis = targetDis;
    }
    for (const eng::Ref<eng::Node>& cell : m_cells) {
        AddY(cell.Get(), step + corr);
    }
    if (!isAnimating) {
        Reposition(); // a snap may carry a cell just past the wrap line
    }
}

void UICompleteAdAward::Reposition() {
    const eng::RectTransform* view = viewport.Get();
    const float vy = view != nullptr ? view->anchoredPosition().y : 0.0f;
    for (const eng::Ref<eng::Node>& ref : m_cells) {
        eng::Node* cell = ref.Get();
        const eng::RectTransform* rect = RectOf(cell);
        if (rect == nullptr) {
            continue;
        }
        const float y = rect->anchoredPosition().y;
        // A cell that passes the line re-enters at the other end. With a cellHeight of 100, three
        // cells and the view at 0, a cell at 105 moves to -195, while one at exactly 100 stays.
        if (moveUp && y > vy + cellHeight) {
            AddY(cell, -contentHeight);
        } else if (!moveUp && y < vy - contentHeight) {
            AddY(cell, contentHeight);
        }
    }
}

// FixedStep calls this on every step from MARK_AT on, and hasShowQuality limits it to once per
// scroll. Index 1 gets the nice marks, index 2 the lucky ones and index 0 neither.
void UICompleteAdAward::CheckShowNiceOrLucky() {
    if (hasShowQuality) {
        return;
    }
    complete::SetShown(NiceEffect(), false);
    complete::SetShown(LuckEffect(), false);
    if (eng::KeyframeAnimation* animation = nlAnimation.Get(); animation != nullptr && animation->clipCount() > 0) {
        (void)animation->Play();
    }
    complete::SetShown(NiceBg(), mCurTargetIdx == 1);
    complete::SetShown(LuckyBg(), mCurTargetIdx == 2);
    const int target = mCurTargetIdx;
    eng::Ref<eng::RectTransform> niceRef = niceEffect;
    eng::Ref<eng::RectTransform> luckRef = luckEffect;
    // The delayed step works on copied references and a copied target, so it does not touch this
    // object, and a later change of mCurTargetIdx cannot alter it.
    complete::Keep(m_tweens, complete::DelayedCall(EFFECT_DELAY,
                                                   [niceRef, luckRef, target] {
                                                       complete::SetShown(niceRef.Get(), target == 1);
                                                       complete::SetShown(luckRef.Get(), target == 2);
                                                   },
                                                   {}));
    hasShowQuality = true;
}

// The item is granted before the flight starts, so it does not depend on the animation finishing.
// Without a cell or a parent to fly in, afterFunc runs at once, since the caller may be waiting
// for it to release taps.
void UICompleteAdAward::PlayGetAwardAnim(int idx, std::function<void()> afterFunc) {
    mAwardGotAction = std::move(afterFunc);
    const std::vector<eng::Node*> cells = Cells();
    eng::Node* cell = idx >= 0 && idx < static_cast<int>(cells.size()) ? cells[idx] : nullptr;
    const complete::Award award = complete::ParseAward(GetRewardString(idx));
    complete::PlaySound("rewardGet");
    if (GameData::BFromStartScene()) {
        GPUserDataManager::Instance()->AddCommonItemData(award.id, award.amount);
    }
    eng::Node* parent = viewNode() != nullptr ? viewNode()->parent() : nullptr;
    if (cell == nullptr || parent == nullptr) {
        if (mAwardGotAction) {
            mAwardGotAction();
        }
        return;
    }
    // A copy flies so that the reel keeps its own cell; it starts at the same world position
    // although its parent differs.
    eng::Node* copy = eng::Instantiate(*cell, parent);
    copy->transform().SetPosition(cell->transform().position());
    PlayGetOtherItemAnim(copy);
}

void UICompleteAdAward::PlayGetOtherItemAnim(eng::Node* copy) {
    eng::CanvasGroup* group = copy->GetComponent<eng::CanvasGroup>();
    if (group == nullptr) {
        group = copy->AddComponent<eng::CanvasGroup>();
    }
    eng::Ref<eng::RectTransform> rect = RectOf(copy);
    const float endY = rect.Get() != nullptr ? rect->anchoredPosition().y + FLY_UP : 0.0f;
    auto get = [rect] { return rect.Get() != nullptr ? rect->anchoredPosition().y : 0.0f; };
    auto set = [rect](float y) {
        if (eng::RectTransform* r = rect.Get()) {
            r->SetAnchoredPosition({r->anchoredPosition().x, y});
        }
    };
    complete::Keep(m_tweens, eng::Tweens::Main().To(get, set, endY, FLY_SECONDS).SetLink(copy->LivenessGuard()));
    complete::Keep(m_tweens, eng::DOScale(copy, FLY_SCALE, FLY_SECONDS));
    std::weak_ptr<UIView> weak = weak_from_this();
    eng::Ref<eng::Node> copyRef(copy);
    // The rise, the scaling and the fade share FLY_SECONDS, and the end of the fade closes the
    // sequence. The view is held weakly: if it is gone, the callback is dropped but the copy is
    // still destroyed.
    complete::Keep(m_tweens, eng::DOFade(group, 0.0f, FLY_SECONDS).OnComplete([weak, copyRef] {
        if (auto self = std::static_pointer_cast<UICompleteAdAward>(weak.lock()); self && self->mAwardGotAction) {
            self->mAwardGotAction();
        }
        if (eng::Node* node = copyRef.Get()) {
            eng::Destroy(node);
        }
    }));
}

} // namespace flow
