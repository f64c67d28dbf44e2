// The gold-tree flights: their timing by distance, the landing notice and burst, and the pools.
#include "game/meta/GoldTreeEffMgr.h"

#include <gtest/gtest.h>

#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/board/LevelController.h"
#include "game/meta/MetaFixture.h"
#include "game/meta/UIGoldTreeGame.h"

using board::InGameGoldenTreeData;
using board::LevelController;
using meta::GoldTreeEffMgr;
using meta::UIGoldTreeGame;

using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;

namespace {

// Launches gold-tree flights towards the counter's icon and follows them through pause, flight,
// landing and burst. The fixture opens the event, creates the counter and steps one frame, after
// which the effect manager's instance is available. Landings are counted by a listener on
// GoldTreeCollected, while the pool sizes show which nodes are in use. Times are checked by
// stepping to just before an expected moment and then just past it.
class GoldTreeEffMgrTest : public metatest::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        GameData::SetBFromStartScene(true);
        GameData::SetBHideNewFunc(false);
        datatest::SetUtc(2025, 10, 8, 12);
        GPUserDataManager::GPUserData().SetLevelNum(20);
        GPUserDataManager::GPUserData().SetGoldenTreeActOpen(true);
        LevelController::GoldenTreeData = std::make_shared<InGameGoldenTreeData>();
        m_counter = UIGoldTreeGame::CreateUnder(UI().UILayerRoot()->node());
        ASSERT_NE(m_counter, nullptr);
        Step(); // the manager starts
        m_mgr = GoldTreeEffMgr::instance();
        ASSERT_NE(m_mgr, nullptr);
        BrineFramework::GameEvent::AddEventListener(static_cast<int>(EventNameDef::GoldTreeCollected), this,
                                                    &GoldTreeEffMgrTest::OnLanded);
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it has to go before the fixture does,
        // and with the same event, object and method it was added with.
        BrineFramework::GameEvent::RemoveEventListener(static_cast<int>(EventNameDef::GoldTreeCollected), this,
                                                       &GoldTreeEffMgrTest::OnLanded);
        m_counter->Destroy();
        m_counter.reset();
        LevelController::GoldenTreeData.reset();
        GameData::SetBHideNewFunc(true);
        MetaFixture::TearDown();
    }
    void OnLanded() { ++m_landed; }
    /// A point the given distance to the right of the counter's icon.
    [[nodiscard]] eng::Vec3 Away(float distance) const {
        const eng::Vec3 dst = m_mgr->DestinationLocal();
        return {dst.x + distance, dst.y, 0.0f};
    }

    std::shared_ptr<UIGoldTreeGame> m_counter;
    GoldTreeEffMgr* m_mgr = nullptr;
    int m_landed = 0;
};

} // namespace

TEST(GoldTreeEffMgrTiming, AFlightSpinsOnceUnderFiveHundredUnitsAndTwiceFromThere) {
    struct Case {
        float distance, seconds, spin;
    };
    // The seconds are the distance over 1100 units a second: 400 / 1100 = 0.3636 and 500 / 1100 =
    // 0.4545. The pair 499 and 500 pins the step from one turn to two.
    const Case cases[] = {{400, 0.3636f, 360}, {499, 0.4536f, 360}, {500, 0.4545f, 720}, {600, 0.5455f, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // The table holds four decimals, so the tolerance has to cover their rounding, which is
        // below 0.00005.
        EXPECT_NEAR(GoldTreeEffMgr::FlightSeconds(c.distance), c.seconds, 1e-4);
        EXPECT_EQ(GoldTreeEffMgr::SpinDegrees(c.distance), c.spin);
    }
}

TEST_F(GoldTreeEffMgrTest, AFlightLandsAfterItsPauseAndTimeThenBurstsAndReturnsToItsPool) {
    for (const float distance : {400.0f, 600.0f}) {
        SCOPED_TRACE(distance);
        // The fixture lives through both distances, so the count starts again for the second.
        m_landed = 0;
        m_mgr->PlayMoveEff(Away(distance));
        EXPECT_EQ(m_mgr->FlightsInAir(), 1);
        // The single pooled flight has been taken out for this launch. On the second pass it is
        // the node that came back from the first.
        EXPECT_EQ(m_mgr->PooledFlights(), 0U);
        const float flight = GoldTreeEffMgr::START_PAUSE + GoldTreeEffMgr::FlightSeconds(distance);
        // Stops 0.05 s short of the landing, and the next step ends 0.05 s past it, so the landing
        // is pinned to a window of 0.1 s.
        StepTime(flight - 0.05);
        EXPECT_EQ(m_landed, 0);
        StepTime(0.1);
        EXPECT_EQ(m_landed, 1);
        EXPECT_EQ(m_mgr->FlightsInAir(), 0);
        EXPECT_EQ(m_mgr->PooledFlights(), 1U) << "the template is the one pooled flight";
        EXPECT_EQ(m_mgr->PooledBursts(), 0U) << "the burst plays";
        StepTime(GoldTreeEffMgr::BURST_SECONDS + 0.05);
        EXPECT_EQ(m_mgr->PooledBursts(), 1U);
    }
}

TEST_F(GoldTreeEffMgrTest, TwoQuickTreesFlyApartAndTheCounterReachesTwoOfTwoOnlyWhenTheSecondLands) {
    LevelController::GoldenTreeData->SetMaxGoldenTreeCnt(2);
    BrineFramework::GameEvent::Send(static_cast<int>(EventNameDef::LoadLevelAnimFinish));
    m_mgr->PlayMoveEff(Away(400));
    StepTime(0.1);
    m_mgr->PlayMoveEff(Away(400));
    EXPECT_EQ(m_mgr->FlightsInAir(), 2) << "a second node is made when the pool is empty";
    // From the first launch this reaches 0.1 + 0.8136 = 0.9136 s. The first flight is due at
    // 0.8636 and the second at 0.9636, so exactly one has landed.
    StepTime(0.5 + 0.3636 - 0.05); // the first has landed, the second is 0.1 s behind
    EXPECT_EQ(m_counter->LabelText(), "1/2");
    StepTime(0.1);
    EXPECT_EQ(m_counter->LabelText(), "2/2");
    EXPECT_EQ(m_landed, 2);
    StepTime(2.0);
    EXPECT_EQ(m_mgr->PooledFlights(), 2U) << "pools only grow";
}

TEST_F(GoldTreeEffMgrTest, FlightsPlayOutsideTheEventButTheCounterNeitherShowsNorCounts) {
    GPUserDataManager::GPUserData().SetGoldenTreeActOpen(false);
    m_mgr->PlayMoveEff(Away(300));
    StepTime(1.0);
    EXPECT_EQ(m_landed, 1);
    EXPECT_FALSE(m_counter->Shown());
    // The landing was announced, yet the count stays at -1, the value it has while the counter is
    // not counting.
    EXPECT_EQ(m_counter->CurrentCount(), -1);
}

TEST_F(GoldTreeEffMgrTest, AFlightInTheAirDiesWithTheCounter) {
    m_mgr->PlayMoveEff(Away(400));
    m_counter->Destroy();
    // Two seconds outlast the 0.8636 s that this flight would need, so a surviving one would have
    // been counted.
    StepTime(2.0);
    EXPECT_EQ(m_landed, 0);
    EXPECT_EQ(GoldTreeEffMgr::instance(), nullptr);
}
