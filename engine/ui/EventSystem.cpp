/*
 * Turns the polled pointer state into enter, exit, down, up, click, drag, drop and scroll events
 * for UI nodes. Process rebuilds the draw order, finds the topmost hit, and then runs press,
 * release, hover, drag, scroll and the selected node's update in that order. The steps share
 * m_pointer, which carries the pressed, dragged and hovered nodes from one frame to the next.
 * Nodes are held as Refs across handler calls because a handler may free them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/core/StaticResets.h"

namespace eng {
namespace {

// Bounds the fixed arrays in UpdateHover; ancestors beyond the 64th node of a chain get no enter
// or exit.
constexpr int MAX_CHAIN = 64;

/// The nodes from n up to stop (excluded), as refs: a handler may free nodes of the chain.
int Chain(Node* n, const Node* stop, Ref<Node> (&out)[MAX_CHAIN]) {
    int count = 0;
    for (; n != nullptr && n != stop && count < MAX_CHAIN; n = n->parent()) {
        out[count++] = n;
    }
    return count;
}

// Gives nullptr when either node is null or they share no root; Chain then runs all the way up to
// the root.
Node* CommonAncestor(Node* a, Node* b) {
    for (Node* x = a; x != nullptr; x = x->parent()) {
        for (Node* y = b; y != nullptr; y = y->parent()) {
            if (x == y) {
                return x;
            }
        }
    }
    return nullptr;
}

} // namespace

EventSystem& EventSystem::Main() {
    static EventSystem system;
    return system;
}

void EventSystem::Reset() {
    // Clearing m_hasPosition as well makes the next Process report a zero delta instead of a jump
    // from the old position.
    m_pointer = PointerEventData{};
    m_order = UIGraphicOrder{};
    m_selected.Reset();
    m_lastPress.Reset();
    m_dragThreshold = DEFAULT_DRAG_THRESHOLD;
    m_enabled = true;
    m_hasPosition = false;
}

void EventSystem::Raycast(Vec2 screen, std::vector<RaycastResult>* all, RaycastResult* top) const {
    const auto& entries = m_order.entries();
    const auto& batches = m_order.batches();
    // Walks backwards because entries are in draw order: the last one drawn lies on top, so the
    // first hit found is the nearest.
    for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
        const UIGraphicEntry& e = entries[i];
        const UIBatch& batch = batches[e.batch];
        Graphic* g = e.graphic;
        if (!batch.raycastable || !e.group.blocksRaycasts || !g->raycastTarget() || !g->isActiveAndEnabled()) {
            continue;
        }
        if ((e.clipped && !e.clip.Contains(screen)) || !g->Raycast(screen, batch.camera)) {
            continue;
        }
        RaycastResult r;
        r.node = g->node();
        r.graphic = g;
        r.camera = batch.camera;
        r.screenPosition = screen;
        r.sortingOrder = batch.sortingOrder;
        r.depth = i;
        // With top set the search ends at the first hit; otherwise all must be non-null and
        // collects every hit.
        if (top != nullptr) {
            *top = r;
            return;
        }
        all->push_back(r);
    }
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    m_order.Build();
    Raycast(screen, &out, nullptr);
}

RaycastResult EventSystem::RaycastTop(Vec2 screen) const {
    RaycastResult top;
    Raycast(screen, nullptr, &top);
    return top;
}

void EventSystem::SetSelected(Node* node) {
    Node* old = m_selected.Get();
    if (old == node) {
        return;
    }
    // Stored before the events go out, so a handler that asks for currentSelected already sees the
    // new node.
    m_selected = node;
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(node, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::SetEnabled(bool enabled) {
    // Only the change from on to off releases the pointer; disabling twice sends nothing more.
    if (m_enabled && !enabled) {
        ReleaseAll();
    }
    m_enabled = enabled;
}

void EventSystem::Process() {
    // Built even while disabled, so order() and RaycastTop keep matching the current scene.
    m_order.Build();
    if (!m_enabled) {
        return;
    }
    const Vec2 position = Input::pointerPosition();
    m_pointer.delta = m_hasPosition ? position - m_pointer.position : Vec2{};
    m_pointer.position = position;
    m_pointer.scrollDelta = Input::scrollDelta();
    m_hasPosition = true;
    m_pointer.pointerCurrentRaycast = RaycastTop(position);
    // Looked up again after each step: a handler may free the node it was told about.
    const Ref<Node> hit = m_pointer.pointerCurrentRaycast.node;

    // Press is handled before release, so a down and an up within the same frame still make a
    // complete click.
    if (Input::GetPointerDown()) {
        ProcessPress(hit);
    }
    if (Input::GetPointerUp()) {
        ProcessRelease(hit);
    }
    UpdateHover(hit.Get());
    ProcessDrag();
    if (m_pointer.scrollDelta.x != 0.0f || m_pointer.scrollDelta.y != 0.0f) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit.Get(),
                                                        [this](IScrollHandler& h) { h.OnScroll(m_pointer); });
    }
    ExecuteEvents::Execute<IUpdateSelectedHandler>(m_selected.Get(),
                                                   [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

void EventSystem::ProcessPress(const Ref<Node>& hit) {
    PointerEventData& d = m_pointer;
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    // Set again on each press. OnInitializePotentialDrag runs at the end of this method, so a
    // handler that clears the flag there affects this press only.
    d.useDragThreshold = true;
    d.used = false;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    SetSelected(ExecuteEvents::GetEventHandler<ISelectHandler>(hit.Get()));
    // Hover is brought up to date here so that a node gets its enter before its down; the later
    // call in Process then returns early if nothing changed.
    UpdateHover(hit.Get());

    const Ref<Node> downTarget = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit.Get(), [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
    Node* pressed = downTarget.Get();
    // Reached when no down handler exists or when the handler freed its own node.
    if (pressed == nullptr) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get());
    }
    const double now = Time::unscaledTime();
    // Counts quick presses on the same node, timed from press to press. Presses at 1.00, 1.25 and
    // 1.50 s count 1, 2 and 3; another at 1.90 s is 0.40 s later and starts again at 1.
    if (pressed != nullptr && pressed == m_lastPress.Get() && now - d.clickTime < MULTI_CLICK_SECONDS) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = hit;
    // Looked up separately from the pressed node: a press on a button inside a draggable parent
    // can press the button and still drag the parent.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit.Get());
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        d.pointerDrag.Get(), [&d](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::ProcessRelease(const Ref<Node>& hit) {
    PointerEventData& d = m_pointer;
    const Ref<Node> pressed = d.pointerPress;
    ExecuteEvents::Execute<IPointerUpHandler>(pressed.Get(), [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Looked up after the up handlers ran, so nodes they disabled or freed are no longer click
    // targets.
    Node* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get());
    if (pressed.Get() != nullptr && pressed.Get() == clickTarget && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed.Get(),
                                                     [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (d.pointerDrag.Get() != nullptr && d.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit.Get(), [&d](IDropHandler& h) { h.OnDrop(d); });
    }
    // Empty if a drag already took the press away, in which case the next press counts as a first
    // click.
    m_lastPress = pressed;
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    // The drag node is checked again because a drop handler may have freed it. End drag comes
    // after the drop, while dragging is still true.
    if (d.pointerDrag.Get() != nullptr && d.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(), [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.dragging = false;
    d.pointerDrag.Reset();
}

void EventSystem::ProcessDrag() {
    PointerEventData& d = m_pointer;
    Node* drag = d.pointerDrag.Get();
    // On a release frame ProcessRelease has already cleared pointerDrag, so no drag event follows
    // the end drag.
    if (drag == nullptr || !Input::GetPointer()) {
        return;
    }
    if (!d.dragging) {
        // Measured from the press point, not from the last frame, so slow movement adds up. With a
        // threshold of 10, a press at (100, 100) starts dragging at (106, 108), exactly 10 away,
        // but not at (106, 106), about 8.5 away.
        const float moved = Vec2::Distance(d.pressPosition, d.position);
        if (d.useDragThreshold && moved < m_dragThreshold) {
            return;
        }
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        d.eligibleForClick = false; // a drag never ends in a click
    }
    // The drag takes over from a different pressed node, which gets its up now. Clearing
    // pointerPress keeps ProcessRelease from sending a second one. If both are the same node, it
    // stays pressed until the release.
    if (Node* pressed = d.pointerPress.Get(); pressed != nullptr && pressed != d.pointerDrag.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    if (d.IsPointerMoving()) {
        ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), [&d](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::UpdateHover(Node* hit) {
    PointerEventData& d = m_pointer;
    Node* old = d.pointerEnter.Get();
    if (old == hit) {
        return;
    }
    // Nodes that contain both the old and the new hit get no events. Moving from A/B/C to A/D
    // gives A as the common node: C and then B get an exit, D gets an enter.
    Node* common = CommonAncestor(old, hit);
    Ref<Node> exits[MAX_CHAIN];
    Ref<Node> enters[MAX_CHAIN];
    const int exitCount = Chain(old, common, exits);
    const int enterCount = Chain(hit, common, enters);
    // Both chains are collected and pointerEnter is updated before any handler runs, so handlers
    // that change the tree do not alter who is notified.
    d.pointerEnter = hit;
    for (int i = 0; i < exitCount; ++i) {
        ExecuteEvents::Execute<IPointerExitHandler>(exits[i].Get(),
                                                    [&d](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
    for (int i = 0; i < enterCount; ++i) {
        ExecuteEvents::Execute<IPointerEnterHandler>(enters[i].Get(),
                                                     [&d](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
}

// Ends the gesture without a click or a drop. The fields are cleared last, so the handlers can
// still read which nodes were pressed and dragged. The selection is left as it is.
void EventSystem::ReleaseAll() {
    PointerEventData& d = m_pointer;
    if (Node* pressed = d.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
    }
    if (d.pointerDrag.Get() != nullptr && d.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(), [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    UpdateHover(nullptr);
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
}

} // namespace eng

namespace {
// Main's instance lives as long as the process, so its state has to be cleared explicitly through
// this entry.
const eng::StaticResetEntry s_staticReset("eng::EventSystem", [] { eng::EventSystem::Main().Reset(); }, eng::StaticResets::Layer::Engine);
} // namespace
