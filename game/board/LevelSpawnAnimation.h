// How a built level's tiles appear; the completion makes the level playable.
#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace board {
class LevelGenFunc;
}

class LevelSpawnAnimation : public eng::Component {
public:
    using Callback = std::function<void()>;

    /// Stops a running animation (its callback never runs), then starts this one.
    void Play(board::LevelGenFunc& generator, Callback onAnimationCompleted);
    /// Stops the running animation.
    virtual void Clear();

protected:
    virtual void SpawnLevelRoutine(board::LevelGenFunc& generator, Callback onAnimationCompleted) = 0;
};

/// Every tile at full size; the callback one frame later.
class InstantSpawnAnimation final : public LevelSpawnAnimation {
public:
    void Clear() override;

protected:
    void SpawnLevelRoutine(board::LevelGenFunc& generator, Callback onAnimationCompleted) override;
    void Update() override;

private:
    Callback m_pending;
    bool m_armed = false;
};
