/*
 * These tests check a bag that draws items in proportion to their weights. Each entry stores the
 * running total of the weights up to and including its own, and an item wins in the span between
 * the previous total and its own. Fixed seeds and many draws make the measured shares repeatable.
 * The remaining tests cover drawing several distinct items, and what happens when too few can win.
 */
#include "framework/core/WeightedRandomBag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using BrineFramework::WeightedRandomBag;

namespace {

// Builds a bag with a fixed seed, so its draws are the same on every run. Entries go in by list
// order, which decides their running totals.
WeightedRandomBag<std::string> Bag(const std::vector<std::pair<std::string, double>>& items, int seed = 11) {
    WeightedRandomBag<std::string> bag(seed);
    for (const auto& [item, weight] : items) {
        bag.AddEntry(item, weight);
    }
    return bag;
}

} // namespace

TEST(WeightedRandomBag, EntriesKeepRunningTotalsInInsertionOrder) {
    WeightedRandomBag<std::string> bag = Bag({{"a", 1}, {"b", 0}, {"c", 3}});
    using Entry = WeightedRandomBag<std::string>::Entry;
    // The totals are 1, then 1 + 0 = 1, then 1 + 3 = 4. An entry with weight 0 repeats the total
    // before it and so has no span of its own.
    EXPECT_EQ(bag.Entries(), (std::vector<Entry>{{1, "a"}, {1, "b"}, {4, "c"}}));
    EXPECT_EQ(bag.AccumulatedWeight(), 4.0);
}

TEST(WeightedRandomBag, DrawsFollowTheWeightsAndAZeroWeightIsNeverDrawn) {
    WeightedRandomBag<std::string> bag = Bag({{"a", 1}, {"b", 0}, {"c", 3}});
    std::map<std::string, int> seen;
    constexpr int DRAWS = 40000;
    for (int i = 0; i < DRAWS; ++i) {
        ++seen[bag.GetRandom()];
    }
    EXPECT_EQ(seen.count("b"), 0U);
    // The expected share is 1 of 4. With 40000 draws the standard deviation is about 0.002, so a
    // tolerance of 0.02 leaves ample room.
    EXPECT_NEAR(static_cast<double>(seen["a"]) / DRAWS, 0.25, 0.02);
    EXPECT_NEAR(static_cast<double>(seen["c"]) / DRAWS, 0.75, 0.02);
}

TEST(WeightedRandomBag, AnEmptyBagGivesTheDefault) {
    WeightedRandomBag<std::string> empty;
    EXPECT_EQ(empty.GetRandom(), "");
    EXPECT_TRUE(empty.GetRandom(2).empty());
}

TEST(WeightedRandomBag, AskingForEveryEntryGivesThemAllInInsertionOrder) {
    WeightedRandomBag<std::string> bag = Bag({{"a", 1}, {"b", 0}, {"c", 3}});
    // Asking for at least as many as there are entries returns them all without drawing, so even
    // the zero weight item is included.
    EXPECT_EQ(bag.GetRandom(3), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(bag.GetRandom(9), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(bag.GetRandom(0).empty());
}

TEST(WeightedRandomBag, SeveralDrawsAreDistinctAndFollowTheWeights) {
    WeightedRandomBag<std::string> bag = Bag({{"a", 1}, {"b", 1}, {"c", 8}, {"d", 0}});
    int cFirst = 0;
    constexpr int ROUNDS = 20000;
    for (int i = 0; i < ROUNDS; ++i) {
        std::vector<std::string> two = bag.GetRandom(2);
        ASSERT_EQ(two.size(), 2U);
        ASSERT_NE(two[0], two[1]);
        ASSERT_TRUE(std::find(two.begin(), two.end(), "d") == two.end());
        cFirst += two[0] == "c" ? 1 : 0;
    }
    // Only the first pick has the plain share of 8 out of 10. The second one depends on which item
    // has already left.
    EXPECT_NEAR(static_cast<double>(cFirst) / ROUNDS, 0.8, 0.02);
}

TEST(WeightedRandomBag, AskingForMoreThanCanBeDrawnEndsWithWhatCanBe) {
    eng::Log::SetConsole(false);
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, double>> items;
        int asked;
        std::size_t drawn;
    };
    // Each case asks for fewer items than the bag holds, so real draws take place. In the absorbed
    // case 1e20 + 1 rounds back to 1e20, which leaves b no span. In the negative case the final
    // total is 1.5, so every first draw falls within a's 2, and without a the rest sums to less
    // than zero.
    const std::vector<Case> cases = {
        {"zero weights", {{"a", 1}, {"b", 0}, {"c", 3}, {"d", 0}}, 3, 2},
        {"all zero", {{"a", 0}, {"b", 0}, {"c", 0}}, 2, 0},
        {"absorbed weight", {{"a", 1e20}, {"b", 1}, {"c", 1e20}}, 2, 2},
        {"negative weight", {{"a", 2}, {"b", -1}, {"c", 0.5}, {"d", 0}}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeightedRandomBag<std::string> bag = Bag(c.items);
        eng::LogCapture log;
        const std::vector<std::string> drawn = bag.GetRandom(c.asked);
        EXPECT_EQ(drawn.size(), c.drawn);
        // The warning appears once per call and only when fewer items came out than were asked
        // for. The absorbed case draws 2 of 2 and stays silent.
        EXPECT_EQ(log.Count(eng::LogLevel::Warning, "can be drawn"),
                  c.drawn < static_cast<std::size_t>(c.asked) ? 1 : 0);
        EXPECT_TRUE(std::find(drawn.begin(), drawn.end(), "b") == drawn.end()) << "b never wins a single draw";
    }
}
