// The analytics facade's level clock counts whole seconds of real time since it was restarted.
#include "game/sdk/GameBAData.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"

TEST(GameBAData, CostTimeIsWholeSecondsSinceTheLevelClockStarted) {
    eng::Time::Reset();
    eng::Time::SetVirtual(true);
    eng::Time::Advance(3.0f);
    GameBAData::SetLevelStartTime();
    eng::Time::Advance(2.9f);
    EXPECT_EQ(GameBAData::GetCurrentCostTime(), 2);
    eng::Time::Advance(0.2f);
    EXPECT_EQ(GameBAData::GetCurrentCostTime(), 3);
    eng::Time::Reset();
}
