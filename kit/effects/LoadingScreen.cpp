#include "kit/effects/LoadingScreen.h"

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/StaticResets.h"

namespace kit {

namespace {

eng::Ref<LoadingScreen>& Live() {
    static eng::Ref<LoadingScreen> ref;
    return ref;
}

} // namespace

void LoadingScreen::MarkAsReadyToHide() {
    s_readyToHide = true;
    if (LoadingScreen* screen = Live().GetAlive()) {
        screen->Hide();
    }
}

void LoadingScreen::Start() {
    Live() = this;
    m_fade = UIFadeAnimation(node()->GetComponent<eng::CanvasGroup>());
    m_fade.SetUnscaled(true);
    if (s_readyToHide) {
        Hide();
    }
}

void LoadingScreen::Hide() {
    if (m_hiding) {
        return;
    }
    m_hiding = true;
    const eng::Ref<LoadingScreen> self(this);
    m_fade.Hide(FADE_DURATION, [self] {
        if (LoadingScreen* screen = self.GetAlive()) {
            screen->node()->SetActive(false);
            screen->m_hiding = false;
        }
        OnHidden.Invoke();
    });
}

void LoadingScreen::OnDestroy() {
    m_fade.Kill();
    if (Live() == this) {
        Live().Reset();
    }
}

} // namespace kit

namespace {
const eng::StaticResetEntry s_staticReset("kit::LoadingScreen", &kit::LoadingScreen::Reset, eng::StaticResets::Layer::Kit);
} // namespace
