// The award texts of the level-complete page: read as two integers whatever shape they come in.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/flow/UICompleteHelpers.h"

TEST(UICompleteHelpers, AnAwardTextReadsAsItsParsedPartsAndOnlyTwoPartsAreWellFormed) {
    struct Case {
        const char* text;
        int id, amount;
        bool wellFormed;
    };
    const Case cases[] = {{"4,40", 4, 40, true}, {"2,1", 2, 1, true},    {"4", 4, 0, false}, {"4,x", 4, 0, true},
                          {"", 0, 0, false},     {"1,2,3", 1, 2, false}, {",7", 0, 7, true}};
    eng::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const flow::complete::Award award = flow::complete::ParseAward(c.text);
        EXPECT_EQ(award.id, c.id);
        EXPECT_EQ(award.amount, c.amount);
        EXPECT_EQ(award.wellFormed, c.wellFormed);
    }
}
