/*
 * Plays a four-frame UISpriteAnimation in small fixed steps and compares the sprites that appear
 * with the expected order. Make builds the image and component and lets Start run; Run then
 * advances the clock and appends each sprite change to shown and its game time to times. Both
 * lists grow across calls of Run, so a test that needs a fresh record has to clear them.
 */
#include "framework/ui/controls/UISpriteAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/ui/UiFixture.h"

namespace {

using BrineFramework::UISpriteAnimation;

class UISpriteAnimationTest : public engtest::UiFixture {
protected:
    UISpriteAnimation* Make(bool loop) {
        image = MakeImage(MakeCanvas(), "Anim", {0, 0}, {50, 50});
        auto* anim = image->node()->AddComponent<UISpriteAnimation>();
        anim->SpriteFrames = {"f0", "f1", "f2", "f3"};
        anim->Loop = loop;
        Step(); // Start sets the play state from AutoPlay
        return anim;
    }
    /// The sprites shown, with the time each one appeared, over the given seconds in steps of 1/64 s.
    void Run(double seconds) {
        // The sprite already on the image is the baseline and is not recorded, so only changes
        // made during the run appear in the list.
        std::string last = image->sprite();
        // Measured on unscaled time, so the loop also ends while the time scale is 0. The small
        // amount taken off keeps rounding from adding a step: 0.25 s gives 16 steps.
        const double end = eng::Time::unscaledTime() + seconds - 1e-6;
        while (eng::Time::unscaledTime() < end) {
            Step(1, 1.0f / 64.0f);
            if (image->sprite() != last) {
                last = image->sprite();
                shown.push_back(last);
                times.push_back(eng::Time::time());
            }
        }
    }
    eng::Image* image = nullptr;
    std::vector<std::string> shown;
    std::vector<double> times;
};

TEST_F(UISpriteAnimationTest, ForwardWithoutLoopStepsJustOverOneFifthOfASecondThenStopsOnTheLastFrame) {
    UISpriteAnimation* anim = Make(false);
    anim->Play();
    Run(2.0);
    EXPECT_EQ(shown, (std::vector<std::string>{"f1", "f2", "f3"}));
    for (std::size_t i = 1; i < times.size(); ++i) {
        // In steps of 1/64 s these bounds admit a gap of 13 steps (0.203 s) or 14 steps (0.219 s),
        // but not 15 (0.234 s).
        EXPECT_GT(times[i] - times[i - 1], 0.2);
        EXPECT_LT(times[i] - times[i - 1], 0.23);
    }
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->CurrentFrame(), 3);
}

TEST_F(UISpriteAnimationTest, DirectionAndLoopDecideTheFramesShown) {
    struct Case {
        bool reverse;
        bool loop;
        std::vector<std::string> frames;
    };
    // Playing starts at index 0, so going backward wraps to f3 at once when looping. Without a
    // loop there is nowhere to go: f0 is shown and playing ends.
    const Case cases[] = {
        {false, true, {"f1", "f2", "f3", "f0", "f1"}},
        {true, true, {"f3", "f2", "f1", "f0", "f3"}},
        {true, false, {"f0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reverse ? "backward" : "forward") + (c.loop ? ", loop" : ""));
        // Each case gets a fresh engine with the UI installed again, because Make builds a new
        // canvas and image.
        engtest::ResetEngine();
        eng::InstallUi(engine());
        shown.clear();
        UISpriteAnimation* anim = Make(c.loop);
        c.reverse ? anim->PlayReverse() : anim->Play();
        // This gives 72 steps. Five changes of 13 or 14 steps need 65 to 70 and a sixth at least
        // 78, so a looping case shows exactly five.
        Run(1.12);
        EXPECT_EQ(shown, c.frames);
        EXPECT_EQ(anim->IsPlaying(), c.loop);
    }
}

TEST_F(UISpriteAnimationTest, AutoPlayStartsOnItsFirstFrameAndStandsWhileTheGameClockStands) {
    image = MakeImage(MakeCanvas(), "Anim", {0, 0}, {50, 50});
    auto* anim = image->node()->AddComponent<UISpriteAnimation>();
    anim->SpriteFrames = {"f0", "f1", "f2", "f3"};
    anim->AutoPlay = true;
    eng::Time::SetTimeScale(0.0f);
    Run(1.0);
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_TRUE(shown.empty());
    eng::Time::SetTimeScale(1.0f);
    // Sixteen steps hold one change, after 13 or 14. The second spent with the clock standing must
    // not count, or f1 would have come sooner.
    Run(0.25);
    EXPECT_EQ(shown, (std::vector<std::string>{"f1"}));
}

TEST_F(UISpriteAnimationTest, StopAndRewindShowTheFirstFrame) {
    UISpriteAnimation* anim = Make(false);
    anim->Play();
    // 32 steps are enough for two changes, so the image has left f0 and Stop really has to bring
    // it back.
    Run(0.5);
    anim->Stop();
    EXPECT_EQ(image->sprite(), "f0");
    EXPECT_FALSE(anim->IsPlaying());
    anim->Rewind();
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_TRUE(anim->Forward());
}

TEST_F(UISpriteAnimationTest, EmptyFrameListDoesNothing) {
    UISpriteAnimation* anim = Make(true);
    // Cleared after Start with looping on, so playing has neither a frame to show nor a last frame
    // to wrap to.
    anim->SpriteFrames.clear();
    anim->Play();
    Run(1.0);
    anim->Stop();
    EXPECT_EQ(image->sprite(), "");
}

} // namespace
