// Tiles growing in after random delays: timing per tile, the ease, the pop sounds, kill and complete.
#include "game/board/OptimisedTilesScaleTweenCase.h"

#include "engine/scene/Object.h"
#include "engine/tween/Easing.h"
#include "game/board/SpawnSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using board::LevelController;
using board::OptimisedTilesScaleTweenCase;
using board::PebblorBehavior;

namespace {

using boardtest::Block;
using boardtest::MakeLevel;

// Checks the tween that grows a list of tiles from a hundredth of their size to full size, each
// after a delay drawn between two bounds. A test lays a one-layer board, passes its sorted views
// to a case, starts it through the fixture and steps the clock until the shared completion counter
// rises. Tests that run several rounds zero that counter and unload the level between them. Pop
// sounds are read back from the audio backend, whose record is cleared before a round that counts
// them.
constexpr float START = 0.01f;

class OptimisedTilesScaleTweenCaseTest : public boardtest::SpawnSceneFixture {
protected:
    /// One layer of w x h tiles of mixed kinds (at most 5 x 4); a second call replaces the board.
    void LayBlock(int w, int h) {
        // The level is built once, and its 5 x 4 block is what limits w and h; later calls only
        // lay new tiles on it.
        if (controller == nullptr) {
            Build({MakeLevel({Block(5, 4)})});
        }
        std::vector<std::string> rows;
        for (int y = 0; y < h; ++y) {
            std::string row;
            for (int x = 0; x < w; ++x) {
                // Kinds A to E run along the diagonals: cell (2, 1) gives 3 and so D, while (3, 2)
                // wraps to 0 and so A.
                row += static_cast<char>('A' + (x + y) % 5);
            }
            rows.push_back(row);
        }
        Lay(0, {rows});
    }

    void Start(const std::shared_ptr<OptimisedTilesScaleTweenCase>& grow, eng::Ease ease) {
        // The qualified name is needed because this overload hides the base one.
        SpawnSceneFixture::Start(*grow, ease);
    }
};

TEST_F(OptimisedTilesScaleTweenCaseTest, EqualDelaysStartEveryTileTogetherAndLastDelayPlusGrowTime) {
    struct Case {
        float delay;
        float grow;
    };
    for (const Case c : {Case{0.3f, 0.2f}, Case{0.0f, 0.25f}, Case{0.15f, 0.5f}}) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + ", grow " + std::to_string(c.grow));
        LayBlock(4, 3);
        const std::vector<PebblorBehavior*> tiles = SortedViews();
        auto grow = std::make_shared<OptimisedTilesScaleTweenCase>(tiles, c.grow, c.delay, c.delay);
        // The duration is the largest delay plus the grow time: 0.3 + 0.2 = 0.5 s in the first
        // case.
        EXPECT_FLOAT_EQ(grow->duration(), c.delay + c.grow);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_FLOAT_EQ(grow->DelayOf(i), c.delay);
        }
        m_completions = 0;
        Start(grow, eng::Ease::OutQuad);
        while (m_completions == 0 && Elapsed() < 2.0) {
            Step();
            for (const PebblorBehavior* tile : tiles) {
                ASSERT_EQ(ScaleOf(tile), ScaleOf(tiles.front())) << "every tile grows at the same moment";
            }
        }
        EXPECT_EQ(m_completions, 1);
        EXPECT_NEAR(m_completedAt, c.delay + c.grow, engtest::FRAME + 1e-4);
        LevelController::UnloadLevel();
    }
}

TEST_F(OptimisedTilesScaleTweenCaseTest, ReviveCaseKeepsEachTileSmallForItsOwnDelayThenGrowsForAQuarterSecond) {
    for (const std::uint32_t seed : {1u, 77u, 4096u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The delays can be read as soon as the case is constructed, so the seed has to be set
        // before that for the run to be repeatable.
        eng::Random::Seed(seed);
        LayBlock(5, 4);
        Backend().ClearPlays();
        const std::vector<PebblorBehavior*> tiles = SortedViews();
        auto grow = std::make_shared<OptimisedTilesScaleTweenCase>(tiles, 0.25f, 0.05f, 0.4f);
        float largest = 0.0f;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            ASSERT_GE(grow->DelayOf(i), 0.05f - 1e-6f);
            ASSERT_LE(grow->DelayOf(i), 0.4f + 1e-6f);
            largest = std::max(largest, grow->DelayOf(i));
        }
        // The largest delay actually drawn counts, not the upper bound of 0.4 s, so the duration
        // changes with the seed.
        EXPECT_FLOAT_EQ(grow->duration(), largest + 0.25f);
        m_completions = 0;
        Start(grow, eng::Ease::OutSine);
        while (m_completions == 0 && Elapsed() < 2.0) {
            Step();
            // The completing step is left out of the curve check; the exact final size is tested
            // after the loop.
            if (m_completions > 0) {
                break;
            }
            const auto elapsed = static_cast<float>(Elapsed());
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                // With a delay of 0.1 s and 0.225 s elapsed, progress is 0.125 / 0.25 = 0.5. The
                // clamp holds a tile at the start size during its delay and at full size
                // afterwards.
                const float p = std::clamp((elapsed - grow->DelayOf(i)) / 0.25f, 0.0f, 1.0f);
                const float expected = START + (1.0f - START) * eng::Easing::Evaluate(eng::Ease::OutSine, p);
                ASSERT_NEAR(ScaleOf(tiles[i]).x, expected, 2e-3f) << "tile " << i << " at " << elapsed;
                ASSERT_EQ(ScaleOf(tiles[i]).x, ScaleOf(tiles[i]).z);
            }
        }
        EXPECT_EQ(m_completions, 1);
        for (const PebblorBehavior* tile : tiles) {
            EXPECT_EQ(ScaleOf(tile), eng::Vec3::One());
        }
        const std::vector<double> pops = PopTimes();
        EXPECT_GE(pops.size(), 1u);
        // The longest possible run is 0.4 + 0.25 = 0.65 s, which has room for seven pops a tenth
        // of a second apart.
        EXPECT_LE(pops.size(), 7u);
        for (std::size_t i = 1; i < pops.size(); ++i) {
            EXPECT_GE(pops[i] - pops[i - 1], 0.1 - 1e-9);
        }
        LevelController::UnloadLevel();
    }
}

TEST_F(OptimisedTilesScaleTweenCaseTest, PopsStartAtTheFirstUpdateAreATenthApartAndStopAtSeven) {
    struct Case {
        float grow;
        std::size_t pops;
    };
    // A growth of 0.25 s has room for pops at about 0, 0.1 and 0.2 s, and one of 0.05 s only for
    // the first. Two seconds would hold far more, so that case shows the limit of seven.
    for (const Case c : {Case{2.0f, 7u}, Case{0.25f, 3u}, Case{0.05f, 1u}}) {
        SCOPED_TRACE("grow " + std::to_string(c.grow));
        LayBlock(2, 2);
        Backend().ClearPlays();
        auto grow = std::make_shared<OptimisedTilesScaleTweenCase>(SortedViews(), c.grow, 0.0f, 0.0f);
        m_completions = 0;
        Start(grow, eng::Ease::Linear);
        Step();
        ASSERT_EQ(PopTimes().size(), 1u) << "the first update pops";
        StepTime(c.grow + 0.2);
        EXPECT_EQ(m_completions, 1);
        const std::vector<double> pops = PopTimes();
        EXPECT_EQ(pops.size(), c.pops);
        EXPECT_EQ(grow->SoundCount(), static_cast<int>(c.pops));
        for (std::size_t i = 1; i < pops.size(); ++i) {
            EXPECT_GE(pops[i] - pops[i - 1], 0.1 - 1e-9);
            EXPECT_LT(pops[i] - pops[i - 1], 0.1 + engtest::FRAME);
        }
        LevelController::UnloadLevel();
    }
}

TEST_F(OptimisedTilesScaleTweenCaseTest, WithoutTheSoundSetTheTilesStillGrowSilently) {
    LayBlock(3, 2);
    kit::AudioController::Reset();
    Backend().ClearPlays();
    auto grow = std::make_shared<OptimisedTilesScaleTweenCase>(SortedViews(), 0.2f, 0.0f, 0.1f);
    Start(grow, eng::Ease::OutBack);
    StepTime(0.5);
    EXPECT_EQ(m_completions, 1);
    EXPECT_TRUE(PopTimes().empty());
    // The run is long enough for a pop to fall due, so the counter follows sounds that were played
    // and not those that were merely due.
    EXPECT_EQ(grow->SoundCount(), 0);
}

TEST_F(OptimisedTilesScaleTweenCaseTest, BackEaseOvershootsFullSizeBeforeSettling) {
    LayBlock(1, 1);
    PebblorBehavior* tile = SortedViews().front();
    auto grow = std::make_shared<OptimisedTilesScaleTweenCase>(SortedViews(), 0.5f, 0.0f, 0.0f);
    Start(grow, eng::Ease::OutBack);
    float largest = 0.0f;
    while (m_completions == 0) {
        Step();
        // The peak lies in the middle of the growth, so the largest size over all frames is kept;
        // the last frame alone would show only full size.
        largest = std::max(largest, ScaleOf(tile).x);
    }
    EXPECT_GT(largest, 1.05f) << "the blend is not clamped: the back ease shows";
    EXPECT_EQ(ScaleOf(tile), eng::Vec3::One());
}

TEST_F(OptimisedTilesScaleTweenCaseTest, KillLeavesTheTilesWithoutCallbackAndCompleteJumpsToFullSize) {
    for (const bool kill : {true, false}) {
        SCOPED_TRACE(kill ? "kill" : "complete");
        LayBlock(3, 2);
        const std::vector<PebblorBehavior*> tiles = SortedViews();
        auto grow = std::make_shared<OptimisedTilesScaleTweenCase>(tiles, 0.3f, 0.1f, 0.1f);
        m_completions = 0;
        Start(grow, eng::Ease::Linear);
        // At 0.05 s the tiles are still inside their delay of 0.1 s, so a kill must leave them at
        // exactly the start size.
        StepTime(0.05);
        if (kill) {
            grow->Kill();
        } else {
            grow->Complete();
        }
        // Read before another step, so for Complete this already has to be full size.
        const eng::Vec3 at = ScaleOf(tiles.front());
        StepTime(0.6);
        EXPECT_EQ(m_completions, kill ? 0 : 1);
        for (const PebblorBehavior* tile : tiles) {
            EXPECT_EQ(ScaleOf(tile), (kill ? eng::Vec3{START, START, START} : eng::Vec3::One()));
        }
        EXPECT_EQ(ScaleOf(tiles.front()), at) << "nothing moves after the call";
        LevelController::UnloadLevel();
    }
}

TEST_F(OptimisedTilesScaleTweenCaseTest, ATileDestroyedMeanwhileIsSkippedAndTheRestFinish) {
    LayBlock(3, 1);
    const std::vector<PebblorBehavior*> tiles = SortedViews();
    auto grow = std::make_shared<OptimisedTilesScaleTweenCase>(tiles, 0.2f, 0.0f, 0.1f);
    Start(grow, eng::Ease::Linear);
    StepTime(0.05);
    // The raw pointer to the middle tile must not be used after this, so only its neighbours are
    // checked below.
    eng::Destroy(tiles[1]->node());
    StepTime(0.5);
    EXPECT_EQ(m_completions, 1);
    EXPECT_EQ(ScaleOf(tiles[0]), eng::Vec3::One());
    EXPECT_EQ(ScaleOf(tiles[2]), eng::Vec3::One());
}

TEST_F(OptimisedTilesScaleTweenCaseTest, NoTilesStillCompleteAfterTheGrowTime) {
    LayBlock(1, 1);
    auto grow = std::make_shared<OptimisedTilesScaleTweenCase>(std::vector<PebblorBehavior*>{}, 0.2f, 0.3f, 0.4f);
    EXPECT_FLOAT_EQ(grow->duration(), 0.2f) << "no delay drawn: the largest is taken as 0";
    Start(grow, eng::Ease::Linear);
    StepTime(0.5);
    // Completion has to be reported even with nothing to grow, or a caller waiting for it would
    // never go on.
    EXPECT_EQ(m_completions, 1);
    EXPECT_NEAR(m_completedAt, 0.2, engtest::FRAME + 1e-4);
}

} // namespace
