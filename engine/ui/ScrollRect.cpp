/*
 * Scrolls a content rectangle by working out a step in the viewport's space and passing it to
 * MoveContent, the one place that changes the content's position and raises the event. Dragging,
 * the wheel and setting a normalized position each compute such a step, and CalculateOffset tells
 * how far it would leave the content outside its limits. OnBeginDrag must record the start points
 * before OnDrag has any effect. LateUpdate measures the velocity while a drag lasts, then uses it
 * after the release to glide or spring back.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Picks x for 0 and y otherwise, so the loops below can treat both axes alike. This overload
// returns a reference and can be assigned to.
float& Axis(Vec2& v, int i) { return i == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int i) { return i == 0 ? v.x : v.y; }

/// Critically damped spring towards target (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot make
    // the spring blow up. From 0 to 10 at rest with smoothTime 0.1 and dt 0.02, x is 0.4, decay
    // about 0.67 and the result about 0.62.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side; the value then rests on
    // the target and the velocity becomes zero.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

/// How far a drag past the edge shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // Approaches viewSize but does not reach it. With a view of 100, an overshoot of 100 shows as
    // about 35.5 and one of 200 as about 52.4. The sign is put back below.
    const float magnitude = (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretching < 0.0f ? -magnitude : magnitude;
}

} // namespace

// The settings are listed by hand, so a new one must be added here too. Velocity and drag state
// are left at their defaults, so a copy made during a drag starts at rest.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other), m_content(other.m_content), m_viewport(other.m_viewport), m_horizontal(other.m_horizontal),
      m_vertical(other.m_vertical), m_movementType(other.m_movementType), m_elasticity(other.m_elasticity),
      m_inertia(other.m_inertia), m_decelerationRate(other.m_decelerationRate),
      m_scrollSensitivity(other.m_scrollSensitivity) {}

RectTransform* ScrollRect::content() const { return m_content.Get(); }

RectTransform* ScrollRect::viewport() const {
    RectTransform* v = m_viewport.Get();
    return v != nullptr ? v : GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* v = viewport();
    return v != nullptr ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (c == nullptr || v == nullptr) {
        return {};
    }
    const Matrix4 toView = v->transform().worldToLocalMatrix();
    // All four corners are converted and compared, because a rotated content may have its extremes
    // at any of them.
    const auto corners = c->GetWorldCorners();
    Vec2 lo = toView.MultiplyPoint(corners[0]).xy();
    Vec2 hi = lo;
    for (const Vec3& w : corners) {
        const Vec2 p = toView.MultiplyPoint(w).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Rect view = ViewBounds();
    const Vec2 pivot = c->pivot();
    for (int i = 0; i < 2; ++i) {
        // A content smaller than the view counts as the view's size around its pivot.
        const float missing = Axis(view.size(), i) - (Axis(hi, i) - Axis(lo, i));
        // A content spanning 0..60 in a view of 100 lacks 40: with pivot 0.5 it counts as -20..80,
        // with pivot 0 as 0..100. The scroll range thus does not become negative beyond rounding.
        if (missing > 0.0f) {
            Axis(lo, i) -= missing * Axis(pivot, i);
            Axis(hi, i) += missing * (1.0f - Axis(pivot, i));
        }
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (m_movementType == MovementType::Unrestricted) {
        return offset;
    }
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const bool enabled[2] = {m_horizontal, m_vertical};
    for (int i = 0; i < 2; ++i) {
        if (!enabled[i]) {
            continue;
        }
        const float lo = Axis(bounds.min(), i) + Axis(delta, i);
        const float hi = Axis(bounds.max(), i) + Axis(delta, i);
        // A gap at the low edge gives a negative correction, one at the high edge a positive one.
        // With a view of 0..100 and moved bounds of -150..50 the offset is +50. The small
        // tolerance keeps rounding noise from counting as a gap.
        if (lo > Axis(view.min(), i) + 1e-3f) {
            Axis(offset, i) = Axis(view.min(), i) - lo;
        } else if (hi < Axis(view.max(), i) - 1e-3f) {
            Axis(offset, i) = Axis(view.max(), i) - hi;
        }
    }
    return offset;
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* c = content();
    const RectTransform* v = viewport();
    if (c == nullptr || v == nullptr) {
        return;
    }
    if (!m_horizontal) {
        delta.x = 0.0f;
    }
    if (!m_vertical) {
        delta.y = 0.0f;
    }
    // Nothing to move, so listeners are not called either.
    if (delta.x == 0.0f && delta.y == 0.0f) {
        return;
    }
    // Viewport space to the content's parent space.
    const Vec3 world = v->transform().localToWorldMatrix().MultiplyVector({delta.x, delta.y, 0.0f});
    const Node* parent = c->node()->parent();
    const Vec3 local = parent != nullptr ? parent->transform().worldToLocalMatrix().MultiplyVector(world) : world;
    c->SetAnchoredPosition(c->anchoredPosition() + local.xy());
    // Raised after the position is set, so listeners read the new state.
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    Vec2 out;
    for (int i = 0; i < 2; ++i) {
        const float range = Axis(bounds.size(), i) - Axis(view.size(), i);
        const float from = Axis(view.min(), i) - Axis(bounds.min(), i);
        // With a view of 0..100 and bounds of -50..150, range is 100 and from is 50, giving 0.5.
        // Values outside 0..1 occur while the content is past an edge. Without a usable range the
        // division is avoided and the result is 0 or 1.
        Axis(out, i) = range > 1e-3f ? from / range : (from > 1e-3f ? 1.0f : 0.0f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    Vec2 delta;
    for (int i = 0; i < 2; ++i) {
        const float range = Axis(bounds.size(), i) - Axis(view.size(), i);
        // The inverse of normalizedPosition: position 1 with range 100 and a view starting at 0
        // wants the content's minimum at -100. The position is not clamped here.
        const float wantedMin = Axis(view.min(), i) - Axis(position, i) * range;
        Axis(delta, i) = wantedMin - Axis(bounds.min(), i);
    }
    MoveContent(delta);
    // Otherwise an earlier glide would carry the content away from the position just set.
    m_velocity = {};
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

bool ScrollRect::PointerLocal(const PointerEventData& data, Vec2& local) const {
    const RectTransform* v = viewport();
    return v != nullptr && v->ScreenPointToLocalPoint(data.position, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left) {
        // Stops a glide before the drag starts.
        m_velocity = {};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    // PointerLocal comes last, so the start point is written just for a left-button drag on an
    // enabled component.
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !PointerLocal(data, m_pointerStart)) {
        return;
    }
    m_contentStart = ContentBounds().min();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    Vec2 local;
    if (!m_dragging || data.button != PointerButton::Left || !PointerLocal(data, local)) {
        return;
    }
    const Vec2 current = ContentBounds().min();
    // Measured from the drag's start rather than from the last event, so errors do not add up and
    // the content meets the pointer again after an overshoot. Start minimum 0, pointer moved by 30
    // and current minimum 10 give a step of 20.
    Vec2 delta = m_contentStart + (local - m_pointerStart) - current;
    const Vec2 offset = CalculateOffset(delta);
    delta += offset;
    if (m_movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        for (int i = 0; i < 2; ++i) {
            if (Axis(offset, i) != 0.0f) {
                // Adding the offset brought the content fully back to the edge; this gives part of
                // the overshoot back. An offset of -100 in a view of 100 leaves it about 35.5 past
                // the edge.
                Axis(delta, i) -= RubberDelta(Axis(offset, i), Axis(view.size(), i));
            }
        }
    }
    MoveContent(delta);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left) {
        m_dragging = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& data) {
    Vec2 delta = data.scrollDelta;
    delta.y *= -1.0f; // the wheel turned away from the user shows what lies above
    // A view that scrolls along one axis follows the stronger wheel axis, so an ordinary wheel can
    // also move a horizontal list.
    if (m_vertical && !m_horizontal && std::fabs(delta.x) > std::fabs(delta.y)) {
        delta.y = delta.x;
    }
    if (m_horizontal && !m_vertical && std::fabs(delta.y) > std::fabs(delta.x)) {
        delta.x = delta.y;
    }
    delta = delta * m_scrollSensitivity;
    // An Elastic content may be pushed past the edge here; LateUpdate springs it back.
    if (m_movementType == MovementType::Clamped) {
        delta += CalculateOffset(delta);
    }
    MoveContent(delta);
}

void ScrollRect::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    // A positive dt is also needed for the division that measures the velocity below.
    if (content() == nullptr || dt <= 0.0f) {
        return;
    }
    const Vec2 offset = CalculateOffset({});
    if (!m_dragging && (offset.x != 0.0f || offset.y != 0.0f || m_velocity.x != 0.0f || m_velocity.y != 0.0f)) {
        Vec2 delta;
        for (int i = 0; i < 2; ++i) {
            float& v = Axis(m_velocity, i);
            if (m_movementType == MovementType::Elastic && Axis(offset, i) != 0.0f) {
                // The spring works on the remaining distance, from 0 to the offset. It takes over
                // the glide's velocity, so a content thrown against an edge slows and returns
                // without a jump.
                Axis(delta, i) = SmoothDamp(0.0f, Axis(offset, i), v, m_elasticity, dt);
                if (std::fabs(v) < 1.0f) {
                    v = 0.0f;
                }
            } else if (m_inertia) {
                // The power makes the slowdown independent of the frame rate: at rate 0.135 a
                // velocity of 100 falls to 13.5 after one second, however many frames that takes.
                v *= std::pow(m_decelerationRate, dt);
                if (std::fabs(v) < 1.0f) {
                    v = 0.0f;
                }
                Axis(delta, i) = v * dt;
            } else {
                v = 0.0f;
            }
        }
        if (m_movementType == MovementType::Clamped) {
            // Shortens the step so the content stops at the edge.
            delta += CalculateOffset(delta);
        }
        MoveContent(delta);
    }
    const Vec2 now = ContentBounds().min();
    // The velocity comes from how far the content really moved, including resistance at the edge.
    // Blending smooths uneven frames: dt 0.02 takes a fifth of the new value, and from 0.1 on it
    // is taken whole.
    if (m_dragging && m_inertia && m_hasPrevious) {
        const Vec2 measured = (now - m_previousMin) / dt;
        m_velocity = Vec2::Lerp(m_velocity, measured, std::min(dt * 10.0f, 1.0f));
    }
    // Stored outside a drag as well, so the first frame of a drag compares with a recent position.
    m_previousMin = now;
    m_hasPrevious = true;
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = {};
    // Movement made while disabled must not be measured as velocity after enabling again.
    m_hasPrevious = false;
}

} // namespace eng
