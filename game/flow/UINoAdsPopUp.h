// The main menu scene's no-ads pop-up window: a backdrop that fades and a panel that scales in and out.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "kit/tween/UIFadeAnimation.h"
#include "kit/tween/UIScaleAnimation.h"
#include "kit/ui/IPopupWindow.h"

namespace eng {
class Button;
} // namespace eng

namespace flow {

/// On the pop-up's node (with its canvas group, the backdrop); the child "Panel" is the part that scales and
/// "Panel/BigCloseButton", "Panel/SmallCloseButton" close it. Tells the page manager when it opens and closes.
/// Nothing in the game opens it; a scene may.
class UINoAdsPopUp final : public eng::Component, public kit::IPopupWindow {
public:
    static constexpr const char* PANEL = "Panel";
    static constexpr const char* BIG_CLOSE = "Panel/BigCloseButton";
    static constexpr const char* SMALL_CLOSE = "Panel/SmallCloseButton";
    static constexpr float FADE_SECONDS = 0.2f;
    static constexpr float SCALE_IN_SECONDS = 0.3f;
    static constexpr float SCALE_OUT_SECONDS = 0.4f;
    static constexpr float SCALE_MULTIPLIER = 1.1f;

    UINoAdsPopUp() = default;
    UINoAdsPopUp(const UINoAdsPopUp& other) : eng::Component(other) {}
    UINoAdsPopUp& operator=(const UINoAdsPopUp&) = delete;

    /// Binds the close buttons and hides the backdrop and the panel at once.
    void Init();
    void Show();
    void ClosePanel();
    [[nodiscard]] bool IsOpened() const override;
    void OnPurchaseModuleInitted() {}
    void OnPurchaseCompleted() {}

    static void Register();

private:
    [[nodiscard]] eng::Button* CloseButton(const char* path) const;
    void SetButtonsInteractable(bool on) const;

    kit::UIFadeAnimation m_backFade;
    kit::UIScaleAnimation m_panelScalable;
    eng::Connection m_bigClose;
    eng::Connection m_smallClose;
};

} // namespace flow
