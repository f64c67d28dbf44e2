// The behaviour of each power-up: the exact rules of its effect and its busy state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/flow/PUSettings.h"

namespace flow {

class PUUIBehavior;
class PUTimer;

class PUBehavior : public eng::Component {
public:
    using Action = std::function<void()>;

    /// Takes the kind's typed settings.
    virtual void Init() = 0;
    /// Starts the effect; beforeUseFunc runs once the use is certain. False: refused, nothing changed.
    virtual bool Activate(const Action& beforeUseFunc) = 0;
    [[nodiscard]] virtual std::string GetFloatingMessage() const {
        return m_settings ? m_settings->floatingMessage : "";
    }
    [[nodiscard]] virtual PUTimer* GetTimer() { return nullptr; }
    /// The level is unloaded: pending work stops and the power-up is free.
    virtual void ResetBehavior() {}

    [[nodiscard]] const std::shared_ptr<PUSettings>& Settings() const { return m_settings; }
    [[nodiscard]] PUType Type() const { return m_settings ? m_settings->type : PUType::Hint; }
    [[nodiscard]] bool IsBusy() const { return m_isBusy; }
    /// Also marks the button dirty and re-applies its current state (busy greys it).
    void SetBusy(bool busy);
    [[nodiscard]] bool IsDirty() const { return m_isDirty; }
    void InitialiseSettings(std::shared_ptr<PUSettings> settings) { m_settings = std::move(settings); }
    void SetDirty() { m_isDirty = true; }
    void OnRedrawn() { m_isDirty = false; }
    void BindButton(PUUIBehavior* button);

protected:
    std::shared_ptr<PUSettings> m_settings;

private:
    bool m_isBusy = false;
    bool m_isDirty = true;
    eng::Ref<PUUIBehavior> m_bindBehaviour;
};

/// Moves the tiles of one kind into the dock: those completing the dock's largest group, or three of a random
/// kind on the board.
class PUHintBehavior final : public PUBehavior {
public:
    static constexpr float BUSY_TIME = 1.0f; ///< seconds, unscaled
    void Init() override;
    bool Activate(const Action& beforeUseFunc) override;
    void ResetBehavior() override;

private:
    std::shared_ptr<PUHintSettings> m_customSettings;
    std::vector<eng::Tween> m_tweens;
    eng::Tween m_delayedCall;
};

/// Deals the shuffle-able tiles onto a random permutation of their cells and grows every tile back in.
class PUShuffleBehavior final : public PUBehavior {
public:
    void Init() override;
    bool Activate(const Action& beforeUseFunc) override;
    void ResetBehavior() override { SetBusy(false); }

private:
    std::shared_ptr<PUShuffleSettings> m_customSettings;
};

/// Flies the dock's last tiles back to their board cells.
class PUUndoBehavior final : public PUBehavior {
public:
    void Init() override;
    bool Activate(const Action& beforeUseFunc) override;
    void ResetBehavior() override { SetBusy(false); }

private:
    std::shared_ptr<PUUndoSettings> m_customSettings;
};

/// The dock's eighth slot, once per level: busy until the level is unloaded.
class PUExtraSlotBehavior final : public PUBehavior {
public:
    void Init() override;
    bool Activate(const Action& beforeUseFunc) override;
    void ResetBehavior() override { SetBusy(false); }

private:
    std::shared_ptr<PUExtraSlotSettings> m_customSettings;
};

/// A count-down of a timed power-up (no power-up uses one).
class PUTimer {
public:
    PUTimer(float duration, std::function<void()> onCompleted);
    ~PUTimer() { m_delayedCall.Kill(); }
    PUTimer(const PUTimer&) = delete;
    PUTimer& operator=(const PUTimer&) = delete;
    /// 0 at creation, 1 at the end (game time).
    [[nodiscard]] float State() const;
    /// The remaining whole seconds.
    [[nodiscard]] std::string Seconds() const;
    [[nodiscard]] bool IsActive() const { return m_isActive; }
    void Disable();

private:
    float m_duration;
    float m_startTime;
    eng::Tween m_delayedCall;
    bool m_isActive = true;
};

} // namespace flow
