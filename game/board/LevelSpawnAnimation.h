// How a built level's tiles appear; the completion makes the level playable.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/task/Task.h"
#include "engine/task/TaskGroup.h"
#include "game/board/Fwd.h"

namespace board {

/// A component of the game scene that the level controller plays after each load. Each kind calls the
/// completion exactly once when it runs to its end, never inside Play, and never once cleared. The
/// generator must outlive the animation or be unloaded with Clear (the level controller does both).
class LevelSpawnAnimation : public eng::Component {
public:
    using Callback = std::function<void()>;

    /// Stops a running animation (its callback never runs), then starts this one.
    void Play(board::LevelGenFunc& generator, Callback onAnimationCompleted);
    /// Stops the running animation.
    virtual void Clear();
    /// Whether the routine is still stepping (a tween case of the kind may outlast it).
    [[nodiscard]] bool IsRoutineRunning() const { return animationRoutine.Count() > 0; }

protected:
    /// The kind's routine, started by Play on the task scheduler: it runs at once up to its first wait.
    virtual eng::Task<void> SpawnLevelRoutine(board::LevelGenFunc& generator, Callback onAnimationCompleted) = 0;
    void OnDestroy() override { Clear(); }

    eng::TaskGroup animationRoutine; ///< the running routine; stopping it frees it without resuming
};

/// Every tile at full size; the callback one frame later.
class InstantSpawnAnimation final : public LevelSpawnAnimation {
public:
    /// Registers the component type "InstantSpawnAnimation".
    static void Register();

protected:
    eng::Task<void> SpawnLevelRoutine(board::LevelGenFunc& generator, Callback onAnimationCompleted) override;
};

} // namespace board
