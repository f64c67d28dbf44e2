// The level scene with tweens running, the sound set loaded on the null audio backend and a seeded generator.
#pragma once

#include "engine/app/Phase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/data/Paths.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/board/LevelGenFunc.h"
#include "game/board/LevelSceneFixture.h"
#include "game/board/SpriteProbe.h"
#include "kit/audio/AudioController.h"

#include <gtest/gtest.h>

#include "kit/tween/TweenCase.h"

#include <string>
#include <vector>

namespace boardtest {

class SpawnSceneFixture : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        eng::Paths::SetAssetsRoot(test::SourceAssets());
        eng::Audio::SetBackend(nullptr);
        kit::AudioController::Reset();
        kit::AudioController::Init();
        eng::Random::Seed(20240310);
    }
    void TearDown() override {
        LevelSceneFixture::TearDown();
        eng::Tweens::Main().Reset();
        kit::AudioController::Reset();
        eng::Audio::SetBackend(nullptr);
    }

    [[nodiscard]] static eng::NullAudioBackend& Backend() { return *eng::Audio::NullBackend(); }
    /// Unscaled times of the pop sounds played so far.
    [[nodiscard]] static std::vector<double> PopTimes() {
        std::vector<double> times;
        for (const eng::PlayRecord& play : Backend().plays()) {
            if (play.clip == "mj_shuffle") {
                times.push_back(play.at);
            }
        }
        return times;
    }
    /// The live generator's tile components in its sorted order (bottom layer first).
    [[nodiscard]] static std::vector<board::PebblorBehavior*> SortedViews() {
        std::vector<board::PebblorBehavior*> views;
        for (board::BoardTile* model : board::LevelController::LevelGenFunc->GetSortedTiles()) {
            views.push_back(board::LevelController::LevelGenFunc->ViewOf(*model));
        }
        return views;
    }
    [[nodiscard]] static eng::Vec3 ScaleOf(const board::PebblorBehavior* tile) {
        return tile->node()->transform().localScale();
    }
    [[nodiscard]] static eng::Node* LayerNode(int layer) {
        return board::LevelController::LevelGenFunc->Layers()[layer].LayerObject();
    }
    /// Starts a tween case now; its completion counts and remembers the time since the start.
    void Start(kit::TweenCase& tweenCase, eng::Ease ease) {
        m_startedAt = eng::Time::time();
        tweenCase.SetEasing(ease).OnComplete([this] {
            ++m_completions;
            m_completedAt = eng::Time::time() - m_startedAt;
        });
        tweenCase.StartTween();
    }
    [[nodiscard]] double Elapsed() const { return eng::Time::time() - m_startedAt; }

    double m_startedAt = 0.0;
    double m_completedAt = -1.0;
    int m_completions = 0;

    /// Steps frames until the clock reads at least `seconds` since `from`.
    static void StepUntil(double from, double seconds) {
        while (eng::Time::time() < from + seconds - 1e-6) {
            Step();
        }
    }
};

} // namespace boardtest
