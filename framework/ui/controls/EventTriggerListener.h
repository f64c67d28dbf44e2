// EventTriggerListener: every pointer and selection event of a node as a named event, with a long press.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace eng {
class Node;
}

/// Event data of the selection events (they carry nothing).
struct BaseEventData {};
/// Event data of a move: the direction pressed.
struct AxisEventData {
    eng::Vec2 moveVector;
};

template <typename T>
using UIEventHandle = eng::Delegate<void(eng::Node*, T*)>;

/// One multicast handler taking the listener's node and the event data.
template <typename T>
class UIEvent {
public:
    void AddListener(UIEventHandle<T> handle) { m_handler += std::move(handle); }
    void RemoveListener(const UIEventHandle<T>& handle) { m_handler -= handle; }
    void RemoveAllListeners() { m_handler.Clear(); }
    void Invoke(eng::Node* node, T* eventData) { m_handler.Invoke(node, eventData); }
    [[nodiscard]] std::size_t ListenerCount() const { return m_handler.Count(); }

private:
    eng::Event<eng::Node*, T*> m_handler;
};

/// A press held LONGPRESS_TIME seconds of unscaled time fires onLongPress (without data) once, and
/// the click of that press is dropped.
class EventTriggerListener : public eng::Component,
                             public eng::IPointerEnterHandler,
                             public eng::IPointerExitHandler,
                             public eng::IPointerDownHandler,
                             public eng::IPointerUpHandler,
                             public eng::IPointerClickHandler,
                             public eng::IInitializePotentialDragHandler,
                             public eng::IBeginDragHandler,
                             public eng::IDragHandler,
                             public eng::IEndDragHandler,
                             public eng::IDropHandler,
                             public eng::IScrollHandler,
                             public eng::IUpdateSelectedHandler,
                             public eng::ISelectHandler,
                             public eng::IDeselectHandler {
public:
    static constexpr float LONGPRESS_TIME = 0.5f; ///< seconds, unscaled

    EventTriggerListener() = default;
    /// A copy starts without listeners.
    EventTriggerListener(const EventTriggerListener& other) : eng::Component(other) {}
    ~EventTriggerListener() override;

    /// The node's listener, added when it has none; nullptr for no node.
    static EventTriggerListener* Get(eng::Node* node);

    UIEvent<eng::PointerEventData> onPointerEnter;
    UIEvent<eng::PointerEventData> onPointerExit;
    UIEvent<eng::PointerEventData> onPointerDown;
    UIEvent<eng::PointerEventData> onPointerUp;
    UIEvent<eng::PointerEventData> onClick;
    UIEvent<eng::PointerEventData> onLongPress;
    UIEvent<eng::PointerEventData> onInitializePotentialDrag;
    UIEvent<eng::PointerEventData> onBeginDrag;
    UIEvent<eng::PointerEventData> onDrag;
    UIEvent<eng::PointerEventData> onEndDrag;
    UIEvent<eng::PointerEventData> onDrop;
    UIEvent<eng::PointerEventData> onScroll;
    UIEvent<BaseEventData> onUpdateSelected;
    UIEvent<BaseEventData> onSelect;
    UIEvent<BaseEventData> onDeselect;
    UIEvent<AxisEventData> onMove;
    UIEvent<BaseEventData> onSubmit;
    UIEvent<BaseEventData> onCancel;

    [[nodiscard]] bool isPointDown() const { return m_isPointDown; }
    [[nodiscard]] bool isLongPress() const { return m_isLongPress; }
    [[nodiscard]] double curDonwTime() const { return m_curDonwTime; }

    void OnPointerEnter(eng::PointerEventData& data) override { onPointerEnter.Invoke(node(), &data); }
    void OnPointerExit(eng::PointerEventData& data) override { onPointerExit.Invoke(node(), &data); }
    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;
    void OnPointerClick(eng::PointerEventData& data) override;
    void OnInitializePotentialDrag(eng::PointerEventData& data) override {
        onInitializePotentialDrag.Invoke(node(), &data);
    }
    void OnBeginDrag(eng::PointerEventData& data) override { onBeginDrag.Invoke(node(), &data); }
    void OnDrag(eng::PointerEventData& data) override { onDrag.Invoke(node(), &data); }
    void OnEndDrag(eng::PointerEventData& data) override { onEndDrag.Invoke(node(), &data); }
    void OnDrop(eng::PointerEventData& data) override { onDrop.Invoke(node(), &data); }
    void OnScroll(eng::PointerEventData& data) override { onScroll.Invoke(node(), &data); }
    void OnUpdateSelected() override;
    void OnSelect() override;
    void OnDeselect() override;
    /// Move, submit and cancel come from no input of this engine; code may raise them.
    void OnMove(AxisEventData& data) { onMove.Invoke(node(), &data); }
    void OnSubmit();
    void OnCancel();

    template <class V>
    void VisitFields(V&) {}

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void RemoveAllHandlers();

    double m_curDonwTime = 0.0; ///< unscaled time of the last press
    bool m_isPointDown = false;
    bool m_isLongPress = false;
};
