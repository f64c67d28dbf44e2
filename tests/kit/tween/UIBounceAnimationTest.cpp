/*
 * Checks that a bounce returns the button to its resting scale, whether it finishes, is restarted
 * midway or is killed.
 */
#include "kit/tween/UIBounceAnimation.h"

#include <gtest/gtest.h>

#include "kit/KitFixture.h"

namespace {

using UIBounceAnimationTest = kittest::KitFixture;

} // namespace

TEST_F(UIBounceAnimationTest, RepeatedBouncesNeverLeaveTheButtonGrown) {
    eng::Node* button = eng::Node::Create("button");
    button->transform().SetLocalScale({0.8f, 0.8f, 1.0f});
    kit::UIBounceAnimation bounce;
    bounce.Init(button);
    // Each bounce starts 0.05 s into the one before, while the button is enlarged. Taking that
    // enlarged scale as the new resting size would make it grow with every tap.
    for (int i = 0; i < 5; ++i) {
        bounce.Bounce();
        StepTime(0.05);
        EXPECT_GT(button->transform().localScale().x, 0.8f);
    }
    StepTime(0.5);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 0.8f);
    bounce.Bounce();
    StepTime(0.05);
    // No step follows, so Kill itself must put the scale back.
    bounce.Kill();
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 0.8f);

    kit::UIBounceAnimation unset;
    unset.Bounce(); // no node: nothing happens
    EXPECT_FALSE(unset.IsPlaying());
}
