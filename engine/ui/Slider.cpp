/*
 * Keeps a number inside a range and mirrors it in the anchors of two optional rectangles. Presses
 * and drags go through UpdateDrag, which turns the pointer position into a fraction along the
 * direction, and then through SetNormalizedValue and SetValue to Set. Set clamps, stores, redraws
 * and only then notifies, so listeners see the finished state. Changing a rectangle, the direction
 * or the range also redraws directly, because the picture can change while the value stays the
 * same.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

} // namespace

// The members are listed by hand, so a new setting has to be added here too or copies get its
// default.
Slider::Slider(const Slider& other)
    : Selectable(other), m_fillRect(other.m_fillRect), m_handleRect(other.m_handleRect),
      m_direction(other.m_direction), m_minValue(other.m_minValue), m_maxValue(other.m_maxValue),
      m_wholeNumbers(other.m_wholeNumbers), m_value(other.m_value) {}

RectTransform* Slider::fillRect() const { return m_fillRect.Get(); }
RectTransform* Slider::handleRect() const { return m_handleRect.Get(); }

void Slider::SetFillRect(RectTransform* rect) {
    m_fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_handleRect = rect;
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    m_minValue = std::min(min, max);
    m_maxValue = std::max(min, max);
    Set(m_value, true);
    // Set returns early when the value is unchanged, yet its place in the range may have moved:
    // value 1 in 0..1 sits at 1.0, in 0..2 at 0.5.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    m_wholeNumbers = on;
    Set(m_value, true);
}

void Slider::OnFieldsLoaded() {
    // Loading writes the fields without SetRange, and std::clamp is undefined when the lower bound
    // exceeds the upper.
    if (m_minValue > m_maxValue) {
        std::swap(m_minValue, m_maxValue);
    }
    // Stored directly rather than through Set, so loading raises no event; OnEnable draws the
    // result.
    m_value = Clamp(m_value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    // NaN passes through std::clamp unchanged and never equals itself, so Set would take it as a
    // change every time.
    if (std::isnan(value)) {
        value = m_minValue;
    }
    value = std::clamp(value, m_minValue, m_maxValue);
    return m_wholeNumbers ? static_cast<float>(RoundHalfEven(value)) : value;
}

float Slider::normalizedValue() const {
    const float range = m_maxValue - m_minValue;
    return range <= 0.0f ? 0.0f : (m_value - m_minValue) / range;
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    // Also ends the recursion when a listener sets the value it was just given, as m_value is
    // stored before the event.
    if (clamped == m_value) {
        return;
    }
    m_value = clamped;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(m_value);
    }
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (Reversed(m_direction)) {
        // From here n is a position from the left or bottom edge. Value 3 in 0..10 gives 0.3, or
        // 0.7 for RightToLeft, where the fill then spans 0.7 to 1.
        n = 1.0f - n;
    }
    const bool horizontal = Horizontal(m_direction);
    if (RectTransform* fill = fillRect()) {
        Vec2 min{0.0f, 0.0f};
        Vec2 max{1.0f, 1.0f};
        float& lo = horizontal ? min.x : min.y;
        float& hi = horizontal ? max.x : max.y;
        (Reversed(m_direction) ? lo : hi) = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect()) {
        // Starts from the current anchors so that those across the direction survive; the fill
        // above has both axes overwritten.
        Vec2 min = handle->anchorMin();
        Vec2 max = handle->anchorMax();
        (horizontal ? min.x : min.y) = n;
        (horizontal ? max.x : max.y) = n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect()) {
        area = h->parentRect();
    }
    if (area == nullptr && fillRect() != nullptr) {
        area = fillRect()->parentRect();
    }
    if (area == nullptr) {
        area = GetComponent<RectTransform>();
    }
    Vec2 local;
    if (area == nullptr || !area->ScreenPointToLocalPoint(data.position, local)) {
        return;
    }
    const Rect r = area->rect();
    const bool horizontal = Horizontal(m_direction);
    const float size = horizontal ? r.width : r.height;
    if (size <= 0.0f) {
        return;
    }
    // Measured from the rectangle's low edge, since r.x need not be 0: with r.x -50, width 200 and
    // local.x 0, n is 50 / 200 = 0.25, or 0.75 when reversed.
    float n = std::clamp(((horizontal ? local.x - r.x : local.y - r.y)) / size, 0.0f, 1.0f);
    if (Reversed(m_direction)) {
        n = 1.0f - n;
    }
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == PointerButton::Left && IsInteractable()) {
        UpdateDrag(data);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) {
        UpdateDrag(data);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

} // namespace eng
