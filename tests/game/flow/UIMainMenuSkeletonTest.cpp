// The main menu's animations: the title's entry, the door's continuation with or without its views.
#include "game/flow/UIMainMenuSkeleton.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/standins/UISkeletonView.h"
#include "game/app/data/GameData.h"

using flow::UIMainMenuSkeleton;

using app::GameData;

namespace {

// Runs the menu's animation driver on a few hand-made nodes instead of the game scene. SetUp
// couples tweens to frames and clears a shared flag, Make builds the driver, and the tests call
// PlayEnterMenu or PlayGoGame and step time while reading track 0 and the button group. The driver
// remembers its first entry, so the order of calls decides which animation an entry plays.
class UIMainMenuSkeletonTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engtest::RunTweensEachFrame();
        // This flag is static, so it is set before each test to give them all the same start.
        GameData::SetBFromStartScene(false);
    }
    /// A skeleton driver with the views asked for.
    UIMainMenuSkeleton* Make(bool withViews) {
        eng::Node* page = eng::Node::Create("Page");
        auto* skeleton = page->AddComponent<UIMainMenuSkeleton>();
        // Without views the three fields stay empty, a state the driver has to cope with.
        if (withViews) {
            skeleton->bgSkeleton = eng::Node::Create("Bg", page)->AddComponent<BrineFramework::UISkeletonView>();
            skeleton->titleSkeleton = eng::Node::Create("Title", page)->AddComponent<BrineFramework::UISkeletonView>();
            skeleton->buttonGroup = eng::Node::Create("Buttons", page)->AddComponent<eng::CanvasGroup>();
        }
        return skeleton;
    }
};

TEST_F(UIMainMenuSkeletonTest, TheFirstEntryShowsTheTitleThenLoopsItAndFadesTheButtonsIn) {
    UIMainMenuSkeleton* skeleton = Make(true);
    skeleton->PlayEnterMenu();
    // The first call uses up this flag, so the next entry on the same driver takes the
    // door-closing path.
    EXPECT_FALSE(skeleton->firstEntered);
    EXPECT_EQ(skeleton->titleSkeleton->AnimationName(0), UIMainMenuSkeleton::LOGO_IN);
    EXPECT_EQ(skeleton->bgSkeleton->AnimationName(0), UIMainMenuSkeleton::MAIN_IDLE);
    EXPECT_FLOAT_EQ(skeleton->buttonGroup->alpha(), 0.0f);
    StepTime(1.0);
    EXPECT_EQ(skeleton->titleSkeleton->AnimationName(0), UIMainMenuSkeleton::LOGO_LOOP);
    EXPECT_FLOAT_EQ(skeleton->buttonGroup->alpha(), 1.0f);
}

TEST_F(UIMainMenuSkeletonTest, TheDoorsContinuationRunsOnceWithOrWithoutItsViews) {
    for (const bool withViews : {true, false}) {
        SCOPED_TRACE(withViews ? "with views" : "without views");
        UIMainMenuSkeleton* skeleton = Make(withViews);
        int runs = 0;
        skeleton->PlayGoGame([&runs] { ++runs; });
        // Only with views is there a door to wait for, so only then must the continuation still be
        // outstanding here.
        if (withViews) {
            EXPECT_EQ(runs, 0) << "the level waits for the door";
            EXPECT_TRUE(skeleton->IsDoorPending());
            EXPECT_FALSE(skeleton->buttonGroup->interactable()) << "the page's buttons rest while the door opens";
        }
        // Half a second past the guard both triggers have had their chance; a count of 2 would
        // mean that each had run the continuation.
        StepTime(UIMainMenuSkeleton::DOOR_GUARD + 0.5);
        EXPECT_EQ(runs, 1) << "the door's end and the guard run it once between them";
        EXPECT_FALSE(skeleton->IsDoorPending());
    }
}

TEST_F(UIMainMenuSkeletonTest, ALaterEntryClosesTheDoorThenIdlesAndBringsTheTitleBackAfterItsDelay) {
    UIMainMenuSkeleton* skeleton = Make(true);
    skeleton->PlayEnterMenu();
    StepTime(1.0);
    skeleton->PlayEnterMenu();
    EXPECT_EQ(skeleton->bgSkeleton->AnimationName(0), UIMainMenuSkeleton::PLAY_IN);
    // The door closes by playing its opening animation backwards, so the name alone does not tell
    // the two apart.
    EXPECT_TRUE(skeleton->bgSkeleton->IsReverse(0));
    StepTime(UIMainMenuSkeleton::TITLE_DELAY - 0.1);
    EXPECT_NE(skeleton->titleSkeleton->AnimationName(0), UIMainMenuSkeleton::LOGO_IN);
    // The two steps end 0.1 s before and 0.1 s after TITLE_DELAY, which pins the title's return
    // between them.
    StepTime(0.2);
    EXPECT_EQ(skeleton->bgSkeleton->AnimationName(0), UIMainMenuSkeleton::MAIN_IDLE);
    EXPECT_EQ(skeleton->titleSkeleton->AnimationName(0), UIMainMenuSkeleton::LOGO_IN);
}

TEST_F(UIMainMenuSkeletonTest, TheButtonsTakeTapsAgainWhenTheyFadeBackIn) {
    UIMainMenuSkeleton* skeleton = Make(true);
    skeleton->PlayEnterMenu();
    // An empty continuation is accepted; the door still plays and the buttons still go to rest.
    skeleton->PlayGoGame({});
    StepTime(1.0);
    // Time alone does not wake the buttons; the next entry has to do it.
    ASSERT_FALSE(skeleton->buttonGroup->interactable());
    skeleton->PlayEnterMenu();
    StepTime(UIMainMenuSkeleton::TITLE_DELAY + 0.1);
    EXPECT_TRUE(skeleton->buttonGroup->interactable());
}

} // namespace
