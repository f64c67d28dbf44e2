// Canvases: the roots of UI trees, how they are placed on the screen and in which order they draw.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {

class Camera;
class RectTransform;

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
constexpr int EnumCount(RenderMode) { return 3; }

/// A root canvas (no enabled canvas above it) in a screen-space mode places its own node: its
/// rectangle is the screen divided by the scale factor, centred on the screen (overlay: world units
/// are pixels) or planeDistance in front of worldCamera (camera mode; overlay when it has none).
/// Nested canvases draw inline with their parent's order unless overrideSorting is set.
class Canvas : public Component {
public:
    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;

    [[nodiscard]] RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    [[nodiscard]] Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    [[nodiscard]] float planeDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float distance) { m_planeDistance = distance; }
    [[nodiscard]] int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    [[nodiscard]] bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool on) { m_overrideSorting = on; }
    /// Kept for the renderer; ordering uses sortingOrder alone.
    [[nodiscard]] const std::string& sortingLayerName() const { return m_sortingLayerName; }
    void SetSortingLayerName(std::string name) { m_sortingLayerName = std::move(name); }
    [[nodiscard]] bool pixelPerfect() const { return m_pixelPerfect; }
    void SetPixelPerfect(bool on) { m_pixelPerfect = on; }

    /// No enabled canvas on an active node above this one.
    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] Canvas* rootCanvas() const;
    /// Starts its own draw batch: a root canvas, or a nested one with overrideSorting.
    [[nodiscard]] bool startsBatch() const { return isRootCanvas() || m_overrideSorting; }
    /// The order used for sorting: its own when it starts a batch, else that of the canvas above.
    [[nodiscard]] int effectiveSortingOrder() const;
    /// The mode of the root canvas.
    [[nodiscard]] RenderMode effectiveRenderMode() const;
    /// UI units to pixels, from the root canvas's scaler (1 without one).
    [[nodiscard]] float scaleFactor() const;
    /// The camera that turns screen points into this canvas's space: nullptr for overlay (and for
    /// camera mode without a camera); world space uses worldCamera or the main camera.
    [[nodiscard]] Camera* eventCamera() const;
    [[nodiscard]] RectTransform* rectTransform() const;

    /// Places this root canvas on the screen; nothing for nested or world-space canvases.
    void UpdatePlacement();
    /// Places every root canvas and runs every layout (the UI phase does this each frame).
    static void ForceUpdateCanvases();
    /// Enabled canvases on active nodes, in the order they were enabled.
    [[nodiscard]] static std::vector<Canvas*> allCanvases();
    /// The same list as held, without copying: entries may be gone or no longer active.
    [[nodiscard]] static const std::vector<Ref<Canvas>>& enabledCanvases();

    template <class V>
    void VisitFields(V& v) {
        v("renderMode", m_renderMode);
        v("worldCamera", m_worldCamera);
        v("planeDistance", m_planeDistance);
        v("sortingOrder", m_sortingOrder);
        v("overrideSorting", m_overrideSorting);
        v("sortingLayerName", m_sortingLayerName);
        v("pixelPerfect", m_pixelPerfect);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_worldCamera;
    float m_planeDistance = 100.0f;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    std::string m_sortingLayerName = "Default";
    bool m_pixelPerfect = false;
};

} // namespace eng
