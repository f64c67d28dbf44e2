/*
 * These tests cover a mixed set of helpers: number and clock texts, random picks, delayed calls,
 * and queries on nodes, layers and circles. The pure functions are tested without a fixture. Tests
 * that need nodes, tweens or tasks use one that empties the shared schedulers before and after,
 * and delayed calls move on only when the test steps a frame. Many expected values sit on a
 * boundary, so they fix the rounding and limits that callers see.
 */
#include "framework/core/Utility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/task/Tasks.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using BrineFramework::Utility;

namespace {

// An empty component that marks the node the parent search should stop at.
class Badge : public eng::Component {};

class UtilityTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Log::SetConsole(false);
        // Both schedulers are shared by the whole process, so work left over from another test
        // would otherwise run during this test's frames.
        eng::Tweens::Main().Reset();
        eng::TaskScheduler::Main().Reset();
    }
    void TearDown() override {
        eng::Tweens::Main().Reset();
        eng::TaskScheduler::Main().Reset();
        EngineFixture::TearDown();
    }
    /// A frame of the clock, the tweens and the tasks.
    static void Frame(float seconds = 0.1f) {
        // The clock has to move first, because the tween update reads the delta times that this
        // call sets. Tasks tick last and see the same new time.
        eng::Time::Advance(seconds);
        eng::Tweens::Main().Update(eng::Time::deltaTime(), eng::Time::unscaledDeltaTime());
        eng::TaskScheduler::Main().Tick();
    }
};

} // namespace

TEST(Utility, FormatNumberToKMGScalesThenRoundsHalfToEven) {
    struct Case {
        double number;
        int places;
        const char* text;
    };
    // The number is scaled first and rounded afterwards, so 999999 becomes 999.999K and then
    // 1000K, never 1M. Ties go to the even digit: 2.5M gives 2M but 3.5M gives 4M, and 0.125 gives
    // 0.12. Trailing zeros are dropped, so 1000 with two places is 1K.
    for (const Case& c :
         {Case{999, 2, "999"}, Case{1000, 2, "1K"}, Case{1234567, 1, "1.2M"}, Case{1e13, 0, "10T"},
          Case{1500, 1, "1.5K"}, Case{2500000, 0, "2M"}, Case{3500000, 0, "4M"}, Case{-12345, 1, "-12.3K"},
          Case{999999, 0, "1000K"}, Case{1.5e9, 1, "1.5G"}, Case{12.5, 0, "12"}, Case{0.125, 2, "0.12"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utility::FormatNumberToKMG(c.number, c.places), c.text);
    }
}

TEST(Utility, FormatNumberToKMGRefusesPlacesOutsideZeroToFifteen) {
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    // The refused value is logged and the text comes out as with zero places: 1.234K becomes 1K.
    EXPECT_EQ(Utility::FormatNumberToKMG(1234, -1), "1K");
    EXPECT_TRUE(log.Contains("decimal places must lie in 0..15, got -1"));
}

TEST(Utility, ClockTextsKeepWholeMinutesAndHoursUnwrapped) {
    struct Case {
        std::string (*format)(std::int64_t);
        std::int64_t seconds;
        const char* text;
    };
    // The largest unit is not wrapped: 3725 s is 62 minutes and 5 seconds, and 90061 s is 25
    // hours, 1 minute and 1 second. For -5 the division truncates to 0 minutes, and the sign stays
    // with the seconds.
    for (const Case& c :
         {Case{&Utility::GetMinSec, 65, "01:05"}, Case{&Utility::GetMinSec, 3725, "62:05"},
          Case{&Utility::GetMinSec, -5, "00:-05"}, Case{&Utility::GetHourMinSec, 0, "00:00:00"},
          Case{&Utility::GetHourMinSec, 59, "00:00:59"}, Case{&Utility::GetHourMinSec, 3661, "01:01:01"},
          Case{&Utility::GetHourMinSec, 90061, "25:01:01"}, Case{&Utility::GetHourMinSec, 360000, "100:00:00"},
          Case{&Utility::GetHourMinSec, -5, "00:00:-05"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.format(c.seconds), c.text);
    }
}

TEST(Utility, DayTextsCountWholeDaysBeyondOne) {
    // Exactly one day still prints as a clock. One second more switches to the day text, and the
    // remaining hours are dropped.
    EXPECT_EQ(Utility::GetDayOrHourMinSec(86400, "{0}d"), "24:00:00");
    EXPECT_EQ(Utility::GetDayOrHourMinSec(86401, "{0}d"), "1d");
    EXPECT_EQ(Utility::GetDayOrHourMinSec(3 * 86400 + 5, "{0} days left"), "3 days left");
    // The same limit applies here: exactly 86400 s does not count as a day yet, while 172801 s is
    // two whole days and one second.
    EXPECT_EQ(Utility::GetDay(86400, "{0}d"), "0d");
    EXPECT_EQ(Utility::GetDay(172801, "{0}d"), "2d");

    eng::Log::SetConsole(false);
    eng::LogCapture log;
    EXPECT_EQ(Utility::GetDay(172801, "{1}d"), "{1}d") << "a bad format is logged and kept";
    EXPECT_FALSE(log.Lines().empty());
}

TEST(Utility, MoneyUIWritesTheNumberInItsShortestForm) {
    EXPECT_EQ(Utility::MoneyUI(6.0f), "￥6");
    EXPECT_EQ(Utility::MoneyUI(6.5f), "￥6.5");
    // The nearest float to 0.1 is slightly larger. Printing it as a widened double would show the
    // extra digits, so this fixes the shortest text that still identifies the float.
    EXPECT_EQ(Utility::MoneyUI(0.1f), "￥0.1");
}

TEST(Utility, GetRandomSequenceIsAPermutationThatRepeatsForTheSameSeed) {
    EXPECT_TRUE(Utility::GetRandomSequence(0, 7).empty());
    EXPECT_TRUE(Utility::GetRandomSequence(-3, 7).empty());
    EXPECT_EQ(Utility::GetRandomSequence(1, 7), std::vector<int>{1});
    const std::vector<int> a = Utility::GetRandomSequence(50, 12345);
    EXPECT_EQ(Utility::GetRandomSequence(50, 12345), a);
    // Neighbouring seeds must give different orders, which shows that the seed really drives the
    // shuffle.
    EXPECT_NE(Utility::GetRandomSequence(50, 12346), a);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 50; ++i) {
        // After sorting, position i must hold i + 1, which proves that every number from 1 to 50
        // occurs exactly once.
        EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i + 1);
    }
}

TEST(Utility, RangeIsAPercentChanceWithNinetyNineSteps) {
    eng::Random::Seed(3);
    int low = 0;
    int high = 0;
    for (int i = 0; i < 2000; ++i) {
        low += Utility::Range(0) ? 1 : 0;
        high += Utility::Range(99) ? 1 : 0;
    }
    EXPECT_EQ(low, 0);
    // A chance of 99 already succeeds on every draw, so the scale ends there and not at 100. With
    // a hundred steps about 20 of the 2000 draws would miss.
    EXPECT_EQ(high, 2000);
}

TEST(Utility, ChooseDrawsAnElementAndAnEmptyListIsLogged) {
    eng::Random::Seed(5);
    const std::vector<int> chances = {4, 8, 15};
    for (int i = 0; i < 50; ++i) {
        const int pick = Utility::Choose(chances);
        EXPECT_NE(std::find(chances.begin(), chances.end(), pick), chances.end());
    }
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    // An empty list yields the default value of the element type, here 0, together with the log
    // entry.
    EXPECT_EQ(Utility::Choose(std::vector<int>{}), 0);
    EXPECT_TRUE(log.Contains("nothing to choose from"));
}

TEST(Utility, GetRandomValuesTakesDistinctItemsOrTheWholeShortList) {
    const std::vector<int> list = {1, 2, 3, 4, 5, 6};
    // Asking for 7 of 6 returns the whole list in its original order, without shuffling.
    EXPECT_EQ(Utility::GetRandomValues(list, 7), list);
    std::vector<int> picked = Utility::GetRandomValues(list, 4);
    ASSERT_EQ(picked.size(), 4U);
    std::sort(picked.begin(), picked.end());
    // Sorting puts equal values side by side. Since the source list has no duplicates, an equal
    // pair would mean that one position was picked twice.
    EXPECT_EQ(std::adjacent_find(picked.begin(), picked.end()), picked.end());
}

TEST_F(UtilityTest, TweenDelayedCallRunsOnceAfterTheDelayAndKillsItself) {
    int calls = 0;
    eng::Sequence handle = Utility::TweenDelayedCall(0.5f, [&] { ++calls; });
    Frame(0.3f);
    EXPECT_EQ(calls, 0);
    // The total is now 0.6 s, past the 0.5 s delay.
    Frame(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle.IsActive());
    Frame(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilityTest, AKilledTweenDelayedCallNeverRuns) {
    int calls = 0;
    eng::Sequence handle = Utility::TweenDelayedCall(0.5f, [&] { ++calls; });
    Frame(0.3f);
    handle.Kill();
    Frame(1.0f);
    EXPECT_EQ(calls, 0);
    Utility::TweenDelayedCall(0.1f, nullptr);
    Frame(0.2f); // an empty action is skipped
}

TEST_F(UtilityTest, DelayedCallAsyncWaitsScaledTimeAndAFailingActionFailsTheTask) {
    int calls = 0;
    eng::Task<void> task = Utility::DelayedCallAsync(0.5f, [&] { ++calls; });
    // The delay has already started when time stops, so this also covers a pause in the middle of
    // a wait.
    eng::Time::SetTimeScale(0.0f);
    Frame(1.0f);
    EXPECT_EQ(calls, 0) << "scaled time stands still";
    eng::Time::SetTimeScale(1.0f);
    Frame(0.6f);
    // A further frame gives the task another tick to resume, so the check does not depend on it
    // finishing in the very tick in which the delay ran out.
    Frame(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(task.State(), eng::TaskState::Succeeded);

    eng::Task<void> failing = Utility::DelayedCallAsync(0.1f, [] { throw std::runtime_error("boom"); });
    Frame(0.2f);
    Frame(0.1f);
    // The exception ends up in the task's state and does not escape through the frame step, where
    // it would stop the other work.
    EXPECT_EQ(failing.State(), eng::TaskState::Failed);
}

TEST_F(UtilityTest, InvokeRealtimeRoutineRunsWhileGameTimeIsPaused) {
    int calls = 0;
    eng::Task<void> task = Utility::InvokeRealtimeRoutine([&] { ++calls; }, 0.5f);
    eng::Time::SetTimeScale(0.0f);
    Frame(0.3f);
    EXPECT_EQ(calls, 0);
    Frame(0.3f);
    Frame(0.1f);
    EXPECT_EQ(calls, 1);
    // The time scale is global, so it is put back to normal.
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(UtilityTest, ClearChildDestroysEveryChildAndNothingElse) {
    eng::Node* list = eng::Node::Create("List");
    // References are kept because they can still be asked about a node after it has been
    // destroyed, which a plain pointer does not allow.
    std::vector<eng::Ref<eng::Node>> rows;
    for (int i = 0; i < 3; ++i) {
        rows.emplace_back(eng::Node::Create("Row", list));
    }
    Utility::ClearChild(list);
    Utility::ClearChild(nullptr);
    Step();
    EXPECT_EQ(list->childCount(), 0);
    for (const auto& row : rows) {
        EXPECT_FALSE(row);
    }
}

TEST_F(UtilityTest, IsInLayerMaskTestsTheLayersBit) {
    struct Case {
        int layer;
        int mask;
        bool inside;
    };
    eng::Node* node = eng::Node::Create("Tile");
    // Two cases mark the limits of a 32-bit mask. Layer 31 falls on the sign bit and counts as
    // outside even when every bit is set, and layer 32 wraps around to bit 0 and matches mask 1.
    for (const Case& c : {Case{0, 1, true}, Case{5, 1 << 5, true}, Case{5, 1 << 4, false}, Case{31, -1, false},
                          Case{30, -1, true}, Case{32, 1, true}}) {
        SCOPED_TRACE(c.layer);
        node->SetLayer(c.layer);
        EXPECT_EQ(Utility::IsInLayerMask(node, c.mask), c.inside);
    }
    EXPECT_FALSE(Utility::IsInLayerMask(nullptr, -1));
}

TEST_F(UtilityTest, FindInParentsClimbsToTheFirstNodeWithTheComponent) {
    eng::Node* root = eng::Node::Create("Root");
    Badge* badge = root->AddComponent<Badge>();
    // The component sits two levels up, so the search has to pass the leaf and the middle node,
    // which both lack it.
    eng::Node* leaf = eng::Node::Create("Leaf", eng::Node::Create("Mid", root));
    EXPECT_EQ(Utility::FindInParents<Badge>(leaf), badge);
    EXPECT_EQ(Utility::FindInParents<Badge>(nullptr), nullptr);
}

TEST(Utility, APointOnTheCircleCountsAsInside) {
    // 9 + 16 equals 25, the square of the radius, so the edge belongs to the circle. With y at
    // 4.01 the sum is about 25.08 and lies outside, and a circle of radius 0 still contains its
    // centre.
    EXPECT_TRUE(Utility::IsPointInCircle({3, 4}, {0, 0}, 5));
    EXPECT_FALSE(Utility::IsPointInCircle({3, 4.01f}, {0, 0}, 5));
    EXPECT_TRUE(Utility::IsPointInCircle({1, 1}, {1, 1}, 0));
}
