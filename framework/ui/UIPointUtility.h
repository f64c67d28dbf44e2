// UIPointUtility: world, screen and UI point conversions and orthographic camera bounds.
#pragma once

#include "engine/core/Vector.h"

namespace eng {
class Camera;
class RectTransform;
} // namespace eng

namespace BrineFramework {

/// Main thread only. A missing camera or rectangle is logged and gives a zero result.
class UIPointUtility {
public:
    /// WorldPointToLocalPoint through the UI module's camera and root canvas; fromCamera null
    /// projects with the UI camera. Zero, logged, before the UI root is built.
    [[nodiscard]] static eng::Vec3 WorldPointToLocalPoint(eng::Vec3 worldPos, const eng::Camera* fromCamera = nullptr);
    /// worldPos projected to the screen through fromCamera (uiCamera when null), then to a local
    /// point of canvasRect as seen through uiCamera (null: an overlay canvas); z is 0.
    [[nodiscard]] static eng::Vec3 WorldPointToLocalPoint(eng::Vec3 worldPos, const eng::Camera* fromCamera,
                                                          const eng::Camera* uiCamera,
                                                          const eng::RectTransform* canvasRect);
    /// The camera's viewport point of position (0..1 across the view) times the rectangle's size,
    /// measured from its lower-left corner; z is 0.
    [[nodiscard]] static eng::Vec3 WorldPositionToCanvas(eng::Vec3 position, const eng::RectTransform* canvas,
                                                         const eng::Camera* camera);

    /// Orthographic size = width / aspect / 2, so width world units fill the view's width.
    static void SetCameraOrthographicSizeByWidth(eng::Camera* camera, float width);
    /// Half the view's width in world units: orthographic size x aspect.
    [[nodiscard]] static float HalfWidthCamera(const eng::Camera* camera);
    /// x within +-(half width - wOffset), y within +-(size - hOffset), z = 0.
    [[nodiscard]] static eng::Vec3 ClampPositionToCameraLimits(const eng::Camera* camera, eng::Vec3 position,
                                                               float wOffset, float hOffset);
    /// Whether x lies within +-(half width + wOffset) and y within +-(size + hOffset).
    [[nodiscard]] static bool CheckScreenBoundaries(const eng::Camera* camera, eng::Vec3 position, float wOffset,
                                                    float hOffset);
    /// The world x of a viewport fraction w (limited to [0, 1]).
    [[nodiscard]] static float CameraViewportWidth(const eng::Camera* camera, float w);
    /// The world y of a viewport fraction h (limited to [0, 1]).
    [[nodiscard]] static float CameraViewportHeight(const eng::Camera* camera, float h);
};

} // namespace BrineFramework
