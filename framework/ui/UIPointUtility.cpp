/*
 * Converts points between world, screen and canvas space and works out the bounds of an
 * orthographic camera. The conversions project a world point to the screen through a camera and
 * then express it in a canvas rectangle. The bounds functions build on the camera's orthographic
 * size as half the height and on HalfWidthCamera as half the width. They place the view's centre
 * at the origin and do not read the camera's own position. No state is kept between calls.
 */
#include "framework/ui/UIPointUtility.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"

namespace BrineFramework {
namespace {

// Every public function runs its pointers through this check before using them. It returns true
// when the pointer is null, so the caller can return its zero result at once.
bool Missing(const void* p, const char* what, const char* operation) {
    if (p == nullptr) {
        eng::Log::Error(std::string("UIPointUtility.") + operation + ": no " + what);
        return true;
    }
    return false;
}

} // namespace

eng::Vec3 UIPointUtility::WorldPointToLocalPoint(eng::Vec3 worldPos, const eng::Camera* fromCamera) {
    // A null module leaves both pointers null, so one check on the canvas covers a missing module
    // and a missing root. A null UI camera is passed on, since the other overload can still
    // project through fromCamera.
    const UIModule* ui = GameModule::UI();
    const eng::Canvas* canvas = ui != nullptr ? ui->UICanvas() : nullptr;
    const eng::Camera* uiCamera = ui != nullptr ? ui->UICamera() : nullptr;
    if (Missing(canvas, "UI root", "WorldPointToLocalPoint")) {
        return {};
    }
    return WorldPointToLocalPoint(worldPos, fromCamera, uiCamera, canvas->rectTransform());
}

eng::Vec3 UIPointUtility::WorldPointToLocalPoint(eng::Vec3 worldPos, const eng::Camera* fromCamera,
                                                 const eng::Camera* uiCamera, const eng::RectTransform* canvasRect) {
    const eng::Camera* projector = fromCamera != nullptr ? fromCamera : uiCamera;
    if (Missing(projector, "camera", "WorldPointToLocalPoint") ||
        Missing(canvasRect, "canvas rectangle", "WorldPointToLocalPoint")) {
        return {};
    }
    const eng::Vec3 screen = projector->WorldToScreenPoint(worldPos);
    eng::Vec2 local;
    (void)canvasRect->ScreenPointToLocalPoint({screen.x, screen.y}, uiCamera, local);
    return {local.x, local.y, 0.0f};
}

eng::Vec3 UIPointUtility::WorldPositionToCanvas(eng::Vec3 position, const eng::RectTransform* canvas,
                                                const eng::Camera* camera) {
    if (Missing(camera, "camera", "WorldPositionToCanvas") || Missing(canvas, "canvas", "WorldPositionToCanvas")) {
        return {};
    }
    const eng::Vec3 screen = camera->WorldToScreenPoint(position);
    // The pixel sizes are raised to at least 1 so that an empty view cannot divide by zero. With a
    // 1920 pixel wide camera, screen x 480 gives 0.25, which on a 1280 wide canvas becomes 320.
    const float vx = screen.x / static_cast<float>(std::max(1, camera->pixelWidth()));
    const float vy = screen.y / static_cast<float>(std::max(1, camera->pixelHeight()));
    const eng::Rect r = canvas->rect();
    return {vx * r.width, vy * r.height, 0.0f};
}

void UIPointUtility::SetCameraOrthographicSizeByWidth(eng::Camera* camera, float width) {
    if (Missing(camera, "camera", "SetCameraOrthographicSizeByWidth")) {
        return;
    }
    // Inverse of HalfWidthCamera: width 16 at aspect 1.6 gives size 5, and 5 x 1.6 is again the
    // half width 8.
    camera->SetOrthographicSize(width / camera->aspect() * 0.5f);
}

float UIPointUtility::HalfWidthCamera(const eng::Camera* camera) {
    if (Missing(camera, "camera", "HalfWidthCamera")) {
        return 0.0f;
    }
    return camera->orthographicSize() * camera->aspect();
}

eng::Vec3 UIPointUtility::ClampPositionToCameraLimits(const eng::Camera* camera, eng::Vec3 position, float wOffset,
                                                      float hOffset) {
    if (Missing(camera, "camera", "ClampPositionToCameraLimits")) {
        return {};
    }
    // Offsets shrink the allowed area here: half width 8 with wOffset 1 keeps x within -7 and 7.
    const float w = HalfWidthCamera(camera) - wOffset;
    const float h = camera->orthographicSize() - hOffset;
    // Clamp checks min first, so a negative limit never misbehaves.
    const auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    return {clamp(position.x, -w, w), clamp(position.y, -h, h), 0.0f};
}

bool UIPointUtility::CheckScreenBoundaries(const eng::Camera* camera, eng::Vec3 position, float wOffset,
                                           float hOffset) {
    if (Missing(camera, "camera", "CheckScreenBoundaries")) {
        return false;
    }
    // Offsets widen the area here, the reverse of the clamp above, and a point exactly on the edge
    // counts as inside.
    const float w = HalfWidthCamera(camera) + wOffset;
    const float h = camera->orthographicSize() + hOffset;
    return -w <= position.x && position.x <= w && -h <= position.y && position.y <= h;
}

float UIPointUtility::CameraViewportWidth(const eng::Camera* camera, float w) {
    if (Missing(camera, "camera", "CameraViewportWidth")) {
        return 0.0f;
    }
    const float half = HalfWidthCamera(camera);
    // Maps 0..1 onto -half..half: with half 8, a fraction of 0.75 gives 12 - 8 = 4.
    return std::clamp(w, 0.0f, 1.0f) * 2.0f * half - half;
}

float UIPointUtility::CameraViewportHeight(const eng::Camera* camera, float h) {
    if (Missing(camera, "camera", "CameraViewportHeight")) {
        return 0.0f;
    }
    const float half = camera->orthographicSize();
    return std::clamp(h, 0.0f, 1.0f) * 2.0f * half - half;
}

} // namespace BrineFramework
