// The tween helpers drive UI components through their alpha, colour and fill setters.
#include <gtest/gtest.h>

#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

class UiTweensTest : public UiFixture {
protected:
    // The tweens live in a global manager, so they are stopped before the fixture takes down the
    // nodes they drive.
    void TearDown() override {
        eng::Tweens::Main().KillAll();
        UiFixture::TearDown();
    }
};

TEST_F(UiTweensTest, FadeColourAndFillReachTheirEnds) {
    eng::Node* canvas = MakeCanvas();
    auto* group = canvas->AddComponent<eng::CanvasGroup>();
    eng::Image* bar = MakeImage(canvas, "Bar", {}, {100, 10});
    // Starts at empty, so that 0.75 can only come from the tween.
    bar->SetFillAmount(0.0f);
    eng::DOFade(group, 0.0f, 0.5f);
    eng::DOColor(bar, eng::Color::Red(), 0.5f);
    eng::DOFillAmount(bar, 0.75f, 0.5f);
    // The 40 frames must add up to more than the 0.5 each tween lasts. Clock and tweens are
    // advanced by hand, in that order, so each update uses the new frame's time.
    for (int i = 0; i < 40; ++i) {
        eng::Time::Advance(FRAME);
        eng::Tweens::Main().Update(eng::Time::deltaTime(), eng::Time::unscaledDeltaTime());
    }
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(bar->color(), eng::Color::Red());
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f);
}

} // namespace
} // namespace engtest
