/*
 * Shows short text toasts that move into place, stay a while and destroy themselves. ShowDlg takes
 * a place in s_haveCount before the asynchronous open; InitUI then sets the text and starts the
 * sequence that ends in DeleteMe. A toast that opened gives its place back in DeleteMe or
 * OnDestroyed, whichever comes first, with m_counted preventing a second return.
 */
#include "game/meta/AlertDlg.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"

namespace meta {

namespace {

const eng::StaticResetEntry s_reset("AlertDlg", &AlertDlg::ResetStatics);

// The text is taken by value so that the coroutine owns it; a reference could dangle once ShowDlg
// has returned and the open is still pending.
eng::Task<void> OpenToast(std::string desc) {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    std::shared_ptr<AlertDlg> dlg;
    if (ui != nullptr) {
        try {
            dlg = co_await ui->OpenPanelAsync<AlertDlg>(BrineFramework::PanelLayer::Top,
                                                        BrineFramework::PanelOpenType::Multiple);
        } catch (const std::exception& e) {
            // Caught here because ShowDlg forgets the task and awaits no result. dlg stays null,
            // so the place is given back below.
            eng::Log::Error(std::string("AlertDlg: the toast could not open: ") + e.what());
        }
    }
    if (dlg == nullptr) {
        AlertDlg::GiveBackPlace(); // keeps the count from growing for toasts that never show
        co_return;
    }
    dlg->InitUI(desc);
}

} // namespace

void AlertDlg::ShowDlg(const std::string& desc) {
    eng::Log::Info("AlertDlg  =" + desc);
    ++s_haveCount;
    OpenToast(desc).Forget();
}

// Each toast on screen raises the target by one step, up to MAX_STEPS; beyond that further toasts
// share the top height.
float AlertDlg::TargetY(int count) {
    return static_cast<float>(std::min(count, MAX_STEPS)) * STEP_HEIGHT + BASE_HEIGHT;
}

void AlertDlg::InitUI(const std::string& desc) {
    if (eng::Text* text = tipText.Get()) {
        text->SetText(desc);
    }
    DoUITween();
}

void AlertDlg::DoUITween() {
    eng::RectTransform* box = nineBg_RectTransform.Get();
    eng::CanvasGroup* group = nineBg_CanvasGroup.Get();
    if (group != nullptr) {
        group->SetAlpha(0.0f);
    }
    // The count already includes this toast, so a single one aims one step above BASE_HEIGHT.
    const float target = TargetY(s_haveCount);
    // The sequence holds the panel weakly, so it neither keeps it alive nor calls DeleteMe on one
    // already gone.
    std::weak_ptr<UIView> weak = weak_from_this();
    m_sequence = eng::Tweens::Main().NewSequence();
    if (box != nullptr) {
        eng::Ref<eng::RectTransform> ref = box;
        auto get = [ref] { return ref.Get() != nullptr ? ref->anchoredPosition().y : 0.0f; };
        auto set = [ref](float y) {
            if (eng::RectTransform* r = ref.Get()) {
                r->SetAnchoredPosition({r->anchoredPosition().x, y});
            }
        };
        m_sequence.Append(eng::Tweens::Main().To(get, set, target, MOVE_SECONDS).SetEase(eng::Ease::OutCirc));
    }
    if (group != nullptr) {
        // Joined, so the fade runs alongside the move instead of after it.
        m_sequence.Join(eng::DOFade(group, 1.0f, FADE_SECONDS).SetEase(eng::Ease::OutQuad));
    }
    m_sequence.AppendInterval(STAY_SECONDS);
    m_sequence.AppendCallback([weak] {
        if (auto self = std::static_pointer_cast<AlertDlg>(weak.lock())) {
            self->DeleteMe();
        }
    });
    m_sequence.SetUpdate(true);
}

void AlertDlg::DeleteMe() {
    if (m_counted) {
        // Cleared before DestroySelf, so that OnDestroyed does not give the same place back twice.
        m_counted = false;
        s_haveCount = std::max(0, s_haveCount - 1);
    }
    (void)DestroySelf();
}

void AlertDlg::OnDestroyed() {
    m_sequence.Kill();
    if (m_counted) { // destroyed by others (a scene switch): the place is given back all the same
        m_counted = false;
        s_haveCount = std::max(0, s_haveCount - 1);
    }
}

} // namespace meta
