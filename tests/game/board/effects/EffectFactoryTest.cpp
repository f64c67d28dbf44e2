// The default effect factory: shipped templates, copies under tiles, and effects placed by the generator.
#include "game/board/effects/EffectFactory.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/board/effects/CrateTileEffect.h"
#include "game/board/effects/EffectSceneFixture.h"
#include "game/board/effects/GoldenTreeEffect.h"
#include "game/board/effects/IceTileEffect.h"
#include "game/board/effects/LinkedTileEffect.h"
#include "game/board/effects/UnknownTileEffect.h"

#include <gtest/gtest.h>

#include <string>

using board::CrateTileEffect;
using board::GoldenTreeEffect;
using board::IceTileEffect;
using board::LevelController;
using board::LinkedTileEffect;
using board::PebblorBehavior;
using board::TileEffect;
using board::UnknownTileEffect;

using board::TileEffectType;

namespace {

using boardtest::Block;
using boardtest::MakeLevel;

// These tests check the factory functions in board::effects from both ends. Templates are loaded
// from the shipped assets and inspected for kind and parts, and copies are then made on laid
// tiles, by a direct MakeEffect call, by the fixture's Apply() or by the generator during a level
// load. Templates stay inactive while a copy is active and hangs under its tile. The particle
// handles are static members of the effect classes, so they outlive a test, and the registry has
// to be in the wanted state before InitTemplates runs.
class EffectFactoryTest : public effecttest::EffectSceneFixture {};

/// The parts a template must carry for its kind: renderers and particle templates.
void ExpectParts(const TileEffect& effect) {
    // The casts choose the branch by the runtime class, not by EffectType(), so an effect class
    // without a branch here ends in the failure at the bottom.
    if (const auto* crate = dynamic_cast<const CrateTileEffect*>(&effect)) {
        EXPECT_FALSE(crate->crateTileSprite.empty());
        EXPECT_NE(crate->crateParticle.Get(), nullptr);
        // -1 is what the static handle holds when no particle registry exists, as the last test of
        // this file shows, so any other value means the burst was registered.
        EXPECT_NE(CrateTileEffect::particleHash, -1);
    } else if (const auto* ice = dynamic_cast<const IceTileEffect*>(&effect)) {
        EXPECT_NE(ice->iceSpriteRenderer.Get(), nullptr);
        EXPECT_EQ(ice->stageSprites.size(), 3u);
        EXPECT_NE(IceTileEffect::particleHash, -1);
    } else if (const auto* tree = dynamic_cast<const GoldenTreeEffect*>(&effect)) {
        EXPECT_NE(tree->treeSpriteRenderer.Get(), nullptr);
        EXPECT_EQ(tree->stageSprites.size(), 3u);
        // Stages pair sprites with burst nodes by index, so the lists must be equally long. A
        // failed ASSERT leaves only this helper; the caller's loop goes on with its next template.
        ASSERT_EQ(tree->dstPosTrans.size(), tree->stageSprites.size());
        // The entries are node paths, not node references. They are resolved from the effect's own
        // node, so renaming a child in the prefab shows up here.
        for (const std::string& path : tree->dstPosTrans) {
            EXPECT_NE(tree->node()->Find(path), nullptr) << path;
        }
        EXPECT_NE(GoldenTreeEffect::particleHash, -1);
        EXPECT_NE(GoldenTreeEffect::particleHash, IceTileEffect::particleHash) << "each kind has its own burst";
    } else if (const auto* link = dynamic_cast<const LinkedTileEffect*>(&effect)) {
        EXPECT_NE(link->linkSpriteRenderer.Get(), nullptr);
        EXPECT_NE(LinkedTileEffect::particleHash, -1);
    } else if (const auto* unknown = dynamic_cast<const UnknownTileEffect*>(&effect)) {
        EXPECT_FALSE(unknown->unknownSprite.empty());
    } else {
        ADD_FAILURE() << "an effect of no known class";
    }
}

} // namespace

TEST_F(EffectFactoryTest, EveryTemplateOfTheShippedDatabaseLoadsWithItsKindAndParts) {
    std::shared_ptr<board::LevelDatabase> shipped = boardtest::ShippedDatabase();
    ASSERT_NE(shipped, nullptr);
    // One template for each of the five kinds. Adding a sixth to the database stops the test here,
    // a reminder that ExpectParts needs a branch for it too.
    ASSERT_EQ(shipped->TileEffects().size(), 5u);
    // The capture starts before InitTemplates so that whatever loading logs is counted as well.
    eng::LogCapture log;
    board::effects::InitTemplates(*shipped);
    for (const board::TileEffectTemplate& effect : shipped->TileEffects()) {
        SCOPED_TRACE(effect.templatePath);
        TileEffect* loaded = board::effects::Template(effect);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->EffectType(), effect.effectType);
        EXPECT_FALSE(loaded->node()->activeInHierarchy()) << "templates run no hooks";
        ExpectParts(*loaded);
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, ""), 0);
    // Stricter than the two counts above: a captured line of any level fails the test, and its
    // text is printed.
    for (const auto& [level, line] : log.Lines()) {
        ADD_FAILURE() << line;
    }
}

TEST_F(EffectFactoryTest, ACopyLiesUnderTheTilesVisualsWithItsPlacementReset) {
    BuildWith({MakeLevel({{"x."}, {"xx"}})});
    Lay(0, {{"A"}, {".B"}});
    // The cell above x=1 is empty on the top layer, so this tile of the lower layer is uncovered.
    PebblorBehavior* tile = TileAt(1, 0, 1);
    const board::TileEffectTemplate* ice = LevelController::GetTileEffect(TileEffectType::Ice);
    ASSERT_NE(ice, nullptr);
    // MakeEffect is called directly to see the state between making and attaching. The copy
    // already knows its tile, while the tile holds nothing until its own ApplyEffect runs.
    TileEffect* made = board::effects::MakeEffect(*ice, *tile);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, board::effects::Template(*ice));
    EXPECT_EQ(made->node()->parent(), tile->GetVisualTransform());
    EXPECT_EQ(made->node()->name(), "IceTileEffect(Clone)");
    // The template is inactive in the hierarchy, so a copy that kept that state would run no
    // hooks.
    EXPECT_TRUE(made->node()->activeInHierarchy());
    EXPECT_EQ(made->node()->transform().localPosition(), eng::Vec3::Zero());
    EXPECT_EQ(made->node()->transform().localScale(), eng::Vec3::One());
    EXPECT_EQ(made->linkedTile, tile);
    EXPECT_EQ(made->EffectType(), TileEffectType::Ice);
    EXPECT_EQ(tile->effect.Get(), nullptr) << "the tile takes it when asked";
    tile->ApplyEffect(made);
    EXPECT_EQ(tile->effect.Get(), made);
}

TEST_F(EffectFactoryTest, TheGeneratorPutsTheLayoutsEffectsOnItsTilesThroughTheFactory) {
    // The digits in the top layer stand for effects: 1, 2 and 3 at x 0, 1 and 2 come out as
    // Unknown, Crate and Ice.
    BuildWith({MakeLevel({{"123"}, Block(3, 1)})});
    // LoadLevel is used in place of Lay() because the generator itself must place the effects,
    // through the effectFactory that BuildWith set.
    controller->LoadLevel(0, nullptr, "", 0);
    struct Case {
        int x;
        TileEffectType type;
    };
    for (const Case& c :
         {Case{0, TileEffectType::Unknown}, Case{1, TileEffectType::Crate}, Case{2, TileEffectType::Ice}}) {
        SCOPED_TRACE(c.x);
        PebblorBehavior* tile = TileAt(c.x, 0, 0);
        ASSERT_NE(tile, nullptr);
        ASSERT_NE(tile->effect.Get(), nullptr);
        EXPECT_EQ(tile->effect.Get()->EffectType(), c.type);
        EXPECT_EQ(tile->effect.Get()->linkedTile, tile);
    }
}

TEST_F(EffectFactoryTest, AMissingOrWrongTemplateIsLoggedAndMakesNothing) {
    BuildWith({MakeLevel({{"x."}, {"xx"}})});
    Lay(0, {{"A"}, {".B"}});
    struct Case {
        const char* path;
        const char* logged;
    };
    // The two ways a template can fail: a path that leads to nothing, and an asset whose root
    // carries no effect.
    const Case cases[] = {
        {"Assets/GameRes/Prefabs/TileEffects/NoSuchEffect",
         "tile effect template Assets/GameRes/Prefabs/TileEffects/NoSuchEffect"},
        {"Assets/GameRes/Levels/LevelDatabase", "the root node has no effect component"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        eng::LogCapture log;
        // Built by hand and absent from the database, so the path is first looked up inside
        // MakeEffect. Naming a valid kind, Crate, must not bring in another template instead.
        const board::TileEffectTemplate effect{TileEffectType::Crate, c.path};
        EXPECT_EQ(board::effects::MakeEffect(effect, *TileAt(0, 0, 0)), nullptr);
        EXPECT_EQ(log.Count(eng::LogLevel::Error, c.logged), 1);
    }
}

TEST_F(EffectFactoryTest, WithoutAParticleRegistryEffectsWorkAndPlayNoBursts) {
    // The registry must be gone before BuildWith, whose InitTemplates call sets the static
    // handles. An earlier test may have left a real handle in CrateTileEffect, and the -1 below
    // shows it was overwritten. Bursts() cannot be used from here on, as it reads through the
    // particles pointer.
    eng::DestroyImmediate(particles->node());
    particles = nullptr;
    BuildWith({MakeLevel({{"x..."}, {"xxxx"}})});
    Lay(0, {{"A"}, {"BCDE"}});
    EXPECT_EQ(CrateTileEffect::particleHash, -1);
    PebblorBehavior* tile = TileAt(1, 0, 1);
    ASSERT_NE(Apply(TileEffectType::Crate, tile), nullptr);
    eng::LogCapture log;
    // This submit takes the crate at x=1 off, the moment at which its burst would play.
    Take(TileAt(2, 0, 1));
    EXPECT_EQ(tile->effect.Get(), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "ParticlesController"), 0) << "a -1 handle is skipped quietly";
}
