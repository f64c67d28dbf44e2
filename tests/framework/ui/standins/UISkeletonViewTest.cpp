// The skeleton stand-in keeps what plays on each track: set, restart, clear, speed and time.
#include "framework/ui/standins/UISkeletonView.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"

TEST(UISkeletonView, TracksKeepTheirAnimationLoopSpeedAndTime) {
    std::unique_ptr<eng::Node> node = eng::Node::CreateDetached("Skeleton");
    auto* view = node->AddComponent<BrineFramework::UISkeletonView>();
    EXPECT_EQ(view->AnimationName(0), "");
    view->SetAnimation(0, "Result_01", false);
    view->SetAnimation(1, "Result_Loop", true);
    view->SetTrackTimeScale(1, 0.5f);
    view->UpdateSkeleton(2.0f);
    struct Case {
        int track;
        const char* animation;
        bool loop;
        float time;
    };
    const Case cases[] = {{0, "Result_01", false, 2.0f}, {1, "Result_Loop", true, 1.0f}, {2, "", false, 0.0f},
                          {-1, "", false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        EXPECT_EQ(view->AnimationName(c.track), c.animation);
        EXPECT_EQ(view->Loops(c.track), c.loop);
        EXPECT_FLOAT_EQ(view->TrackTime(c.track), c.time);
    }
    view->SetAnimation(0, "Result_01", false);
    EXPECT_FLOAT_EQ(view->TrackTime(0), 0.0f) << "setting again restarts it";
    EXPECT_FLOAT_EQ(view->TrackTimeScale(0), 1.0f);
    EXPECT_EQ(view->StartCount(), 3);
    view->ClearTrack(1);
    EXPECT_EQ(view->AnimationName(1), "");
    view->SetToSetupPose();
    EXPECT_EQ(view->SetupPoseCount(), 1);
    EXPECT_EQ(view->AnimationName(0), "Result_01") << "the setup pose keeps the tracks";
    view->SetAnimation(-1, "Nope", false);
    EXPECT_EQ(view->StartCount(), 3) << "a negative track is refused";
}
