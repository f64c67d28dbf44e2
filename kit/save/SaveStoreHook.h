// The save store's scene component: the autosave period, saves on focus loss and the last save on quit.
#pragma once

#include "engine/scene/Component.h"

namespace kit {

/// Lives on a kept node that the store makes when it starts.
class SaveStoreHook final : public eng::Component {
protected:
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    float m_elapsed = 0.0f; ///< scaled seconds since the last periodic save
};

} // namespace kit
