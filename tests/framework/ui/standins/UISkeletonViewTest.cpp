// The skeletal-animation stand-in: tracks, their clocks and the end of an animation that does not loop.
#include "framework/ui/standins/UISkeletonView.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/scene/Node.h"

namespace {

// The tests move the clocks by calling UpdateSkeleton themselves instead of stepping frames, so
// each track time is known exactly.
class UISkeletonViewTest : public engtest::EngineFixture {
protected:
    BrineFramework::UISkeletonView* MakeView() {
        return eng::Node::Create("Skeleton")->AddComponent<BrineFramework::UISkeletonView>();
    }
};

TEST_F(UISkeletonViewTest, AnAnimationThatDoesNotLoopEndsOnceAndALoopNeverEnds) {
    BrineFramework::UISkeletonView* view = MakeView();
    std::vector<std::pair<int, std::string>> ended;
    eng::Connection c =
        view->Complete.Connect([&](int track, const std::string& name) { ended.emplace_back(track, name); });
    view->SetAnimation(0, "Play_In", false);
    view->SetAnimation(1, "Main_Idle", true);
    view->UpdateSkeleton(view->Duration() * 0.5f);
    EXPECT_TRUE(ended.empty());
    // Track 0 now stands at 0.5 + 1 = 1.5 durations and ends here. The next call takes both tracks
    // to 4.5: the ended one must not report again, and the looping one has passed its end several
    // times without reporting at all.
    view->UpdateSkeleton(view->Duration());
    view->UpdateSkeleton(view->Duration() * 3.0f);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], std::make_pair(0, std::string("Play_In")));
    view->SetAnimation(0, "Play_In", false);
    // Setting the animation restarted the clock at zero, so exactly one duration has to be enough:
    // reaching the end counts as ending.
    view->UpdateSkeleton(view->Duration());
    EXPECT_EQ(ended.size(), 2u) << "setting the animation again plays it again";
}

TEST_F(UISkeletonViewTest, AListenerMayStartTheNextAnimationFromTheEnd) {
    BrineFramework::UISkeletonView* view = MakeView();
    eng::Connection c = view->Complete.Connect([view](int track, const std::string& name) {
        if (name == "Logo_In") {
            // This replaces the track's animation from inside its own end event, so UpdateSkeleton
            // must not go on to write the old animation's state over the new one.
            view->SetAnimation(track, "Logo_Loop", true);
        }
    });
    view->SetAnimation(0, "Logo_In", false);
    view->UpdateSkeleton(view->Duration() + 0.01f);
    EXPECT_EQ(view->AnimationName(0), "Logo_Loop");
    EXPECT_TRUE(view->Loops(0));
    // The 0.01 s by which the old animation overran is not carried into the new one, which starts
    // at zero.
    EXPECT_FLOAT_EQ(view->TrackTime(0), 0.0f);
}

TEST_F(UISkeletonViewTest, ProgressRunsFromTheEndWhenReversed) {
    BrineFramework::UISkeletonView* view = MakeView();
    view->SetAnimation(0, "Play_In", false);
    view->UpdateSkeleton(view->Duration() * 0.25f);
    EXPECT_NEAR(view->Progress(0), 0.25f, 1e-5f);
    view->SetReverse(0, true);
    EXPECT_TRUE(view->IsReverse(0));
    // The clock has not moved since the check above; reversing only changes how it is read, 1 -
    // 0.25 = 0.75.
    EXPECT_NEAR(view->Progress(0), 0.75f, 1e-5f);
    view->SetAnimation(0, "Play_In", false);
    EXPECT_FALSE(view->IsReverse(0)) << "a new animation plays forwards unless asked";
    EXPECT_FLOAT_EQ(view->Progress(1), 0.0f) << "an empty track";
}

} // namespace
