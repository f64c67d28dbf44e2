/*
 * Drives KeyframeAnimation through a node on the virtual clock and checks which sprite shows and
 * which of Complete and End is raised. Showing the node starts the first clip added; later plays
 * are started by name.
 */
#include "engine/anim/KeyframeAnimation.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/data/TestFolder.h"
#include "engine/scene/Node.h"

namespace {

using eng::KeyframeAnimation;

class KeyframeAnimationTest : public engtest::EngineFixture {
protected:
    eng::test::QuietLog m_log;
};

} // namespace

TEST_F(KeyframeAnimationTest, DefaultClipPlaysWhenTheNodeShowsAndCompletes) {
    eng::Node* mark = eng::Node::Create("mark");
    mark->SetActive(false);
    auto* anim = mark->AddComponent<KeyframeAnimation>();
    anim->AddClip({"Mark_In", 0.5f, false, {"in_0", "in_1"}});
    anim->AddClip({"Mark_Loop", 0.2f, true, {"loop"}});
    anim->SetStill("hidden");
    EXPECT_EQ(anim->CurrentSprite(), "hidden");

    mark->SetActive(true);
    ASSERT_TRUE(anim->IsPlaying("Mark_In"));
    int completes = 0;
    anim->current()->Complete += [&] { ++completes; };
    EXPECT_EQ(anim->CurrentSprite(), "in_0");
    // Two frames share 0.5 s, 0.25 s each: 0.3 s is in the second, 0.6 s is past the end.
    StepTime(0.3);
    EXPECT_EQ(anim->CurrentSprite(), "in_1");
    StepTime(0.3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(anim->isPlaying());

    auto loop = anim->Play("Mark_Loop");
    StepTime(1.0);
    EXPECT_TRUE(anim->isPlaying()) << "the clip's own loop";
    int ends = 0;
    loop->End += [&] { ++ends; };
    anim->Stop();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(anim->CurrentSprite(), "hidden");
}

// A caller that waits for Complete must not hang on a missing clip, so the play completes by the
// next frame and logs the name.
TEST_F(KeyframeAnimationTest, UnknownClipStillCompletes) {
    auto* anim = eng::Node::Create("book")->AddComponent<KeyframeAnimation>();
    bool done = false;
    anim->Play("UIStoryBookView_Out")->Complete += [&] { done = true; };
    Step();
    EXPECT_TRUE(done);
    EXPECT_TRUE(m_log.Contains("no clip 'UIStoryBookView_Out'"));
}
