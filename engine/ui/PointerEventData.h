// What pointer handlers are told: where the pointer is, what it pressed, hit and drags.
#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace eng {

class Graphic;
class Camera;

/// One hit of a UI raycast.
struct RaycastResult {
    Ref<Node> node;          ///< the node of the graphic hit
    Graphic* graphic = nullptr; ///< valid during the frame of the raycast
    const Camera* camera = nullptr; ///< nullptr for overlay canvases
    Vec2 screenPosition;
    int sortingOrder = 0;
    int depth = 0;           ///< draw position: higher is nearer the viewer

    [[nodiscard]] bool isValid() const { return node.Get() != nullptr; }
};

enum class PointerButton : int { Left = 0, Right = 1, Middle = 2 };

/// Nodes are refs: a handler may destroy what it is told about.
struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vec2 position;           ///< screen pixels, bottom-left origin
    Vec2 delta;              ///< movement since the last frame
    Vec2 pressPosition;
    Vec2 scrollDelta;        ///< wheel steps: y > 0 away from the user
    double clickTime = 0.0;  ///< unscaled time of the last click
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool used = false;       ///< a handler may mark the event as taken

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<Node> pointerEnter;  ///< the hovered node
    Ref<Node> pointerPress;  ///< the node that took the press (a down or click handler)
    Ref<Node> rawPointerPress; ///< the node hit by the press
    Ref<Node> pointerDrag;   ///< the node that takes the drag

    [[nodiscard]] bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
    void Use() { used = true; }
};

} // namespace eng
