// The loading screen that covers a scene switch with another famous quote.
#pragma once

#include "game/views/LoadingLoginUIBase.h"

namespace app {

class LoadingUI : public LoadingLoginUIBase {
public:
    /// Logs the load progress (a fraction); nothing on screen changes.
    void SetMessage(float progress);

protected:
    void OnCreating() override;
};

} // namespace app
