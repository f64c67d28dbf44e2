// The toast: a one-line text in a box that slides up, fades in, stays a moment and goes by itself.
#pragma once

#include <string>

#include "engine/tween/Sequence.h"
#include "game/views/AlertDlgBase.h"

namespace meta {

/// Each toast is a panel of its own on the Top layer; later toasts stand higher, up to a ceiling.
class AlertDlg : public AlertDlgBase {
public:
    static constexpr int MAX_STEPS = 6;
    static constexpr float STEP_HEIGHT = 64.0f;
    static constexpr float BASE_HEIGHT = 86.0f;
    static constexpr float MOVE_SECONDS = 0.5f; ///< unscaled
    static constexpr float FADE_SECONDS = 0.4f; ///< unscaled
    static constexpr float STAY_SECONDS = 0.5f; ///< unscaled

    /// Logs the text, counts the toast and opens it; returns at once.
    static void ShowDlg(const std::string& desc);
    /// Toasts requested and not yet gone.
    [[nodiscard]] static int haveCount() { return s_haveCount; }
    /// The height a toast goes to when this many toasts are alive.
    [[nodiscard]] static float TargetY(int count);
    static void ResetStatics() { s_haveCount = 0; }
    /// A toast that never showed gives its place back.
    static void GiveBackPlace() { s_haveCount = s_haveCount > 0 ? s_haveCount - 1 : 0; }

    void InitUI(const std::string& desc);
    void DoUITween();
    /// Gives its place back and destroys the panel (no close sound).
    void DeleteMe();

protected:
    void OnDestroyed() override;

private:
    static inline int s_haveCount = 0;
    eng::Sequence m_sequence;
    bool m_counted = true;
};

} // namespace meta
