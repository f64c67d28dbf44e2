// Spawn animations.
#include "game/board/LevelSpawnAnimation.h"

#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "game/board/LevelGenFunc.h"

void LevelSpawnAnimation::Play(board::LevelGenFunc& generator, Callback onAnimationCompleted) {
    Clear();
    SpawnLevelRoutine(generator, std::move(onAnimationCompleted));
}

void LevelSpawnAnimation::Clear() {}

void InstantSpawnAnimation::Clear() {
    m_pending = nullptr;
    m_armed = false;
}

void InstantSpawnAnimation::SpawnLevelRoutine(board::LevelGenFunc& generator, Callback onAnimationCompleted) {
    for (const eng::Ref<PebblorBehavior>& ref : generator.m_ActTiles) {
        if (PebblorBehavior* tile = ref.Get(); tile != nullptr && tile->node() != nullptr) {
            tile->node()->transform().SetLocalScale(eng::Vec3::One());
        }
    }
    m_pending = std::move(onAnimationCompleted);
    m_armed = true;
}

void InstantSpawnAnimation::Update() {
    if (!m_armed) {
        return;
    }
    m_armed = false;
    Callback done = std::move(m_pending);
    m_pending = nullptr;
    if (done) {
        done();
    }
}
