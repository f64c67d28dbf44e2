/*
 * Keeps one static list of the enabled canvases and fits the screen-space roots among them to the
 * screen. OnEnable lists a canvas and places it at once, while OnDisable and the destructor take
 * it off the list. ForceUpdateCanvases places the roots before it runs the layouts, so layout
 * works from the current screen size. Scale factor, render mode and event camera are read from the
 * root canvas, so a nested canvas follows its root whatever its own fields say.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

std::vector<Ref<Canvas>>& Enabled() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

// Besides the given canvas, this drops entries whose canvas no longer exists, so dead references
// are cleared whenever a canvas is enabled, disabled or destroyed.
void Forget(const Canvas* canvas) {
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [canvas](const Ref<Canvas>& r) { return r.Get() == nullptr || r.Get() == canvas; }),
               list.end());
}

bool Near(Vec3 a, Vec3 b) {
    return NearlyEqual(a, b, 1e-5f);
}

} // namespace

Canvas::Canvas(const Canvas& other) = default;

Canvas::~Canvas() {
    Forget(this);
}

void Canvas::OnEnable() {
    // Removing the canvas first rules out a duplicate entry and moves a canvas that is enabled
    // again to the end of the order.
    Forget(this);
    Enabled().emplace_back(this);
    UpdatePlacement();
}

void Canvas::OnDisable() {
    Forget(this);
    if (RectTransform* rt = rectTransform()) {
        rt->SetDrivenByCanvas(false);
    }
}

std::vector<Canvas*> Canvas::allCanvases() {
    std::vector<Canvas*> out;
    for (const auto& ref : Enabled()) {
        if (Canvas* c = ref.Get(); c != nullptr && c->isActiveAndEnabled()) {
            out.push_back(c);
        }
    }
    return out;
}

const std::vector<Ref<Canvas>>& Canvas::enabledCanvases() {
    return Enabled();
}

Camera* Canvas::worldCamera() const {
    return m_worldCamera.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_worldCamera = camera;
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    const Node* n = node();
    return n == nullptr || n->parent() == nullptr || n->parent()->GetComponentInParent<Canvas>() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk goes on to the top instead of stopping at the first match, so the outermost enabled
    // canvas on an active node wins. With none above, the canvas is its own root.
    for (Node* n = node() != nullptr ? node()->parent() : nullptr; n != nullptr; n = n->parent()) {
        if (Canvas* c = n->GetComponent<Canvas>(); c != nullptr && c->enabled() && n->activeInHierarchy()) {
            root = c;
        }
    }
    return root;
}

int Canvas::effectiveSortingOrder() const {
    if (startsBatch()) {
        return m_sortingOrder;
    }
    // A canvas that starts no batch is not a root, so node and parent cannot be null here. The
    // recursion climbs to the nearest canvas that starts one: a plain canvas with order 9 under a
    // root with order 5 sorts as 5.
    const Canvas* above = node()->parent()->GetComponentInParent<Canvas>();
    return above != nullptr ? above->effectiveSortingOrder() : m_sortingOrder;
}

RenderMode Canvas::effectiveRenderMode() const {
    return rootCanvas()->m_renderMode;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const auto* scaler = root->GetComponent<CanvasScaler>();
    if (scaler == nullptr || !scaler->enabled()) {
        return 1.0f;
    }
    return scaler->ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->m_renderMode) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root->worldCamera();
    case RenderMode::WorldSpace:
        return root->worldCamera() != nullptr ? root->worldCamera() : Camera::main();
    }
    return nullptr;
}

void Canvas::UpdatePlacement() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || node() == nullptr) {
        return;
    }
    if (!isRootCanvas() || m_renderMode == RenderMode::WorldSpace) {
        rt->SetDrivenByCanvas(false);
        return;
    }
    const float factor = scaleFactor();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    rt->SetDrivenByCanvas(true);
    rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt->SetPivot({0.5f, 0.5f});
    // The rectangle is in UI units and the node's scale turns them back into pixels: a 1440 by
    // 3120 screen at factor 2 gives 720 by 1560.
    rt->SetSizeDelta({w / factor, h / factor});

    // These are the overlay values; camera mode without a camera keeps them too.
    Vec3 position{w * 0.5f, h * 0.5f, 0.0f};
    Quaternion rotation;
    float scale = factor;
    const Camera* camera = m_renderMode == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    if (camera != nullptr) {
        const Transform& ct = camera->transform();
        // The visible height in world units divided by the screen height in pixels. An
        // orthographic size of 5 on 1000 pixels gives 0.01 units per pixel, so factor 2 gives a
        // scale of 0.02.
        float unitsPerPixel = 2.0f * camera->orthographicSize() / h;
        if (!camera->orthographic()) {
            const float radians = camera->fieldOfView() * std::numbers::pi_v<float> / 180.0f;
            // A perspective view grows with distance, so its height is taken at the plane
            // distance.
            unitsPerPixel = 2.0f * m_planeDistance * std::tan(radians * 0.5f) / h;
        }
        position = ct.position() + ct.forward() * m_planeDistance;
        rotation = ct.rotation();
        scale = unitsPerPixel * factor;
    }
    Transform& t = transform();
    // Position, rotation and scale are written only when they differ by more than a small
    // tolerance, so a canvas that stays put is not set again each frame.
    if (!Near(t.position(), position)) {
        t.SetPosition(position);
    }
    if (Quaternion::Angle(t.rotation(), rotation) > 1e-3f) {
        t.SetRotation(rotation);
    }
    if (!Near(t.lossyScale(), {scale, scale, scale})) {
        t.SetLossyScale({scale, scale, scale});
    }
    rt->ApplyTree();
}

void Canvas::ForceUpdateCanvases() {
    // By index: placing a canvas enables nothing, and no list is copied each frame.
    const auto& list = Enabled();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Canvas* c = list[i].Get();
        if (c != nullptr && c->isActiveAndEnabled() && c->isRootCanvas()) {
            c->UpdatePlacement();
        }
    }
    LayoutRebuilder::RebuildAll();
}

} // namespace eng
