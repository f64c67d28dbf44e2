// The main menu scene's no-ads pop-up window.
#include "game/flow/UINoAdsPopUp.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "kit/ui/PageManager.h"

namespace flow {

// Runs a pop-up with a fading backdrop and a scaling panel. Init binds the close buttons and both
// animations, so it has to come before Show. Show activates the node and fades the backdrop in,
// with the panel's scale-in chained to the end of that fade; ClosePanel plays both out together.
// The page manager is told as each of the two begins, not when its animation ends.
eng::Button* UINoAdsPopUp::CloseButton(const char* path) const {
    const eng::Node* found = node()->Find(path);
    return found != nullptr ? found->GetComponent<eng::Button>() : nullptr;
}

void UINoAdsPopUp::SetButtonsInteractable(bool on) const {
    for (const char* path : {BIG_CLOSE, SMALL_CLOSE}) {
        if (eng::Button* button = CloseButton(path)) {
            button->SetInteractable(on);
        }
    }
}

void UINoAdsPopUp::Init() {
    auto* group = node()->GetComponent<eng::CanvasGroup>();
    if (group == nullptr) {
        group = node()->AddComponent<eng::CanvasGroup>();
    }
    m_backFade = kit::UIFadeAnimation(group);
    m_panelScalable.Init(node()->Find(PANEL));
    if (eng::Button* big = CloseButton(BIG_CLOSE)) {
        m_bigClose = big->onClick.Connect([this] { ClosePanel(); });
    }
    if (eng::Button* small = CloseButton(SMALL_CLOSE)) {
        m_smallClose = small->onClick.Connect([this] { ClosePanel(); });
    }
    m_backFade.HideImmediately();
    m_panelScalable.HideImmediately();
}

void UINoAdsPopUp::Show() {
    // ClosePanel leaves the buttons off, so each opening has to turn them on again.
    SetButtonsInteractable(true);
    node()->SetActive(true);
    eng::Ref<UINoAdsPopUp> self(this);
    m_backFade.Show(FADE_SECONDS, [self] {
        if (UINoAdsPopUp* popup = self.Get()) {
            popup->m_panelScalable.Show(SCALE_MULTIPLIER, SCALE_IN_SECONDS);
        }
    });
    kit::PageManager::OnPopupWindowOpened(this);
}

void UINoAdsPopUp::ClosePanel() {
    // Keeps a second tap from starting the close again while the panel is still scaling out.
    SetButtonsInteractable(false);
    m_backFade.Hide(FADE_SECONDS);
    eng::Ref<UINoAdsPopUp> self(this);
    // The node goes off with the scale-out, which takes 0.4 s against the backdrop's 0.2 s, so the
    // fade isn't cut short.
    m_panelScalable.Hide(SCALE_MULTIPLIER, SCALE_OUT_SECONDS, [self] {
        if (UINoAdsPopUp* popup = self.Get()) {
            popup->node()->SetActive(false);
        }
    });
    kit::PageManager::OnPopupWindowClosed(this);
}

// Stays true during the closing animation, as the node is active until its end.
bool UINoAdsPopUp::IsOpened() const {
    return node() != nullptr && node()->activeSelf();
}

void UINoAdsPopUp::Register() {
    eng::RegisterComponent<UINoAdsPopUp>("UINoAdsPopUp");
}

} // namespace flow
