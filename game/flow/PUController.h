// The power-up registry on the game controller's node: makes one behaviour per power-up of the database,
// uses them, keeps their stored amounts and resets them when a level is unloaded.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/flow/PUBehavior.h"
#include "game/flow/PUSettings.h"

namespace flow {

class PUUIController;

class PUController : public eng::Component {
public:
    static constexpr const char* TYPE_NAME = "PUController";
    static constexpr const char* CONTAINER_NAME = "[POWER UPS]";
    static constexpr float ACTIVATE_VOLUME = 0.45f;

    /// Set in the scene (or by a test) before Init; empty: the shipped database of this run.
    PUDatabase database;
    std::string activateSound = "mj_shinning";

    /// Start-up: the stored amounts, one behaviour per database entry, then the in-level page's bar.
    void Init();

    /// Uses a power-up: false when unregistered, busy or refused by its behaviour. On success the sound, one
    /// stored amount less, the bar's redraw and OnPowerUpUsed. The counts are the caller's to check.
    static bool UsePowerUp(PUType powerUpType, const std::function<void()>& beforeUseFunc);
    /// The free hint of a watched ad: used at once; when the hint's rules refuse it, the player gets one hint
    /// instead, so the ad is never wasted. True when the hint was used.
    static bool GrantFreeHint();
    [[nodiscard]] static PUBehavior* GetPowerUpBehavior(PUType powerUpType);
    static void AddPowerUp(PUType powerUpType, int amount);
    static void SetPowerUpAmount(PUType powerUpType, int amount);
    static bool PurchasePowerUp(PUType powerUpType);
    static void ResetPowerUp(PUType powerUpType);
    static void ResetPowerUps();
    /// Every behaviour's reset: called when the level controller unloads a level.
    static void ResetBehaviors();

    [[nodiscard]] static const std::vector<eng::Ref<PUBehavior>>& ActivePowerUps() { return s_activePowerUps; }
    [[nodiscard]] static PUUIController* PowerUpsUIController();
    [[nodiscard]] static PUController* Instance() { return s_instance.Get(); }
    /// The analytics and ad item id of a type: the type plus one.
    [[nodiscard]] static int ToolId(PUType type) { return static_cast<int>(type) + 1; }

    static inline eng::Event<PUType> OnPowerUpUsed;

    static void Register();
    static void ResetStatics();

protected:
    void OnDestroy() override;

private:
    static void Redraw();
    /// The registered behaviour, or none with the warning.
    static PUBehavior* Registered(PUType type);

    eng::Ref<eng::Node> m_behaviorsContainer;

    static inline eng::Ref<PUController> s_instance;
    static inline std::vector<eng::Ref<PUBehavior>> s_activePowerUps;
    static inline std::array<eng::Ref<PUBehavior>, 4> s_powerUpsLink; ///< by type
    static inline eng::Ref<PUUIController> s_powerUpsUIController;
};

} // namespace flow
