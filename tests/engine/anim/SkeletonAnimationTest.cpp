/*
 * Checks SkeletonAnimation as a player of named clips on a track, with time coming either from the
 * engine's frames or from direct Update calls. SetAnimation returns an entry, and the tests
 * subscribe to its Complete and End before stepping time. A play that does not loop must complete
 * once whatever its speed, length or name, while a replaced one ends without completing. The last
 * tests cover loading: which JSON is refused, and how a view built from an asset starts by itself.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/KeyframeAnimation.h"
#include "engine/data/TestFolder.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"

namespace {

using eng::SkeletonAnimation;
using eng::SkeletonData;

// Shared clips with easy numbers: Play_In shows each of its four frames for 0.25 s, Main_Idle
// loops every 0.5 s, and Blink has no length and no frames.
std::shared_ptr<const SkeletonData> DoorData() {
    auto data = SkeletonData::FromJson(nlohmann::ordered_json::parse(R"({
        "setup": "door_closed", "skins": ["default", "gold"],
        "animations": [
            {"name": "Play_In", "duration": 1.0, "frames": ["door_0", "door_1", "door_2", "door_3"]},
            {"name": "Main_Idle", "duration": 0.5, "frames": ["idle"]},
            {"name": "Blink", "duration": 0}
        ]})"));
    EXPECT_TRUE(data.ok()) << data.error();
    return data.value();
}

class SkeletonAnimationTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_view = eng::Node::Create("bgSkeleton")->AddComponent<SkeletonAnimation>();
        m_view->SetData(DoorData());
    }
    SkeletonAnimation* m_view = nullptr;
    eng::test::QuietLog m_log;
};

} // namespace

TEST_F(SkeletonAnimationTest, EveryPlayThatDoesNotLoopCompletesExactlyOnce) {
    struct Case {
        const char* what;
        const char* animation;
        std::function<void(SkeletonAnimation&, eng::TrackEntry&)> setUp;
        double earliest; ///< seconds before which it must not have completed
        double latest;   ///< by when it must have completed
    };
    // The windows leave room for whole frames of 1/60 s. A speed of 0.6 stretches the 1 s clip to
    // 1.67 s and a speed of 2 halves it to 0.5 s; the negative speed must finish in the same
    // window as normal speed.
    const Case cases[] = {
        {"to its end", "Play_In", [](auto&, auto&) {}, 0.98, 1.05},
        {"backwards", "Play_In", [](auto&, auto& e) { e.SetReverse(true); }, 0.98, 1.05},
        {"slowed on the entry", "Play_In", [](auto&, auto& e) { e.SetTimeScale(0.6f); }, 1.6, 1.7},
        {"sped up on the view", "Play_In", [](auto& v, auto&) { v.SetTimeScale(2.0f); }, 0.48, 0.55},
        {"of no length", "Blink", [](auto&, auto&) {}, 0.0, 0.02},
        {"of a missing clip", "Nope", [](auto&, auto&) {}, 0.0, 0.02},
        {"with a speed that makes no sense", "Play_In", [](auto&, auto& e) { e.SetTimeScale(-3.0f); }, 0.98, 1.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One view serves all the cases, so the speed set by the "sped up" case has to be undone
        // before the next.
        m_view->SetTimeScale(1.0f);
        const double start = eng::Time::time();
        int completes = 0;
        double at = -1.0;
        auto entry = m_view->SetAnimation(0, c.animation, false);
        c.setUp(*m_view, *entry);
        entry->Complete += [&] {
            ++completes;
            at = eng::Time::time() - start;
        };
        // Even a clip with no length or no data must wait for a frame; otherwise Complete would be
        // raised before the caller could subscribe on the returned entry.
        EXPECT_EQ(completes, 0) << "never inside SetAnimation";
        // Longer than the slowest case, 1.67 s, and long enough to show a second completion if
        // there were one.
        StepTime(2.0);
        EXPECT_EQ(completes, 1);
        EXPECT_GE(at, c.earliest);
        EXPECT_LE(at, c.latest);
        EXPECT_TRUE(entry->IsComplete());
    }
}

TEST_F(SkeletonAnimationTest, OneLongFrameStillCompletesAndWithoutDataTheWaiterGoesOn) {
    auto entry = m_view->SetAnimation(0, "Play_In", false);
    int completes = 0;
    entry->Complete += [&] { ++completes; };
    // One 5 s frame jumps far past the 1 s clip, and it still counts as one completion, not five.
    Step(1, 5.0f);
    EXPECT_EQ(completes, 1);

    // This view gets no SetData, so no clip name can be found; the play still completes on the
    // next frame, and whoever waits for it is let go.
    auto* bare = eng::Node::Create("title")->AddComponent<SkeletonAnimation>();
    bool unlocked = false;
    bare->SetAnimation(0, "Logo_In", false)->Complete += [&] { unlocked = true; };
    Step();
    EXPECT_TRUE(unlocked);
    EXPECT_TRUE(m_log.Contains("no animation 'Logo_In'"));
}

TEST_F(SkeletonAnimationTest, ReplacedOrClearedPlaysEndWithoutCompleting) {
    auto first = m_view->SetAnimation(0, "Play_In", false);
    int completes = 0;
    int ends = 0;
    first->Complete += [&] { ++completes; };
    first->End += [&] { ++ends; };
    StepTime(0.5);
    auto second = m_view->SetAnimation(0, "Main_Idle", true);
    EXPECT_EQ(ends, 1);
    // Together with the 0.5 s before the replacement this passes the first clip's full length, so
    // a play still running unseen would complete here.
    StepTime(1.0);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(first->IsEnded());

    int loops = 0;
    second->Complete += [&] { ++loops; };
    // Main_Idle lasts 0.5 s, so one second holds two loops.
    StepTime(1.0);
    EXPECT_GE(loops, 2) << "a looping play completes at every loop";
    EXPECT_FALSE(second->IsComplete());
    m_view->ClearTrack(0);
    EXPECT_TRUE(second->IsEnded());
    EXPECT_EQ(m_view->GetCurrent(0), nullptr);
}

TEST_F(SkeletonAnimationTest, CompletionCanStartTheNextPlay) {
    auto intro = m_view->SetAnimation(0, "Play_In", false);
    // The callback replaces the very entry that is raising Complete, on the same track, so the
    // player must cope with its current play changing in the middle of the event.
    intro->Complete += [this] { (void)m_view->SetAnimation(0, "Main_Idle", true); };
    StepTime(1.2);
    ASSERT_NE(m_view->GetCurrent(0), nullptr);
    EXPECT_EQ(m_view->GetCurrent(0)->animationName(), "Main_Idle");
    EXPECT_TRUE(intro->IsEnded());
}

TEST_F(SkeletonAnimationTest, DrawsTheClipsFramesOrTheStillFrame) {
    EXPECT_EQ(m_view->CurrentSprite(), "door_closed");
    auto entry = m_view->SetAnimation(0, "Play_In", false);
    m_view->SetToSetupPose();
    EXPECT_EQ(m_view->CurrentSprite(), "door_closed") << "the setup pose until the tracks are applied";
    // The updates here are made by hand and no engine frame runs, so the time in the clip is
    // exactly the sum of the arguments.
    m_view->Update(0.0f);
    EXPECT_EQ(m_view->CurrentSprite(), "door_0") << "updated by 0 s: the first frame at once";
    // 0.6 s at 0.25 s a frame is 2.4, which is index 2.
    m_view->Update(0.6f);
    EXPECT_EQ(m_view->CurrentSprite(), "door_2");
    // The sum is now 1.6 s, past the 1 s clip; the index stays at the last frame and does not wrap
    // round.
    m_view->Update(1.0f);
    EXPECT_EQ(m_view->CurrentSprite(), "door_3") << "a finished play holds its last frame";

    auto back = m_view->SetAnimation(0, "Play_In", false);
    // Reverse mirrors the position: at 0 s the last frame shows, after the full second the first.
    back->SetReverse(true);
    m_view->Update(0.0f);
    EXPECT_EQ(m_view->CurrentSprite(), "door_3");
    m_view->Update(1.0f);
    EXPECT_EQ(m_view->CurrentSprite(), "door_0");

    m_view->ClearTrack(0);
    EXPECT_EQ(m_view->CurrentSprite(), "door_closed");
}

TEST_F(SkeletonAnimationTest, SkinsMustBeInTheData) {
    EXPECT_TRUE(m_view->SetSkin("gold"));
    // A refused skin returns false and leaves the earlier choice in place.
    EXPECT_FALSE(m_view->SetSkin("silver"));
    EXPECT_EQ(m_view->skin(), "gold");
}

TEST_F(SkeletonAnimationTest, DisabledViewHoldsItsPlayUntilEnabled) {
    auto entry = m_view->SetAnimation(0, "Play_In", false);
    m_view->SetEnabled(false);
    // Twice the clip's length passes while the view is disabled, and none of it may count towards
    // the play.
    StepTime(2.0);
    EXPECT_FALSE(entry->IsComplete());
    m_view->SetEnabled(true);
    StepTime(1.1);
    EXPECT_TRUE(entry->IsComplete());
}

// Each text has one defect: no animations, no name, no duration, a negative duration, a name used
// twice, a frame that is not a string, skins that are not a list. A duration of 0 is allowed, as
// Blink in DoorData shows.
TEST(SkeletonData, RefusesDataThatCannotPlay) {
    const char* cases[] = {
        R"({})",
        R"({"animations": [{"duration": 1}]})",
        R"({"animations": [{"name": "a"}]})",
        R"({"animations": [{"name": "a", "duration": -1}]})",
        R"({"animations": [{"name": "a", "duration": 1}, {"name": "a", "duration": 2}]})",
        R"({"animations": [{"name": "a", "duration": 1, "frames": [1]}]})",
        R"({"animations": [], "skins": "default"})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(SkeletonData::FromJson(nlohmann::ordered_json::parse(text)).ok());
    }
}

TEST_F(SkeletonAnimationTest, ViewAssetStartsItsAnimationFromItsFields) {
    eng::RegisterAnimComponents();
    // Registering a second time must do no harm: the asset below still builds both components.
    eng::RegisterAnimComponents();
    const auto asset = nlohmann::ordered_json::parse(R"({"name": "Title", "components": [
        {"type": "SkeletonAnimation", "animationName": "Logo_Loop", "loop": true, "timeScale": 0.5},
        {"type": "KeyframeAnimation", "clips": [{"name": "In", "duration": 0.5}], "playAutomatically": false}]})");
    eng::Node* title = eng::InstantiateFromJson(asset);
    ASSERT_NE(title, nullptr);
    auto* view = title->GetComponent<SkeletonAnimation>();
    ASSERT_NE(view, nullptr);
    // The asset names no skeleton data, yet the view has a current entry on track 0 that carries
    // the name from its field.
    ASSERT_NE(view->GetCurrent(0), nullptr);
    EXPECT_EQ(view->GetCurrent(0)->animationName(), "Logo_Loop");
    EXPECT_EQ(view->timeScale(), 0.5f);
    auto* player = title->GetComponent<eng::KeyframeAnimation>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->HasClip("In"));
    EXPECT_FALSE(player->isPlaying());
}
