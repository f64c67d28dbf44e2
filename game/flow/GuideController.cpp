#include "game/flow/GuideController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/ComponentFields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"

void GuideController::Register() {
    eng::RegisterWithFields<GuideController>("GuideController");
    CircleGuide::Register();
    RectGuide::Register();
    eng::RegisterWithFields<GuideManager>("GuideManager");
    eng::RegisterWithFields<GuideUI>("GuideUI");
}

void GuideController::Awake() {
    mMaskImg = node()->GetComponent<eng::Image>();
    if (mMaskImg.Get() == nullptr) {
        eng::Log::Error(std::string(INIT_ERROR) + " (" + node()->Path() + ")");
    }
    if (const BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
        moduleRoot = ui->UICanvas();
    }
    mCircleGuide = node()->GetComponent<CircleGuide>();
    mRectGuide = node()->GetComponent<RectGuide>();
}

void GuideController::PlayGuideAnimation(GuideMaskType type) {
    m_shape = type;
    if (eng::Image* image = mMaskImg.Get()) {
        image->SetColor({0.0f, 0.0f, 0.0f, DIM_ALPHA});
    }
    if (type == GuideMaskType::Rect) {
        if (RectGuide* rect = mRectGuide.Get()) {
            rect->PlayGuideAnimation();
        }
    } else if (type == GuideMaskType::Circle) {
        if (CircleGuide* circle = mCircleGuide.Get()) {
            circle->PlayGuideAnimation();
        }
    }
}

void GuideController::ResetMaskImage() {
    m_shape = GuideMaskType::None;
    if (eng::Image* image = mMaskImg.Get()) {
        image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        image->SetMaterial("");
    }
}

bool GuideController::IsRaycastLocationValid(eng::Vec2 /*screen*/, const eng::Camera* /*camera*/) const {
    return false;
}

GuideShape* GuideController::HoleShape() const {
    GuideShape* shape = nullptr;
    if (m_shape == GuideMaskType::Circle) {
        shape = mCircleGuide.Get();
    } else if (m_shape == GuideMaskType::Rect) {
        shape = mRectGuide.Get();
    }
    return shape != nullptr && shape->HasTarget() && shape->enabled() ? shape : nullptr;
}

eng::Image* GuideController::Piece(std::size_t index) {
    eng::Node* piece = node()->Find(PIECES[index]);
    if (piece == nullptr) {
        piece = node()->AddChild(eng::Node::CreateDetached(PIECES[index]));
        piece->AddComponent<eng::RectTransform>();
        auto* image = piece->AddComponent<eng::Image>();
        image->SetRaycastTarget(false);
        if (index == PIECES.size() - 1) {
            image->SetSprite(ROUND_HOLE);
        }
    }
    return piece->GetComponent<eng::Image>();
}

void GuideController::ShowWholeCover() {
    if (eng::Image* image = mMaskImg.Get()) {
        image->SetEnabled(true);
    }
    for (const char* name : PIECES) {
        if (eng::Node* piece = node()->Find(name)) {
            piece->SetActive(false);
        }
    }
}

void GuideController::LayOutCover() {
    eng::Image* image = mMaskImg.Get();
    const GuideShape* shape = HoleShape();
    const auto* maskRect = node()->GetComponent<eng::RectTransform>();
    const eng::Canvas* root = shape != nullptr ? shape->UiRoot() : nullptr;
    const auto* rootRect = root != nullptr ? root->node()->GetComponent<eng::RectTransform>() : nullptr;
    if (image == nullptr || rootRect == nullptr || maskRect == nullptr) {
        ShowWholeCover();
        return;
    }
    // The hole is kept in the UI root's coordinates; the pieces live in the mask's.
    const GuideHole hole = shape->CurrentHole();
    const auto toMask = [&](eng::Vec2 p) {
        const eng::Vec3 world = rootRect->node()->transform().TransformPoint({p.x, p.y, 0.0f});
        const eng::Vec3 local = node()->transform().InverseTransformPoint(world);
        return eng::Vec2{local.x, local.y};
    };
    // Edges on whole units, so the pieces meet without a seam.
    const auto whole = [](eng::Vec2 p) { return eng::Vec2{std::round(p.x), std::round(p.y)}; };
    const eng::Vec2 low = whole(toMask({hole.center.x - hole.halfSize.x, hole.center.y - hole.halfSize.y}));
    const eng::Vec2 high = whole(toMask({hole.center.x + hole.halfSize.x, hole.center.y + hole.halfSize.y}));
    const eng::Rect area = maskRect->rect();
    const float x0 = std::floor(area.x);
    const float y0 = std::floor(area.y);
    const float x1 = std::ceil(area.x + area.width);
    const float y1 = std::ceil(area.y + area.height);
    const float hx0 = std::clamp(std::min(low.x, high.x), x0, x1);
    const float hx1 = std::clamp(std::max(low.x, high.x), x0, x1);
    const float hy0 = std::clamp(std::min(low.y, high.y), y0, y1);
    const float hy1 = std::clamp(std::max(low.y, high.y), y0, y1);
    const std::array<eng::Rect, 5> boxes{
        eng::Rect::MinMax(x0, hy1, x1, y1), eng::Rect::MinMax(x0, y0, x1, hy0), eng::Rect::MinMax(x0, hy0, hx0, hy1),
        eng::Rect::MinMax(hx1, hy0, x1, hy1),
        eng::Rect::MinMax(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
                          std::max(low.y, high.y))};
    image->SetEnabled(false);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        eng::Image* piece = Piece(i);
        const eng::Rect& box = boxes[i];
        const bool shown = box.width > 0.0f && box.height > 0.0f && (i < 4 || hole.round);
        piece->node()->SetActive(shown);
        if (!shown) {
            continue;
        }
        piece->SetColor(image->color());
        auto* rect = piece->node()->GetComponent<eng::RectTransform>();
        // Anchored at the mask's pivot, so an anchored position is a point of the mask's own space.
        rect->SetAnchors(maskRect->pivot(), maskRect->pivot());
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({box.width, box.height});
        rect->SetAnchoredPosition({box.x + box.width / 2.0f, box.y + box.height / 2.0f});
    }
}
