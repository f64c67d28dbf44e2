/*
 * Turns one solid image into a frame around a hole. CutOut switches the cover's own image off and
 * lays child images of the same colour over what remains; Piece finds these children by name and
 * makes them on first use. Whole undoes this by hiding the children and enabling the image again.
 * All state lives in the scene nodes, so the two calls may follow each other in any order, and
 * CutOut may be repeated with a moved box.
 */
#include "game/flow/GuideCover.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace flow {

namespace GuideCover {

namespace {

eng::Image* Piece(eng::Node& coverNode, std::size_t index) {
    eng::Node* piece = coverNode.Find(PIECES[index]);
    if (piece == nullptr) {
        piece = coverNode.AddChild(eng::Node::CreateDetached(PIECES[index]));
        piece->AddComponent<eng::RectTransform>();
        auto* image = piece->AddComponent<eng::Image>();
        image->SetRaycastTarget(false);
        if (index == PIECES.size() - 1) {
            image->SetSprite(ROUND_HOLE);
        }
    }
    return piece->GetComponent<eng::Image>();
}

} // namespace

void Whole(eng::Node& coverNode, eng::Image* cover) {
    if (cover != nullptr) {
        cover->SetEnabled(true);
    }
    for (const char* name : PIECES) {
        if (eng::Node* piece = coverNode.Find(name)) {
            piece->SetActive(false);
        }
    }
}

void CutOut(eng::Node& coverNode, eng::Image& cover, eng::Rect box, bool round) {
    const auto* coverRect = coverNode.GetComponent<eng::RectTransform>();
    // Without a layout rectangle there is no area to split, so the cover is shown whole, not cut.
    if (coverRect == nullptr) {
        Whole(coverNode, &cover);
        return;
    }
    const eng::Rect area = coverRect->rect();
    // The outer edges round outward, so the pieces reach at least as far as the cover: -540.5 to
    // 540.5 becomes -541 to 541.
    const float x0 = std::floor(area.x);
    const float y0 = std::floor(area.y);
    const float x1 = std::ceil(area.x + area.width);
    const float y1 = std::ceil(area.y + area.height);
    // These unclamped edges are kept for the round piece, whose disc would be squashed if its box
    // were cut at the cover's edge.
    const float bx0 = std::round(box.x);
    const float by0 = std::round(box.y);
    const float bx1 = std::round(box.x + box.width);
    const float by1 = std::round(box.y + box.height);
    // Clamping keeps piece sizes from going negative when the box sticks out. With a cover from
    // -540 to 540 and a box from 500 to 600, the hole ends at 540 and the right piece gets width 0
    // and is hidden.
    const float hx0 = std::clamp(bx0, x0, x1);
    const float hx1 = std::clamp(bx1, x0, x1);
    const float hy0 = std::clamp(by0, y0, y1);
    const float hy1 = std::clamp(by1, y0, y1);
    // The side pieces run the cover's full height: pieces that met along a row left a seam there.
    const std::array<eng::Rect, 5> boxes{
        eng::Rect::MinMax(hx0, hy1, hx1, y1), eng::Rect::MinMax(hx0, y0, hx1, hy0), eng::Rect::MinMax(x0, y0, hx0, y1),
        eng::Rect::MinMax(hx1, y0, x1, y1), eng::Rect::MinMax(bx0, by0, bx1, by1)};
    cover.SetEnabled(false);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        eng::Image* piece = Piece(coverNode, i);
        const eng::Rect& b = boxes[i];
        const bool shown = b.width > 0.0f && b.height > 0.0f && (i < PIECES.size() - 1 || round);
        piece->node()->SetActive(shown);
        if (!shown) {
            continue;
        }
        piece->SetColor(cover.color());
        auto* rect = piece->node()->GetComponent<eng::RectTransform>();
        // Anchored at the cover's pivot, so an anchored position is a point of the cover's own space.
        rect->SetAnchors(coverRect->pivot(), coverRect->pivot());
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({b.width, b.height});
        rect->SetAnchoredPosition({b.x + b.width / 2.0f, b.y + b.height / 2.0f});
    }
}

} // namespace GuideCover

} // namespace flow
