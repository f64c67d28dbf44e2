// TimerDriver: the scene component kept across scene loads that advances the timer manager every frame.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace BrineFramework {

/// Runs Timer::TimerManager::Update from its Update, so every timer, the red-dot loop included, moves
/// with the frame loop. Only one driver advances the manager; another one found later stays idle.
class TimerDriver final : public eng::Component {
public:
    /// The driver in the loaded scenes, else a new node "TimerManager" carrying one; its root node is kept
    /// across scene loads. None once the app began to quit. The framework's start-up calls it once.
    static TimerDriver* Ensure();

    /// True for the driver that advances the manager.
    [[nodiscard]] bool IsDriving() const { return s_driver.Get() == this; }

protected:
    void Awake() override;
    void Update() override;

private:
    static inline eng::Ref<TimerDriver> s_driver;
};

} // namespace BrineFramework
