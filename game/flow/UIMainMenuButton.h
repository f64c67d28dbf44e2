// One side button of the main menu: its node, its control and its slide on and off the screen.
#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace eng {
class Button;
class RectTransform;
} // namespace eng

namespace flow {

/// A plain record held by the page; the page only shows and hides the button's node.
class UIMainMenuButton {
public:
    eng::Ref<eng::RectTransform> rect;
    eng::Ref<eng::Button> button;
    std::function<float(float)> showStoreAdButtonsCurve; ///< easing of the slide on; linear when unset
    std::function<float(float)> hideStoreAdButtonsCurve; ///< easing of the slide off; linear when unset
    float showHideDuration = 0.3f;                       ///< seconds
    float rectXPosBehindOfTheScreen = 0.0f;              ///< anchored x off the screen
    float savedRectPosX = 0.0f;                          ///< anchored x on the screen
    eng::Tween showHideCase;                             ///< the running slide, or none

    /// Remembers where the button rests and where it hides.
    void Init(float xBehindTheScreen);
    void Show(bool immediately);
    void Hide(bool immediately);
    /// Shows or hides the button's node.
    void SetVisible(bool visible) const;
    [[nodiscard]] bool IsVisible() const;

private:
    void Slide(float from, float to, const std::function<float(float)>& curve);
};

} // namespace flow
