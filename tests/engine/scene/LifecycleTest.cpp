/*
 * Checks how nodes and components end, and how the engine's walks cope with trees that change
 * under them. Destroy only marks its target: frame hooks stop at once, while OnDisable, OnDestroy
 * and the freeing wait for the end of the frame. DestroyImmediate does the same work on the spot,
 * unless a hook is running. Raw pointers dangle once the target is freed, so tests that look
 * afterwards hold a Ref, which then reads null. The last test follows the lists that decide which
 * components get a frame hook.
 */
#include "engine/scene/Lifecycle.h"

#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/EngineFixture.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

using engtest::Journal;
using engtest::Recorder;

namespace {

class LifecycleTest : public engtest::EngineFixture {
protected:
    Journal journal;
};

/// Listens to an event for as long as it lives.
class Listener : public eng::Component {
public:
    explicit Listener(eng::Event<int>* event = nullptr, int* hits = nullptr) : m_hits(hits) {
        if (event != nullptr) {
            // The lambda captures this, so it must not outlive the component. Keeping the
            // connection as a member ties the two together: it goes when the component is freed.
            m_connection = event->Connect([this](int n) { *m_hits += n; });
        }
    }

private:
    int* m_hits;
    eng::Connection m_connection;
};

} // namespace

TEST_F(LifecycleTest, DestroyedNodeGoesWithItsChildrenDisablingAllBeforeDestroyingAny) {
    eng::Node* parent = eng::Node::Create("P");
    eng::Node* child = eng::Node::Create("C", parent);
    parent->AddComponent<Recorder>(&journal, "p");
    child->AddComponent<Recorder>(&journal, "c");
    eng::Ref<eng::Node> childRef = child;
    Step();
    journal.clear();

    eng::Destroy(parent);
    Step();
    // The tree is walked twice, so when the first OnDestroy runs, the whole subtree has already
    // been disabled.
    EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(childRef.Get(), nullptr);
}

TEST_F(LifecycleTest, ComponentDestroyedEarlierInTheFrameGetsNoMoreFrameHooks) {
    eng::Node* node = eng::Node::Create("N");
    auto* killer = node->AddComponent<Recorder>(nullptr, "killer");
    auto* victim = node->AddComponent<Recorder>(&journal, "victim");
    Step();
    // The killer was added first, so its Update runs ahead of the victim's. By then the victim has
    // had its FixedUpdate for this frame, which is why that entry appears but Update and
    // LateUpdate do not.
    killer->onUpdate = [victim](Recorder&) { eng::Destroy(victim); };
    journal.clear();
    Step();
    EXPECT_EQ(journal, (Journal{"victim.FixedUpdate", "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_EQ(node->componentCount(), 1);
}

TEST_F(LifecycleTest, ComponentDestroyedBeforeItsFirstFrameNeverStartsButIsDestroyed) {
    auto* r = eng::Node::Create("N")->AddComponent<Recorder>(&journal, "r");
    eng::Destroy(r);
    Step();
    // Start is missing because no frame began before Destroy. OnDestroy still runs, since Awake
    // did.
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
    eng::Node* node = eng::Node::Create("N");
    // The node must be inactive before the component is added, otherwise Awake would run inside
    // AddComponent. OnDestroy is the counterpart of Awake and is skipped without it.
    node->SetActive(false);
    node->AddComponent<Recorder>(&journal, "r");
    eng::Destroy(node);
    Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, ListenerOfADestroyedNodeIsNeverCalled) {
    eng::Event<int> event;
    int connected = 0;
    int guarded = 0;
    eng::Node* node = eng::Node::Create("N");
    auto* listener = node->AddComponent<Listener>(&event, &connected);
    eng::Delegate<void(int)> handler = [&guarded](int n) { guarded += n; };
    // The guard ties this free-standing handler to the listener's life, without a connection
    // object to hold.
    handler.SetGuard(listener->LivenessGuard());
    event += handler;
    event.Invoke(1);
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(guarded, 1);

    eng::Destroy(node);
    // The component is marked but not yet freed, so its own connection still delivers and
    // connected goes from 1 to 2. The guarded handler is already silent and stays at 1.
    event.Invoke(1);
    EXPECT_EQ(guarded, 1) << "a guarded listener stops at Destroy";
    Step();
    event.Invoke(1);
    EXPECT_EQ(connected, 2) << "a connection held by the component goes when it is freed";
    EXPECT_EQ(guarded, 1);
    // Both subscriptions are gone, the guarded one included, so dead handlers do not pile up in
    // the event.
    EXPECT_EQ(event.Count(), 0u);
}

TEST_F(LifecycleTest, OnDestroyThatDestroysAnotherNodeFreesItInTheSameFrame) {
    eng::Node* a = eng::Node::Create("A");
    eng::Ref<eng::Node> b = eng::Node::Create("B");
    // The lambda keeps its own copy of the Ref. It runs during the end-of-frame cleanup, so that
    // cleanup must also take in nodes marked while it is under way.
    a->AddComponent<Recorder>(nullptr, "a")->onDestroy = [b](Recorder&) { eng::Destroy(b.Get()); };
    eng::Destroy(a);
    Step();
    EXPECT_EQ(b.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateInsideAHookWaitsForTheEndOfFrame) {
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    eng::Node* node = eng::Node::Create("N");
    eng::Ref<eng::Node> target = eng::Node::Create("T");
    node->AddComponent<Recorder>(nullptr, "r")->onUpdate = [target](Recorder&) {
        eng::DestroyImmediate(target.Get());
        // The target is still there right after the call, because a hook is running; it is gone
        // once Step returns.
        EXPECT_NE(target.Get(), nullptr);
    };
    Step();
    eng::Log::SetConsole(true);
    EXPECT_EQ(target.Get(), nullptr);
    EXPECT_TRUE(log.Contains("DestroyImmediate inside a hook"));
}

TEST_F(LifecycleTest, DestroyImmediateOutsideHooksFreesAtOnce) {
    eng::Node* node = eng::Node::Create("N");
    eng::Ref<Recorder> r = node->AddComponent<Recorder>(&journal, "r");
    journal.clear();
    // No Step follows: outside a hook, both closing hooks and the freeing are done when the call
    // returns.
    eng::DestroyImmediate(r.Get());
    EXPECT_EQ(journal, (Journal{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(r.Get(), nullptr);
    EXPECT_EQ(node->componentCount(), 0);
}

TEST_F(LifecycleTest, TreeEditedDuringWalksStaysConsistent) {
    // OnEnable of the first child deactivates its sibling before the walk reaches it, a second
    // component spawns nodes and destroys its own node while Update walks.
    eng::Node* root = eng::Node::Create("Root");
    // Building the tree while the root is inactive holds back every Awake, so that SetActive(true)
    // below wakes both children in a single walk.
    root->SetActive(false);
    eng::Node* first = eng::Node::Create("First", root);
    eng::Node* second = eng::Node::Create("Second", root);
    first->AddComponent<Recorder>(&journal, "first")->onEnable = [second](Recorder&) { second->SetActive(false); };
    second->AddComponent<Recorder>(&journal, "second");
    root->SetActive(true);
    // The second recorder leaves no entry at all, not even Awake, because its node was already off
    // when the walk came to it.
    EXPECT_EQ(journal, (Journal{"first.Awake", "first.OnEnable"}));

    auto* spawner = first->AddComponent<Recorder>(nullptr, "spawner");
    spawner->onUpdate = [](Recorder& self) {
        for (int i = 0; i < 50; ++i) {
            eng::Node::Create("Spawn", self.node()->parent())->AddComponent<Recorder>();
        }
        // The node is only marked here, so the callback can finish. It is freed at the end of this
        // frame, and the second frame of Step(2) must not spawn again.
        eng::Destroy(self.node());
    };
    Step(2);
    EXPECT_EQ(root->Find("First"), nullptr);
    // Second plus the 50 spawned nodes make 51; a second round of spawning would give 101.
    EXPECT_EQ(root->childCount(), 51);
    // Only the spawned recorders count: First is gone with its two components, and Second is
    // inactive.
    EXPECT_EQ(eng::Lifecycle::EnabledCount(), 50);
}

TEST_F(LifecycleTest, AddingToANodeBeingDestroyedAddsNothingThatOutlivesIt) {
    eng::Node* node = eng::Node::Create("N");
    eng::Destroy(node);
    auto* late = node->AddComponent<Recorder>(&journal, "late");
    eng::Ref<eng::Node> child = eng::Node::Create("Child", node);
    // The component is created and wakes as usual, but takes on the node's fate at once. It never
    // reaches Start and is destroyed together with the node.
    EXPECT_TRUE(late->IsDestroying());
    Step();
    EXPECT_EQ(child.Get(), nullptr);
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"}));
}

namespace {

/// Counts the per-frame hooks it overrides into a shared log: 'U' Update, 'L' LateUpdate, 'F' FixedUpdate.
class UpdateOnly : public eng::Component {
public:
    explicit UpdateOnly(std::string* log, char tag) : m_log(log), m_tag(tag) {}

protected:
    // Writes the tag instead of a fixed letter, so the log shows the order among several
    // instances.
    void Update() override { m_log->push_back(m_tag); }

private:
    std::string* m_log;
    char m_tag;
};

class LateAndFixed : public eng::Component {
public:
    explicit LateAndFixed(std::string* log) : m_log(log) {}

protected:
    void LateUpdate() override { m_log->push_back('L'); }
    void FixedUpdate() override { m_log->push_back('F'); }

private:
    std::string* m_log;
};

// Overrides nothing, so a call to any frame hook ends in the empty default of the base class.
class NoFrameHooks : public eng::Component {};

} // namespace

TEST_F(LifecycleTest, FrameHooksAreCalledOnlyWhereOverriddenAndKeepTheEnableOrder) {
    std::string log;
    eng::Node* node = eng::Node::Create("N");
    for (int i = 0; i < 50; ++i) {
        node->AddComponent<NoFrameHooks>();
    }
    node->AddComponent<UpdateOnly>(&log, 'a');
    node->AddComponent<LateAndFixed>(&log);
    auto* b = node->AddComponent<UpdateOnly>(&log, 'b');
    engine().RunFrame(0.02f); // one fixed step
    // Phases come before the order of adding: F from the fixed step, then a and b from Update,
    // then L, although the component behind F and L was added between a and b.
    EXPECT_EQ(log, "FabL");
    // Only a and b are left of 53 components. The 50 fillers and LateAndFixed do not override
    // Update.
    EXPECT_EQ(eng::Lifecycle::ListedFor(eng::FrameHook::Update), 2) << "the empty defaults left after one call";
    EXPECT_EQ(eng::Lifecycle::ListedFor(eng::FrameHook::LateUpdate), 1);
    EXPECT_EQ(eng::Lifecycle::ListedFor(eng::FrameHook::FixedUpdate), 1);

    // Off and on again: back in the lists at the end, the empty hooks still left out.
    log.clear();
    b->SetEnabled(false);
    engine().RunFrame(0.02f);
    EXPECT_EQ(log, "FaL");
    b->SetEnabled(true);
    node->AddComponent<UpdateOnly>(&log, 'c');
    log.clear();
    engine().RunFrame(0.02f);
    // With b disabled only a was listed. Then b rejoined behind it and c came after, which gives
    // the order a, b, c.
    EXPECT_EQ(log, "FabcL");
    EXPECT_EQ(eng::Lifecycle::ListedFor(eng::FrameHook::Update), 3);

    eng::Destroy(node);
    engine().RunFrame(0.02f);
    for (const auto hook : {eng::FrameHook::Update, eng::FrameHook::LateUpdate, eng::FrameHook::FixedUpdate}) {
        // Destroyed components must leave the lists within the same frame, or the next walk would
        // call into freed objects.
        EXPECT_EQ(eng::Lifecycle::ListedFor(hook), 0);
    }
}
