/*
 * Tests the static pool of audio handlers, components that each drive an audio source on their own
 * node. Allocate hands out the handler recycled last or makes a new one, Recycle resets a handler
 * and stores it, and Release destroys the pooled nodes.
 */
#include "framework/modules/audio/AudioHandler.h"

#include "framework/modules/audio/AudioFixture.h"

using BrineFramework::AudioHandler;

namespace {

class AudioHandlerTest : public fwtest::AudioFixture {};

} // namespace

TEST_F(AudioHandlerTest, RecyclingTwiceStoresTheHandlerOnceAndAllocateTakesTheLastRecycled) {
    AudioHandler* a = AudioHandler::Allocate();
    AudioHandler* b = AudioHandler::Allocate();
    EXPECT_EQ(a->node()->name(), AudioHandler::NODE_NAME);
    AudioHandler::Recycle(a);
    AudioHandler::Recycle(a);
    AudioHandler::Recycle(b);
    AudioHandler::Recycle(nullptr);
    // Of the four calls, the second one for the same handler and the one with null add nothing, so
    // 2 remain.
    EXPECT_EQ(AudioHandler::CacheCount(), 2);
    EXPECT_EQ(AudioHandler::Allocate(), b);
    EXPECT_TRUE(b->node()->activeSelf());
    EXPECT_EQ(AudioHandler::Allocate(), a);
}

TEST_F(AudioHandlerTest, ReleaseDestroysThePooledNodesAndDeadHandlersAreSkipped) {
    AudioHandler* a = AudioHandler::Allocate();
    AudioHandler* b = AudioHandler::Allocate();
    // This reference turns false once the node is destroyed, which a raw pointer could not show.
    const eng::Ref<eng::Node> aNode = a->node();
    AudioHandler::Recycle(a);
    AudioHandler::Release();
    EXPECT_EQ(AudioHandler::CacheCount(), 0);
    Step();
    EXPECT_FALSE(aNode);

    AudioHandler::Recycle(b);
    // The handler is already in the pool when its node dies, so Allocate meets a dead entry and
    // must pass over it.
    eng::DestroyImmediate(b->node());
    AudioHandler* fresh = AudioHandler::Allocate();
    EXPECT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->node()->activeInHierarchy());
}

TEST_F(AudioHandlerTest, SettersChainAndRecyclingResetsThePlayer) {
    AudioHandler* handler = AudioHandler::Allocate();
    handler->SetClip(Clip("x", 1.0f))
        ->SetLoop(true)
        ->SetVolume(0.5f)
        ->SetPitch(2.0f)
        ->SetPriority(10)
        ->SetStereoPan(-1.0f)
        ->SetSpatialBlend(1.0f)
        ->SetMinDistance(4.0f)
        ->SetMaxDistance(40.0f)
        ->SetPoint({1.0f, 2.0f, 3.0f})
        ->SetOutput("Music");
    // The source stays with its handler through recycling, so this pointer can be used to read the
    // values before and after.
    eng::AudioSource* s = handler->source();
    EXPECT_TRUE(s->loop());
    EXPECT_EQ(s->priority(), 10);
    AudioHandler::Recycle(handler);
    EXPECT_EQ(s->clip(), nullptr);
    EXPECT_FALSE(s->loop());
    EXPECT_EQ(s->volume(), 1.0f);
    EXPECT_EQ(s->pitch(), 1.0f);
    EXPECT_EQ(s->priority(), 128);
    EXPECT_EQ(s->panStereo(), 0.0f);
    EXPECT_EQ(s->spatialBlend(), 0.0f);
    EXPECT_EQ(s->minDistance(), 1.0f);
    EXPECT_EQ(s->maxDistance(), 500.0f);
    EXPECT_EQ(handler->output(), "");
    EXPECT_EQ(handler->node()->transform().position(), eng::Vec3(0.0f, 0.0f, 0.0f));
}
