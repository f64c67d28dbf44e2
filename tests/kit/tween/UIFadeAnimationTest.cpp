#include "kit/tween/UIFadeAnimation.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "kit/KitFixture.h"

namespace {

class FakeGroup final : public eng::Component, public kit::IFadeTarget {
public:
    float a = 0.0f;
    bool blocks = false;
    [[nodiscard]] float alpha() const override { return a; }
    void SetAlpha(float alpha) override { a = alpha; }
    void SetBlocksRaycasts(bool b) override { blocks = b; }
};

using UIFadeAnimationTest = kittest::KitFixture;

} // namespace

TEST_F(UIFadeAnimationTest, ShowTakesInputAtOnceAndHideLetsTapsThroughAtOnce) {
    auto* group = eng::Node::Create("backdrop")->AddComponent<FakeGroup>();
    kit::UIFadeAnimation fade(group);
    bool shown = false;
    fade.Show(0.2f, [&] { shown = true; });
    EXPECT_TRUE(group->blocks);
    StepTime(0.1);
    EXPECT_GT(group->a, 0.3f);
    EXPECT_LT(group->a, 0.7f);
    StepTime(0.15);
    EXPECT_EQ(group->a, 1.0f);
    EXPECT_TRUE(shown);

    bool hidden = false;
    fade.Hide(0.2f, [&] { hidden = true; });
    EXPECT_FALSE(group->blocks);
    StepTime(0.25);
    EXPECT_EQ(group->a, 0.0f);
    EXPECT_TRUE(hidden);
}

TEST_F(UIFadeAnimationTest, DestroyedTargetEndsTheFadeQuietly) {
    eng::Node* node = eng::Node::Create("backdrop");
    auto* group = node->AddComponent<FakeGroup>();
    kit::UIFadeAnimation fade(group);
    bool done = false;
    fade.Show(0.3f, [&] { done = true; });
    StepTime(0.1);
    eng::Destroy(node);
    StepTime(0.5);
    EXPECT_FALSE(done);
    EXPECT_EQ(fade.target(), nullptr);

    bool later = false;
    fade.Hide(0.2f, [&] { later = true; });
    Step();
    EXPECT_TRUE(later) << "with no target the caller still gets its callback";
}
