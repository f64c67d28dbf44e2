// The quit confirmation of the main menu's back key.
#pragma once

#include "game/views/UIQuitGameDlgBase.h"

class UIQuitGameDlg : public UIQuitGameDlgBase {
protected:
    void OnClicked(eng::Button* button) override;
    bool OnEscButtonPressed() override;
};
