/*
 * Fades a CanvasGroup in and out and checks the two things that change at different times: raycast
 * blocking switches inside the call, while alpha moves over the duration and the callback comes at
 * the end. It also covers a target that is lost during a fade or before one.
 */
#include "kit/tween/UIFadeAnimation.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "kit/KitFixture.h"

namespace {

using UIFadeAnimationTest = kittest::KitFixture;

} // namespace

TEST_F(UIFadeAnimationTest, ShowTakesInputAtOnceAndHideLetsTapsThroughAtOnce) {
    auto* group = eng::Node::Create("backdrop")->AddComponent<eng::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    kit::UIFadeAnimation fade(group);
    bool shown = false;
    fade.Show(0.2f, [&] { shown = true; });
    EXPECT_TRUE(group->blocksRaycasts());
    StepTime(0.1);
    // Half of the 0.2 s has passed; the wide band around 0.5 allows for frame rounding.
    EXPECT_GT(group->alpha(), 0.3f);
    EXPECT_LT(group->alpha(), 0.7f);
    StepTime(0.15);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(shown);

    bool hidden = false;
    fade.Hide(0.2f, [&] { hidden = true; });
    EXPECT_FALSE(group->blocksRaycasts());
    StepTime(0.25);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(hidden);
}

TEST_F(UIFadeAnimationTest, DestroyedTargetEndsTheFadeQuietly) {
    eng::Node* node = eng::Node::Create("backdrop");
    auto* group = node->AddComponent<eng::CanvasGroup>();
    kit::UIFadeAnimation fade(group);
    bool done = false;
    fade.Show(0.3f, [&] { done = true; });
    StepTime(0.1);
    // Destroyed 0.1 s into a 0.3 s fade, so the callback is still owed and must be dropped.
    eng::Destroy(node);
    StepTime(0.5);
    EXPECT_FALSE(done);
    EXPECT_EQ(fade.target(), nullptr);

    bool later = false;
    // Unlike the fade cut short above, this one starts with its target already gone, and its
    // callback does run.
    fade.Hide(0.2f, [&] { later = true; });
    Step();
    EXPECT_TRUE(later) << "with no target the caller still gets its callback";
}
