/*
 * Checks helpers that accept a node, a component or a Ref and cope with receivers that are null or
 * already destroyed. A component stands for the node it sits on, so most helpers first work out
 * that node and then act on it. Destruction is deferred: a node stays usable until Step finishes
 * the frame, and only then do the Refs to it become empty. The tests therefore call Step before
 * they expect something to be gone.
 */
#include "framework/core/NodeExtensions.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

using BrineFramework::NodeExtensions;

namespace {

// Counts its OnEnable calls, which lets a test see whether an activation really changed the state
// or was a repeat.
class Canvas : public eng::Component {
public:
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

class Raycaster : public eng::Component {};

class NodeExtensionsTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Log::SetConsole(false);
    }

    /// A ref whose node has been freed.
    eng::Ref<eng::Node> FreedNode() {
        // A Ref notices that its node has been freed, which a raw pointer could not. Without the
        // Step the node would still be alive when the Ref is returned.
        eng::Ref<eng::Node> ref(eng::Node::Create("Gone"));
        eng::Destroy(ref.Get());
        Step();
        return ref;
    }
};

} // namespace

TEST_F(NodeExtensionsTest, ADestroyedNodeCountsAsMissingFromTheEndOfItsFrame) {
    EXPECT_TRUE(NodeExtensions::IsNull(nullptr));
    // The cast picks the node pointer overload; the bare nullptr above covers the untyped case.
    EXPECT_TRUE(NodeExtensions::IsNull(static_cast<eng::Node*>(nullptr)));
    eng::Ref<eng::Node> node(eng::Node::Create("Panel"));
    NodeExtensions::DestroyNode(node);
    EXPECT_FALSE(NodeExtensions::IsNull(node)) << "still in the scene this frame";
    EXPECT_FALSE(NodeExtensions::IsNull(node.Get()));
    Step();
    EXPECT_TRUE(NodeExtensions::IsNull(node));
}

// A missing receiver is a normal case here: getters answer nullptr, setters return, and the log
// has to stay empty. The casts are needed because a bare nullptr would not say whether a node or a
// component is meant.
TEST_F(NodeExtensionsTest, MissingReceiversDoNothingAndAnswerNone) {
    const eng::Ref<eng::Node> gone = FreedNode();
    eng::LogCapture log;
    EXPECT_EQ(NodeExtensions::GetOrAddComponent<Canvas>(gone), nullptr);
    EXPECT_EQ(NodeExtensions::GetOrAddComponent<Canvas>(static_cast<eng::Component*>(nullptr)), nullptr);
    EXPECT_EQ(NodeExtensions::GetOrAddComponent(gone, "Canvas"), nullptr);
    EXPECT_EQ(NodeExtensions::FindChildComponent<Canvas>(gone, "Child"), nullptr);
    EXPECT_EQ(NodeExtensions::FindChildComponent(nullptr, "Child", "Canvas"), nullptr);
    NodeExtensions::SetActiveEx(gone, false);
    NodeExtensions::SetActiveEx(static_cast<eng::Component*>(nullptr), false);
    NodeExtensions::SetParentActiveEx(gone, false);
    NodeExtensions::DestroyNode(nullptr);
    NodeExtensions::SetEnableEx(static_cast<eng::Component*>(nullptr), false);
    // A Ref that was never set must act like one whose node has gone.
    NodeExtensions::SetEnableEx(eng::Ref<Canvas>(), false);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(NodeExtensionsTest, GetOrAddComponentReturnsTheNodesOwnOrAddsOne) {
    eng::Node* panel = eng::Node::Create("Panel");
    Raycaster* raycaster = panel->AddComponent<Raycaster>();
    Canvas* canvas = NodeExtensions::GetOrAddComponent<Canvas>(panel);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(NodeExtensions::GetOrAddComponent<Canvas>(panel), canvas);
    EXPECT_EQ(NodeExtensions::GetOrAddComponent<Canvas>(raycaster), canvas) << "a component stands for its node";
    // The transform is itself a component and leads to its node like any other.
    EXPECT_EQ(NodeExtensions::GetOrAddComponent<Raycaster>(&panel->transform()), raycaster);
    // Two, for Raycaster and Canvas: repeated calls added nothing, and the transform is not
    // counted.
    EXPECT_EQ(panel->componentCount(), 2);
}

TEST_F(NodeExtensionsTest, GetOrAddComponentByNameUsesTheRegistry) {
    // The lookup by text uses this registered name, which need not match the C++ class name.
    eng::RegisterComponent<Canvas>("NodeExtensionsTest.Canvas");
    eng::Node* panel = eng::Node::Create("Panel");
    eng::Component* made = NodeExtensions::GetOrAddComponent(panel, "NodeExtensionsTest.Canvas");
    ASSERT_NE(dynamic_cast<Canvas*>(made), nullptr);
    EXPECT_EQ(NodeExtensions::GetOrAddComponent(panel, "NodeExtensionsTest.Canvas"), made);
    eng::Node* close = eng::Node::Create("Close", panel);
    Canvas* closeCanvas = close->AddComponent<Canvas>();
    EXPECT_EQ(NodeExtensions::FindChildComponent(panel, "Close", "NodeExtensionsTest.Canvas"), closeCanvas);
    EXPECT_EQ(NodeExtensions::FindChildComponent(panel, "Close", "Raycaster"), nullptr);

    eng::LogCapture log;
    // An unknown type name on a live node is treated as a mistake and logged with both names,
    // unlike a missing receiver, which stays silent.
    EXPECT_EQ(NodeExtensions::GetOrAddComponent(panel, "NoSuchType"), nullptr);
    EXPECT_TRUE(log.Contains("no component type named 'NoSuchType' on node 'Panel'"));
    // Still only the Canvas from the first call: asking again reused it, and the unknown name
    // added nothing.
    EXPECT_EQ(panel->componentCount(), 1);
}

TEST_F(NodeExtensionsTest, FindChildComponentFollowsPathsAndAnswersNoneForMissingParts) {
    eng::Node* root = eng::Node::Create("Dialog");
    eng::Node* body = eng::Node::Create("Body", root);
    Canvas* canvas = eng::Node::Create("Close", body)->AddComponent<Canvas>();
    eng::Node::Create("Title", root);
    // The path is relative to the receiver, and each part names a direct child of the node before
    // it. From the root, "Close" alone therefore finds nothing, while from Body it is enough.
    EXPECT_EQ(NodeExtensions::FindChildComponent<Canvas>(root, "Body/Close"), canvas);
    EXPECT_EQ(NodeExtensions::FindChildComponent<Canvas>(&body->transform(), "Close"), canvas);
    EXPECT_EQ(NodeExtensions::FindChildComponent<Canvas>(root, "Close"), nullptr) << "only a path goes deeper";
    // The child exists but has no Canvas, which gives the same answer as a child that does not
    // exist.
    EXPECT_EQ(NodeExtensions::FindChildComponent<Canvas>(root, "Title"), nullptr);
    EXPECT_EQ(NodeExtensions::FindChildComponent<Canvas>(root, "Missing"), nullptr);
}

TEST_F(NodeExtensionsTest, ActivationReachesTheNodeOrItsParent) {
    eng::Node* parent = eng::Node::Create("Parent");
    eng::Node* child = eng::Node::Create("Child", parent);
    Canvas* canvas = child->AddComponent<Canvas>();
    NodeExtensions::SetActiveEx(child, true);
    // The single call comes from adding the component to an active node.
    EXPECT_EQ(canvas->enables, 1) << "setting the current state changes nothing";
    NodeExtensions::SetActiveEx(canvas, false);
    EXPECT_FALSE(child->activeSelf());
    NodeExtensions::SetActiveEx(canvas, true);
    // The receiver is a component, so the node meant is the parent of the component's node.
    // Switching that parent off leaves the child's own flag as it was, because activeSelf does not
    // take ancestors into account.
    NodeExtensions::SetParentActiveEx(canvas, false);
    EXPECT_FALSE(parent->activeSelf());
    EXPECT_TRUE(child->activeSelf());
    NodeExtensions::SetParentActiveEx(parent, false);
    EXPECT_FALSE(parent->activeSelf()) << "a root has no parent to change";
}

TEST_F(NodeExtensionsTest, DestroyNodeOfAComponentRemovesItsWholeNode) {
    // Held in Refs because raw pointers would dangle after the Step, and the checks below rely on
    // each Ref becoming empty.
    eng::Ref<eng::Node> node(eng::Node::Create("Panel"));
    eng::Ref<Canvas> canvas(node->AddComponent<Canvas>());
    eng::Ref<eng::Node> child(eng::Node::Create("Child", node.Get()));
    // Only the Raycaster is passed in, yet its node goes, together with the other component and
    // the child node.
    NodeExtensions::DestroyNode(node->AddComponent<Raycaster>());
    Step();
    EXPECT_FALSE(node);
    EXPECT_FALSE(canvas);
    EXPECT_FALSE(child);
}

TEST_F(NodeExtensionsTest, SetEnableExSetsTheComponentsFlag) {
    Canvas* canvas = eng::Node::Create("Panel")->AddComponent<Canvas>();
    NodeExtensions::SetEnableEx(canvas, false);
    EXPECT_FALSE(canvas->enabled());
    // The Ref form must reach the same flag as the raw pointer form above.
    NodeExtensions::SetEnableEx(eng::Ref<Canvas>(canvas), true);
    EXPECT_TRUE(canvas->enabled());
}
