/*
 * Turns the UI's sorted graphic entries into draw calls on a Renderer. Prepare builds the order
 * and the screen-to-target map for the frame; DrawEntry then works out one entry's colour,
 * transform and clip and passes it on by kind to the image, raw image or text routine. UI rects
 * have y up while the renderer's draws have y down, so rects are flipped here and the transform
 * carries the opposite flip.
 */
#include "engine/render/CanvasRenderer.h"

#include <cmath>

#include "engine/render/Projection.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

/// A rect of y-up local space as a rect of the y-down space the renderer's draws take.
RectF Flipped(const Rect& r) {
    // The upper edge becomes the smallest y: a rect from y = 10 to 30 turns into one from -30 to
    // -10, so its y is -30.
    return {r.x, -(r.y + r.height), r.width, r.height};
}

// Joined to the local-to-target map to cancel Flipped, so a flipped rect lands where its y-up
// original belongs.
constexpr Affine2D FLIP_Y = Affine2D::Scale(1.0f, -1.0f);

/// A screen-space rectangle (y up) on the target.
RectF ClipOnTarget(const Rect& clip, const Affine2D& screenToTarget) {
    // Two opposite corners are mapped, then sorted with min and fabs, because a map that turns y
    // over swaps which corner is the upper one.
    const Vec2 a = screenToTarget.Apply({clip.xMin(), clip.yMin()});
    const Vec2 b = screenToTarget.Apply({clip.xMax(), clip.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

} // namespace

void CanvasRenderer::Draw(Renderer& renderer) {
    Prepare(renderer);
    for (std::size_t i = 0; i < entryCount(); ++i) {
        DrawEntryAt(renderer, i);
    }
}

// Must run before DrawEntryAt in each frame: entries, their batches and the target map all come
// from here.
void CanvasRenderer::Prepare(const Renderer& renderer) {
    m_order.Build();
    m_screenToTarget = Projection::ScreenToTarget(renderer.width(), renderer.height());
}

// The index is not checked, so i must be below entryCount().
void CanvasRenderer::DrawEntryAt(Renderer& renderer, std::size_t i) {
    DrawEntry(renderer, m_order.entries()[i], m_screenToTarget);
}

void CanvasRenderer::DrawEntry(Renderer& renderer, const UIGraphicEntry& entry, const Affine2D& screenToTarget) {
    const Graphic* g = entry.graphic;
    const RectTransform* rt = g != nullptr ? g->rectTransform() : nullptr;
    // Nothing is drawn without a RectTransform, for a mask whose own graphic is hidden, or under a
    // fully faded group.
    if (rt == nullptr || entry.maskGraphicHidden || entry.group.alpha <= 0.0f) {
        return;
    }
    const Color base = g->color() * g->tint();
    Color color = base;
    // Images take the group's alpha here: 0.8 under a group at 0.5 gives 0.4. Labels get base and
    // the group alpha separately, so the fade can also reach runs with their own colour.
    color.a *= entry.group.alpha;
    if (color.a <= 0.0f && g->kind() != GraphicKind::Text) {
        return; // a label's runs may carry alpha of their own
    }
    const Rect local = rt->rect();
    const Camera* camera = m_order.batches()[static_cast<std::size_t>(entry.batch)].camera;
    const Affine2D localToTarget =
        Projection::LocalToTarget(rt->transform(), camera, screenToTarget, local.min(), local.size()) * FLIP_Y;
    // The push here and the pop below test the same flag with no return between them, which keeps
    // the renderer's clip stack balanced.
    if (entry.clipped) {
        renderer.PushClipRect(ClipOnTarget(entry.clip, screenToTarget));
    }
    // The casts are unchecked, so a graphic's kind() must agree with its actual class.
    switch (g->kind()) {
    case GraphicKind::Image:
        DrawImage(renderer, static_cast<const Image&>(*g), localToTarget, color);
        break;
    case GraphicKind::RawImage:
        DrawRawImage(renderer, static_cast<const RawImage&>(*g), localToTarget, color);
        break;
    case GraphicKind::Text:
        DrawText(renderer, static_cast<const Text&>(*g), localToTarget, base, entry.group.alpha);
        break;
    case GraphicKind::None:
        break;
    }
    if (entry.clipped) {
        renderer.PopClipRect();
    }
}

void CanvasRenderer::DrawImage(Renderer& renderer, const Image& image, const Affine2D& localToTarget, Color color) {
    // Held until the end of the function because draw.sprite is a bare pointer. An image that
    // names no sprite is drawn with a null one.
    const std::shared_ptr<const Sprite> sprite = image.sprite().empty() ? nullptr : Sprite::Load(image.sprite());
    ImageDraw draw;
    draw.sprite = sprite.get();
    draw.rect = Flipped(image.DrawRect());
    draw.transform = localToTarget;
    draw.color = color;
    draw.type = image.type();
    draw.fillCenter = image.fillCenter();
    draw.fillMethod = image.fillMethod();
    draw.fillOrigin = image.fillOrigin();
    draw.fillAmount = image.fillAmount();
    draw.fillClockwise = image.fillClockwise();
    if (sprite) {
        // Converts border pixels to UI units: a sprite at 200 pixels per unit with multiplier 1
        // gives 100 / 200 / 1 = 0.5, and a multiplier of 2 halves that again.
        draw.borderScale = REFERENCE_PIXELS_PER_UNIT / sprite->pixelsPerUnit() / image.pixelsPerUnitMultiplier();
    }
    renderer.DrawImage(draw);
}

void CanvasRenderer::DrawRawImage(Renderer& renderer, const RawImage& image, const Affine2D& localToTarget,
                                  Color color) {
    ImageDraw draw;
    draw.rect = Flipped(image.rectTransform()->rect());
    draw.transform = localToTarget;
    draw.color = color;
    std::shared_ptr<const Texture> texture = image.texture().empty() ? nullptr : TextureCache::Load(image.texture());
    // A texture that is named but doesn't load shows the placeholder; with no name the texture
    // stays null and the rect is drawn without a sprite.
    if (!image.texture().empty() && !texture) {
        texture = TextureCache::Placeholder();
    }
    if (!texture) {
        renderer.DrawImage(draw);
        return;
    }
    // uvRect counts v from the bottom; texture rows count from the top.
    const Rect& uv = image.uvRect();
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // For a 400-pixel-high texture, uv.y = 0 with height 0.25 starts at row (1 - 0 - 0.25) * 400 =
    // 300 and covers the bottom 100 rows. The sprite lives on the stack, so draw.sprite is valid
    // only within this call.
    const Sprite part(texture, {uv.x * w, (1.0f - uv.y - uv.height) * h, uv.width * w, uv.height * h});
    draw.sprite = &part;
    renderer.DrawImage(draw);
}

void CanvasRenderer::DrawText(Renderer& renderer, const Text& text, const Affine2D& localToTarget, Color color,
                              float groupAlpha) {
    if (text.runs().empty()) {
        return;
    }
    TextLayoutStyle style;
    // May differ from fontSize() under best fit; the layout uses the fitted size.
    const int fitted = text.FittedFontSize();
    style.fontSize = static_cast<float>(fitted);
    style.bold = text.fontStyle() == FontStyle::Bold || text.fontStyle() == FontStyle::BoldAndItalic;
    style.italic = text.fontStyle() == FontStyle::Italic || text.fontStyle() == FontStyle::BoldAndItalic;
    style.alignment = text.alignment();
    style.wrap = text.horizontalOverflow() == HorizontalWrapMode::Wrap;
    style.truncate = text.verticalOverflow() == VerticalWrapMode::Truncate;
    style.lineSpacing = text.lineSpacing();
    std::span<const TextRun> runs = text.runs();
    // With a font size of 40 fitted to 30 the ratio is 0.75, so a run of size 20 is drawn at 15.
    // The test for a positive size prevents a division by zero.
    if (fitted != text.fontSize() && text.fontSize() > 0) {
        // Sized runs scale with the label when best fit changes its size, as the measuring did.
        const float ratio = static_cast<float>(fitted) / static_cast<float>(text.fontSize());
        // Scales a copy, leaving the label's own runs as they are. It is a member so that its
        // storage is reused and outlasts this block, since runs then points into it.
        m_scaledRuns.assign(runs.begin(), runs.end());
        for (TextRun& r : m_scaledRuns) {
            r.size *= ratio;
        }
        runs = m_scaledRuns;
    }
    TextDraw draw;
    draw.runs = runs;
    draw.rect = Flipped(text.rectTransform()->rect());
    draw.transform = localToTarget;
    draw.style = style;
    draw.color = color;
    // Only alpha is reduced here; color came in without the group's alpha, so the fade isn't
    // applied twice.
    draw.tint = {1.0f, 1.0f, 1.0f, groupAlpha};
    renderer.DrawText(draw);
}

} // namespace eng
