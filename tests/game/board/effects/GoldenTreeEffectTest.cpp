// The golden tree: grows with other manual submits, ignores hint submits, is counted when its own tile is taken.
#include "game/board/effects/GoldenTreeEffect.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/board/effects/EffectSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

using board::GoldenTreeEffect;
using board::LevelController;
using board::PebblorBehavior;

using board::TileEffectType;

namespace {

using boardtest::MakeLevel;

// A tree is put on one tile of a row, and other tiles are then submitted by hand with Take() or by
// the hint with TakeByHint(). The array is indexed by stage, so a stage number also names the
// sprite expected on the tree. Growth, collecting, burst positions and the snapshot text are read
// back from the tree itself, from the static GoldenTreeData and from the sound counts. LayRow()
// has to come first, since it builds the board and sets the maximum for the count.
constexpr const char* TREE_SPRITES[] = {"Assets/GameRes/Sprites/Effects/golden_tree_0.png",
                                        "Assets/GameRes/Sprites/Effects/golden_tree_1.png",
                                        "Assets/GameRes/Sprites/Effects/golden_tree_2.png"};

class GoldenTreeEffectTest : public effecttest::EffectSceneFixture {
protected:
    // The top tile covers x=0 of the lower row, which leaves x 1 to 6 free: one for the tree and
    // five to submit.
    void LayRow() {
        BuildWith({MakeLevel({{"x......"}, {"xxxxxxx"}})});
        Lay(0, {{"A"}, {"BCDEFGH"}});
        LevelController::GoldenTreeData->SetMaxGoldenTreeCnt(1);
    }
    [[nodiscard]] static int Collected() { return LevelController::GoldenTreeData->CurrentGoldenTreeCnt(); }
};

} // namespace

TEST_F(GoldenTreeEffectTest, ManualSubmitsGrowItHintSubmitsDoNotAndPastTheLastSpriteItGoesUncollected) {
    LayRow();
    PebblorBehavior* tile = TileAt(1, 0, 1);
    auto* tree = ApplyAs<GoldenTreeEffect>(TileEffectType::GoldenTree, tile);
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->IsClickAllowed());
    EXPECT_EQ(tree->treeSpriteRenderer.Get()->spritePath(), TREE_SPRITES[0]);

    struct Step {
        int x;
        bool byHint;
        int stage; ///< -1: the tree is gone
    };
    // Manual submits at x 2 and 4 bring the stage from 0 to 1 to 2, and the one at x=6 goes past
    // the last index and removes the tree. The hint submits at x 3 and 5 leave the stage as it
    // was.
    const Step steps[] = {{2, false, 1}, {3, true, 1}, {4, false, 2}, {5, true, 2}, {6, false, -1}};
    for (const Step& s : steps) {
        SCOPED_TRACE("submit of x=" + std::to_string(s.x) + (s.byHint ? " by the hint" : ""));
        if (s.byHint) {
            TakeByHint(TileAt(s.x, 0, 1));
        } else {
            Take(TileAt(s.x, 0, 1));
        }
        if (s.stage < 0) {
            EXPECT_EQ(tile->effect.Get(), nullptr);
        } else {
            // Checked with ASSERT so that the stage and sprite are read only from a tree the tile
            // still holds.
            ASSERT_EQ(tile->effect.Get(), tree);
            EXPECT_EQ(tree->Stage(), s.stage);
            EXPECT_EQ(tree->treeSpriteRenderer.Get()->spritePath(), TREE_SPRITES[s.stage]);
        }
        // The pause lets the crack sound play again, which the total of 3 below depends on.
        StepTime(0.5);
    }
    EXPECT_EQ(Collected(), 0) << "a tree that grew past its last sprite is not collected";
    // One sound for each manual submit, x 2, 4 and 6, including the one that removes the tree.
    EXPECT_EQ(Sounds("iceCrackSound"), 3);
    EXPECT_FALSE(tile->IsSubmitted());
}

TEST_F(GoldenTreeEffectTest, TakingItsTileCountsTheTreeAndTakesItOff) {
    LayRow();
    PebblorBehavior* tile = TileAt(1, 0, 1);
    auto* tree = ApplyAs<GoldenTreeEffect>(TileEffectType::GoldenTree, tile);
    ASSERT_NE(tree, nullptr);
    // The release takes the path of a player's click on the tree's own tile, not the direct submit
    // of Take().
    tile->OnObjectReleased();
    EXPECT_TRUE(tile->IsSubmitted());
    EXPECT_EQ(Collected(), 1);
    EXPECT_EQ(tile->effect.Get(), nullptr);
    EXPECT_EQ(tree->Stage(), 0) << "its own submit does not grow it";
    EXPECT_EQ(Sounds("iceCrackSound"), 0);
}

TEST_F(GoldenTreeEffectTest, BurstsPlayAtTheNodeOfTheStageTheyLeave) {
    LayRow();
    auto* tree = ApplyAs<GoldenTreeEffect>(TileEffectType::GoldenTree, TileAt(1, 0, 1));
    ASSERT_NE(tree, nullptr);
    // Positions are asked for directly without any submit, so the tree stays at stage 0 throughout
    // and the argument alone decides the node.
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stage);
        const eng::Node* at = tree->node()->Find(tree->dstPosTrans[static_cast<size_t>(stage)]);
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(tree->StageBurstPosition(stage), at->transform().position());
    }
    // Stage 3 is one past the last entry of dstPosTrans.
    EXPECT_EQ(tree->StageBurstPosition(3), tree->node()->transform().position()) << "no node: the effect's own";
}

TEST_F(GoldenTreeEffectTest, TheStageGoesThroughTheSnapshotTextAndBadTextsAreLogged) {
    LayRow();
    auto* tree = ApplyAs<GoldenTreeEffect>(TileEffectType::GoldenTree, TileAt(1, 0, 1));
    ASSERT_NE(tree, nullptr);
    Take(TileAt(2, 0, 1));
    Take(TileAt(3, 0, 1));
    EXPECT_EQ(tree->GetEffectData(), R"({"stage":2})");

    // Laid after both submits, so this tree starts at stage 0 and can get its 2 from the text
    // alone.
    auto* restored = ApplyAs<GoldenTreeEffect>(TileEffectType::GoldenTree, TileAt(4, 0, 1));
    ASSERT_NE(restored, nullptr);
    restored->SetEffectData(tree->GetEffectData());
    EXPECT_EQ(restored->Stage(), 2);
    EXPECT_EQ(restored->treeSpriteRenderer.Get()->spritePath(), TREE_SPRITES[2]);
    // Broken JSON, a stage that is no whole number, and one past the last index 2. The stage must
    // survive each of them.
    for (const char* text : {"{", R"({"stage":1.5})", R"({"stage":9})"}) {
        SCOPED_TRACE(text);
        eng::LogCapture log;
        restored->SetEffectData(text);
        EXPECT_EQ(log.Count(eng::LogLevel::Error, "Failed to restore GoldenTree effect data: "), 1);
        EXPECT_EQ(restored->Stage(), 2);
    }
}
