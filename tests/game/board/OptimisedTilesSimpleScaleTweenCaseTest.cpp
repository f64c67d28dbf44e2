// Tiles growing in a sweep: the planned start times, the growth over time and one pop per layer.
#include "game/board/OptimisedTilesSimpleScaleTweenCase.h"

#include "engine/tween/Easing.h"
#include "game/board/SpawnSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

using board::LevelController;
using board::OptimisedTilesSimpleScaleTweenCase;
using board::PebblorBehavior;

namespace {

using boardtest::Block;
using boardtest::MakeLevel;

// Checks the tween that grows a whole board in a sweep, from the bottom layer up and column by
// column. The case plans every start and end time from the level generator when it is constructed,
// so the board has to be laid first. Tests compare that plan with times worked out by hand, or
// start the case, step the clock and read tile sizes, completions and pop sounds through the
// fixture.
constexpr float START = 0.01f;

/// Three layers: a pair of cells on top, a pair in the middle and a bottom block of three columns.
std::vector<board::LevelData> ThreeLayers() {
    return {MakeLevel({{"xx"}, {"xx"}, Block(3, 2)})};
}

class OptimisedTilesSimpleScaleTweenCaseTest : public boardtest::SpawnSceneFixture {
protected:
    void Start(const std::shared_ptr<OptimisedTilesSimpleScaleTweenCase>& sweep, eng::Ease ease) {
        SpawnSceneFixture::Start(*sweep, ease);
    }
    /// The index of a tile in the case's list.
    [[nodiscard]] static std::size_t IndexOf(const OptimisedTilesSimpleScaleTweenCase& sweep,
                                             const PebblorBehavior* tile) {
        // The case orders its own list, so a tile's index has to be looked up before its planned
        // times can be asked for.
        for (std::size_t i = 0; i < sweep.tiles.size(); ++i) {
            if (sweep.tiles[i].Get() == tile) {
                return i;
            }
        }
        ADD_FAILURE() << "tile not in the sweep";
        // The failure is already recorded; index 0 only lets the caller carry on.
        return 0;
    }
};

TEST_F(OptimisedTilesSimpleScaleTweenCaseTest, ColumnsStartAStepApartAndEachLayerAfterTheLayerBelow) {
    struct Case {
        std::string name;
        std::vector<std::vector<std::string>> kinds; ///< top layer first
        std::map<std::string, float> starts;         ///< "x,y,layer" -> seconds
    };
    // In the second case only columns 0 and 2 hold bottom tiles, so that layer takes 2 x 0.07 =
    // 0.14 s. Its layer delay brings the time to 0.24 s, the empty middle layer adds only its own
    // 0.1 s, and the top starts at 0.34 s.
    const std::vector<Case> cases = {
        {"three bottom columns, the layer above after 0.21 + 0.1",
         {{".."}, {"AB"}, {"ABC", "ABC"}},
         {{"0,0,2", 0.0f},
          {"0,1,2", 0.0f},
          {"1,0,2", 0.07f},
          {"1,1,2", 0.07f},
          {"2,0,2", 0.14f},
          {"2,1,2", 0.14f},
          {"0,0,1", 0.31f},
          {"1,0,1", 0.38f}}},
        {"an empty column adds no step, an empty layer adds its delay",
         {{"AB"}, {".."}, {"A.B", "A.."}},
         {{"0,0,2", 0.0f}, {"0,1,2", 0.0f}, {"2,0,2", 0.07f}, {"0,0,0", 0.34f}, {"1,0,0", 0.41f}}},
    };
    Build(ThreeLayers());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(0, c.kinds);
        auto sweep =
            std::make_shared<OptimisedTilesSimpleScaleTweenCase>(*LevelController::LevelGenFunc, 0.2f, 0.07f, 0.1f);
        ASSERT_EQ(sweep->tiles.size(), c.starts.size());
        float last = 0.0f;
        for (const auto& [where, start] : c.starts) {
            SCOPED_TRACE(where);
            int x = 0, y = 0, layer = 0;
            ASSERT_EQ(std::sscanf(where.c_str(), "%d,%d,%d", &x, &y, &layer), 3);
            PebblorBehavior* tile = TileAt(x, y, layer);
            ASSERT_NE(tile, nullptr);
            const std::size_t i = IndexOf(*sweep, tile);
            EXPECT_NEAR(sweep->StartOf(i), start, 1e-5f);
            EXPECT_NEAR(sweep->EndOf(i), start + 0.2f, 1e-5f);
            // Construction alone hides the tiles at zero; once the sweep runs, a waiting tile
            // stands at the small start size instead.
            EXPECT_EQ(ScaleOf(tile), eng::Vec3::Zero()) << "hidden until its turn";
            EXPECT_TRUE(tile->IsClickable()) << "shown bright while it grows";
            last = std::max(last, start + 0.2f);
        }
        // The duration is the latest end of any tile: 0.38 + 0.2 = 0.58 s in the first case and
        // 0.41 + 0.2 = 0.61 s in the second.
        EXPECT_NEAR(sweep->duration(), last, 1e-5f);
    }
}

TEST_F(OptimisedTilesSimpleScaleTweenCaseTest, EachTileGrowsFromItsOwnStartAndAllEndAtFullSizeOnce) {
    Build(ThreeLayers());
    Lay(0, {{"AB"}, {".."}, {"ABC", "ABC"}});
    auto sweep =
        std::make_shared<OptimisedTilesSimpleScaleTweenCase>(*LevelController::LevelGenFunc, 0.2f, 0.07f, 0.1f);
    std::vector<PebblorBehavior*> tiles;
    // Copied in the order of the case's list, so index i means the same tile here and in StartOf.
    for (const eng::Ref<PebblorBehavior>& ref : sweep->tiles) {
        tiles.push_back(ref.Get());
    }
    Start(sweep, eng::Ease::Linear);
    while (m_completions == 0 && Elapsed() < 2.0) {
        Step();
        if (m_completions > 0) {
            break;
        }
        const auto elapsed = static_cast<float>(Elapsed());
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const float p = std::clamp((elapsed - sweep->StartOf(i)) / 0.2f, 0.0f, 1.0f);
            ASSERT_NEAR(ScaleOf(tiles[i]).x, START + (1.0f - START) * p, 2e-3f) << "tile " << i << " at " << elapsed;
        }
    }
    EXPECT_EQ(m_completions, 1);
    // The bottom layer and its delay end at 0.31 s and the empty middle at 0.41 s. The top pair
    // starts at 0.41 and 0.48 s, and the last tile is full size at 0.68 s.
    EXPECT_NEAR(m_completedAt, 0.48 + 0.2, engtest::FRAME + 1e-4);
    for (const PebblorBehavior* tile : tiles) {
        EXPECT_EQ(ScaleOf(tile), eng::Vec3::One());
    }
    // Stepping on after the end would expose a second completion.
    StepTime(0.5);
    EXPECT_EQ(m_completions, 1);
}

TEST_F(OptimisedTilesSimpleScaleTweenCaseTest, OnePopPerLayerAsItsSweepEndsAndAtMostOnePerUpdate) {
    struct Case {
        float elementDelay;
        float layerDelay;
        std::vector<double> pops; ///< seconds after the start
    };
    // Bottom columns end at 0.21 (layer 2), the empty middle at 0.31, the top pair at 0.55; with no
    // delays every layer is due at once and the pops follow on three updates.
    const std::vector<Case> cases = {
        {0.07f, 0.1f, {0.21, 0.31, 0.55}},
        {0.0f, 0.0f, {engtest::FRAME, 2 * engtest::FRAME, 3 * engtest::FRAME}},
    };
    Build(ThreeLayers());
    for (const Case& c : cases) {
        SCOPED_TRACE("element delay " + std::to_string(c.elementDelay));
        Lay(0, {{"AB"}, {".."}, {"ABC", "ABC"}});
        Backend().ClearPlays();
        // A layer's pop is due when the steps of its columns are used up, not when its tiles are
        // full size. The top pair starts at 0.41 s and has two steps of 0.07 s, which gives 0.55
        // s.
        auto sweep = std::make_shared<OptimisedTilesSimpleScaleTweenCase>(*LevelController::LevelGenFunc, 0.2f,
                                                                          c.elementDelay, c.layerDelay);
        EXPECT_EQ(sweep->currentLayer, 2) << "the bottom layer's pop comes first";
        m_completions = 0;
        Start(sweep, eng::Ease::OutBack);
        StepTime(1.0);
        EXPECT_EQ(m_completions, 1);
        const std::vector<double> pops = PopTimes();
        ASSERT_EQ(pops.size(), c.pops.size());
        for (std::size_t i = 0; i < pops.size(); ++i) {
            // Pops are recorded in clock time, so the start is subtracted before comparing.
            const double at = pops[i] - m_startedAt;
            EXPECT_GE(at, c.pops[i] - 1e-4) << "pop " << i;
            // A pop can only sound on an update, so it may come up to a frame late but not early.
            EXPECT_LT(at, c.pops[i] + engtest::FRAME) << "pop " << i;
        }
        // The index counts down from 2 with each pop, and -1 means that no layer is left to sound.
        EXPECT_EQ(sweep->currentLayer, -1);
    }
}

TEST_F(OptimisedTilesSimpleScaleTweenCaseTest, KilledSweepNeverCallsBack) {
    Build(ThreeLayers());
    Lay(0, {{"AB"}, {".."}, {"ABC", "ABC"}});
    auto sweep =
        std::make_shared<OptimisedTilesSimpleScaleTweenCase>(*LevelController::LevelGenFunc, 0.2f, 0.07f, 0.1f);
    Start(sweep, eng::Ease::OutBack);
    // At 0.2 s some tiles are part grown and others have not started. The second stepped after the
    // kill goes past the planned end at 0.68 s, so a completion that survived would be counted.
    StepTime(0.2);
    sweep->Kill();
    StepTime(1.0);
    EXPECT_EQ(m_completions, 0);
    EXPECT_FALSE(sweep->IsActive());
}

} // namespace
