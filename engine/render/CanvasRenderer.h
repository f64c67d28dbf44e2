// Draws the UI's canvases from its draw order: images, raw images and labels, with group alpha and clips.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIGraphicOrder.h"

namespace eng {

class Image;
class RawImage;
class Renderer;
class Text;

/// Colours are the graphic's colour x its tint x the alpha of the canvas groups above it. Masks
/// clip to the bounds of their rectangle on the target (a Mask's graphic shape is not used).
class CanvasRenderer {
public:
    /// The reference pixels per unit that sprite borders and tiles are measured against.
    static constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;

    /// Every graphic of every canvas, back to front.
    void Draw(Renderer& renderer);
    [[nodiscard]] const UIGraphicOrder& order() const { return m_order; }

    /// Draw in steps: Prepare builds the order for this frame, then DrawEntryAt draws entry i of
    /// entryCount() (each one leaves no clip in force after it).
    void Prepare(const Renderer& renderer);
    [[nodiscard]] std::size_t entryCount() const { return m_order.entries().size(); }
    void DrawEntryAt(Renderer& renderer, std::size_t i);

private:
    void DrawEntry(Renderer& renderer, const UIGraphicEntry& entry, const Affine2D& screenToTarget);
    static void DrawImage(Renderer& renderer, const Image& image, const Affine2D& localToTarget, Color color);
    static void DrawRawImage(Renderer& renderer, const RawImage& image, const Affine2D& localToTarget, Color color);
    void DrawText(Renderer& renderer, const Text& text, const Affine2D& localToTarget, Color color, float groupAlpha);

    UIGraphicOrder m_order;
    Affine2D m_screenToTarget; ///< of the prepared frame
    std::vector<TextRun> m_scaledRuns;
};

} // namespace eng
