// One side button of the main menu.
#include "game/flow/UIMainMenuButton.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace flow {

// Slides a side button sideways between its resting x and an x off the screen, and switches its
// node on and off. Init reads the resting x from the rect as it stands, so it must run before Show
// or Hide and while the button is in place. Show and Hide then jump straight to their end position
// or go through Slide, which keeps its tween in showHideCase.
void UIMainMenuButton::Init(float xBehindTheScreen) {
    rectXPosBehindOfTheScreen = xBehindTheScreen;
    if (const eng::RectTransform* r = rect.Get()) {
        savedRectPosX = r->anchoredPosition().x;
    }
}

void UIMainMenuButton::Slide(float from, float to, const std::function<float(float)>& curve) {
    eng::Ref<eng::RectTransform> target = rect;
    auto get = [target] { return target.Get() != nullptr ? target->anchoredPosition().x : 0.0f; };
    auto set = [target](float x) {
        if (eng::RectTransform* r = target.Get()) {
            r->SetAnchoredPosition({x, r->anchoredPosition().y});
        }
    };
    set(from);
    showHideCase = eng::Tweens::Main().To(get, set, to, showHideDuration);
    if (curve) {
        showHideCase.SetEase(curve);
    }
    // The link ends the tween once the rect is gone.
    showHideCase.SetLink([target] { return target.Get() != nullptr; });
}

void UIMainMenuButton::Show(bool immediately) {
    eng::RectTransform* r = rect.Get();
    if (showHideCase.IsActive() || r == nullptr) {
        return;
    }
    if (immediately) {
        r->SetAnchoredPosition({savedRectPosX, r->anchoredPosition().y});
        return;
    }
    Slide(rectXPosBehindOfTheScreen, savedRectPosX, showStoreAdButtonsCurve);
}

// A call made during a slide is dropped, not queued, even an immediate one.
void UIMainMenuButton::Hide(bool immediately) {
    eng::RectTransform* r = rect.Get();
    if (showHideCase.IsActive() || r == nullptr) {
        return;
    }
    if (immediately) {
        r->SetAnchoredPosition({rectXPosBehindOfTheScreen, r->anchoredPosition().y});
        return;
    }
    Slide(savedRectPosX, rectXPosBehindOfTheScreen, hideStoreAdButtonsCurve);
}

void UIMainMenuButton::SetVisible(bool visible) const {
    if (eng::Button* b = button.Get()) {
        b->node()->SetActive(visible);
    }
}

// Reads the node's own flag, so a button slid off the screen still counts as visible.
bool UIMainMenuButton::IsVisible() const {
    const eng::Button* b = button.Get();
    return b != nullptr && b->node()->activeSelf();
}

} // namespace flow
