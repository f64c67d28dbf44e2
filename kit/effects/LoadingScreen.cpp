/*
 * Fades the screen out once two things have happened, in either order: the screen has started and
 * the game has marked itself ready. Whichever comes second calls Hide. The mark is static and
 * stays set until Reset, so a new loading phase needs that call first.
 */
#include "kit/effects/LoadingScreen.h"

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/StaticResets.h"
#include "kit/core/SceneInstance.h"

namespace kit {

namespace {

using Live = SceneInstance<LoadingScreen>;

} // namespace

void LoadingScreen::MarkAsReadyToHide() {
    s_readyToHide = true;
    if (LoadingScreen* screen = Live::Get()) {
        screen->Hide();
    }
}

void LoadingScreen::Start() {
    Live::Take(this);
    m_fade = UIFadeAnimation(node()->GetComponent<eng::CanvasGroup>());
    m_fade.SetUnscaled(true);
    if (s_readyToHide) {
        Hide();
    }
}

void LoadingScreen::Hide() {
    // Repeated marks during a fade keep the fade already running.
    if (m_hiding) {
        return;
    }
    m_hiding = true;
    // The callback runs later, when the screen may be gone.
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
    Live::Release(this);
}

} // namespace kit

namespace {
const eng::StaticResetEntry s_staticReset("kit::LoadingScreen", &kit::LoadingScreen::Reset, eng::StaticResets::Layer::Kit);
} // namespace
