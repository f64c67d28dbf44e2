// The app shortcut: toggles between the level and the main menu, waiting for the game scene when needed.
#pragma once

#include "engine/scene/Component.h"

namespace Marrowlight::GameSDK {

/// Lives on the kept object "[ShortcutHandler]"; runs before components of the default order.
class ShortcutHandler : public eng::Component {
public:
    static constexpr int EXECUTION_ORDER = -100;
    static constexpr const char* OBJECT_NAME = "[ShortcutHandler]";

    /// Makes the kept object and its handler when none exists.
    static void EnsureHandlerExists();
    /// Back to the menu while a level is played or loaded; otherwise the player's current level starts.
    static void ExecuteShortcutToggle();
    [[nodiscard]] static bool PendingToggle() { return s_pendingShortcutToggle; }
    static void ResetStatics() { s_pendingShortcutToggle = false; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnShortcutToggleGameRequested();
    static void TryExecuteShortcutToggle();

    static inline bool s_pendingShortcutToggle = false;
};

/// The channel platform's questions.
class PlatformMgr {
public:
    PlatformMgr() = delete;
    /// True when the settings' channel platform is the SDK channel.
    [[nodiscard]] static bool GetUseSDK();
    static void ExcuteLogin() {}
};

} // namespace Marrowlight::GameSDK
