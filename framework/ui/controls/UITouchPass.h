// UITouchPass: hands the pointer events it receives to the first handler below it.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

/// Forwarding walks the UI hits at the pointer, front to back, skipping the node under the pointer
/// (or the one being dragged): the first hit whose nearest handler of the event carries no
/// UITouchPass gets the event; a hit whose handler carries one is skipped; a raycast-target graphic
/// without a handler stops the walk. A drag goes to the node that took its potential-drag start.
class UITouchPass : public eng::Component,
                    public eng::IPointerClickHandler,
                    public eng::IPointerDownHandler,
                    public eng::IPointerUpHandler,
                    public eng::IPointerEnterHandler,
                    public eng::IInitializePotentialDragHandler,
                    public eng::IBeginDragHandler,
                    public eng::IDragHandler,
                    public eng::IEndDragHandler,
                    public eng::IScrollHandler,
                    public eng::ISelectHandler,
                    public eng::IDeselectHandler {
public:
    UITouchPass() = default;
    UITouchPass(const UITouchPass& other) : eng::Component(other) {}

    /// Sends the event (fn on the handler) to the first handler below; answers its node, or nullptr.
    /// Only pointer events are forwarded: without data the answer is nullptr.
    template <typename I, typename F>
    eng::Node* PassEvent(eng::PointerEventData* data, F&& fn);

    [[nodiscard]] bool isPicking() const { return _isPicking; }
    [[nodiscard]] eng::Node* CacheNode() const { return m_cacheNode.Get(); }

    void OnPointerClick(eng::PointerEventData& data) override;
    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;
    void OnPointerEnter(eng::PointerEventData& data) override;
    void OnInitializePotentialDrag(eng::PointerEventData& data) override;
    void OnBeginDrag(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;
    void OnScroll(eng::PointerEventData& data) override;
    /// Selection events carry no pointer data: they are dropped.
    void OnSelect() override;
    void OnDeselect() override;

    template <class V>
    void VisitFields(V&) {}

private:
    bool _isPicking = false;
    eng::Ref<eng::Node> m_cacheNode;
    std::vector<eng::RaycastResult> result; ///< reused by every forwarding
};

template <typename I, typename F>
eng::Node* UITouchPass::PassEvent(eng::PointerEventData* data, F&& fn) {
    if (data == nullptr) {
        return nullptr;
    }
    eng::Node* current = data->pointerCurrentRaycast.node.Get();
    if (current == nullptr) {
        current = data->pointerDrag.Get();
    }
    result.clear();
    eng::EventSystem::Main().RaycastAll(data->position, result);
    for (const eng::RaycastResult& hit : result) {
        eng::Node* hitNode = hit.node.Get();
        if (hitNode == nullptr || hitNode == current) {
            continue;
        }
        eng::Node* handler = eng::ExecuteEvents::GetEventHandler<I>(hitNode);
        if (handler != nullptr) {
            if (handler->GetComponent<UITouchPass>() != nullptr) {
                continue;
            }
            eng::ExecuteEvents::Execute<I>(handler, fn);
            return handler;
        }
        auto* graphic = hitNode->GetComponent<eng::Graphic>();
        if (graphic != nullptr && graphic->raycastTarget()) {
            return nullptr;
        }
    }
    return nullptr;
}
