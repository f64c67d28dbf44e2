// The flat draw list of the UI: what a renderer draws, back to front, for one frame.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/core/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGraphicOrder.h"

namespace eng {

/// One graphic to draw. Views and pointers point into the components: valid until the tree
/// changes, so build the list each frame right before drawing.
struct UIDrawItem {
    GraphicKind kind = GraphicKind::Image;
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;   ///< the canvas of the batch
    const Camera* camera = nullptr;   ///< nullptr for overlay canvases
    int sortingOrder = 0;
    std::array<Vec2, 4> corners;      ///< screen pixels: bottom-left, top-left, top-right, bottom-right
    Rect localRect;                   ///< the drawn rectangle in the graphic's own units
    float pixelScale = 1.0f;          ///< screen pixels per local unit (along the rectangle's x axis)
    Color color;                      ///< colour x tint x canvas-group alpha
    std::string_view material;
    bool clipped = false;
    Rect clipRect;                    ///< screen pixels
    bool stencil = false;             ///< under a Mask: a renderer may clip to the mask's shape

    // Image: sprite and how it fills the rectangle.
    std::string_view sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool fillCenter = true;
    float pixelsPerUnitMultiplier = 1.0f;
    // Raw image: the texture is in sprite; the part of it drawn.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Text: laid out by the renderer inside localRect.
    std::string_view text;
    const std::vector<TextRun>* runs = nullptr;
    std::string_view font;
    float fontSize = 0.0f;            ///< local units, after best fit
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

/// Items in draw order (canvases by rank and sorting order, then hierarchy order). Left out:
/// graphics that draw nothing (GraphicKind::None), fully transparent ones, those wholly clipped,
/// the hidden graphic of a Mask, empty filled images and empty labels.
class UIRenderList {
public:
    /// Orders the loaded scenes' canvases and builds the list from that order.
    void Build();
    /// Builds from an order made this frame (EventSystem::Main().order() after the UI phase).
    void Build(const UIGraphicOrder& order);
    [[nodiscard]] const std::vector<UIDrawItem>& items() const { return m_items; }

private:
    void Add(const UIGraphicOrder& order, const UIGraphicEntry& entry);

    UIGraphicOrder m_order;
    std::vector<UIDrawItem> m_items;
};

} // namespace eng
