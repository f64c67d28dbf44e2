/*
 * Plays short effects through a controller and follows their handlers from playing, to finished,
 * to a pool and back into use. A handler recycles itself once its player has stopped, and the
 * controller drops it from its list on a later walk, so a handler can be in the pool and in the
 * list at the same time. Mute, pause and volume are set on the controller and must reach handlers
 * that are already playing as well as ones started afterwards. The pool is reached through static
 * AudioHandler calls and does not belong to one controller.
 */
#include "framework/modules/audio/SFXController.h"

#include "engine/audio/NullAudioBackend.h"

#include <string>

#include "framework/modules/audio/AudioFixture.h"

using BrineFramework::AudioHandler;
using BrineFramework::SFXController;

namespace {

class SFXControllerTest : public fwtest::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        m_sfx = eng::Node::Create("SFX")->AddComponent<SFXController>();
        Step();
    }
    // Compares addresses, so it tells whether this very handler is still listed, whatever clip it
    // plays.
    [[nodiscard]] bool Lists(const AudioHandler* handler) const {
        for (const auto& ref : m_sfx->handlers()) {
            if (ref.Get() == handler) {
                return true;
            }
        }
        return false;
    }

    SFXController* m_sfx = nullptr;
};

} // namespace

TEST_F(SFXControllerTest, AFinishedEffectGoesToThePoolThenLeavesTheListAndIsReused) {
    AudioHandler* handler = m_sfx->Play(Clip("tap", 0.1f), "Effects", 1.5f);
    EXPECT_EQ(handler->node()->name(), "tap");
    EXPECT_EQ(handler->node()->parent(), m_sfx->node());
    EXPECT_EQ(handler->output(), "Effects");
    EXPECT_EQ(handler->source()->pitch(), 1.5f);
    EXPECT_TRUE(handler->IsPlaying());
    StepTime(0.1);
    Step(); // the handler sees its player stopped
    EXPECT_TRUE(handler->IsRecycled());
    EXPECT_EQ(AudioHandler::CacheCount(), 1);
    EXPECT_EQ(handler->node()->name(), AudioHandler::CACHED_NODE_NAME);
    EXPECT_FALSE(handler->node()->activeSelf());
    Step(); // the controller's walk
    EXPECT_FALSE(Lists(handler));

    // The pool holds one handler, so Play has to hand out the same one and leave the count at 0.
    // Pitch 1 and an empty output show that nothing is left of the first effect's 1.5 and
    // "Effects".
    AudioHandler* again = m_sfx->Play(Clip("pop", 0.1f));
    EXPECT_EQ(again, handler);
    EXPECT_FALSE(again->IsRecycled());
    EXPECT_EQ(AudioHandler::CacheCount(), 0);
    EXPECT_EQ(again->source()->pitch(), 1.0f);
    EXPECT_EQ(again->output(), "");
}

TEST_F(SFXControllerTest, EachPlayFormPlacesItsHandler) {
    eng::Node* target = eng::Node::Create("Target");
    target->transform().SetPosition({5.0f, 1.0f, 0.0f});
    // Clips of 9 seconds outlast the single step below, so no handler is recycled while its
    // placement is checked.
    AudioHandler* at = m_sfx->Play(Clip("a", 9.0f), eng::Vec3(2.0f, 3.0f, 0.0f));
    AudioHandler* following = m_sfx->Play(Clip("b", 9.0f), target);
    AudioHandler* atWithRange = m_sfx->Play(Clip("c", 9.0f), eng::Vec3(1.0f, 1.0f, 0.0f), 2.0f, 20.0f);
    AudioHandler* followingWithRange = m_sfx->Play(Clip("d", 9.0f), target, 3.0f, 30.0f);
    // Moved after the Play calls: the follower has to end at (6, 2, 0), while the handler placed
    // at a point stays at (2, 3, 0).
    target->transform().SetPosition({6.0f, 2.0f, 0.0f});
    Step();
    EXPECT_EQ(at->node()->transform().position(), eng::Vec3(2.0f, 3.0f, 0.0f));
    EXPECT_EQ(at->source()->spatialBlend(), 1.0f);
    EXPECT_EQ(following->node()->transform().position(), eng::Vec3(6.0f, 2.0f, 0.0f));
    EXPECT_EQ(following->source()->spatialBlend(), 1.0f);
    // The forms with a range set the two distances but not the spatial blend, while the forms
    // without one set the blend to 1.
    EXPECT_EQ(atWithRange->source()->minDistance(), 2.0f);
    EXPECT_EQ(atWithRange->source()->maxDistance(), 20.0f);
    EXPECT_EQ(atWithRange->source()->spatialBlend(), 0.0f) << "left as a fresh handler has it";
    EXPECT_EQ(followingWithRange->followTarget(), target);
    EXPECT_EQ(followingWithRange->source()->spatialBlend(), 0.0f);

    // This handler had a blend of 1. Reusing it through a form that leaves the blend alone shows
    // whether recycling put it back to 0.
    at->Stop();
    AudioHandler* reused = m_sfx->Play(Clip("e", 9.0f), target, 1.0f, 5.0f);
    EXPECT_EQ(reused, at);
    EXPECT_EQ(reused->source()->spatialBlend(), 0.0f) << "a recycled handler is reset";
}

TEST_F(SFXControllerTest, MuteAndPauseReachPlayingAndNewEffectsAndAPausedEffectWaits) {
    AudioHandler* first = m_sfx->Play(Clip("long", 1.0f));
    // Set between the two Play calls, so one effect gets the switches while it plays and the other
    // as it starts.
    m_sfx->SetIsMuted(true);
    m_sfx->SetIsPaused(true);
    AudioHandler* second = m_sfx->Play(Clip("short", 0.2f));
    EXPECT_TRUE(first->source()->mute());
    EXPECT_TRUE(second->source()->mute());
    EXPECT_TRUE(first->IsPaused());
    EXPECT_TRUE(second->IsPaused());
    EXPECT_FALSE(second->IsPlaying()) << "an effect started while paused waits";
    // Two seconds exceed both clips, 1.0 and 0.2, so it is the pause that keeps the handlers from
    // finishing.
    StepTime(2.0);
    EXPECT_FALSE(first->IsRecycled()) << "paused is not finished";
    EXPECT_FALSE(second->IsRecycled());
    m_sfx->SetIsPaused(false);
    EXPECT_TRUE(second->IsPlaying());
    // 0.3 s outlast the 0.2-second clip but not the 1-second one. One more second brings the long
    // clip to 1.3 s, and it is recycled too.
    StepTime(0.3);
    EXPECT_TRUE(second->IsRecycled());
    EXPECT_FALSE(first->IsRecycled());
    StepTime(1.0);
    EXPECT_TRUE(first->IsRecycled());
}

TEST_F(SFXControllerTest, StopPoolsEveryHandlerOnceEvenWhenOneRecycledItselfThisFrame) {
    AudioHandler* a = m_sfx->Play(Clip("a", 5.0f));
    AudioHandler* b = m_sfx->Play(Clip("b", 5.0f));
    AudioHandler* kept = m_sfx->Play(Clip("c", 5.0f), std::string(), 1.0f, false);
    a->Stop(); // recycled before the controller's walk removed it
    // The first handler is in the pool and still in the list, so Stop must not pool it again: it
    // and the second make 2.
    m_sfx->Stop();
    EXPECT_EQ(AudioHandler::CacheCount(), 2);
    EXPECT_TRUE(b->IsRecycled());
    EXPECT_FALSE(kept->IsRecycled()) << "without autoRecycle it stays out of the pool";
    EXPECT_FALSE(kept->IsPlaying());
    // Two allocations take both handlers out; one that had been pooled twice would be returned by
    // both calls.
    EXPECT_NE(AudioHandler::Allocate(), AudioHandler::Allocate());
}

TEST_F(SFXControllerTest, PlayingNoClipNamesTheNodeNullAndRecyclesIt) {
    AudioHandler* handler = m_sfx->Play(nullptr);
    EXPECT_EQ(handler->node()->name(), "Null");
    // With no clip there is nothing to play, so the handler finds its player stopped and pools
    // itself.
    Step(2);
    EXPECT_TRUE(handler->IsRecycled());
}

TEST_F(SFXControllerTest, VolumeReachesEveryHandler) {
    // Searches the play log from the back, so a clip played more than once gives its latest voice.
    // -1 means the clip was never played and cannot be mistaken for a volume.
    const auto heard = [](const char* clip) {
        const eng::NullAudioBackend* backend = eng::Audio::NullBackend();
        for (auto it = backend->plays().rbegin(); it != backend->plays().rend(); ++it) {
            if (it->clip == clip) {
                return backend->AudibleVolume(it->voice);
            }
        }
        return -1.0f;
    };
    (void)m_sfx->Play(Clip("a", 5.0f));
    m_sfx->SetVolume(0.25f);
    EXPECT_EQ(m_sfx->Volume(), 0.25f);
    EXPECT_EQ(heard("a"), 0.25f) << "what plays follows at once";
    (void)m_sfx->Play(Clip("b", 5.0f));
    EXPECT_EQ(heard("b"), 0.25f);
}
