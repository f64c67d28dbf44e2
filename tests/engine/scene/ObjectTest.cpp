/*
 * Checks how long objects and the refs to them stay valid. A Ref finds its object through the
 * registry on each read, so it turns to none once the object is freed, even if its slot is reused.
 * Destroy only queues the object, and the fixture's Step runs the frame whose end frees it,
 * whereas DestroyImmediate frees at once.
 */
#include "engine/scene/Object.h"

#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/EngineFixture.h"
#include "engine/scene/Ref.h"

namespace {

// Not an engine object itself, so a Ref to it has to reach the object that implements it.
struct Tappable {
    virtual ~Tappable() = default;
    virtual int Tap() = 0;
};

class Tile : public eng::Component, public Tappable {
public:
    int Tap() override { return 7; }
};

class ObjectTest : public engtest::EngineFixture {};

} // namespace

TEST_F(ObjectTest, RefReadsAsNoneOnlyAfterTheEndOfFrameFree) {
    eng::Node* node = eng::Node::Create("N");
    eng::Ref<engtest::Recorder> ref = node->AddComponent<engtest::Recorder>();
    eng::Ref<eng::Node> nodeRef = node;

    eng::Destroy(node);
    // Between Destroy and the end of the frame the two reads differ: Get still returns the object,
    // GetAlive already gives null. Destroying the node marks its components too.
    EXPECT_NE(ref.Get(), nullptr) << "still readable during the frame of Destroy";
    EXPECT_TRUE(ref->IsDestroying());
    EXPECT_EQ(ref.GetAlive(), nullptr);
    Step();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(nodeRef.Get(), nullptr);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectTest, ReusedSlotDoesNotReviveAnOldRef) {
    eng::Ref<eng::Node> old = eng::Node::Create("Old");
    eng::DestroyImmediate(old.Get());
    eng::Node* fresh = eng::Node::Create("Fresh");
    // Since both ids share the index, the rest of the id must tell them apart; otherwise old would
    // read as fresh.
    EXPECT_EQ(fresh->id().index, old.id().index) << "the freed slot is reused";
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(eng::Ref<eng::Node>(fresh).Get(), fresh);
}

TEST_F(ObjectTest, DestroyingTwiceOrNullIsHarmless) {
    eng::Node* node = eng::Node::Create("N");
    const eng::Ref<eng::Node> stale = node;
    eng::Destroy(node);
    eng::Destroy(node);
    eng::Destroy(nullptr);
    eng::DestroyImmediate(nullptr);
    // The second Destroy finds the node already queued, and the null calls add nothing, so one
    // entry remains.
    EXPECT_EQ(eng::Lifecycle::PendingDestroyCount(), 1);
    Step();
    eng::Destroy(stale); // a stale ref destroys nothing
    Step();
    EXPECT_EQ(eng::SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(ObjectTest, RefToAnInterfaceResolvesThroughTheObject) {
    auto* tile = eng::Node::Create("T")->AddComponent<Tile>();
    // The cast yields the address of the Tappable part, which need not equal the component's own
    // address, yet the ref must follow the component's lifetime.
    eng::Ref<Tappable> ref(static_cast<Tappable*>(tile));
    ASSERT_NE(ref.Get(), nullptr);
    EXPECT_EQ(ref->Tap(), 7);
    eng::Destroy(tile->node());
    Step();
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(ObjectTest, CopyIsANewObject) {
    auto* r = eng::Node::Create("N")->AddComponent<engtest::Recorder>();
    // A copy on the stack registers under its own id and takes over neither the source's id nor
    // its node.
    engtest::Recorder copy(*r);
    EXPECT_NE(copy.id(), r->id());
    EXPECT_EQ(copy.node(), nullptr);
    EXPECT_EQ(eng::ObjectRegistry::Find(copy.id()), &copy);
}

TEST_F(ObjectTest, RegistryResetMakesOldRefsNone) {
    eng::Node* node = eng::Node::Create("N");
    eng::Ref<eng::Node> ref = node;
    // The node still exists here, but the ref reads none because the registry has forgotten it.
    eng::ObjectRegistry::Reset();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(eng::ObjectRegistry::LiveCount(), 0u);
}
