// Pointer routing: each frame the topmost raycast target under the pointer gets the pointer's events.
#pragma once

#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIGraphicOrder.h"

namespace eng {

/// Once a frame in the UI phase (Process): the graphics are ordered as they draw; the hit is the
/// topmost graphic under the pointer that is a raycast target, enabled, not under a canvas group
/// that stops raycasts, inside its masks, on a raycastable canvas. Handlers are found from the hit
/// up its parents (ExecuteEvents). Down goes to the first down handler (else the first click
/// handler becomes the pressed node); up goes to the pressed node; a click follows when the up
/// lands where the same node is the first click handler. A drag begins once the pointer moved
/// dragThreshold pixels from the press; then the pressed node gets its up, no click follows, and
/// the drag node gets drag events until the release (drop on the hit, then end drag).
class EventSystem {
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f; ///< pixels
    static constexpr double MULTI_CLICK_SECONDS = 0.3;     ///< unscaled

    [[nodiscard]] static EventSystem& Main();

    /// Reads Input and dispatches this frame's pointer events.
    void Process();
    /// Off: the pointer state is released (up, end of drag, exit) and nothing is routed.
    void SetEnabled(bool enabled);
    [[nodiscard]] bool enabled() const { return m_enabled; }
    [[nodiscard]] float dragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels < 0.0f ? 0.0f : pixels; }

    /// Every hit under the screen point, nearest first (the order is rebuilt first).
    void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out);
    /// The topmost hit of the order as last built, or an invalid result.
    [[nodiscard]] RaycastResult RaycastTop(Vec2 screen) const;
    /// The pointer was over a raycast target in the last Process.
    [[nodiscard]] bool IsPointerOverUI() const { return m_pointer.pointerCurrentRaycast.isValid(); }
    [[nodiscard]] const PointerEventData& pointer() const { return m_pointer; }
    [[nodiscard]] const UIGraphicOrder& order() const { return m_order; }

    /// The selected node (gets IUpdateSelectedHandler each frame), or nullptr.
    [[nodiscard]] Node* currentSelected() const { return m_selected.Get(); }
    /// Sends deselect to the old node and select to the new one when they differ.
    void SetSelected(Node* node);

    /// Forgets every state without sending events (tests).
    void Reset();

private:
    void Raycast(Vec2 screen, std::vector<RaycastResult>* all, RaycastResult* top) const;
    void ProcessPress(const Ref<Node>& hit);
    void ProcessRelease(const Ref<Node>& hit);
    void ProcessDrag();
    void UpdateHover(Node* hit);
    void ReleaseAll();

    PointerEventData m_pointer;
    UIGraphicOrder m_order;
    Ref<Node> m_selected;
    Ref<Node> m_lastPress; ///< for counting repeated clicks
    float m_dragThreshold = DEFAULT_DRAG_THRESHOLD;
    bool m_enabled = true;
    bool m_hasPosition = false;
};

} // namespace eng
