// Triangles for images: simple, 9-sliced, tiled and filled (horizontal, vertical and radial).
#pragma once

#include "engine/render/RenderTypes.h"

namespace eng {

class Sprite;

enum class ImageType : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
/// Fill origins by method, as the fillOrigin number.
enum class OriginHorizontal : int { Left = 0, Right = 1 };
enum class OriginVertical : int { Bottom = 0, Top = 1 };
enum class Origin90 : int { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 : int { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 : int { Bottom = 0, Right = 1, Top = 2, Left = 3 };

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
    int fillOrigin = 0;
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
