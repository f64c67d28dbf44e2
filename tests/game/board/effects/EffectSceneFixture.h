// A level scene with the shipped effect templates, a particle registry and the audio controller.
#pragma once

#include "game/board/LevelSceneFixture.h"

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/data/Paths.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/GameComponents.h"
#include "game/board/effects/EffectFactory.h"
#include "kit/audio/AudioController.h"
#include "kit/effects/ParticlesController.h"
#include "kit/pool/PoolManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace effecttest {

/// The five shipped templates, as the shipped database names them.
inline std::vector<board::TileEffectTemplate> ShippedTemplates() {
    const std::string folder = "Assets/GameRes/Prefabs/TileEffects/";
    return {{board::TileEffectType::Unknown, folder + "UnknownTileEffect"},
            {board::TileEffectType::Crate, folder + "CrateTileEffect"},
            {board::TileEffectType::Ice, folder + "IceTileEffect"},
            {board::TileEffectType::Link, folder + "LinkedTileEffect"},
            {board::TileEffectType::GoldenTree, folder + "GoldenTreeEffect"}};
}

/// BuildWith() makes the scene over the shipped templates with the default factory in place.
class EffectSceneFixture : public boardtest::LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        kit::PoolManager::Reset();
        eng::Paths::SetAssetsRoot(std::string(MAHJONG_SOURCE_DIR) + "/assets");
        eng::SpriteRenderer::Register();
        eng::SortingGroup::Register();
        GameComponents::Register();
        eng::Audio::SetBackend(nullptr);
        kit::AudioController::Reset();
        kit::AudioController::Init();
        particles = eng::Node::Create("Particles")->AddComponent<kit::ParticlesController>();
    }
    void TearDown() override {
        LevelSceneFixture::TearDown();
        eng::Tweens::Main().Reset();
        kit::PoolManager::Reset();
        kit::AudioController::Reset();
        eng::Audio::SetBackend(nullptr);
    }

    void BuildWith(std::vector<board::LevelData> levels) {
        Build(std::move(levels), boardtest::Kinds({10}), ShippedTemplates());
        controller->effectFactory = board::effects::MakeEffect;
        board::effects::InitTemplates(Database());
    }

    /// The template of the kind applied to the tile; the tile's effect afterwards.
    static board::TileEffect* Apply(board::TileEffectType type, board::PebblorBehavior* tile) {
        const board::TileEffectTemplate* effect = board::LevelController::GetTileEffect(type);
        if (effect == nullptr || tile == nullptr) {
            ADD_FAILURE() << "no template or no tile";
            return nullptr;
        }
        return board::effects::ApplyEffect(*effect, *tile);
    }
    template <class T> static T* ApplyAs(board::TileEffectType type, board::PebblorBehavior* tile) {
        return dynamic_cast<T*>(Apply(type, tile));
    }

    /// A manual submit of a free tile, as a release does.
    static void Take(board::PebblorBehavior* tile) { ASSERT_TRUE(board::LevelController::SubmitElement(*tile)); }
    /// A submit by the hint power-up: the tile is marked with the flag and leaves the board.
    static void TakeByHint(board::PebblorBehavior* tile) {
        tile->MarkAsSubmitted(true);
        tile->boardTile->MarkAsSubmitted();
        board::LevelController::LevelGenFunc->RemoveObject(*tile->boardTile);
        std::erase_if(board::LevelController::LevelGenFunc->m_ActTiles,
                      [&](const eng::Ref<board::PebblorBehavior>& t) { return t.Get() == tile; });
        board::LevelController::LevelGenFunc->UpdateClickableStates(false);
    }

    [[nodiscard]] static int Sounds(std::string_view name) { return eng::Audio::NullBackend()->PlayCount(name); }
    [[nodiscard]] int Bursts() const { return particles->ActiveCount(); }

    kit::ParticlesController* particles = nullptr;
};

} // namespace effecttest
