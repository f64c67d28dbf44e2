/*
 * Forwards the engine's pointer and selection callbacks to listener lists, adding the node to each
 * call. A press records its time, Update compares that time with the clock to raise the long
 * press, and the resulting flag outlives the release so that the click handler can still see it.
 * Destroying the component empties the lists.
 */
#include "framework/ui/controls/EventTriggerListener.h"

#include "engine/scene/Node.h"
#include "engine/time/Time.h"

EventTriggerListener::~EventTriggerListener() = default;

EventTriggerListener* EventTriggerListener::Get(eng::Node* node) {
    if (node == nullptr) {
        return nullptr;
    }
    if (auto* listener = node->GetComponent<EventTriggerListener>()) {
        return listener;
    }
    return node->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::OnPointerDown(eng::PointerEventData& data) {
    // The state is reset before listeners run, so they see the new press; clearing the long-press
    // flag here lets the next click through again.
    m_isPointDown = true;
    m_isLongPress = false;
    m_curDonwTime = eng::Time::unscaledTime();
    onPointerDown.Invoke(node(), &data);
}

void EventTriggerListener::OnPointerUp(eng::PointerEventData& data) {
    // Stops the timing in Update. The long-press flag stays set for the click that may follow.
    m_isPointDown = false;
    onPointerUp.Invoke(node(), &data);
}

void EventTriggerListener::OnPointerClick(eng::PointerEventData& data) {
    if (m_isLongPress) {
        return;
    }
    onClick.Invoke(node(), &data);
}

void EventTriggerListener::OnUpdateSelected() {
    // The data lives on the stack, so listeners must not keep the pointer after the call.
    BaseEventData data;
    onUpdateSelected.Invoke(node(), &data);
}

void EventTriggerListener::OnSelect() {
    BaseEventData data;
    onSelect.Invoke(node(), &data);
}

void EventTriggerListener::OnDeselect() {
    BaseEventData data;
    onDeselect.Invoke(node(), &data);
}

void EventTriggerListener::OnSubmit() {
    BaseEventData data;
    onSubmit.Invoke(node(), &data);
}

void EventTriggerListener::OnCancel() {
    BaseEventData data;
    onCancel.Invoke(node(), &data);
}

void EventTriggerListener::Update() {
    // A press at 10.0 s fires in the first update at or after 10.5 s.
    if (m_isPointDown && eng::Time::unscaledTime() - m_curDonwTime >= LONGPRESS_TIME) {
        // Clearing this before the call makes the long press fire once per press; isPointDown
        // therefore reads false from here on, even while the pointer is held.
        m_isPointDown = false;
        m_isLongPress = true;
        m_curDonwTime = 0.0;
        // Listeners receive a null data pointer here and must not dereference it.
        onLongPress.Invoke(node(), nullptr);
    }
}

void EventTriggerListener::OnDestroy() { RemoveAllHandlers(); }

void EventTriggerListener::RemoveAllHandlers() {
    onPointerEnter.RemoveAllListeners();
    onPointerExit.RemoveAllListeners();
    onPointerDown.RemoveAllListeners();
    onPointerUp.RemoveAllListeners();
    onClick.RemoveAllListeners();
    onLongPress.RemoveAllListeners();
    onInitializePotentialDrag.RemoveAllListeners();
    onBeginDrag.RemoveAllListeners();
    onDrag.RemoveAllListeners();
    onEndDrag.RemoveAllListeners();
    onDrop.RemoveAllListeners();
    onScroll.RemoveAllListeners();
    onUpdateSelected.RemoveAllListeners();
    onSelect.RemoveAllListeners();
    onDeselect.RemoveAllListeners();
    onMove.RemoveAllListeners();
    onSubmit.RemoveAllListeners();
    onCancel.RemoveAllListeners();
}
