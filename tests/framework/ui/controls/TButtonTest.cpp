/*
 * Drives a TButton with injected pointer events and stepped frames, then checks its callbacks, its
 * scale tween, its long-press timer and its disabled look. SetUp leaves a button whose Start has
 * run, and Press and Release each step a frame so that the event has been delivered before the
 * counters are read. Two clocks are involved: the scale tween follows unscaled time and the long
 * press scaled time, so tests change the time scale to tell them apart.
 */
#include "framework/ui/controls/TButton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiFixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;

class TButtonTest : public engtest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engtest::RunTweensEachFrame();
        eng::Node* canvas = MakeCanvas();
        eng::Image* img = MakeImage(canvas, "Button", {0, 0}, {200, 100});
        // Set before the step that runs Start, since the expected scales are measured from the
        // stored value. A start of 2 rather than 1 also shows that the targets are factors: 2 *
        // 0.96 = 1.92 when pressed and 2 * 1.05 = 2.1 at the overshoot.
        img->node()->transform().SetLocalScale(startScale);
        button = img->node()->AddComponent<TButton>();
        button->onPointerDown = [this] { ++downs; };
        button->onPointerUp = [this] { ++ups; };
        button->onLongClickHandler = [this] { ++longPresses; };
        button->onClick += [this] { ++clicks; };
        Step(); // Start stores the start scale
    }
    void TearDown() override {
        // Tweens are cleared before the base teardown, so a test that ends in mid-tween leaves
        // none running for the next one.
        eng::Tweens::Main().Reset();
        UiFixture::TearDown();
    }

    void Press() {
        eng::Input::InjectPointerDown(Center());
        Step();
    }
    void Release() {
        eng::Input::InjectPointerUp(Center());
        Step();
    }
    [[nodiscard]] Vec3 Scale() const { return button->node()->transform().localScale(); }
    static void ExpectScale(Vec3 actual, float expected, float tolerance) {
        EXPECT_NEAR(actual.x, expected, tolerance);
        EXPECT_NEAR(actual.y, expected, tolerance);
        EXPECT_NEAR(actual.z, expected, tolerance);
    }

    Vec3 startScale{2.0f, 2.0f, 2.0f};
    TButton* button = nullptr;
    int downs = 0;
    int ups = 0;
    int longPresses = 0;
    int clicks = 0;
};

TEST_F(TButtonTest, PressAndReleaseScaleOnUnscaledTimeWhileTheTimeScaleIsZero) {
    eng::Time::SetTimeScale(0.0f);
    Press();
    EXPECT_EQ(downs, 1);
    Step(6, 0.01f);
    ExpectScale(Scale(), 1.92f, 1e-4f);

    Release();
    EXPECT_EQ(ups, 1);
    // The release has two parts: 12 steps of 0.01 s rise past the start scale to 2.1, and 6 more
    // settle on 2.0. The wider tolerance allows for sampling near the turning point.
    Step(12, 0.01f);
    ExpectScale(Scale(), 2.1f, 5e-3f);
    Step(6, 0.01f);
    ExpectScale(Scale(), 2.0f, 1e-4f);
    Step(30, 0.01f);
    ExpectScale(Scale(), 2.0f, 1e-6f);
    EXPECT_EQ(eng::Tweens::Main().ActiveCount(), 0);
}

TEST_F(TButtonTest, ReleaseDuringThePressScaleStartsFromWhereThePressLeftIt) {
    Press();
    // Only part of the press tween has run here. The 18 steps after the release are its full 0.12
    // s + 0.06 s, so the scale must still land on 2.0 from an intermediate value.
    Step(2, 0.01f);
    Release();
    Step(18, 0.01f);
    ExpectScale(Scale(), 2.0f, 1e-4f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TButtonTest, ClickTweenOffLeavesTheScaleAlone) {
    button->clickTween = false;
    Press();
    Step(10, 0.01f);
    Release();
    Step(20, 0.01f);
    // Zero tolerance: the scale must never have been written by a tween, not merely have come back
    // close to 2.0.
    ExpectScale(Scale(), 2.0f, 0.0f);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(TButtonTest, LongPressFiresOnceAfterHalfASecondOfScaledTime) {
    eng::Time::SetTimeScale(0.0f);
    Press();
    StepTime(2.0);
    EXPECT_EQ(longPresses, 0) << "the long press waits while the game clock stands";
    EXPECT_TRUE(button->longPressPending());

    eng::Time::SetTimeScale(1.0f);
    // The two seconds spent at time scale 0 count for nothing. From here 0.45 s is still short of
    // the half second, and 0.45 + 0.1 = 0.55 s is past it.
    StepTime(0.45);
    EXPECT_EQ(longPresses, 0);
    StepTime(0.1);
    EXPECT_EQ(longPresses, 1);
    EXPECT_TRUE(button->isLongPressing());
    StepTime(2.0);
    EXPECT_EQ(longPresses, 1);

    Release();
    Step(2);
    EXPECT_FALSE(button->isLongPressing());
    EXPECT_EQ(clicks, 1) << "a click after a long press still counts";
}

TEST_F(TButtonTest, ReleaseBeforeHalfASecondCancelsTheLongPress) {
    Press();
    StepTime(0.3);
    Release();
    StepTime(2.0);
    EXPECT_EQ(longPresses, 0);
    EXPECT_FALSE(button->longPressPending());
    EXPECT_EQ(clicks, 1);
}

TEST_F(TButtonTest, HidingOrDestroyingAHeldButtonCancelsItsLongPress) {
    // Hiding comes first because the button is shown again and reused; after the destroying pass
    // the pointer must not be touched.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        longPresses = 0;
        // The previous pass never released its pointer, so input and event system are reset to let
        // the next press count as a new one.
        eng::Input::Reset();
        eng::EventSystem::Main().Reset();
        Press();
        ASSERT_TRUE(button->longPressPending());
        if (destroy) {
            eng::Destroy(button->node());
        } else {
            button->node()->SetActive(false);
        }
        StepTime(1.0);
        EXPECT_EQ(longPresses, 0);
        if (!destroy) {
            EXPECT_FALSE(button->longPressPending());
            button->node()->SetActive(true);
            Step();
        }
    }
    EXPECT_EQ(eng::Tweens::Main().ActiveCount(), 0);
}

TEST_F(TButtonTest, DisabledButtonIsGreyAndIgnoresPressesUntilEnabledAgain) {
    auto* img = button->node()->GetComponent<eng::Image>();
    EXPECT_EQ(img->material(), "");
    button->SetInteractable(false);
    EXPECT_EQ(img->material(), TButton::GRAY_MATERIAL);

    Press();
    StepTime(1.0);
    Release();
    Step(2);
    // The counters only grow, so a sum of zero proves that each one is zero.
    EXPECT_EQ(downs + ups + longPresses + clicks, 0);
    ExpectScale(Scale(), 2.0f, 0.0f);

    button->SetInteractable(true);
    EXPECT_EQ(img->material(), "");
    // A material set from outside is not remembered: going through disabled and back does not
    // restore it.
    img->SetMaterial("Assets/GameRes/Materials/Glow");
    button->SetInteractable(false);
    button->SetInteractable(true);
    EXPECT_EQ(img->material(), "") << "a state change resets the material to the default";
}

TEST_F(TButtonTest, StartSwitchesTheColourTransitionOff) {
    EXPECT_EQ(button->transition(), eng::Transition::None);
    button->SetInteractable(false);
    // With a colour transition, disabling would tint the image; here the grey look comes from the
    // material alone.
    EXPECT_EQ(button->node()->GetComponent<eng::Image>()->tint(), eng::Color::White());
}

} // namespace
