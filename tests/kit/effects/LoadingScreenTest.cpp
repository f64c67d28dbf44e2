/*
 * Drives a loading screen through its static ready mark, which may come before or after the screen
 * exists. Stepped time then fades the canvas group, switches the node off and raises OnHidden.
 */
#include "kit/effects/LoadingScreen.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "kit/KitFixture.h"

namespace {

using kit::LoadingScreen;

class LoadingScreenTest : public kittest::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        LoadingScreen::Reset();
        LoadingScreen::OnHidden.Clear();
    }
    void TearDown() override {
        LoadingScreen::Reset();
        // The event is static and a handler here captures a test's local by reference, so it must
        // not outlive the test.
        LoadingScreen::OnHidden.Clear();
        KitFixture::TearDown();
    }
    static eng::Node* MakeScreen() {
        eng::Node* node = eng::Node::Create("Loading");
        node->AddComponent<eng::CanvasGroup>();
        node->AddComponent<LoadingScreen>();
        return node;
    }
};

} // namespace

TEST_F(LoadingScreenTest, FadesOutOnceMarkedReadyEvenWhileTheGameIsPaused) {
    eng::Node* screen = MakeScreen();
    int hidden = 0;
    LoadingScreen::OnHidden += [&] { ++hidden; };
    StepTime(1.0);
    EXPECT_TRUE(screen->activeSelf()) << "stays until the game is ready";
    // With scaled time stopped, the fade can finish only on unscaled time: it is partly done after
    // 0.1 s and over by 0.4 s.
    eng::Time::SetTimeScale(0.0f);
    LoadingScreen::MarkAsReadyToHide();
    StepTime(0.1);
    EXPECT_LT(screen->GetComponent<eng::CanvasGroup>()->alpha(), 1.0f);
    StepTime(0.3);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(hidden, 1);
}

TEST_F(LoadingScreenTest, ScreenMadeAfterTheMarkHidesAtOnce) {
    LoadingScreen::MarkAsReadyToHide();
    eng::Node* screen = MakeScreen();
    StepTime(0.4);
    EXPECT_FALSE(screen->activeSelf());
}
