// The ad-break notice shown for a moment before an interstitial.
#pragma once

#include <functional>

#include "game/views/UIAdBreakDlgBase.h"

namespace meta {

class UIAdBreakDlg : public UIAdBreakDlgBase {
public:
    static constexpr float SHOW_SECONDS = 1.5f; ///< scaled

    /// Run once when the notice ends (by its timer or a tap); set by the opener once it is open.
    std::function<void()> afterAct;

protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;

private:
    void Finish();
    bool m_finished = false;
};

} // namespace meta
