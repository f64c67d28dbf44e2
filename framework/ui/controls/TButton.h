// TButton: the framework button with press and release scaling, a long press and a grey look when disabled.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

/// Press: scales to downScale x the start scale in 0.06 s; release: to upScale x in 0.12 s and back
/// in 0.06 s, both on unscaled time. A press held LONGPRESS_TIME seconds of scaled time fires
/// onLongClickHandler. Presses and releases do nothing beyond the button's own handling while its
/// interactable flag is off. Disabled, its image takes the grey material.
class TButton : public eng::Button {
public:
    static constexpr float LONGPRESS_TIME = 0.5f;  ///< seconds, scaled
    static constexpr float DOWN_SECONDS = 0.06f;   ///< unscaled
    static constexpr float UP_SECONDS = 0.12f;     ///< unscaled
    static constexpr float BACK_SECONDS = 0.06f;   ///< unscaled
    static constexpr bool disableToGray = true;
    /// The material of the grey look.
    static constexpr const char* GRAY_MATERIAL = "Assets/GameRes/Shaders/Gray";

    TButton() = default;
    /// Copies the settings; callbacks and state stay with the original.
    TButton(const TButton& other);
    ~TButton() override;

    bool clickTween = true;
    float downScale = 0.96f;
    float upScale = 1.05f;
    std::string audioId = "1001"; ///< stored, never played

    eng::Event<> onPointerDown;      ///< every interactable press
    eng::Event<> onPointerUp;        ///< every interactable release
    eng::Event<> onLongClickHandler; ///< a press held LONGPRESS_TIME

    void SetAudioId(std::string value) { audioId = std::move(value); }
    [[nodiscard]] bool isLongPressing() const { return m_isLongPressing; }
    /// The local scale the node had when the button started.
    [[nodiscard]] eng::Vec3 localScale() const { return m_localScale; }
    /// Whether a long press is waiting for its time.
    [[nodiscard]] bool longPressPending() const { return m_longPress.IsActive(); }

    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;
    void OnPointerExit(eng::PointerEventData& data) override;

    template <class V>
    void VisitFields(V& v) {
        eng::Button::VisitFields(v);
        v("clickTween", clickTween);
        v("downScale", downScale);
        v("upScale", upScale);
        v("audioId", audioId);
    }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoStateTransition(eng::SelectionState state, bool instant) override;

private:
    void LongPress();
    void CancelLongPress();
    [[nodiscard]] eng::Image* image() const;

    eng::Tween m_longPress;
    std::string m_greyMaterial; ///< made on the first disabled state
    eng::Vec3 m_localScale{1.0f, 1.0f, 1.0f};
    bool m_isLongPressing = false;
};

/// A TButton that adds nothing.
class EmptyButton : public TButton {};

/// A plain button that adds nothing.
class PassThroughButton : public eng::Button {};
