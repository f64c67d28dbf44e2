/*
 * Pins down when each component hook runs, by comparing a journal of hook names with the exact
 * expected sequence. Recorder components write to the journal through a pointer, and Thrower
 * components raise an exception in a chosen hook. Awake and OnEnable run inside the call that
 * makes a component active, while Start and the frame hooks wait for Step, which advances the
 * engine by whole frames. Tests therefore clear the journal between phases, so that each
 * comparison covers one phase only.
 */
#include "engine/scene/Component.h"

#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/EngineFixture.h"

using engtest::Journal;
using engtest::Recorder;
using engtest::Thrower;

namespace {

class ComponentTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        // Overriding SetUp hides the base version, so it must be called by hand or the engine
        // fixture is not prepared.
        EngineFixture::SetUp();
        // One fixed step per frame keeps the journals short.
        eng::Time::SetFixedDeltaTime(engtest::FRAME);
    }
    // GoogleTest builds a new fixture object for each test, so the journal starts empty every
    // time.
    Journal journal;
};

} // namespace

TEST_F(ComponentTest, HooksRunInTheDocumentedOrder) {
    eng::Node* node = eng::Node::Create("N");
    node->AddComponent<Recorder>(&journal, "a");
    // No Step has run yet: both hooks were called before AddComponent returned.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    journal.clear();

    Step();
    EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    journal.clear();

    eng::Destroy(node);
    EXPECT_TRUE(journal.empty()) << "OnDisable and OnDestroy wait for the end of the frame";
    Step();
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(ComponentTest, AwakeWaitsUntilTheNodeIsActiveInTheHierarchy) {
    eng::Node* parent = eng::Node::Create("P");
    parent->SetActive(false);
    eng::Node* child = eng::Node::Create("C", parent);
    // The child's own flag is on, but the inactive parent is enough to hold back Awake.
    child->AddComponent<Recorder>(&journal, "c");
    Step();
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"})) << "Awake runs once";
}

TEST_F(ComponentTest, DisabledComponentIsAwakeButNeitherEnabledNorStarted) {
    eng::Node* node = eng::Node::Create("N");
    auto* r = node->AddComponent<Recorder>(&journal, "r");
    r->SetEnabled(false);
    // Drops the Awake and OnEnable entries from AddComponent, which ran before the component was
    // disabled.
    journal.clear();
    Step(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(r->isActiveAndEnabled());

    r->SetEnabled(true);
    EXPECT_EQ(journal, (Journal{"r.OnEnable"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (Journal{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(ComponentTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    eng::Node* node = eng::Node::Create("N");
    // The null journal keeps the spawner's own hooks out of the comparison, so only the entries of
    // "late" appear.
    auto* spawner = node->AddComponent<Recorder>(nullptr, "s");
    spawner->onUpdate = [&](Recorder& self) {
        // The counter is already raised when the callback runs, so it reads 1 in the first frame.
        // Without this test, another component would be added in every frame.
        if (self.updates == 1) {
            self.node()->AddComponent<Recorder>(&journal, "late");
        }
    };
    Step();
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"})) << "no Update nor LateUpdate before Start";
    journal.clear();
    Step();
    EXPECT_EQ(journal, (Journal{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST_F(ComponentTest, ComponentEnabledDuringStartStartsInTheSamePass) {
    eng::Node* node = eng::Node::Create("N");
    auto* first = node->AddComponent<Recorder>(&journal, "first");
    first->onStart = [&](Recorder& self) { self.node()->AddComponent<Recorder>(&journal, "second"); };
    journal.clear();
    Step();
    // The second component joins while the Start pass is running and is still picked up by it.
    // From then on the frame goes phase by phase: both FixedUpdate calls come before either
    // Update.
    EXPECT_EQ(journal, (Journal{"first.Start", "second.Awake", "second.OnEnable", "second.Start", "first.FixedUpdate",
                                "second.FixedUpdate", "first.Update", "second.Update", "first.LateUpdate",
                                "second.LateUpdate"}));
}

TEST_F(ComponentTest, ParentDeactivationDisablesTheSubtreeParentsFirst) {
    eng::Node* parent = eng::Node::Create("P");
    eng::Node* child = eng::Node::Create("C", parent);
    parent->AddComponent<Recorder>(&journal, "p");
    child->AddComponent<Recorder>(&journal, "c");
    journal.clear();

    parent->SetActive(false);
    EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable"}));
    // Deactivating the parent leaves the child's own flag alone; only the combined state changes.
    // That is why the child can come back on its own when the parent is activated again.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    journal.clear();
    Step();
    EXPECT_TRUE(journal.empty()) << "inactive components get no frame hooks";
}

TEST_F(ComponentTest, HookThatThrowsIsLoggedWithTypeAndNodeAndTheLoopGoesOn) {
    struct Case {
        const char* hook;
    };
    for (const Case& c : {Case{"Awake"}, Case{"Start"}, Case{"Update"}, Case{"OnDestroy"}}) {
        SCOPED_TRACE(c.hook);
        // SetUp runs once per test, not once per case, so the engine is reset here to keep nodes
        // of one case out of the next.
        engtest::ResetEngine();
        // The capture has to exist before AddComponent, because the Awake case throws inside that
        // call.
        eng::LogCapture log;
        eng::Log::SetConsole(false);
        eng::Node* node = eng::Node::Create("Board");
        eng::Node* child = eng::Node::Create("Tile", node);
        auto* thrower = child->AddComponent<Thrower>(c.hook);
        auto* other = node->AddComponent<Recorder>(nullptr, "other");
        Step(3);
        EXPECT_EQ(other->updates, 3) << "other components keep running";
        // Both counters are read before Destroy, since the components are freed in the Step that
        // follows it.
        EXPECT_EQ(thrower->updates, 3) << "a throwing hook does not stop the component";
        eng::Destroy(node);
        Step();
        eng::Log::SetConsole(true);
        // At least one, not exactly one: the Update case throws in each of the three frames, while
        // Awake throws once.
        EXPECT_GE(log.Count(std::string("Exception in Thrower.") + c.hook + " on node 'Board/Tile': boom"), 1);
    }
}

TEST_F(ComponentTest, ThrowingUpdateRunsAgainNextFrame) {
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    auto* thrower = eng::Node::Create("N")->AddComponent<Thrower>("Update");
    Step(4);
    eng::Log::SetConsole(true);
    EXPECT_EQ(thrower->updates, 4);
    EXPECT_EQ(log.Count("Exception in Thrower.Update"), 4);
}

TEST_F(ComponentTest, ApplicationEventsReachEnabledComponentsOnStateChanges) {
    eng::Node* node = eng::Node::Create("N");
    node->AddComponent<Recorder>(&journal, "on");
    node->AddComponent<Recorder>(&journal, "off")->SetEnabled(false);
    // Here the whole node is switched off, whereas "off" is a disabled component on an active
    // node. Neither may receive events.
    eng::Node::Create("Hidden")->AddComponent<Recorder>(&journal, "hidden")->node()->SetActive(false);
    journal.clear();

    engine().SetPaused(true);
    // Repeating the current state sends nothing, so the four calls leave three entries.
    engine().SetPaused(true);
    engine().SetFocus(false);
    engine().SetPaused(false);
    EXPECT_EQ(journal, (Journal{"on.Pause(true)", "on.Focus(false)", "on.Pause(false)"}));
}

TEST_F(ComponentTest, TypeNameIsTheShortClassNameUntilRegistered) {
    auto* r = eng::Node::Create("N")->AddComponent<Recorder>();
    // The class lives in the engtest namespace, but the name comes without that prefix.
    EXPECT_EQ(r->TypeName(), "Recorder");
}
