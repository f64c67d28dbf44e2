// The level-complete page's award reel: spin distances, the landing cell, the marks and the award's grant.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/flow/CompleteFixture.h"

using flow::UIComplete;
using flow::UICompleteAdAward;

using app::GPUserDataManager;

namespace {

using flowtest::CompleteFixture;

// Fifty of these make one second, which is why the limits below are written as seconds times 50.
constexpr float STEP = 0.02f;      ///< the engine's fixed step
constexpr int MAX_STEPS = 30 * 50; ///< 30 s of fixed steps: a spin that takes longer never really stops

// The reel is moved by hand: FixedStep advances the spin and Tweens::Update the delays and fades,
// so a test decides exactly how much of each time passes. SpinToEnd runs a spin until it stops or
// reaches MAX_STEPS and notes where the quality marks appeared. Awards are checked against the
// item counts in GPUserDataManager.
class UICompleteAdAwardTest : public CompleteFixture {
protected:
    UICompleteAdAward* Reel() {
        UIComplete* page = Page();
        return page != nullptr ? page->AdAward() : nullptr;
    }
    /// Steps the spin to its end; answers the distance at which the marks showed (-1 when they never did).
    static float SpinToEnd(UICompleteAdAward& reel, int& steps) {
        float markedAt = -1.0f;
        // The count goes back through the caller's reference. If the limit ends the loop the reel
        // is still animating, which callers check to tell a stuck spin from a finished one.
        for (steps = 0; reel.IsAnimating() && steps < MAX_STEPS; ++steps) {
            // Read before the step because the marks depend on where the step begins, not on where
            // it ends.
            const float before = reel.MoveDis();
            reel.FixedStep(STEP);
            if (markedAt < 0.0f && reel.HasShowQuality()) {
                markedAt = before; // the marks come at the start of the step that begins past 70 %
            }
        }
        return markedAt;
    }
};

TEST_F(UICompleteAdAwardTest, EachPickSpinsItsDistanceLandsOnCellZerosSlotAndShowsItsOwnMark) {
    Boot(true, 10);
    UICompleteAdAward* reel = Reel();
    ASSERT_NE(reel, nullptr);
    struct Case {
        int pick;
        float distance;
        bool nice, lucky;
    };
    // Three cells 100 units apart make a turn of 300, so each spin is three turns plus the pick's
    // own offset. Cell 1 starts at -100 and travels 3 * 300 + 100 = 1000, which brings it to 0.
    const Case cases[] = {{0, 900.0f, false, false}, {1, 1000.0f, true, false}, {2, 1100.0f, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        // The same reel serves all three cases, so each spin must also clear the mark left by the
        // one before.
        reel->PlayScrollAnim(c.pick);
        EXPECT_EQ(reel->TargetDis(), c.distance);
        int steps = 0;
        const float markedAt = SpinToEnd(*reel, steps);
        ASSERT_FALSE(reel->IsAnimating()) << "the spin stops on its own";
        EXPECT_LT(steps, 10 * 50) << "within ten seconds";
        EXPECT_FLOAT_EQ(reel->MoveDis(), c.distance);
        EXPECT_NEAR(reel->CellY(c.pick), 0.0f, 0.01f) << "the picked cell sits where cell 0 started";
        for (int other = 0; other < 3; ++other) {
            if (other != c.pick) {
                // At rest the other cells are at least 100 units away, so 50 separates them
                // clearly from the picked one.
                EXPECT_GT(std::fabs(reel->CellY(other)), 50.0f) << "cell " << other;
            }
        }
        EXPECT_GE(markedAt, 0.7f * c.distance);
        // For pick 0 the marks must show between 630 and 660.
        EXPECT_LE(markedAt, 0.7f * c.distance + 30.0f) << "a step moves up to 30 units";
        EXPECT_EQ(reel->NiceBg()->activeSelf(), c.nice);
        EXPECT_EQ(reel->LuckyBg()->activeSelf(), c.lucky);
        EXPECT_FALSE(reel->NiceEffect()->activeSelf()) << "the effect waits 0.75 s";
        EXPECT_FALSE(reel->LuckEffect()->activeSelf());
        // The spin's own steps do not advance the tweens, so the delay is still whole here: 0.74 s
        // falls just short of it and the further 0.02 s passes it.
        eng::Tweens::Main().Update(0.74f, 0.74f);
        EXPECT_FALSE(reel->NiceEffect()->activeSelf() || reel->LuckEffect()->activeSelf());
        eng::Tweens::Main().Update(0.02f, 0.02f);
        EXPECT_EQ(reel->NiceEffect()->activeSelf(), c.nice);
        EXPECT_EQ(reel->LuckEffect()->activeSelf(), c.lucky);
    }
}

TEST_F(UICompleteAdAwardTest, ANewSpinStartsFromTheFirstLayoutWithTheMarksHidden) {
    Boot(true, 10);
    UICompleteAdAward* reel = Reel();
    ASSERT_NE(reel, nullptr);
    // Pick 2 leaves the lucky mark showing, which gives the next spin something to hide.
    reel->PlayScrollAnim(2);
    int steps = 0;
    (void)SpinToEnd(*reel, steps);
    ASSERT_TRUE(reel->LuckyBg()->activeSelf());
    reel->PlayScrollAnim(1);
    EXPECT_TRUE(reel->IsAnimating());
    // No step has run since the call, so these values are what PlayScrollAnim itself resets.
    EXPECT_EQ(reel->MoveDis(), 0.0f);
    EXPECT_FALSE(reel->LuckyBg()->activeSelf());
    EXPECT_FALSE(reel->HasShowQuality());
    for (int i = 0; i < 3; ++i) {
        // The starting layout: 0, -100 and -200.
        EXPECT_FLOAT_EQ(reel->CellY(i), -100.0f * static_cast<float>(i));
    }
}

TEST_F(UICompleteAdAwardTest, TheDefaultCurveStillArrivesAndCellsStayWithinTheWrapWindow) {
    Boot(true, 10);
    UICompleteAdAward* reel = Reel();
    ASSERT_NE(reel, nullptr);
    reel->SetEaseCurve({1.0f, 0.0f}); // falls to 0 with a flat end: without the snap it would crawl for minutes
    reel->PlayScrollAnim(1);
    for (int steps = 0; reel->IsAnimating() && steps < MAX_STEPS; ++steps) {
        reel->FixedStep(STEP);
        for (int i = 0; i < 3; ++i) {
            // Checked after every step, not only at rest. A cell may pass 100 by at most one
            // step's movement, about 30 units, before it wraps.
            ASSERT_LE(reel->CellY(i), 100.0f + 30.0f) << "a cell past the top wraps to the bottom";
            ASSERT_GT(reel->CellY(i), -200.0f - 1.0f);
        }
    }
    // The loop also ends at the step limit, so this is what tells an arrival from a timeout.
    EXPECT_FALSE(reel->IsAnimating());
    EXPECT_NEAR(reel->CellY(1), 0.0f, 0.01f);
}

TEST_F(UICompleteAdAwardTest, TheFullGameReadsTheThreeTableRowsAndAnIndexPastThemHasNoText) {
    Boot(true, 10);
    ASSERT_NE(Reel(), nullptr);
    EXPECT_EQ(Reel()->AwardDatas(), (std::vector<std::string>{"4,40", "3,1", "1,1"}));
    EXPECT_EQ(Reel()->GetRewardString(1), "3,1");
    EXPECT_EQ(Reel()->GetRewardString(3), "") << "past the cells: no text, no crash";
    // Together with 3 above, this covers the first index outside either end of the three rows.
    EXPECT_EQ(Reel()->GetRewardString(-1), "");
}

TEST_F(UICompleteAdAwardTest, ADevelopmentRunHasNoAwardTexts) {
    Boot(false);
    // The reel itself still exists in this mode; only its texts are missing.
    ASSERT_NE(Reel(), nullptr);
    EXPECT_TRUE(Reel()->AwardDatas().empty());
    EXPECT_EQ(Reel()->GetRewardString(0), "");
}

TEST_F(UICompleteAdAwardTest, ANonCoinAwardIsGrantedAtTheStartOfItsFlyOutAndTheActionRunsWhenItHasFaded) {
    Boot(true, 10);
    UICompleteAdAward* reel = Reel();
    ASSERT_NE(reel, nullptr);
    GPUserDataManager* user = GPUserDataManager::Instance();
    const int undos = user->GetUndoItemCount();
    bool done = false;
    // Index 1 is the second row, "3,1". The lambda refers to a local variable, so the tween has to
    // finish within this test.
    reel->PlayGetAwardAnim(1, [&done] { done = true; });
    EXPECT_EQ(user->GetUndoItemCount(), undos + 1) << "row 2 pays one undo, at once";
    EXPECT_FALSE(done);
    eng::Tweens::Main().Update(0.5f, 0.5f);
    EXPECT_FALSE(done);
    // The two updates add up to 1.05 s, so the action must run after 0.5 s and no later than that.
    eng::Tweens::Main().Update(0.55f, 0.55f);
    EXPECT_TRUE(done);
    EXPECT_EQ(user->GetUndoItemCount(), undos + 1) << "granted once";
}

} // namespace
