// The link: pairing with a neighbour, the sprite between the pair, taking the pair, and the snapshot text.
#include "game/board/effects/LinkedTileEffect.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/board/effects/EffectSceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using flow::GameController;

using board::ElementPosition;
using board::LevelController;
using board::LinkedTileEffect;
using board::PebblorBehavior;

using board::TileEffectType;

namespace {

using boardtest::MakeLevel;

// A link is one effect instance held by two neighbouring tiles of a layer, and these tests follow
// it from pairing to removal. Applying it to a tile picks the partner, and releasing either tile
// removes the link and leaves the other's submit for the next update, hence the Step(1) calls
// after releases. Restoring from text finds the partner by position and retries over time when
// there is none. Several tests build the layout once and lay it anew for each case, so they unload
// the level and reset shared state between cases.
class LinkedTileEffectTest : public effecttest::EffectSceneFixture {
protected:
    /// A layout of one filled layer of w x h cells over an empty one.
    void BuildTop(int w, int h) { BuildWith({MakeLevel({boardtest::Block(w, h), boardtest::Block(w, h, '.')})}); }
    /// Tiles on the top layer ('.' for none), on a fresh board of the layout.
    void LayTop(const std::vector<std::string>& rows) { Lay(0, {rows}); }
    // World position of the icon's node. The link's sprite is centred between the two icons, so
    // the tiles' own nodes would be the wrong reference.
    [[nodiscard]] static eng::Vec3 FaceAt(const PebblorBehavior* tile) {
        return tile->IconSpriteRenderer()->node()->transform().position();
    }
    // Leaves z out, so the tests say nothing about depth.
    static void ExpectNear(eng::Vec3 a, eng::Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
    }
};

} // namespace

TEST_F(LinkedTileEffectTest, ATileWithoutANeighbourOnItsLayerGetsNoLink) {
    // The gap at x=1 leaves the tile at x=0 without a neighbour on its layer, while the full layer
    // below and the tile at x=2 offer tempting wrong partners.
    BuildWith({MakeLevel({{"x.x"}, {"xxx"}})});
    Lay(0, {{"A.B"}, {"CDE"}});
    PebblorBehavior* tile = TileAt(0, 0, 0);
    EXPECT_EQ(Apply(TileEffectType::Link, tile), nullptr);
    EXPECT_EQ(tile->effect.Get(), nullptr);
    EXPECT_EQ(tile->boardTile->Effect(), TileEffectType::None) << "the board model keeps no link either";
    EXPECT_EQ(TileAt(0, 0, 1)->effect.Get(), nullptr) << "tiles of other layers are no partners";
    EXPECT_EQ(TileAt(2, 0, 0)->effect.Get(), nullptr) << "nor tiles two cells away";
}

TEST_F(LinkedTileEffectTest, TheLinkJoinsTheOnlyNeighbourAndItsSpriteLiesAlongThePair) {
    struct Case {
        const char* direction;
        std::vector<std::string> rows; ///< the first tile is the A in the middle
        ElementPosition partner;
        float turn; ///< degrees about z
    };
    // Rows are listed from y=0 down, so the partner above A has y 0 and a turn of 90 degrees, the
    // one below has y 2 and -90. The sprite lies to the right when unturned.
    const Case cases[] = {
        {"up", {".B.", ".A.", "..."}, {1, 0, 0}, 90.0f},
        {"right", {"...", ".AB", "..."}, {2, 1, 0}, 0.0f},
        {"bottom", {"...", ".A.", ".B."}, {1, 2, 0}, -90.0f},
        {"left", {"...", "BA.", "..."}, {0, 1, 0}, -180.0f},
    };
    BuildTop(3, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        LayTop(c.rows);
        PebblorBehavior* first = TileAt(1, 1);
        PebblorBehavior* second = TileAt(c.partner.x, c.partner.y);
        auto* link = ApplyAs<LinkedTileEffect>(TileEffectType::Link, first);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->FirstTile(), first);
        EXPECT_EQ(link->SecondTile(), second);
        EXPECT_EQ(second->effect.Get(), link) << "both tiles share one instance";
        EXPECT_FALSE(first->IsShuffleAllowed());
        EXPECT_FALSE(second->IsShuffleAllowed());

        eng::Node* sprite = link->linkSpriteRenderer.Get()->node();
        // An exact comparison, so the left case needs -180; the equivalent 180 would fail.
        EXPECT_EQ(sprite->transform().localEulerAngles().z, c.turn);
        // The midpoint of the two faces.
        ExpectNear(sprite->transform().position(), (FaceAt(first) + FaceAt(second)) * 0.5f);
        EXPECT_EQ(link->linkSpriteRenderer.Get()->sortingOrder(), first->IconSpriteRenderer()->sortingOrder() + 1);
        EXPECT_EQ(sprite->transform().localScale().x, 0.0f) << "the link grows in";
        // Time for the growth from scale 0 to reach its full size.
        StepTime(0.4);
        EXPECT_FLOAT_EQ(sprite->transform().localScale().x, 0.78125f);
        // Clears the board so that the next case lays its rows afresh on the same layout.
        LevelController::UnloadLevel();
    }
}

TEST_F(LinkedTileEffectTest, TakingOneTileOfThePairSendsTheOtherOnTheNextUpdate) {
    struct Case {
        const char* name;
        bool releaseSecond;
        std::function<void()> between; ///< what happens before the next update
        bool partnerFollows;
    };
    // The first two cases show that either tile may start the pair. In the other two the partner's
    // submit is already waiting when the game ends or the level goes, and it must then be dropped.
    const Case cases[] = {
        {"first released", false, [] {}, true},
        {"second released", true, [] {}, true},
        {"game over meanwhile", false, [] { GameController::isGameActive = false; }, false},
        {"level unloaded meanwhile", false, [] { LevelController::UnloadLevel(); }, false},
    };
    BuildTop(4, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The gap at x=2 keeps C out of reach, so B is the only partner A can get.
        LayTop({"AB.C"});
        // The flag is static and the game over case leaves it false, which would hold back the
        // partner in the case after it.
        GameController::isGameActive = true;
        PebblorBehavior* first = TileAt(0, 0);
        PebblorBehavior* second = TileAt(1, 0);
        ASSERT_NE(Apply(TileEffectType::Link, first), nullptr);
        // Play counts add up across cases, so the release is measured against this starting value.
        const int rubber = Sounds("rubberSound");
        PebblorBehavior* released = c.releaseSecond ? second : first;
        PebblorBehavior* partner = c.releaseSecond ? first : second;

        released->OnObjectReleased();
        EXPECT_TRUE(released->IsSubmitted());
        EXPECT_FALSE(partner->IsSubmitted()) << "never inside the release";
        EXPECT_EQ(first->effect.Get(), nullptr);
        EXPECT_EQ(second->effect.Get(), nullptr);
        EXPECT_EQ(Sounds("rubberSound"), rubber + 1);
        EXPECT_EQ(Bursts(), 1) << "a burst on the tile still to go";
        // Runs between the release and the update that would send the partner.
        c.between();
        Step(1);
        EXPECT_EQ(partner->IsSubmitted(), c.partnerFollows);
        LevelController::UnloadLevel();
        // Lets the burst die out. Bursts() counts the active ones, and the next case again expects
        // exactly 1.
        StepTime(1.5);
    }
}

TEST_F(LinkedTileEffectTest, TwoOfTheSecondKindInTheDockTakeTheSecondAtOnceAndTheFirstNext) {
    BuildTop(5, 1);
    // A at x=0 is linked to B at x=1. The two other Bs, past the gap, go to the dock first, so the
    // linked B would be the third of its kind there.
    LayTop({"AB.BB"});
    PebblorBehavior* first = TileAt(0, 0);
    PebblorBehavior* second = TileAt(1, 0);
    auto* link = ApplyAs<LinkedTileEffect>(TileEffectType::Link, first);
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(link->SecondTile(), second);
    Take(TileAt(3, 0));
    Take(TileAt(4, 0));
    ASSERT_EQ(dock->CountTiles(*second), 2);

    // The release is on A, but B is the one submitted during it. A's own submit is refused and
    // follows on the next update.
    first->OnObjectReleased();
    EXPECT_TRUE(second->IsSubmitted()) << "the waiting pair is completed at once";
    EXPECT_FALSE(first->IsSubmitted()) << "the release's own submit is refused";
    // Two Bs taken by hand and the linked one; A is not in the dock yet.
    EXPECT_EQ(DockCount(), 3);
    Step(1);
    EXPECT_TRUE(first->IsSubmitted());
}

TEST_F(LinkedTileEffectTest, APairIsTakenOnlyWhenBothTilesAreFree) {
    // C covers x=0 of the lower row, so the pair has one free tile at x=1 and one covered tile.
    BuildWith({MakeLevel({{"x.."}, {"xx."}})});
    Lay(0, {{"C"}, {"AB"}});
    PebblorBehavior* free = TileAt(1, 0, 1);
    PebblorBehavior* covered = TileAt(0, 0, 1);
    auto* link = ApplyAs<LinkedTileEffect>(TileEffectType::Link, free);
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(link->SecondTile(), covered);
    // Nothing lies on this tile itself; its covered partner is what forbids the click.
    EXPECT_FALSE(free->IsClickAllowed());
    free->OnObjectReleased();
    EXPECT_FALSE(free->IsSubmitted());
    Take(TileAt(0, 0, 0));
    EXPECT_TRUE(free->IsClickAllowed()) << "the cover is gone";
}

TEST_F(LinkedTileEffectTest, TheSnapshotNamesThePartnerAndARestoreFindsItAgain) {
    BuildTop(3, 1);
    LayTop({"ABC"});
    PebblorBehavior* first = TileAt(0, 0);
    auto* link = ApplyAs<LinkedTileEffect>(TileEffectType::Link, first);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetEffectData(), R"({"secondLinkedTileLayer":0,"secondLinkedTileX":1,"secondLinkedTileY":0})");

    // Points the link at x=2, which is no neighbour of x=0: a restore goes by the stored position
    // and does not require the tiles to touch.
    link->SetEffectData(R"({"secondLinkedTileLayer":0,"secondLinkedTileX":2,"secondLinkedTileY":0})");
    PebblorBehavior* restored = TileAt(2, 0);
    EXPECT_EQ(link->SecondTile(), restored);
    // The partner was found on the first try, so no retry was counted.
    EXPECT_EQ(link->retryCount, 0);
    EXPECT_EQ(TileAt(1, 0)->effect.Get(), nullptr) << "the old partner does not keep the pair";
    EXPECT_EQ(restored->effect.Get(), nullptr) << "the restored partner gets no effect reference";
    eng::Node* sprite = link->linkSpriteRenderer.Get()->node();
    // Read without stepping time, so the growth seen when a link is first applied is skipped on a
    // restore.
    EXPECT_FLOAT_EQ(sprite->transform().localScale().x, 0.78125f) << "a restored link is shown at full size";
    ExpectNear(sprite->transform().position(), (FaceAt(first) + FaceAt(restored)) * 0.5f);
    EXPECT_EQ(link->GetEffectData(), R"({"secondLinkedTileLayer":0,"secondLinkedTileX":2,"secondLinkedTileY":0})");
    link->SetEffectData("");
    EXPECT_EQ(link->SecondTile(), restored) << "an empty text does nothing";
}

TEST_F(LinkedTileEffectTest, APartnerNeverFoundIsRetriedTenTimesThenTheLinkGoes) {
    BuildTop(2, 1);
    LayTop({"AB"});
    PebblorBehavior* first = TileAt(0, 0);
    auto* link = ApplyAs<LinkedTileEffect>(TileEffectType::Link, first);
    ASSERT_NE(link, nullptr);
    eng::LogCapture log;
    // Cell (5, 4) lies outside the 2 by 1 board, so no try can succeed.
    link->SetEffectData(R"({"secondLinkedTileLayer":0,"secondLinkedTileX":5,"secondLinkedTileY":4})");
    // The first try happens inside SetEffectData and is counted at once.
    EXPECT_EQ(link->retryCount, 1);
    StepTime(0.5);
    EXPECT_GT(link->retryCount, 3) << "tried again every 0.1 s";
    EXPECT_EQ(first->effect.Get(), link);
    // Ten retries at 0.1 s take about one second, so 2 s more is well past the last one.
    StepTime(2.0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error,
                        "Failed to restore Link connection after 10 retries. Target tile at (0, 5, 4) not found."),
              1);
    EXPECT_EQ(first->effect.Get(), nullptr);
}

TEST_F(LinkedTileEffectTest, BadSnapshotTextsAreLoggedAndKeepThePartner) {
    BuildTop(2, 1);
    LayTop({"AB"});
    auto* link = ApplyAs<LinkedTileEffect>(TileEffectType::Link, TileAt(0, 0));
    ASSERT_NE(link, nullptr);
    // Broken JSON, a coordinate of the wrong type, and valid JSON that is not an object.
    for (const char* text : {"{oops", R"({"secondLinkedTileX":"one"})", "[1, 2]"}) {
        SCOPED_TRACE(text);
        eng::LogCapture log;
        link->SetEffectData(text);
        EXPECT_EQ(log.Count(eng::LogLevel::Error, "Failed to restore Link effect data: "), 1);
        EXPECT_EQ(link->SecondTile(), TileAt(1, 0));
        log.Clear();
        // Takes no text of its own. After a bad text it fails too, with a message of its own, and
        // the log was cleared to count just that.
        link->ForceRestoreConnection();
        EXPECT_EQ(log.Count(eng::LogLevel::Error, "Failed to force restore Link connection: "), 1);
    }
}
