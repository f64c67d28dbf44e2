// The demo's two panels: a full-screen menu and a popup with a progress bar and an OK button.
#pragma once

#include "framework/ui/demo/UIDemoMainBase.h"
#include "framework/ui/demo/UIDemoPopupBase.h"

namespace BrineFramework {

/// The full-screen menu; its button opens the popup again.
class UIDemoMain : public UIDemoMainBase {
protected:
    void OnClicked(eng::Button* button) override;
};

/// The popup over the menu: the bar fills to progress on open; OK and the background close it.
class UIDemoPopup : public UIDemoPopupBase {
public:
    static constexpr float PROGRESS = 0.7f;

protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;
};

} // namespace BrineFramework
