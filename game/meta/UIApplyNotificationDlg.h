// The notification-permission prompt of the main menu.
#pragma once

#include "game/views/UIApplyNotificationDlgBase.h"

namespace meta {

class UIApplyNotificationDlg : public UIApplyNotificationDlgBase {
protected:
    void OnClicked(eng::Button* button) override;
    /// Closes without storing the answer, so the prompt is offered again.
    bool OnEscButtonPressed() override;
};

} // namespace meta
