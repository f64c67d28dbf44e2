/*
 * Polls the platform's safe area each frame and turns it into anchors, so the panel follows
 * changes such as a rotation. The last applied area is remembered to avoid rewriting the anchors.
 */
#include "framework/ui/controls/SafeArea.h"

#include "engine/camera/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace BrineFramework {

void SafeArea::Awake() {
    m_panel = GetComponent<eng::RectTransform>();
    Refresh();
}

void SafeArea::Update() { Refresh(); }

eng::Rect SafeArea::GetSafeArea() {
    const eng::Rect area = eng::Screen::safeArea();
    // Keeps the top edge while moving the bottom to 0: (0, 34, 1170, 2400) becomes (0, 0, 1170,
    // 2434).
    return {area.x, 0.0f, area.width, area.y + area.height};
}

void SafeArea::Refresh() {
    const eng::Rect area = GetSafeArea();
    if (!(area == m_lastSafeArea)) {
        ApplySafeArea(area);
    }
}

void SafeArea::ApplySafeArea(const eng::Rect& r) {
    m_lastSafeArea = r;
    if (!m_panel) {
        m_panel = GetComponent<eng::RectTransform>();
    }
    eng::RectTransform* panel = m_panel.Get();
    if (panel == nullptr) {
        return;
    }
    const float w = static_cast<float>(eng::Screen::width());
    const float h = static_cast<float>(eng::Screen::height());
    // On a 1170 x 2532 screen that area gives a maximum anchor of (1, 0.961).
    panel->SetAnchors({r.x / w, r.y / h}, {(r.x + r.width) / w, (r.y + r.height) / h});
}

} // namespace BrineFramework
