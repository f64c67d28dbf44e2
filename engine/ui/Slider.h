// Sliders: a value between a minimum and a maximum, set by pressing or dragging along the fill area.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class RectTransform;

enum class SliderDirection : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
constexpr int EnumCount(SliderDirection) { return 4; }

/// The fill rectangle's anchors span the value along the direction (anchorMax for LeftToRight),
/// the handle's anchors sit at it. A press or drag sets the value from where the pointer is in the
/// handle's parent rectangle (else the fill's parent, else the slider's own).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Slider() = default;
    /// Copies the settings; listeners stay with the original.
    Slider(const Slider& other);

    Event<float> onValueChanged;

    [[nodiscard]] float value() const { return m_value; }
    /// Clamped to [min, max] (rounded with wholeNumbers); raises onValueChanged when it changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float normalized);
    [[nodiscard]] float minValue() const { return m_minValue; }
    [[nodiscard]] float maxValue() const { return m_maxValue; }
    /// Keeps the value inside the new range.
    void SetRange(float min, float max);
    [[nodiscard]] bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool on);
    [[nodiscard]] SliderDirection direction() const { return m_direction; }
    void SetDirection(SliderDirection direction);
    [[nodiscard]] RectTransform* fillRect() const;
    void SetFillRect(RectTransform* rect);
    [[nodiscard]] RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

    template <class V>
    void VisitFields(V& v) {
        Selectable::VisitFields(v);
        v("fillRect", m_fillRect);
        v("handleRect", m_handleRect);
        v("direction", m_direction);
        v("minValue", m_minValue);
        v("maxValue", m_maxValue);
        v("wholeNumbers", m_wholeNumbers);
        v("value", m_value);
    }
    void OnFieldsLoaded();

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    [[nodiscard]] float Clamp(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);

    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
};

} // namespace eng
