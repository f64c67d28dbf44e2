/*
 * Plays the show and hide scaling of a panel and samples its x scale on the way. Show starts from
 * zero, passes full size and settles on it; Hide swells first and ends at zero. Starting a new
 * animation replaces the running one and drops its callback.
 */
#include "kit/tween/UIScaleAnimation.h"

#include <gtest/gtest.h>

#include "kit/KitFixture.h"

namespace {

using kit::UIScaleAnimation;

class UIScaleAnimationTest : public kittest::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        m_node = eng::Node::Create("panel");
        // Set before Init, as the tests expect this scale to be the full size. Using 2 instead of
        // 1 tells a multiplier from an absolute scale: 1.1 must peak at 2.2.
        m_node->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        m_anim.Init(m_node);
    }
    [[nodiscard]] float ScaleX() const { return m_node->transform().localScale().x; }

    eng::Node* m_node = nullptr;
    UIScaleAnimation m_anim;
};

} // namespace

TEST_F(UIScaleAnimationTest, ShowOvershootsThenSettlesOnFullSize) {
    int done = 0;
    m_anim.Show(1.1f, 0.5f, [&] { ++done; });
    EXPECT_EQ(ScaleX(), 0.0f) << "starts from nothing at once";
    float peak = 0.0f;
    // Compares against the absolute clock, so it relies on the fixture starting near zero. It runs
    // to 0.6 s, past the 0.5 s duration, and the peak is due at about 0.32 s.
    while (eng::Time::time() < 0.6) {
        Step();
        peak = std::max(peak, ScaleX());
        if (eng::Time::time() < 0.3) {
            EXPECT_EQ(done, 0);
        }
    }
    EXPECT_NEAR(peak, 2.2f, 0.02f) << "multiplier × full size, reached at 64 % of the time";
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(UIScaleAnimationTest, HideSwellsBrieflyThenEndsAtZero) {
    bool done = false;
    m_anim.Hide(1.1f, 0.4f, [&] { done = true; });
    // 0.4 × 0.36 is 0.144 s, so this stops at about 0.124 s, while the panel is still above full
    // size.
    StepTime(0.4 * 0.36 - 0.02);
    EXPECT_GT(ScaleX(), 2.0f);
    StepTime(0.4);
    EXPECT_EQ(ScaleX(), 0.0f);
    EXPECT_TRUE(done);
}

TEST_F(UIScaleAnimationTest, ANewCallStopsTheRunningOneWithoutItsCallback) {
    int shown = 0;
    int hidden = 0;
    m_anim.Show(1.1f, 0.3f, [&] { ++shown; });
    // A third of the way through Show, so its callback is still pending when Hide takes over.
    StepTime(0.1);
    m_anim.Hide(1.1f, 0.3f, [&] { ++hidden; });
    StepTime(0.5);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hidden, 1);
    m_anim.ShowImmediately();
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    m_anim.HideImmediately();
    EXPECT_EQ(ScaleX(), 0.0f);
}

TEST_F(UIScaleAnimationTest, WithoutANodeTheCallbackStillRunsOnTheNextUpdate) {
    UIScaleAnimation none;
    bool done = false;
    none.Show(1.1f, 0.3f, [&] { done = true; });
    EXPECT_FALSE(done);
    Step();
    EXPECT_TRUE(done);

    bool destroyedDone = false;
    m_anim.Show(1.1f, 0.3f, [&] { destroyedDone = true; });
    // Here the node existed when Show was called, so losing it drops the callback, whereas the
    // animation without a node above still ran its own.
    eng::Destroy(m_node);
    StepTime(0.5);
    EXPECT_FALSE(destroyedDone) << "a destroyed node ends the animation without its callback";
}
