// The quit confirmation of the main menu's back key.
#pragma once

#include "game/views/UIQuitGameDlgBase.h"

namespace meta {

class UIQuitGameDlg : public UIQuitGameDlgBase {
protected:
    void OnClicked(eng::Button* button) override;
    bool OnEscButtonPressed() override;
};

} // namespace meta
