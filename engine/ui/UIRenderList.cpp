/*
 * Turns the ordered graphic entries into items that hold what a renderer needs to draw them. Build
 * clears the list and passes the entries to Add one by one, so items keep the order of the entries
 * and nothing is sorted here. Add drops invisible graphics first, copies the batch and mask data,
 * has FillKind set the fields of the graphic's kind, then projects the rectangle and drops what
 * lies outside its clip.
 */
#include "engine/ui/UIRenderList.h"

#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"

namespace eng {
namespace {

Vec2 ToScreen(const Transform& t, Vec3 local, const Camera* camera) {
    const Vec3 world = t.TransformPoint(local);
    return camera != nullptr ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

void FillImage(const Image& image, UIDrawItem& item) {
    item.sprite = image.sprite();
    item.imageType = image.type();
    item.fillMethod = image.fillMethod();
    item.fillOrigin = image.fillOrigin();
    item.fillAmount = image.fillAmount();
    item.fillClockwise = image.fillClockwise();
    item.fillCenter = image.fillCenter();
    item.pixelsPerUnitMultiplier = image.pixelsPerUnitMultiplier();
}

void FillText(const Text& text, UIDrawItem& item) {
    item.text = text.text();
    item.runs = &text.runs();
    item.font = text.font();
    item.fontSize = static_cast<float>(text.FittedFontSize());
    item.fontStyle = text.fontStyle();
    item.alignment = text.alignment();
    item.lineSpacing = text.lineSpacing();
    item.horizontalOverflow = text.horizontalOverflow();
    item.verticalOverflow = text.verticalOverflow();
}

/// The fields of the graphic's own kind; false when it has nothing to draw.
bool FillKind(const Graphic& g, UIDrawItem& item) {
    // kind() names the class, so the casts below are exact.
    if (item.kind == GraphicKind::Image) {
        const auto& image = static_cast<const Image&>(g);
        // Only the Filled type is dropped for its amount; other image types are kept even at 0.
        if (image.type() == ImageType::Filled && image.fillAmount() <= 0.0f) {
            return false;
        }
        // Replaces the rectangle that Add took from the rect transform; raw images and text keep
        // that one.
        item.localRect = image.DrawRect();
        FillImage(image, item);
    } else if (item.kind == GraphicKind::RawImage) {
        const auto& raw = static_cast<const RawImage&>(g);
        item.sprite = raw.texture();
        item.uvRect = raw.uvRect();
    } else if (item.kind == GraphicKind::Text) {
        const auto& text = static_cast<const Text&>(g);
        if (text.text().empty()) {
            return false;
        }
        FillText(text, item);
    }
    return true;
}

void PlaceOnScreen(const Transform& t, UIDrawItem& item) {
    const Rect& r = item.localRect;
    item.corners = {
        ToScreen(t, {r.xMin(), r.yMin(), 0}, item.camera), ToScreen(t, {r.xMin(), r.yMax(), 0}, item.camera),
        ToScreen(t, {r.xMax(), r.yMax(), 0}, item.camera), ToScreen(t, {r.xMax(), r.yMin(), 0}, item.camera)};
    // Projects the local origin and a point one unit along x; subtracting cancels the position. On
    // an overlay canvas at scale 2, (100, 50) and (102, 50) give 2 pixels per unit.
    const Vec2 unitX = ToScreen(t, {1, 0, 0}, item.camera) - ToScreen(t, {0, 0, 0}, item.camera);
    item.pixelScale = unitX.Magnitude();
}

// Compares the bounding box of the corners with the clip, so a rotated graphic may pass although
// only its box reaches in. Touching edges do not count: a graphic starting at x 200 is out when
// the clip ends at 200.
bool Overlaps(const Rect& clip, const std::array<Vec2, 4>& corners) {
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return x0 < clip.xMax() && x1 > clip.xMin() && y0 < clip.yMax() && y1 > clip.yMin();
}

} // namespace

void UIRenderList::Build() {
    m_order.Build();
    Build(m_order);
}

// Leaves m_order alone, so a caller with its own order avoids a second walk over the scenes.
void UIRenderList::Build(const UIGraphicOrder& order) {
    m_items.clear();
    for (const UIGraphicEntry& entry : order.entries()) {
        Add(order, entry);
    }
}

void UIRenderList::Add(const UIGraphicOrder& order, const UIGraphicEntry& entry) {
    const Graphic& g = *entry.graphic;
    const RectTransform* rt = g.rectTransform();
    if (g.kind() == GraphicKind::None || entry.maskGraphicHidden || rt == nullptr || !g.isActiveAndEnabled()) {
        return;
    }
    // The group changes only the alpha: 0.8 from the colour, 0.5 from the tint and 0.5 from the
    // group give 0.2.
    const Color color = g.color() * g.tint() * Color{1.0f, 1.0f, 1.0f, entry.group.alpha};
    if (color.a <= 0.0f) {
        return;
    }
    // The index is only meaningful in the order that the entry came from.
    const UIBatch& batch = order.batches()[entry.batch];
    UIDrawItem item;
    item.kind = g.kind();
    item.graphic = &g;
    item.canvas = batch.canvas;
    item.camera = batch.camera;
    item.sortingOrder = batch.sortingOrder;
    item.color = color;
    item.material = g.material();
    item.clipped = entry.clipped;
    item.clipRect = entry.clip;
    item.stencil = entry.stencil;
    item.localRect = rt->rect();

    if (!FillKind(g, item)) {
        return;
    }
    // Needs the final localRect and the camera, so it comes after FillKind.
    PlaceOnScreen(rt->transform(), item);
    // Only masked graphics are tested; one without a mask stays in the list even when it is off
    // screen.
    if (item.clipped && !Overlaps(item.clipRect, item.corners)) {
        return;
    }
    m_items.push_back(item);
}

} // namespace eng
