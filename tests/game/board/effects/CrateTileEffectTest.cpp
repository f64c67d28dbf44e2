// The crate: hidden face, refused taps, breaking at a submit that finds it free or the board stuck.
#include "game/board/effects/CrateTileEffect.h"

#include "game/board/effects/EffectSceneFixture.h"
#include "game/board/effects/GoldenTreeEffect.h"
#include "game/board/effects/IceTileEffect.h"

#include <gtest/gtest.h>

using board::CrateTileEffect;
using board::ElementPosition;
using board::LevelController;
using board::PebblorBehavior;

using board::TileEffectType;

namespace {

using boardtest::MakeLevel;

// Drives crates through small hand-laid boards, where the letters name the tiles and layer 0 is
// the top one. A test applies effects to chosen tiles, submits another tile with Take or
// TakeByHint, and then reads the effect, the renderers and the counts of sounds and bursts.
// Submitting is what gives a crate its chance to break, so the order of applying and taking
// matters. In LayCoveredRow, A lies over B, while C, D and E are free.
class CrateTileEffectTest : public effecttest::EffectSceneFixture {
protected:
    /// One tile on the top layer over the first of four bottom tiles.
    void LayCoveredRow() {
        BuildWith({MakeLevel({{"x..."}, {"xxxx"}})});
        Lay(0, {{"A"}, {"BCDE"}});
    }
};

} // namespace

TEST_F(CrateTileEffectTest, ACrateHidesTheFaceKeepsTheTileAndShowsItAgainWhenBroken) {
    LayCoveredRow();
    PebblorBehavior* tile = TileAt(1, 0, 1);
    ASSERT_NE(ApplyAs<CrateTileEffect>(TileEffectType::Crate, tile), nullptr);
    EXPECT_EQ(tile->boardTile->Effect(), TileEffectType::Crate) << "the board model knows the effect";
    EXPECT_FALSE(tile->IconSpriteRenderer()->enabled());
    EXPECT_TRUE(tile->BackgroundSpriteRenderer()->node()->activeSelf());
    EXPECT_EQ(tile->BackgroundSpriteRenderer()->spritePath(), "Assets/GameRes/Sprites/Effects/crate.png");

    // The tile is free, so the refused tap below is down to the crate and not to a covering tile.
    ASSERT_TRUE(tile->IsClickable());
    tile->OnObjectReleased();
    EXPECT_EQ(DockCount(), 0) << "a crated tile is not taken";
    EXPECT_FALSE(tile->IsSubmitted());

    // Takes D, a different tile, so the crate on C breaks without being touched itself.
    Take(TileAt(2, 0, 1));
    EXPECT_EQ(tile->effect.Get(), nullptr) << "a free crate breaks at any submit";
    EXPECT_EQ(tile->boardTile->Effect(), TileEffectType::None);
    EXPECT_TRUE(tile->IconSpriteRenderer()->enabled());
    EXPECT_FALSE(tile->BackgroundSpriteRenderer()->node()->activeSelf());
    EXPECT_EQ(tile->BackgroundSpriteRenderer()->spritePath(), "");
    EXPECT_EQ(Sounds("crateCrackSound"), 1);
    EXPECT_EQ(Bursts(), 1);
    tile->OnObjectReleased();
    EXPECT_TRUE(tile->IsSubmitted()) << "the broken crate's tile is taken like a plain tile";
}

TEST_F(CrateTileEffectTest, ACoveredCrateSurvivesTheSubmitThatUncoversItAndBreaksAtTheNext) {
    LayCoveredRow();
    PebblorBehavior* crated = TileAt(0, 0, 1);
    ASSERT_FALSE(crated->IsClickable());
    ASSERT_NE(Apply(TileEffectType::Crate, crated), nullptr);

    // A covers B. While this submit runs its hooks, B still has its old flag and counts as
    // covered, so the crate stays; the flag turns true only afterwards. Refreshing the flags first
    // would break the crate one submit too early.
    Take(TileAt(0, 0, 0));
    EXPECT_NE(crated->effect.Get(), nullptr) << "free states are refreshed only after the hooks";
    EXPECT_TRUE(crated->IsClickable());
    EXPECT_EQ(Sounds("crateCrackSound"), 0);

    Take(TileAt(3, 0, 1));
    EXPECT_EQ(crated->effect.Get(), nullptr);
    EXPECT_EQ(Sounds("crateCrackSound"), 1);
}

TEST_F(CrateTileEffectTest, ACrackSoundPlaysOnceForCratesBrokenTogether) {
    BuildWith({MakeLevel({{"x..."}, {"xxxx"}})});
    Lay(0, {{"A"}, {"BCDE"}});
    ASSERT_NE(Apply(TileEffectType::Crate, TileAt(1, 0, 1)), nullptr);
    ASSERT_NE(Apply(TileEffectType::Crate, TileAt(2, 0, 1)), nullptr);
    // One submit breaks both crates, so the cracks fall within the minimum delay and share one
    // sound, while each crate still gets its own burst.
    Take(TileAt(3, 0, 1));
    EXPECT_EQ(TileAt(1, 0, 1)->effect.Get(), nullptr);
    EXPECT_EQ(TileAt(2, 0, 1)->effect.Get(), nullptr);
    EXPECT_EQ(Sounds("crateCrackSound"), 1) << "a minimum delay of 0.3 s between crate cracks";
    EXPECT_EQ(Bursts(), 2);
}

TEST_F(CrateTileEffectTest, AStuckBoardBreaksEveryCrateIceAndTreeFreeOrNot) {
    BuildWith({MakeLevel({{"xxx."}, {"xxxx"}})});
    // A, B and C cover D, E and F, and G is free. The cases put an effect on every tile but F,
    // which stays plain so that it can be taken.
    Lay(0, {{"ABC"}, {"DEFG"}});
    struct Case {
        TileEffectType type;
        ElementPosition at;
    };
    const Case cases[] = {{TileEffectType::Crate, {0, 0, 0}},      {TileEffectType::Ice, {1, 0, 0}},
                          {TileEffectType::GoldenTree, {2, 0, 0}}, {TileEffectType::Crate, {0, 0, 1}},
                          {TileEffectType::Ice, {1, 0, 1}},        {TileEffectType::GoldenTree, {3, 0, 1}}};
    for (const Case& c : cases) {
        ASSERT_NE(Apply(c.type, TileAt(c.at.x, c.at.y, c.at.layerId)), nullptr) << c.at.ToString();
    }
    // A stale board where no tile holds the clickable flag, then a hint takes a plain covered tile.
    for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
        // Clearing the flags also on A, B, C and G, which lie uncovered, leaves no effect free to
        // break on its own account, so only the stuck board can explain the breaks.
        ref.Get()->SetIsClickable(false);
    }
    // F lies under C and has its flag cleared, so it is taken by hint.
    TakeByHint(TileAt(2, 0, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.ToString());
        EXPECT_EQ(TileAt(c.at.x, c.at.y, c.at.layerId)->effect.Get(), nullptr);
    }
    // One burst for each of the six cases: two crates, two ices and two trees.
    EXPECT_EQ(Bursts(), 6);
    EXPECT_EQ(Sounds("crateCrackSound"), 1) << "the crate cracks audibly";
    EXPECT_EQ(Sounds("iceCrackSound"), 0) << "ice and trees break silently";
}

TEST_F(CrateTileEffectTest, ReturningTheTileToItsPoolPutsTheFaceBack) {
    LayCoveredRow();
    PebblorBehavior* tile = TileAt(1, 0, 1);
    ASSERT_NE(Apply(TileEffectType::Crate, tile), nullptr);
    // The tile pointer is read again after the unload, which relies on the pool keeping the tile
    // alive once its level is gone.
    LevelController::UnloadLevel();
    EXPECT_EQ(tile->effect.Get(), nullptr);
    EXPECT_TRUE(tile->IconSpriteRenderer()->enabled());
    EXPECT_EQ(tile->BackgroundSpriteRenderer()->spritePath(), "");
}
