/*
 * Checks a set of unrelated helpers: integer rounding and modulo, range mapping, colour parsing,
 * grid filling, shuffling, delayed calls and tag searches in the node tree. The first tests call
 * pure functions and need no engine. Those on MiscellaneousScene need one, because delayed calls
 * run only when the clock advances and the task scheduler ticks, and the searches need real nodes.
 * Bad input is expected to give a harmless result together with a log entry, not an exception.
 */
#include "framework/core/Miscellaneous.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/task/Tasks.h"
#include "engine/time/Time.h"

using BrineFramework::Array2D;
using BrineFramework::Miscellaneous;

namespace {

class Marker : public eng::Component {};

constexpr int TAG_TILE = 3;

} // namespace

TEST(Miscellaneous, IntegerHelpers) {
    struct Case {
        const char* name;
        int actual;
        int expected;
    };
    // Values of the wrong parity move up by one, so -3 becomes -2 and -4 becomes -3. Mod takes the
    // sign of the divisor: -7 = -3 * 3 + 2 gives 2, and 7 = -3 * -3 - 2 gives -2. The last two
    // rows guard against overflow: INT_MIN % -1 is undefined in C++, and adding the divisor to
    // INT_MAX - 1 would exceed an int.
    for (const Case& c :
         {Case{"ToEven(0)", Miscellaneous::ToEven(0), 0}, Case{"ToEven(7)", Miscellaneous::ToEven(7), 8},
          Case{"ToEven(-3)", Miscellaneous::ToEven(-3), -2}, Case{"ToOdd(0)", Miscellaneous::ToOdd(0), 1},
          Case{"ToOdd(5)", Miscellaneous::ToOdd(5), 5}, Case{"ToOdd(-4)", Miscellaneous::ToOdd(-4), -3},
          Case{"Mod(-7, 3)", Miscellaneous::Mod(-7, 3), 2}, Case{"Mod(-1, 5)", Miscellaneous::Mod(-1, 5), 4},
          Case{"Mod(7, -3)", Miscellaneous::Mod(7, -3), -2}, Case{"Mod(9, -1)", Miscellaneous::Mod(9, -1), 0},
          Case{"Mod(INT_MIN, -1)", Miscellaneous::Mod(INT_MIN, -1), 0},
          Case{"Mod(INT_MAX - 1, INT_MAX)", Miscellaneous::Mod(INT_MAX - 1, INT_MAX), INT_MAX - 1}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(Miscellaneous, ModByZeroIsLoggedAndGivesZero) {
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    EXPECT_EQ(Miscellaneous::Mod(5, 0), 0);
    EXPECT_TRUE(log.Contains("modulo by 0"));
}

TEST(Miscellaneous, MapLimitsToTheTargetRange) {
    EXPECT_FLOAT_EQ(Miscellaneous::Map(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(Miscellaneous::Map(20, 0, 10, 100, 200), 200);
    EXPECT_FLOAT_EQ(Miscellaneous::Map(-20, 0, 10, 100, 200), 100);
    // A source range of width zero would mean dividing by zero; the start of the target range is
    // returned instead.
    EXPECT_FLOAT_EQ(Miscellaneous::Map(3, 1, 1, 0, 5), 0);
    // (2.5 - 10) / (0 - 10) = 0.75, so the limits must also work when the source runs downwards.
    EXPECT_FLOAT_EQ(Miscellaneous::Map(2.5f, 10, 0, 0, 1), 0.75f) << "a reversed source range";
}

TEST(Miscellaneous, ColorHEXReadsSixHexDigits) {
    const eng::Color orange = Miscellaneous::ColorHEX("FF8000");
    EXPECT_FLOAT_EQ(orange.r, 1.0f);
    // 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(orange.g, 0.502f, 1e-3f);
    EXPECT_FLOAT_EQ(orange.b, 0.0f);
    EXPECT_FLOAT_EQ(orange.a, 1.0f);
    EXPECT_FLOAT_EQ(Miscellaneous::ColorHEX("00ff7f").g, 1.0f);

    eng::Log::SetConsole(false);
    eng::LogCapture log;
    // A leading '#', a short or empty string and non-hex letters all give opaque black.
    for (const char* bad : {"#FF8000", "FF80", "", "GG8000"}) {
        SCOPED_TRACE(bad);
        const eng::Color c = Miscellaneous::ColorHEX(bad);
        EXPECT_EQ(c.r + c.g + c.b, 0.0f);
        EXPECT_EQ(c.a, 1.0f);
    }
    // One message is expected for the four bad strings together.
    EXPECT_EQ(log.Count("not six hexadecimal digits"), 1);
}

TEST(Miscellaneous, PopulateAreaSetsRowsAndColumnsAndSkipsCellsOutside) {
    Array2D<int> grid(3, 4);
    // The arguments after the value are column, row, width and height, while the grid itself is
    // built and indexed row first. With four columns per row, the filled cells are 1, 2, 5 and 6.
    Miscellaneous::PopulateArea(grid, 7, 1, 0, 2, 2); // columns 1-2, rows 0-1
    EXPECT_EQ(grid.Cells(), (std::vector<int>{0, 7, 7, 0, 0, 7, 7, 0, 0, 0, 0, 0}));
    Miscellaneous::PopulateArea(grid, 9, 0, 0, 0, 3);
    EXPECT_EQ(std::count(grid.Cells().begin(), grid.Cells().end(), 9), 0) << "a length of 0 sets nothing";

    eng::Log::SetConsole(false);
    eng::LogCapture log;
    // Starting at column 3, row 2, a 2x2 area would reach column 4 and row 3. Only cell (2, 3)
    // exists, so one cell is set and the rest is logged.
    Miscellaneous::PopulateArea(grid, 5, 3, 2, 2, 2);
    EXPECT_EQ(grid(2, 3), 5);
    EXPECT_EQ(std::count(grid.Cells().begin(), grid.Cells().end(), 5), 1);
    EXPECT_TRUE(log.Contains("reach outside a grid of 3x4"));

    Miscellaneous::Populate(grid, 1);
    EXPECT_EQ(std::count(grid.Cells().begin(), grid.Cells().end(), 1), 12);
    std::vector<int> list(4, 0);
    Miscellaneous::Populate(list, 2);
    EXPECT_EQ(list, (std::vector<int>{2, 2, 2, 2}));
}

TEST(Miscellaneous, ShufflesKeepEveryItemAndLeaveTheSourceListAlone) {
    // A fixed seed makes the shuffles repeatable. Sorting afterwards checks that no item was lost
    // or doubled, whatever order came out.
    eng::Random::Seed(21);
    const std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> mixed = Miscellaneous::RandomizeOrder(list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::sort(mixed.begin(), mixed.end());
    EXPECT_EQ(mixed, list);

    Array2D<int> grid(3, 3);
    for (int k = 0; k < grid.Length(); ++k) {
        grid.Cell(k) = k;
    }
    Array2D<int>& same = Miscellaneous::ShuffleMatrix(grid);
    // ShuffleMatrix works in place and returns its argument, unlike RandomizeOrder, which leaves
    // the list alone and returns a new one.
    EXPECT_EQ(&same, &grid);
    std::vector<int> cells = grid.Cells();
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// The main scheduler is shared between tests, so it is reset before each one and again before the
// engine is torn down.
class MiscellaneousScene : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Log::SetConsole(false);
        eng::TaskScheduler::Main().Reset();
    }
    void TearDown() override {
        eng::TaskScheduler::Main().Reset();
        EngineFixture::TearDown();
    }
    // The clock moves first, so that waiting tasks see the new time when the scheduler ticks.
    static void Frame(float seconds) {
        eng::Time::Advance(seconds);
        eng::TaskScheduler::Main().Tick();
    }
};

TEST_F(MiscellaneousScene, RoutinesWaitOnTheirOwnClock) {
    int scaled = 0;
    int real = 0;
    eng::Task<void> a = Miscellaneous::InvokeRoutine([&] { ++scaled; }, 0.5f);
    eng::Task<void> b = Miscellaneous::InvokeRealtimeRoutine([&] { ++real; }, 0.5f);
    // With a scale of 0 the scaled clock stops, so after 1.1 real seconds only the realtime
    // routine has passed its 0.5 s. Once the scale is back at 1, a frame of 0.6 s completes the
    // other wait.
    eng::Time::SetTimeScale(0.0f);
    Frame(1.0f);
    Frame(0.1f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    eng::Time::SetTimeScale(1.0f);
    Frame(0.6f);
    EXPECT_EQ(scaled, 1);
}

TEST_F(MiscellaneousScene, TagSearchesLookAtDirectChildrenOrTheWholeTree) {
    eng::Node* board = eng::Node::Create("Board");
    eng::Node* plain = eng::Node::Create("Plain", board);
    plain->AddComponent<Marker>();
    eng::Node* bare = eng::Node::Create("Bare", board);
    bare->SetTag(TAG_TILE);
    eng::Node* tile = eng::Node::Create("Tile", board);
    tile->SetTag(TAG_TILE);
    Marker* tileMarker = tile->AddComponent<Marker>();
    eng::Node* deep = eng::Node::Create("Deep", plain);
    deep->SetTag(TAG_TILE);
    Marker* deepMarker = deep->AddComponent<Marker>();
    // Inactive on purpose: the whole-tree search below still has to find its Marker.
    deep->SetActive(false);

    // The search stops at the first child with the tag, Bare, and does not go on to Tile, which
    // does have a Marker.
    EXPECT_EQ(Miscellaneous::FindComponentInChildWithTag<Marker>(board, TAG_TILE), nullptr)
        << "the first tagged child has no Marker";
    EXPECT_EQ(Miscellaneous::FindComponentInChildWithTag<Marker>(board, 99), nullptr);

    EXPECT_EQ(Miscellaneous::FindComponentsInChildrenWithTag<Marker>(board, TAG_TILE, false),
              (std::vector<Marker*>{tileMarker}));
    // Depth-first order: Deep lies under Plain, the first child, and so comes before Tile.
    EXPECT_EQ(Miscellaneous::FindComponentsInChildrenWithTag<Marker>(board, TAG_TILE, true),
              (std::vector<Marker*>{deepMarker, tileMarker}));
    EXPECT_EQ(Miscellaneous::FindComponentsInChildrenWithTag<Marker>(board, 99, false), std::vector<Marker*>{})
        << "Markers exist but none is tagged";
    // Bare has no Marker beneath it at all, which gives nullopt; Markers without the wanted tag
    // give an empty list. Callers can tell the two apart.
    EXPECT_EQ(Miscellaneous::FindComponentsInChildrenWithTag<Marker>(bare, TAG_TILE, true), std::nullopt);

    eng::LogCapture log;
    EXPECT_EQ(Miscellaneous::FindComponentsInChildrenWithTag<Marker>(nullptr, TAG_TILE, true), std::nullopt);
    EXPECT_TRUE(log.Contains("no parent given"));
    // The search upwards begins at the node itself.
    EXPECT_EQ(Miscellaneous::FindInParents<Marker>(deep), deepMarker);
}
