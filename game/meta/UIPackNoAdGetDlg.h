// The no-ads confirmation that the pack's delivery opens.
#pragma once

#include "game/views/UIPackNoAdGetDlgBase.h"

namespace meta {

class UIPackNoAdGetDlg : public UIPackNoAdGetDlgBase {
protected:
    /// The base hook, then the reward sound.
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;
};

} // namespace meta
