// Cameras: orthographic or perspective projection between the world and the screen.
#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {

enum class CameraClearFlags : int { Skybox = 0, SolidColor = 1, Depth = 2, Nothing = 3 };
constexpr int EnumCount(CameraClearFlags) { return 4; }

/// Looks along its node's forward axis (+z), up along the node's up axis. Screen points are pixels
/// from the bottom-left corner of the whole screen (eng::Screen); a screen point's z is the distance
/// in front of the camera.
class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    /// The enabled camera marked main, else the first enabled camera; nullptr when none.
    [[nodiscard]] static Camera* main();
    /// Enabled cameras on active nodes, in the order they were enabled.
    [[nodiscard]] static std::vector<Camera*> allCameras();
    /// allCameras into out, reusing its storage.
    static void CollectCameras(std::vector<Camera*>& out);

    [[nodiscard]] bool orthographic() const { return m_orthographic; }
    void SetOrthographic(bool on) { m_orthographic = on; }
    /// Half the view's height in world units.
    [[nodiscard]] float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size);
    /// Vertical field of view in degrees.
    [[nodiscard]] float fieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    [[nodiscard]] float nearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float distance) { m_nearClipPlane = distance; }
    [[nodiscard]] float farClipPlane() const { return m_farClipPlane; }
    void SetFarClipPlane(float distance) { m_farClipPlane = distance; }
    /// Cameras draw in increasing depth.
    [[nodiscard]] float depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    [[nodiscard]] CameraClearFlags clearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    [[nodiscard]] Color backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }
    /// Bit n set: nodes on layer n are drawn.
    [[nodiscard]] int cullingMask() const { return m_cullingMask; }
    void SetCullingMask(int mask) { m_cullingMask = mask; }
    [[nodiscard]] bool isMain() const { return m_isMain; }
    void SetMain(bool isMain) { m_isMain = isMain; }

    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;
    [[nodiscard]] float aspect() const;

    /// Pixels from the bottom-left corner; z is the distance in front of the camera.
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The world point at screen (x, y) and z in front of the camera.
    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// A ray from the near plane through the screen point, into the screen.
    [[nodiscard]] Ray ScreenPointToRay(Vec2 screen) const;

    template <class V>
    void VisitFields(V& v) {
        v("orthographic", m_orthographic);
        v("orthographicSize", m_orthographicSize);
        v("fieldOfView", m_fieldOfView);
        v("nearClipPlane", m_nearClipPlane);
        v("farClipPlane", m_farClipPlane);
        v("depth", m_depth);
        v("clearFlags", m_clearFlags);
        v("backgroundColor", m_backgroundColor);
        v("cullingMask", m_cullingMask);
        v("main", m_isMain);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half the view's width and height at distance z.
    [[nodiscard]] Vec2 HalfExtents(float z) const;

    bool m_orthographic = true;
    float m_orthographicSize = 5.0f;
    float m_fieldOfView = 60.0f;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.0f;
    float m_depth = 0.0f;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int m_cullingMask = -1;
    bool m_isMain = false;
};

/// Registers Camera with the component registry as "Camera".
void RegisterRenderComponents();

} // namespace eng
