// Scroll views: a content rectangle moved inside a viewport by dragging and the wheel, with inertia.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/core/Rect.h"

namespace eng {

class RectTransform;

enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };
constexpr int EnumCount(MovementType) { return 3; }

/// The content is a child of the viewport (the viewport defaults to this node's rectangle).
/// Normalized positions run 0..1 per axis: (0, 0) shows the content's bottom-left, (0, 1) its top.
/// Dragging moves the content with the pointer (stretching past the edges when Elastic); after the
/// release it glides on with its velocity, slowing by decelerationRate per second, and an Elastic
/// content springs back inside. All motion runs on unscaled time, so a paused game still scrolls.
class ScrollRect : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    ScrollRect() = default;
    /// Copies the settings; listeners stay with the original.
    ScrollRect(const ScrollRect& other);

    /// Raised with the normalized position whenever the content moves.
    Event<Vec2> onValueChanged;

    [[nodiscard]] RectTransform* content() const;
    void SetContent(RectTransform* content) { m_content = content; }
    [[nodiscard]] RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { m_viewport = viewport; }
    [[nodiscard]] bool horizontal() const { return m_horizontal; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    [[nodiscard]] bool vertical() const { return m_vertical; }
    void SetVertical(bool on) { m_vertical = on; }
    [[nodiscard]] MovementType movementType() const { return m_movementType; }
    void SetMovementType(MovementType type) { m_movementType = type; }
    [[nodiscard]] float elasticity() const { return m_elasticity; }
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    [[nodiscard]] bool inertia() const { return m_inertia; }
    void SetInertia(bool on) { m_inertia = on; }
    [[nodiscard]] float decelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
    [[nodiscard]] float scrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float s) { m_scrollSensitivity = s; }
    [[nodiscard]] Vec2 velocity() const { return m_velocity; }
    void SetVelocity(Vec2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {}; }
    [[nodiscard]] bool dragging() const { return m_dragging; }

    [[nodiscard]] Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    [[nodiscard]] float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    [[nodiscard]] float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    template <class V>
    void VisitFields(V& v) {
        v("content", m_content);
        v("viewport", m_viewport);
        v("horizontal", m_horizontal);
        v("vertical", m_vertical);
        v("movementType", m_movementType);
        v("elasticity", m_elasticity);
        v("inertia", m_inertia);
        v("decelerationRate", m_decelerationRate);
        v("scrollSensitivity", m_scrollSensitivity);
    }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    /// The content's bounds in the viewport's space, grown to the viewport's size when smaller.
    [[nodiscard]] Rect ContentBounds() const;
    [[nodiscard]] Rect ViewBounds() const;
    /// How far the content must move to come back inside after moving by delta.
    [[nodiscard]] Vec2 CalculateOffset(Vec2 delta) const;
    /// Moves the content by a delta in the viewport's space (enabled axes only).
    void MoveContent(Vec2 delta);
    [[nodiscard]] bool PointerLocal(const PointerEventData& data, Vec2& local) const;

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 1.0f;

    Vec2 m_velocity;
    bool m_dragging = false;
    Vec2 m_pointerStart;       ///< viewport space
    Vec2 m_contentStart;       ///< content bounds min at the drag start, viewport space
    Vec2 m_previousMin;        ///< content bounds min at the last LateUpdate
    bool m_hasPrevious = false;
};

} // namespace eng
