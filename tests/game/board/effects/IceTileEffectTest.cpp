// The ice: cracks stage by stage at submits that find it free, blocks its tile, keeps its stage in the snapshot.
#include "game/board/effects/IceTileEffect.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/board/effects/EffectSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

using board::IceTileEffect;
using board::PebblorBehavior;

using board::TileEffectType;

namespace {

using boardtest::MakeLevel;

// Ice is put on a tile of a row and cracked by submitting other tiles, with the stage, overlay
// sprite, sound count, bursts and the tile's position checked after each submit. The array is
// indexed by stage, 0 to 2, and a third crack removes the ice. A crack that leaves ice behind also
// shakes the tile's node, so the tests record the resting position before the first submit and
// compare with it later. LayRow() must run before anything is applied.
constexpr const char* ICE_SPRITES[] = {"Assets/GameRes/Sprites/Effects/ice_0.png",
                                       "Assets/GameRes/Sprites/Effects/ice_1.png",
                                       "Assets/GameRes/Sprites/Effects/ice_2.png"};

class IceTileEffectTest : public effecttest::EffectSceneFixture {
protected:
    /// One tile on the top layer over the first of six bottom tiles.
    void LayRow() {
        // Only x=0 of the lower row is covered, so ice there has to wait while x 1 to 5 are free
        // from the start.
        BuildWith({MakeLevel({{"x....."}, {"xxxxxx"}})});
        Lay(0, {{"A"}, {"BCDEFG"}});
    }
    [[nodiscard]] static std::string OverlaySprite(const IceTileEffect& ice) {
        return ice.iceSpriteRenderer.Get()->spritePath();
    }
};

} // namespace

TEST_F(IceTileEffectTest, ThreeStagesGoAfterThreeSubmitsAndAHintSubmitCounts) {
    LayRow();
    PebblorBehavior* tile = TileAt(1, 0, 1);
    auto* ice = ApplyAs<IceTileEffect>(TileEffectType::Ice, tile);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->Stage(), 0);
    EXPECT_EQ(OverlaySprite(*ice), ICE_SPRITES[0]);
    // One order above the icon, so the overlay is drawn over the tile's face.
    EXPECT_EQ(ice->iceSpriteRenderer.Get()->sortingOrder(), tile->IconSpriteRenderer()->sortingOrder() + 1);
    // Taken before the first submit, because later the shake may have moved the node.
    const eng::Vec3 home = tile->node()->transform().localPosition();

    struct Step {
        int x;
        bool byHint;
        int stage; ///< -1: the ice is gone
    };
    // Unlike the golden tree, ice counts a hint submit too: x=2 gives stage 1, the hint at x=3
    // gives 2, and x=4 removes the ice.
    const Step steps[] = {{2, false, 1}, {3, true, 2}, {4, false, -1}};
    int cracks = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("submit of x=" + std::to_string(s.x) + (s.byHint ? " by the hint" : ""));
        if (s.byHint) {
            TakeByHint(TileAt(s.x, 0, 1));
        } else {
            Take(TileAt(s.x, 0, 1));
        }
        // The counter rises in every round, so the crack that removes the ice must sound as well.
        EXPECT_EQ(Sounds("iceCrackSound"), ++cracks);
        EXPECT_GT(Bursts(), 0);
        if (s.stage < 0) {
            EXPECT_EQ(tile->effect.Get(), nullptr);
            EXPECT_EQ(tile->node()->transform().localPosition(), home) << "no shake when the ice goes";
        } else {
            ASSERT_EQ(tile->effect.Get(), ice);
            EXPECT_EQ(ice->Stage(), s.stage);
            EXPECT_EQ(OverlaySprite(*ice), ICE_SPRITES[s.stage]);
            EXPECT_TRUE(ice->IsShaking());
        }
        StepTime(0.5); // the shake ends where it began and the crack sound may play again
        EXPECT_EQ(tile->node()->transform().localPosition(), home);
    }
}

TEST_F(IceTileEffectTest, IceBlocksItsTileAndACoveredIceWaitsUntilItIsFree) {
    LayRow();
    PebblorBehavior* covered = TileAt(0, 0, 1);
    auto* ice = ApplyAs<IceTileEffect>(TileEffectType::Ice, covered);
    ASSERT_NE(ice, nullptr);
    // This submit uncovers the iced tile, yet does not crack it: the effect hooks ran while the
    // cover still counted.
    Take(TileAt(0, 0, 0));
    EXPECT_EQ(ice->Stage(), 0) << "the ice was covered when the hooks ran";
    ASSERT_TRUE(covered->IsClickable());
    // The tile is clickable by position here, so the refusal comes from the ice and not from a
    // covering tile.
    covered->OnObjectReleased();
    EXPECT_FALSE(covered->IsSubmitted()) << "an iced tile is not taken";
    Take(TileAt(1, 0, 1));
    EXPECT_EQ(ice->Stage(), 1);
}

TEST_F(IceTileEffectTest, TakingTheIceOffMidShakePutsTheTileBackInItsCell) {
    LayRow();
    PebblorBehavior* tile = TileAt(1, 0, 1);
    auto* ice = ApplyAs<IceTileEffect>(TileEffectType::Ice, tile);
    ASSERT_NE(ice, nullptr);
    const eng::Vec3 home = tile->node()->transform().localPosition();
    Take(TileAt(2, 0, 1));
    // Two updates are enough to start the shake but not to finish it. The ASSERT after it keeps
    // the test from passing on a shake that is already over.
    Step(2);
    ASSERT_TRUE(ice->IsShaking());
    // Nothing steps time after this, so the position must be restored by the removal itself and
    // not by the rest of the shake.
    tile->DisableEffect();
    EXPECT_EQ(tile->node()->transform().localPosition(), home);
}

TEST_F(IceTileEffectTest, TheStageGoesThroughTheSnapshotTextAndBadTextsChangeNothing) {
    LayRow();
    auto* ice = ApplyAs<IceTileEffect>(TileEffectType::Ice, TileAt(1, 0, 1));
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->GetEffectData(), R"({"stage":0})");
    Take(TileAt(2, 0, 1));
    const std::string saved = ice->GetEffectData();
    EXPECT_EQ(saved, R"({"stage":1})");

    // Applied after the submit, so it starts at stage 0 and the 1 below comes from the saved text.
    auto* restored = ApplyAs<IceTileEffect>(TileEffectType::Ice, TileAt(3, 0, 1));
    ASSERT_NE(restored, nullptr);
    restored->SetEffectData(saved);
    EXPECT_EQ(restored->Stage(), 1);
    EXPECT_EQ(OverlaySprite(*restored), ICE_SPRITES[1]);

    // Valid stages are 0 to 2, so 3 and -1 test the limits just outside, next to texts that do not
    // parse or hold the wrong type.
    const char* bad[] = {"not json", R"({"stage":"two"})", R"({"stage":3})", R"({"stage":-1})", ""};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        eng::LogCapture log;
        restored->SetEffectData(text);
        EXPECT_EQ(log.Count(eng::LogLevel::Error, "Failed to restore Ice effect data: "), 1);
        EXPECT_EQ(restored->Stage(), 1);
        // The sprite is compared as well, since a stage refused too late could already have
        // changed the picture.
        EXPECT_EQ(OverlaySprite(*restored), ICE_SPRITES[1]);
    }
}
