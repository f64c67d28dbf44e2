// The level controller in a scene: fresh loads, hand-built boards, unloads and the submit path.
#include "game/board/LevelSceneFixture.h"

#include "engine/core/Random.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/RenderSetup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/board/LevelGenFunc.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using flow::GameController;

using board::LevelController;
using board::PebblorBehavior;
using board::RaycastController;

namespace {

using boardtest::Block;
using boardtest::MakeLevel;

class LevelScene : public boardtest::LevelSceneFixture {};

TEST_F(LevelScene, AFreshLoadShowsEveryPlacedTileAndBecomesPlayable) {
    Build({MakeLevel({Block(4, 3), Block(5, 4)})});
    bool loaded = false;
    // No time is stepped between this call and the checks, so the callback, the busy state and the
    // input state must all be settled when LoadLevel returns.
    controller->LoadLevel(
        0, [&] { loaded = true; }, "", 0);
    EXPECT_TRUE(loaded) << "no spawn animation: playable at once";
    EXPECT_TRUE(LevelController::IsLevelLoaded());
    EXPECT_FALSE(LevelController::IsBusy());
    EXPECT_TRUE(RaycastController::isActive);
    ASSERT_EQ(BoardCount(), 12 + 20);
    // Counting free tiles guards the comparisons in the loop, which would also hold on a board
    // where every tile was wrongly blocked.
    int free = 0;
    for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
        PebblorBehavior* tile = ref.Get();
        ASSERT_NE(tile, nullptr);
        ASSERT_NE(tile->IconSpriteRenderer(), nullptr);
        // Three things must agree for each tile: the tint the player sees, the view's own flag and
        // the model's free state.
        EXPECT_EQ(tile->IconSpriteRenderer()->color(),
                  tile->IsClickable() ? PebblorBehavior::FreeTint : PebblorBehavior::BlockedTint);
        EXPECT_EQ(tile->IsClickable(), tile->boardTile->IsClickable());
        EXPECT_TRUE(tile->node()->activeInHierarchy());
        free += tile->IsClickable() ? 1 : 0;
    }
    EXPECT_GT(free, 0);
}

TEST_F(LevelScene, ATriplePlayedThroughTheFacadeClearsAndTheLastOneWins) {
    Build({MakeLevel({{"xxx", "xxx"}, Block(4, 3, '.')})});
    // The first string is row y = 0 and each letter's place is x, so the A lie at y = 0 and the B
    // at y = 1.
    Lay(0, {{"AAA", "BBB"}});
    ASSERT_EQ(BoardCount(), 6);
    for (int x = 0; x < 3; ++x) {
        ASSERT_TRUE(LevelController::SubmitElement(*TileAt(x, 0)));
    }
    // Long enough for the A triple to leave the dock. Three B are still on the board, so there is
    // no outcome yet.
    StepTime(1.5);
    EXPECT_EQ(DockCount(), 0);
    EXPECT_EQ(GameController::lastOutcome, GameController::LevelOutcome::None);
    for (int x = 0; x < 3; ++x) {
        ASSERT_TRUE(LevelController::SubmitElement(*TileAt(x, 1)));
    }
    StepTime(2.0);
    EXPECT_EQ(GameController::lastOutcome, GameController::LevelOutcome::Completed);
    EXPECT_FALSE(RaycastController::isActive) << "a won level takes input away";
}

TEST_F(LevelScene, UnloadingReturnsEveryTileAndANewLoadStartsClean) {
    eng::Random::Seed(7); // kinds are drawn: an unseeded draw may give the two levels no kind in common
    Build({MakeLevel({Block(3, 2), Block(4, 3)}), MakeLevel({Block(3, 1), Block(4, 2)})});
    controller->LoadLevel(0, nullptr, "", 0);
    // A copy of the list, because the next load fills LevelGenFunc with other tiles and the old
    // ones must still be found afterwards. Level 0 has 6 + 12 = 18 of them.
    std::vector<eng::Ref<PebblorBehavior>> first = LevelController::LevelGenFunc->m_ActTiles;
    controller->LoadLevel(1, nullptr, "", 0);
    EXPECT_EQ(LevelController::LoadedLevelIndex, 1);
    EXPECT_EQ(BoardCount(), 3 + 8);
    // Every tile of the old level is back in its pool: idle, or taken again by the new level.
    std::set<const PebblorBehavior*> live;
    for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
        live.insert(ref.Get());
    }
    int reused = 0;
    for (const eng::Ref<PebblorBehavior>& ref : first) {
        PebblorBehavior* tile = ref.Get();
        ASSERT_NE(tile, nullptr) << "pooled tiles are kept";
        reused += live.contains(tile) ? 1 : 0;
        // The new level needs only 11 tiles, so at least 7 of the old 18 must be idle. An old tile
        // that is active without being in the new list would be left standing in the scene.
        EXPECT_TRUE(live.contains(tile) || !tile->node()->activeSelf());
    }
    EXPECT_GT(reused, 0) << "the new level reuses pooled tiles";
    LevelController::UnloadLevel();
    EXPECT_EQ(LevelController::LevelGenFunc, nullptr);
}

TEST_F(LevelScene, ARemovalThatUncoversAFittingTileShowsTheFinger) {
    // The top tile covers an A; with two A in the dock, taking the cover uncovers the third.
    Build({MakeLevel({{"x..", "..."}, {"xxxx", "xxxx", "xxxx"}})});
    // Cells are given as x, y, layer. The bottom has A at (0, 0), (1, 0) and (0, 1) and a B at (2,
    // 0); the top B lies over the A at (0, 0).
    Lay(0, {{"B"}, {"AAB.", "A...", "...."}});
    GameController::SetHasShowGuide(true);
    ASSERT_TRUE(LevelController::SubmitElement(*TileAt(0, 1, 1)));
    ASSERT_TRUE(LevelController::SubmitElement(*TileAt(2, 0, 1)));
    StepTime(1.0);
    // The A at (1, 0) is free; taking it leaves two A in the dock and the covered A at (0, 0).
    ASSERT_TRUE(LevelController::SubmitElement(*TileAt(1, 0, 1)));
    // The dock has settled with A, B, A. The third A is still under the top tile, so there is
    // nothing to point at.
    StepTime(1.0);
    EXPECT_FALSE(dock->FingerShown());
    ASSERT_TRUE(LevelController::SubmitElement(*TileAt(0, 0, 0)));
    // There is no time step after the submit, so the finger has to appear within that call and not
    // when the flying tile lands.
    EXPECT_TRUE(dock->FingerShown()) << "the removed B uncovered an A that completes the dock's pair";
}

} // namespace

namespace {

// Uses EXPECT and not ASSERT because a fatal assertion returns without a value, which a function
// that returns an image cannot do.
eng::PixelImage DrawBoard(eng::SceneRenderer& scene, eng::OffscreenTarget& target) {
    scene.Render(target.renderer());
    eng::PixelImage image;
    EXPECT_TRUE(target.renderer().ReadPixels(image));
    return image;
}

// Draws the same scene with two renderers, one that may reuse its kept picture of the board and
// one that never does. Any frame where their pixels differ means the kept picture was out of date.
TEST_F(LevelScene, TheKeptBoardIsDrawnAgainWhileATileFliesAndTheTilesBelowAreFreed) {
    eng::InstallRendering();
    Build({MakeLevel({Block(4, 3), Block(5, 4)})});
    controller->LoadLevel(0, nullptr, "", 0);
    // Faces of their own: the test kinds have none. Their tint shows the free state.
    const auto face = eng::Sprite::FromTexture(eng::Texture::Solid(100, 120, {250, 240, 220, 255}, "face"));
    for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
        ASSERT_NE(ref.Get(), nullptr);
        // With one face on all the tiles, a tile that becomes free changes the picture through its
        // tint, which the kept board must pick up.
        ref.Get()->IconSpriteRenderer()->SetSprite(face);
    }
    std::string error;
    // Each renderer has its own target, so neither draws over the other's picture. Equal sizes let
    // the two buffers be compared as they are.
    auto keptTarget = eng::OffscreenTarget::Create(360, 780, error);
    auto freshTarget = eng::OffscreenTarget::Create(360, 780, error);
    ASSERT_NE(keptTarget, nullptr) << error;
    ASSERT_NE(freshTarget, nullptr) << error;
    eng::SceneRenderer kept;
    eng::SceneRenderer fresh;
    fresh.SetWorldKept(false);
    const auto same = [&] { return DrawBoard(kept, *keptTarget).rgba == DrawBoard(fresh, *freshTarget).rgba; };
    // Nothing moves between these frames, which lets the first renderer start keeping the board.
    // The check after the loop makes sure it did, or the comparisons would prove nothing about
    // reuse.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(same());
    }
    ASSERT_GT(kept.keptWorldFrames(), 0u);
    const eng::PixelImage before = DrawBoard(fresh, *freshTarget);
    PebblorBehavior* top = nullptr;
    for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
        if (ref.Get() != nullptr && ref.Get()->IsClickable()) {
            top = ref.Get();
            break;
        }
    }
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(LevelController::SubmitElement(*top));
    // Steps one frame at a time and compares each, so a picture that is stale for a single frame
    // during the flight is found, with its number in the trace.
    for (int frame = 0; frame < 90; ++frame) {
        SCOPED_TRACE(frame);
        Step();
        ASSERT_TRUE(same());
    }
    // The count is taken before one more still frame. Its rise shows that this very frame reused
    // the board.
    const std::uint64_t keptFrames = kept.keptWorldFrames();
    ASSERT_TRUE(same());
    EXPECT_GT(kept.keptWorldFrames(), keptFrames) << "kept again once the dock is still";
    // Two blank pictures would also be equal. A change against the picture from before the submit
    // rules that out.
    EXPECT_FALSE(DrawBoard(fresh, *freshTarget).rgba == before.rgba) << "the board was drawn at all";
    eng::UninstallRendering();
}

} // namespace
