/*
 * Keeps the fill settings in range and works out the sprite's natural size and the rectangle it
 * covers. The size is looked up by sprite path and may be unknown, so each user of it has a
 * fallback. OnFieldsLoaded passes the loaded values through the setters, since VisitFields exposes
 * the fields directly.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/SpriteSizes.h"

namespace eng {
namespace {

int OriginCount(FillMethod method) {
    return method == FillMethod::Horizontal || method == FillMethod::Vertical ? 2 : 4;
}

} // namespace

void Image::SetFillMethod(FillMethod method) {
    m_fillMethod = method;
    // Clamps the origin again for the new method: origin 3 becomes 1 under Horizontal.
    SetFillOrigin(m_fillOrigin);
}

void Image::SetFillOrigin(int origin) { m_fillOrigin = std::clamp(origin, 0, OriginCount(m_fillMethod) - 1); }

// NaN needs its own test because std::clamp would return it unchanged.
void Image::SetFillAmount(float amount) { m_fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::OnFieldsLoaded() {
    SetFillMethod(m_fillMethod);
    SetFillAmount(m_fillAmount);
    SetPixelsPerUnitMultiplier(m_pixelsPerUnitMultiplier);
}

std::optional<Vec2> Image::spriteSize() const { return SpriteSizes::Get(m_sprite); }

bool Image::SetNativeSize() {
    const auto size = spriteSize();
    RectTransform* rt = rectTransform();
    if (!size || rt == nullptr) {
        return false;
    }
    // With the anchors together, sizeDelta is the full size and not an addition to a stretched
    // one.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(*size);
    return true;
}

Rect Image::DrawRect() const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt != nullptr ? rt->rect() : Rect{};
    if (!m_preserveAspect || r.width <= 0.0f || r.height <= 0.0f) {
        return r;
    }
    const auto size = spriteSize();
    if (!size || size->x <= 0.0f || size->y <= 0.0f) {
        return r;
    }
    const float spriteAspect = size->x / size->y;
    // The rectangle is wider than the sprite, so height limits: a square sprite in 200 by 100 gets
    // 100 by 100, shifted right by 50.
    if (r.width / r.height > spriteAspect) {
        const float w = r.height * spriteAspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

float Image::PreferredSize(RectAxis axis) const {
    const auto size = spriteSize();
    if (!size) {
        return 0.0f;
    }
    return axis == RectAxis::Horizontal ? size->x : size->y;
}

} // namespace eng
