// The game's event ids as the bus sees them.
#include "game/app/EventNameDef.h"

#include <gtest/gtest.h>

using app::EventNameDef;

// Pins ids as literal numbers, so a name inserted, removed or moved in the enumeration shifts the
// ones after it and fails here. ConnectSuccess, right after the base, is 1000000 + 1 = 1000001;
// the sampled rows also catch shifts in the stretches between them.
TEST(EventNameDef, IdsAreTheBaseNumberPlusThePosition) {
    struct Case {
        EventNameDef id;
        int expected;
    };
    const Case cases[] = {
        {EventNameDef::BaseNumber, 1000000},
        {EventNameDef::ConnectSuccess, 1000001},
        {EventNameDef::UIFristTopUpRefresh, 1000015},
        {EventNameDef::MathchSpecificPiech, 1000018},
        {EventNameDef::SubmitOver, 1000019},
        {EventNameDef::BuyNoAdPackSuccess, 1000021},
        {EventNameDef::BuyProductSuccess, 1000022},
        {EventNameDef::PUUIAdGetItem, 1000024},
        {EventNameDef::SensitiveCheckError, 1000029},
        {EventNameDef::GetLeaderBoardSuc, 1000031},
        {EventNameDef::SubmitScoreToBoardFail, 1000034},
        {EventNameDef::LoadSaveLevelAnimFinish, 1000036},
        {EventNameDef::ReviveShuffleComplete, 1000039},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(EventId(c.id), c.expected);
    }
}
