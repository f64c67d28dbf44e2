/*
 * Relays the pointer events this node receives to a handler lying below it. Presses, clicks,
 * enters and drag starts each trigger a fresh hit walk in PassEvent. The node that accepts the
 * potential-drag start is kept in m_cacheNode, and drag moves, the drag end and scrolling go
 * straight to it without another walk. OnEndDrag empties it again.
 */
#include "framework/ui/controls/UITouchPass.h"

void UITouchPass::OnPointerClick(eng::PointerEventData& data) {
    // Clicks are held back from OnBeginDrag until OnEndDrag, so a click that arrives while a drag
    // is still open does not reach the node below.
    if (!_isPicking) {
        PassEvent<eng::IPointerClickHandler>(&data, [&data](eng::IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
}

// The engine has no submit event, so a press never turns into a submit here.
void UITouchPass::OnPointerDown(eng::PointerEventData& data) {
    PassEvent<eng::IPointerDownHandler>(&data, [&data](eng::IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void UITouchPass::OnPointerUp(eng::PointerEventData& data) {
    PassEvent<eng::IPointerUpHandler>(&data, [&data](eng::IPointerUpHandler& h) { h.OnPointerUp(data); });
}

void UITouchPass::OnPointerEnter(eng::PointerEventData& data) {
    PassEvent<eng::IPointerEnterHandler>(&data, [&data](eng::IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void UITouchPass::OnInitializePotentialDrag(eng::PointerEventData& data) {
    // Assigned even when the answer is nullptr, which clears a node left by an earlier press that
    // never became a drag.
    m_cacheNode = PassEvent<eng::IInitializePotentialDragHandler>(
        &data, [&data](eng::IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void UITouchPass::OnBeginDrag(eng::PointerEventData& data) {
    _isPicking = true;
    PassEvent<eng::IBeginDragHandler>(&data, [&data](eng::IBeginDragHandler& h) { h.OnBeginDrag(data); });
}

void UITouchPass::OnDrag(eng::PointerEventData& data) {
    eng::ExecuteEvents::Execute<eng::IDragHandler>(m_cacheNode.Get(),
                                                   [&data](eng::IDragHandler& h) { h.OnDrag(data); });
}

void UITouchPass::OnEndDrag(eng::PointerEventData& data) {
    _isPicking = false;
    eng::ExecuteEvents::Execute<eng::IEndDragHandler>(m_cacheNode.Get(),
                                                      [&data](eng::IEndDragHandler& h) { h.OnEndDrag(data); });
    // Released only after the handler has had its end event, because the call above still needs
    // the node.
    m_cacheNode.Reset();
}

void UITouchPass::OnScroll(eng::PointerEventData& data) {
    eng::ExecuteEvents::Execute<eng::IScrollHandler>(m_cacheNode.Get(),
                                                     [&data](eng::IScrollHandler& h) { h.OnScroll(data); });
}

void UITouchPass::OnSelect() {
    PassEvent<eng::ISelectHandler>(nullptr, [](eng::ISelectHandler& h) { h.OnSelect(); });
}

void UITouchPass::OnDeselect() {
    PassEvent<eng::IDeselectHandler>(nullptr, [](eng::IDeselectHandler& h) { h.OnDeselect(); });
}
