/*
 * Checks a map that finds entries by key but enumerates them in the order they were first
 * inserted. Small tests fix what overwriting, erasing, clearing and failed lookups do to that
 * order. A long run of random edits then compares the map with a plain list of pairs. Entry
 * positions matter as much as values, because an erase shifts the later entries down and lookups
 * must follow them.
 */
#include "engine/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DotNetRandom.h"

namespace {

using Map = eng::OrderedMap<std::string, int>;

// Copies the pairs in iteration order, so one comparison checks keys, values and positions
// together.
std::vector<std::pair<std::string, int>> Entries(const Map& map) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [key, value] : map) {
        out.emplace_back(key, value);
    }
    return out;
}

} // namespace

TEST(OrderedMap, EnumeratesInInsertionOrderNotKeyOrder) {
    Map map;
    map.Insert("zeta", 1);
    map.Insert("alpha", 2);
    map["mid"] = 3;
    EXPECT_EQ(Entries(map), (std::vector<std::pair<std::string, int>>{{"zeta", 1}, {"alpha", 2}, {"mid", 3}}));
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(map.Values(), (std::vector<int>{1, 2, 3}));
}

TEST(OrderedMap, OverwriteKeepsPositionAndTryAddNeverOverwrites) {
    Map map{{"a", 1}, {"b", 2}, {"c", 3}};
    // Writing to an existing key changes its value in place: "a" stays first with 10 and does not
    // move to the end.
    map.Insert("a", 10);
    // A refused add returns false and leaves the old value, so "b" is still 2 in the final list.
    EXPECT_FALSE(map.TryAdd("b", 20));
    EXPECT_TRUE(map.TryAdd("d", 4));
    map["c"] = 30;
    EXPECT_EQ(Entries(map), (std::vector<std::pair<std::string, int>>{{"a", 10}, {"b", 2}, {"c", 30}, {"d", 4}}));
}

TEST(OrderedMap, EraseKeepsTheOrderAndLookupsOfTheRest) {
    Map map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    EXPECT_TRUE(map.Erase("b"));
    EXPECT_FALSE(map.Erase("b"));
    EXPECT_EQ(Entries(map), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"c", 3}, {"d", 4}}));
    // Lookups after the erase must land on the shifted slots.
    ASSERT_NE(map.Find("c"), nullptr);
    EXPECT_EQ(*map.Find("c"), 3);
    EXPECT_EQ(*map.Find("d"), 4);
    // "d" started at position 3 and moves to 2 once "b" is gone, so a stored position that was not
    // updated would be wrong here.
    EXPECT_EQ(map.IndexOf("d"), 2);
    EXPECT_EQ(map.Find("b"), nullptr);
    // A key added again after its erase goes last.
    map.Insert("b", 5);
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"a", "c", "d", "b"}));
}

TEST(OrderedMap, LookupsByTextViewAndMissingKeys) {
    Map map{{"coins", 100}};
    // std::string does not convert implicitly from a view, so this compiles only while the lookups
    // accept text views themselves.
    const std::string_view view = "coins";
    EXPECT_TRUE(map.Contains(view));
    EXPECT_EQ(*map.Find(view), 100);
    EXPECT_EQ(map.Find("gems"), nullptr);
    // The fallback is returned without storing it, unlike operator[], which adds a missing key.
    EXPECT_EQ(map.GetOr("gems", -1), -1);
    EXPECT_EQ(map.IndexOf("gems"), -1);
    EXPECT_EQ(map.Size(), 1u); // lookups never add
}

TEST(OrderedMap, ClearEmptiesAndTheMapIsReusable) {
    eng::OrderedMap<int, std::string> map{{1, "one"}, {2, "two"}};
    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_EQ(map.Find(1), nullptr);
    // Key 2 was in the map before Clear. Writing it again must make a new entry and not reach a
    // stale slot.
    map[2] = "again";
    EXPECT_EQ(map.Size(), 1u);
    // At takes a position and not a key: the entry for key 2 is now at position 0.
    EXPECT_EQ(map.At(0).second, "again");
}

TEST(OrderedMap, RandomEditsMatchAListOfPairs) {
    // A plain list of pairs is the reference: every edit and lookup must agree with it.
    eng::OrderedMap<int, int> map;
    std::vector<std::pair<int, int>> reference;
    // A fixed seed makes the edits identical in each run, so a reported step can be reproduced.
    eng::DotNetRandom rng(2024);
    for (int step = 0; step < 4000; ++step) {
        // Only 60 keys over 4000 steps means that edits often hit keys already present, erased or
        // added again.
        const int key = rng.Next(60);
        const int op = rng.Next(3);
        // The reference is searched before either container changes, so the iterator shows whether
        // the key existed before this step.
        auto it = std::find_if(reference.begin(), reference.end(), [&](const auto& p) { return p.first == key; });
        if (op == 0) {
            map.Insert(key, step);
            if (it != reference.end()) {
                it->second = step;
            } else {
                reference.emplace_back(key, step);
            }
        } else if (op == 1) {
            // Erase must return true exactly when the reference held the key.
            EXPECT_EQ(map.Erase(key), it != reference.end());
            if (it != reference.end()) {
                reference.erase(it);
            }
        } else {
            const int* found = map.Find(key);
            // A mismatch ends the test here, before the value comparison could read through the
            // reference's end iterator.
            ASSERT_EQ(found != nullptr, it != reference.end()) << "step " << step;
            if (found) {
                EXPECT_EQ(*found, it->second);
            }
        }
    }
    // The whole sequence is compared, so a wrong order fails even when each lookup agreed.
    std::vector<std::pair<int, int>> actual(map.begin(), map.end());
    EXPECT_EQ(actual, reference);
}
