/*
 * Shows a tip box with the awards of a league cell's place, set beside that cell's award icon.
 * Show activates the node, positions the box and its arrow, then fills the award slots; a tap on
 * the empty area hides it all again. The placement arithmetic sits in two static functions that
 * take plain numbers and touch no nodes.
 */
#include "game/meta/UIAwardTips.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/data/ComponentFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/MethodExtensions.h"
#include "framework/ui/UIView.h"
#include "game/meta/IRankCell.h"
#include "game/meta/MetaViewHelpers.h"
#include "kit/audio/AudioController.h"

namespace meta {

namespace {

constexpr float EDGE = 20.0f;
constexpr float OFFSET = 90.0f;
constexpr float ARROW_INSET = 40.0f;
constexpr float PUSHED = 0.5f;

} // namespace

// Example: parent 1080 by 1920, box 400 by 200, mark at (450, 500) in the upper half. x may run
// from -320 to 320, so it becomes 320; y becomes 500 - 90 = 410, within its limits of 840 either
// way. The box was pushed to the right limit, which picks arrow 3.
UIAwardTips::Placement UIAwardTips::Place(eng::Vec2 l, bool upperHalf, eng::Vec2 parentSize, eng::Vec2 boxSize) {
    const float lowX = boxSize.x / 2 - parentSize.x / 2 + EDGE;
    const float highX = parentSize.x / 2 - boxSize.x / 2 - EDGE;
    float x = l.x < lowX ? lowX : (l.x > highX ? highX : l.x); // the lower bound first
    float y = upperHalf ? l.y - OFFSET : l.y + OFFSET;
    const float lowY = boxSize.y / 2 - parentSize.y / 2 + EDGE;
    const float highY = parentSize.y / 2 - boxSize.y / 2 - EDGE;
    y = y < lowY ? lowY : (y > highY ? highY : y);
    // Compared after clamping, with half a unit of tolerance for rounding. When both limits match,
    // left wins.
    const bool left = std::fabs(x - lowX) <= PUSHED;
    const bool right = !left && std::fabs(x - highX) <= PUSHED;
    const int arrow = upperHalf ? (left ? 2 : right ? 3 : 0) : (left ? 4 : right ? 5 : 1);
    return {{x, y}, arrow};
}

// Keeps the arrow under the mark but at least 40 units from the box's ends. With a mark at 450 and
// a 400 wide box at 320 the offset is 130, inside -160 to 160. The box must be at least 80 wide,
// or the bounds given to clamp cross.
float UIAwardTips::ArrowX(float markX, float boxX, float boxWidth) {
    return std::clamp(markX - boxX, ARROW_INSET - boxWidth / 2, boxWidth / 2 - ARROW_INSET);
}

void UIAwardTips::OnViewCreate() {
    if (eng::Node* area = node()->Find("EmptyArea")) {
        if (auto* button = area->GetComponent<eng::Button>()) {
            // The handler holds a Ref instead of a raw pointer, so a click after this component is
            // gone finds none.
            button->onClick.Add([ref = eng::Ref<UIAwardTips>(this)] {
                if (UIAwardTips* self = ref.Get()) {
                    self->OnEmptyButtonClick();
                }
            });
        }
    }
}

void UIAwardTips::Start() {
    if (!m_hiddenOnce) { // hidden once when first active in the scene
        m_hiddenOnce = true;
        node()->SetActive(false);
    }
}

void UIAwardTips::OnEmptyButtonClick() {
    node()->SetActive(false);
}

void UIAwardTips::Show(const IRankCell& cell) {
    // Set before the node is activated: if this is its first activation, Start would otherwise
    // hide the tips just shown.
    m_hiddenOnce = true;
    node()->SetActive(true);
    ShowTipsTran(cell);
    ShowAwardsData(cell);
}

void UIAwardTips::ShowTipsTran(const IRankCell& cell) {
    eng::Node* mark = cell.GetAwardIconObj();
    eng::RectTransform* box = bgRect.Get();
    eng::Node* parentNode = box != nullptr ? box->node()->parent() : nullptr;
    auto* parent = parentNode != nullptr ? parentNode->GetComponent<eng::RectTransform>() : nullptr;
    if (mark == nullptr || parent == nullptr) {
        return;
    }
    const eng::Vec3 world = mark->transform().position();
    const eng::Camera* camera = box->eventCamera();
    // Without a camera the world position already serves as the screen position. The screen point
    // only decides the half; the placement itself uses the parent's local space.
    const eng::Vec3 screen = camera != nullptr ? camera->WorldToScreenPoint(world) : world;
    const eng::Vec3 local = parentNode->transform().InverseTransformPoint(world);
    const bool upper = screen.y > static_cast<float>(eng::Screen::height()) / 2.0f;
    const eng::Rect parentRect = parent->rect();
    const eng::Rect boxRect = box->rect();
    const Placement p = Place({local.x, local.y}, upper, {parentRect.width, parentRect.height},
                              {boxRect.width, boxRect.height});
    box->SetAnchoredPosition(p.box);
    // All arrows are hidden first, since the one from the last showing may differ from the one
    // chosen now.
    for (int i = 0; i < ARROWS; ++i) {
        meta::SetShown(box->node()->Find("Arrow" + std::to_string(i)), false);
    }
    eng::Node* arrow = box->node()->Find("Arrow" + std::to_string(p.arrow));
    if (arrow == nullptr) {
        return;
    }
    arrow->SetActive(true);
    if (auto* rect = arrow->GetComponent<eng::RectTransform>()) {
        // In the upper half the box hangs below the mark, so the arrow sits on its top edge;
        // otherwise on the bottom edge.
        const float y = upper ? boxRect.height / 2 : -boxRect.height / 2;
        rect->SetAnchoredPosition({ArrowX(local.x, p.box.x, boxRect.width), y});
    }
}

void UIAwardTips::ShowAwardsData(const IRankCell& cell) {
    kit::AudioController::PlaySound("buttonSoundSpread");
    const IRankCell::AwardCfgPtr award = cell.GetRankAwardData();
    // A named vector, so the reference below has something to bind to that lives to the end of the
    // function.
    const std::vector<std::string> empty;
    const std::vector<std::string>& awards = award != nullptr ? award->Award() : empty;
    eng::Node* box = bgRect.Get() != nullptr ? bgRect->node() : nullptr;
    for (int i = 0; i < AWARD_CELLS && box != nullptr; ++i) {
        eng::Node* slot = box->Find("Award" + std::to_string(i));
        const bool shown = i < static_cast<int>(awards.size());
        // Slots beyond the award list are hidden too, which clears what a longer list showed
        // before.
        meta::SetShown(slot, shown);
        if (!shown || slot == nullptr) {
            continue;
        }
        const std::vector<std::string> parts = meta::Split(awards[i], ',');
        // "1,3" gives item 1 with the label "x3"; an entry without a comma is labelled "x0".
        const std::string count = parts.size() > 1 ? parts[1] : "0";
        meta::SetSprite(slot, BrineFramework::UIView::LoadAtlasSprite("LevelAward", "item_" + parts[0]));
        if (auto* text = meta::FirstInChildren<eng::Text>(slot)) {
            text->SetText("x" + count);
        }
    }
}

void UIAwardTips::Register() {
    eng::RegisterWithFields<UIAwardTips>("UIAwardTips");
}

} // namespace meta
