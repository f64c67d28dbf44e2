// The daily wheel: prize candidates by spin number and the weighted draw.
#include "game/app/data/ActivityData.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/Random.h"
#include "game/app/data/DataFixture.h"

using app::GameData;

namespace {

using cfg::Json;

// The entry of pool at index n tells whether the row can be drawn at spin number n. The award is
// the same for all rows because the draws are told apart by id.
Json WheelRow(int id, int rate, std::vector<int> pool) {
    return Json{{"id", id}, {"rate", rate}, {"award", {"4,1"}}, {"poolArr", pool}, {"ruleOrder", id}};
}

class ActivityDataTest : public datatest::DataFixture {
protected:
    // The tables are loaded before Register because the modules are built over the tables loaded
    // at that moment. The fixed seed makes the random counts repeatable.
    void UseWheel(const Json& rows) {
        datatest::LoadTables({{"game_tbactivitycircleawardcfg", rows}});
        Register();
        eng::Random::Seed(7);
    }
    /// How often each prize id is drawn in n spins of number useCnt (0 for none).
    static std::map<int, int> Draw(int useCnt, int n) {
        std::map<int, int> counts;
        for (int i = 0; i < n; ++i) {
            const auto prize = GameData::Activity()->GetRandomAwardByCnt(useCnt);
            // A null prize is counted under 0, so no test row may use 0 as its id. Ids that are
            // never drawn get no entry at all.
            ++counts[prize != nullptr ? prize->Id() : 0];
        }
        return counts;
    }
};

} // namespace

TEST_F(ActivityDataTest, OnlyRowsWithOneAtTheSpinNumberAreDrawnAndNoneOutsideTheCycle) {
    UseWheel(Json::array({WheelRow(1, 10, {0, 1, 1, 1, 1}), WheelRow(2, 10, {1, 0, 1, 1, 1}),
                          WheelRow(3, 10, {1, 1, 1})}));
    std::map<int, int> spin0 = Draw(0, 300);
    EXPECT_EQ(spin0.count(1), 0U);
    EXPECT_GT(spin0[2], 0);
    EXPECT_GT(spin0[3], 0);
    std::map<int, int> spin4 = Draw(4, 300);
    EXPECT_EQ(spin4.count(3), 0U) << "a pool shorter than the spin number never draws";
    // The longest pool has five entries, for spins 0 to 4, so spin 5 has no candidate and all ten
    // draws give null, as does a negative number.
    EXPECT_EQ(Draw(5, 10), (std::map<int, int>{{0, 10}}));
    EXPECT_EQ(Draw(-1, 10), (std::map<int, int>{{0, 10}}));
}

TEST_F(ActivityDataTest, RatesWeighTheDrawAndANegativeRateCountsAsZero) {
    UseWheel(Json::array({WheelRow(1, 10, {1}), WheelRow(2, -5, {1}), WheelRow(3, 30, {1})}));
    std::map<int, int> counts = Draw(0, 8000);
    EXPECT_EQ(counts.count(2), 0U);
    EXPECT_EQ(counts.count(0), 0U);
    // Weights 10 and 30 share 8000 draws as about 2000 and 6000, a ratio of 3.
    EXPECT_NEAR(static_cast<double>(counts[3]) / counts[1], 3.0, 0.3);
}

TEST_F(ActivityDataTest, AllZeroRatesDrawEveryCandidateAlike) {
    // The three candidates all weigh zero, so they share the 9000 draws evenly, about 3000 each.
    // Row 4 stays out because its pool holds 0.
    UseWheel(Json::array({WheelRow(1, 0, {1}), WheelRow(2, 0, {1}), WheelRow(3, -4, {1}), WheelRow(4, 0, {0})}));
    std::map<int, int> counts = Draw(0, 9000);
    EXPECT_EQ(counts.count(4), 0U);
    for (int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        EXPECT_NEAR(counts[id], 3000, 300);
    }
}

TEST_F(ActivityDataTest, ThePrizesAreTheTablesRowsInFileOrder) {
    // Id 6 stands before id 2, so sorting by id would be noticed.
    UseWheel(Json::array({WheelRow(6, 1, {1}), WheelRow(2, 1, {1})}));
    const auto& rows = GameData::Activity()->GetActivityCircleAwardCfgs();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0]->Id(), 6);
    EXPECT_EQ(rows[1]->Id(), 2);
}
