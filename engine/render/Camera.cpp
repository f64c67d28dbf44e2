/*
 * Keeps a list of enabled cameras and converts between world points and screen pixels. The enable
 * and disable hooks and the destructor maintain the list; main and CollectCameras read it and skip
 * cameras that are not active. Both point conversions rest on HalfExtents, the half size of the
 * view at a given depth, which makes them inverses of each other, and ScreenPointToRay builds on
 * ScreenToWorldPoint.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/ComponentFields.h"

namespace eng {
namespace {

// Refs, so a scene freed without hooks (tests) leaves no dangling entry.
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

// Also drops entries whose camera is gone, so the list is pruned whenever a camera is enabled,
// disabled or destroyed.
void Forget(const Camera* camera) {
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [camera](const Ref<Camera>& r) { return r.Get() == nullptr || r.Get() == camera; }),
               list.end());
}

} // namespace

Camera::Camera(const Camera& other) = default;

Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
    // Removing first keeps one entry per camera, and a camera enabled again moves to the end of
    // the order.
    Forget(this);
    Enabled().emplace_back(this);
}

void Camera::OnDisable() { Forget(this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (const auto& ref : Enabled()) {
        Camera* c = ref.Get();
        if (c == nullptr || !c->isActiveAndEnabled()) {
            continue;
        }
        // A main camera wins at once wherever it stands in the list; first is only the fallback.
        if (c->m_isMain) {
            return c;
        }
        if (first == nullptr) {
            first = c;
        }
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    CollectCameras(out);
    return out;
}

void Camera::CollectCameras(std::vector<Camera*>& out) {
    out.clear();
    for (const auto& ref : Enabled()) {
        if (Camera* c = ref.Get(); c != nullptr && c->isActiveAndEnabled()) {
            out.push_back(c);
        }
    }
}

// The floor keeps HalfExtents from giving zero to divide by. NaN fails the comparison and becomes
// 1e-6 too.
void Camera::SetOrthographicSize(float size) { m_orthographicSize = size > 1e-6f ? size : 1e-6f; }

// Below 180 degrees the tangent of the half angle stays finite: 179 gives tan(89.5°), about 115.
void Camera::SetFieldOfView(float degrees) { m_fieldOfView = std::clamp(degrees, 1e-3f, 179.0f); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
// Cast before dividing, since integer division would give 0 for a portrait screen such as 720 x
// 1560 instead of about 0.46.
float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vec2 Camera::HalfExtents(float z) const {
    float halfHeight = m_orthographicSize;
    // An orthographic view ignores z. In perspective the extent grows with distance: 60 degrees at
    // z = 10 gives 10 * tan(30°), about 5.77.
    if (!m_orthographic) {
        const float radians = m_fieldOfView * std::numbers::pi_v<float> / 180.0f;
        halfHeight = z * std::tan(radians * 0.5f);
    }
    return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Transform& t = transform();
    const Vec3 local = t.rotation().Inverse() * (world - t.position());
    const Vec2 half = HalfExtents(local.z);
    // In perspective a point level with the camera has z = 0 and no extent; it maps to the screen
    // centre instead of dividing by zero.
    if (std::fabs(half.x) < 1e-12f || std::fabs(half.y) < 1e-12f) {
        return {static_cast<float>(pixelWidth()) * 0.5f, static_cast<float>(pixelHeight()) * 0.5f, local.z};
    }
    // Maps -half..half to 0..width: local.x at half of half.x gives (0.5 + 1) * 0.5, or 75% of the
    // width.
    const float sx = (local.x / half.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth());
    const float sy = (local.y / half.y + 1.0f) * 0.5f * static_cast<float>(pixelHeight());
    return {sx, sy, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 half = HalfExtents(screen.z);
    const float nx = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
    const float ny = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
    const Vec3 local{nx * half.x, ny * half.y, screen.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, m_nearClipPlane});
    if (m_orthographic) {
        return {origin, transform().forward()};
    }
    // Perspective rays fan out from the camera's position. This needs a nonzero near plane: at 0
    // the origin is that position and the direction has no length.
    return {origin, origin - transform().position()};
}

void RegisterRenderComponents() { RegisterWithFields<Camera>("Camera"); }

} // namespace eng
