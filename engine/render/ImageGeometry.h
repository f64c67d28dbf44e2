// Triangles for images: simple, 9-sliced, tiled and filled (horizontal, vertical and radial).
#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/ui/Image.h"

namespace eng {

class Sprite;

/// One image: a sprite (or a plain colour) in a rect of local space (y down) mapped to target pixels.
struct ImageDraw {
    const Sprite* sprite = nullptr; ///< nullptr draws a plain colour rect
    RectF rect;
    Affine2D transform;
    Color color;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false; ///< simple and filled: the sprite's aspect, centred in the rect
    bool fillCenter = true;      ///< sliced: draw the middle cell
    float borderScale = 1.0f;    ///< sliced and tiled: local units per sprite pixel
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;      ///< numbered as FillOrigin documents per method
    float fillAmount = 1.0f; ///< [0, 1]
    bool fillClockwise = true;
    bool flipX = false; ///< mirrored about the rect's centre
    bool flipY = false;
};

class ImageGeometry {
public:
    /// At most this many tiles per tiled image; the rest of the rect is left empty.
    static constexpr int MAX_TILES = 4096;

    /// Appends the image's triangles (target pixels) to out.
    static void Build(const ImageDraw& draw, Mesh& out);
    /// The rect an image with preserveAspect draws in.
    [[nodiscard]] static RectF FitAspect(RectF rect, float aspect);
};

} // namespace eng
