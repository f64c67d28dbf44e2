// The kit's loading screen: covers the start of a scene until the game marks it ready to hide, then
// fades out.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "kit/tween/UIFadeAnimation.h"

namespace kit {

/// Put on the screen's root, with a canvas group. The ready mark is kept even when no screen is
/// live, so a screen that comes later hides at once.
class LoadingScreen final : public eng::Component {
public:
    static constexpr float FADE_DURATION = 0.3f; ///< seconds, unscaled

    static void MarkAsReadyToHide();
    [[nodiscard]] static bool IsReadyToHide() { return s_readyToHide; }
    /// Raised once the screen has faded out.
    static inline eng::Event<> OnHidden;
    /// A new loading phase: the mark is cleared (tests and scene switches).
    static void Reset() { s_readyToHide = false; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Hide();

    UIFadeAnimation m_fade;
    bool m_hiding = false;
    static inline bool s_readyToHide = false;
};

} // namespace kit
