/*
 * These tests check helpers that read and change the position, angles, scale and parent of a node
 * reached through a node, component, transform or reference. Most build a small parent and child,
 * change one value in world or local space and compare the result in the other. World values are
 * converted through the parent, so the parents get offsets and scales that would expose a skipped
 * conversion. Missing receivers must be tolerated throughout.
 */
#include "framework/core/TransformExtensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

using BrineFramework::TransformExtensions;
using eng::Vec3;

namespace {

// An empty component that lets the tests pass a component as the receiver.
class Label : public eng::Component {};

// Compares each axis within 1e-4, for values that went through parent matrices or divisions and
// may carry float rounding. Values that are stored as given are compared exactly instead.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformExtensionsTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Log::SetConsole(false);
    }
};

} // namespace

TEST_F(TransformExtensionsTest, MissingReceiversAnswerFixedValuesAndChangeNothing) {
    eng::Ref<eng::Node> gone(eng::Node::Create("Gone"));
    eng::Destroy(gone.Get());
    // The destruction is complete only after this step. From here on the reference was once valid
    // but no longer leads to a node, which is a different case from a null pointer.
    Step();
    // The answers are neutral values: zero for a position, one for a scale and an empty text for a
    // name, so callers can go on calculating with them.
    EXPECT_EQ(TransformExtensions::GetWorldPos(gone), Vec3::Zero());
    EXPECT_EQ(TransformExtensions::GetLocalPos(nullptr), Vec3::Zero());
    EXPECT_EQ(TransformExtensions::GetWorldScale(gone), Vec3::One());
    EXPECT_EQ(TransformExtensions::GetLocalScale(static_cast<Label*>(nullptr)), Vec3::One());
    EXPECT_EQ(TransformExtensions::GetWorldScaleY(gone), 1.0f);
    EXPECT_EQ(TransformExtensions::FullName(gone), "");
    // The writes have no result to compare. They pass by returning without touching the absent
    // node.
    TransformExtensions::SetWorldPosX(gone, 3.0f);
    TransformExtensions::MulWorldScale(gone, 2.0f);
    TransformExtensions::AddLocalEuler(static_cast<eng::Transform*>(nullptr), 1.0f, 2.0f, 3.0f);
    TransformExtensions::InitParentAndLocalTransform(gone, nullptr);
}

TEST_F(TransformExtensionsTest, EveryReceiverKindReachesTheSameNode) {
    eng::Node* node = eng::Node::Create("Tile");
    Label* label = node->AddComponent<Label>();
    // The four receivers build on each other: (1, 0, 0), then (1, 2, 0), then (1, 2, 3), and
    // adding one to each axis gives (2, 3, 4). A call that reached another node would leave a gap
    // in the sum.
    TransformExtensions::SetLocalPos(node, 1.0f, 0.0f, 0.0f);
    TransformExtensions::AddLocalPosY(label, 2.0f);
    TransformExtensions::AddLocalPosZ(&node->transform(), 3.0f);
    TransformExtensions::AddLocalPos(eng::Ref<eng::Node>(node), Vec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(node->transform().localPosition(), Vec3(2.0f, 3.0f, 4.0f));
}

TEST_F(TransformExtensionsTest, FullNameJoinsTheNamesFromTheRoot) {
    eng::Node* root = eng::Node::Create("Root");
    eng::Node* close = eng::Node::Create("Close", eng::Node::Create("Dialog", root));
    EXPECT_EQ(TransformExtensions::FullName(close->AddComponent<Label>()), "Root/Dialog/Close");
    // Asked directly after a longer path, so text left over from that call would show up here.
    EXPECT_EQ(TransformExtensions::FullName(root), "Root");
    EXPECT_EQ(TransformExtensions::FullName(close), "Root/Dialog/Close") << "the shared builder starts empty";
}

TEST_F(TransformExtensionsTest, InitParentKeepsTheWorldPlacement) {
    eng::Node* parent = eng::Node::Create("Parent");
    parent->transform().SetLocal({5, 1, 0}, {0, 0, 90}, {2, 2, 2});
    eng::Node* child = eng::Node::Create("Child", parent);
    child->transform().SetLocal({1, 0, 0}, {0, 0, 0}, {1, 1, 1});
    // Taken before the parent changes, because the local values are rewritten afterwards. The
    // parent doubles the child's offset of 1 and turns it onto the y axis, which puts the child at
    // (5, 3, 0).
    const Vec3 position = child->transform().position();
    const eng::Quaternion rotation = child->transform().rotation();
    TransformExtensions::InitParent(child, nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    ExpectNear(child->transform().position(), position);
    EXPECT_NEAR(eng::Quaternion::Angle(child->transform().rotation(), rotation), 0.0f, 1e-3f);
    // With no parent left to supply the factor of 2, the child has to carry it in its own local
    // scale.
    ExpectNear(child->transform().localScale(), {2, 2, 2});
}

TEST_F(TransformExtensionsTest, InitParentAndLocalTransformLeavesTheNodeAtTheParentsOrigin) {
    eng::Node* parent = eng::Node::Create("Parent");
    parent->transform().SetLocal({5, 1, 0}, {0, 0, 45}, {3, 3, 3});
    eng::Node* node = eng::Node::Create("Node");
    // None of these values is neutral, so a position, rotation or scale that was not reset would
    // be noticed.
    node->transform().SetLocal({-7, 2, 4}, {10, 20, 30}, {0.5f, 4, 1});
    TransformExtensions::InitParentAndLocalTransform(node, &parent->transform());
    EXPECT_EQ(node->parent(), parent);
    EXPECT_EQ(node->transform().localPosition(), Vec3::Zero());
    EXPECT_EQ(node->transform().localRotation(), eng::Quaternion::Identity());
    EXPECT_EQ(node->transform().localScale(), Vec3::One());
    // A zero offset is unaffected by the parent's turn and scale, so the node sits exactly at the
    // parent's position.
    ExpectNear(node->transform().position(), {5, 1, 0});
}

TEST_F(TransformExtensionsTest, WorldScaleIsWrittenThroughTheParentsWorldScale) {
    eng::Node* root = eng::Node::Create("Root");
    // The old scale must have no influence. Dividing by the node's own scale instead of a parent's
    // would turn 1.5 into 5 on the x axis.
    root->transform().SetLocalScale({0.3f, 7, 2});
    TransformExtensions::SetWorldScale(root, Vec3(1.5f, 2, 3));
    EXPECT_EQ(root->transform().localScale(), Vec3(1.5f, 2, 3)) << "without parent it is the local scale";

    eng::Node* parent = eng::Node::Create("Parent");
    parent->transform().SetLocalScale({2, 2, 2});
    eng::Node* child = eng::Node::Create("Child", parent);
    child->transform().SetLocalScale({9, 3, 0.25f});
    TransformExtensions::SetWorldScale(child, 1.0f);
    // The wanted world scale of 1 is divided by the parent's 2 on every axis, whatever the child's
    // local scale was before.
    ExpectNear(child->transform().localScale(), {0.5f, 0.5f, 0.5f});
    ExpectNear(TransformExtensions::GetWorldScale(child), Vec3::One());
}

TEST_F(TransformExtensionsTest, OneAxisWorldScaleMembersKeepTheOtherAxes) {
    struct Case {
        const char* name;
        std::function<void(eng::Node*)> change;
        float worldX;
    };
    // The child starts at world scale (2, 2, 3), the product of the parent's (2, 4, 1) and its own
    // (1, 0.5, 3). Setting 5, adding 1 or doubling therefore gives a world x of 5, 3 or 4, while y
    // and z must stay at 2 and 3.
    const std::vector<Case> cases = {
        {"SetWorldScaleX", [](eng::Node* n) { TransformExtensions::SetWorldScaleX(n, 5.0f); }, 5.0f},
        {"AddWorldScaleX", [](eng::Node* n) { TransformExtensions::AddWorldScaleX(n, 1.0f); }, 3.0f},
        {"MulWorldScaleX", [](eng::Node* n) { TransformExtensions::MulWorldScaleX(n, 2.0f); }, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the nodes of the previous case so that each one starts from the same scales.
        engtest::ResetEngine();
        eng::Node* parent = eng::Node::Create("Parent");
        parent->transform().SetLocalScale({2, 4, 1});
        eng::Node* child = eng::Node::Create("Child", parent);
        child->transform().SetLocalScale({1, 0.5f, 3});
        c.change(child);
        ExpectNear(TransformExtensions::GetWorldScale(child), {c.worldX, 2, 3});
    }
}

TEST_F(TransformExtensionsTest, WorldScaleIsTheMatrixDiagonalUnderRotation) {
    eng::Node* node = eng::Node::Create("Turned");
    node->transform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn about z moves the x and y axes off the diagonal, where the cosine of 90
    // degrees leaves 0. The helper therefore does not report the length of the axes, and a turned
    // node of scale 1 reads as 0 there.
    ExpectNear(TransformExtensions::GetWorldScale(node), {0, 0, 1});
}

TEST_F(TransformExtensionsTest, AnAxisThatTheParentFlattensKeepsItsLocalScale) {
    eng::Node* parent = eng::Node::Create("Parent");
    parent->transform().SetLocalScale({0, 2, 1});
    eng::Node* child = eng::Node::Create("Child", parent);
    child->transform().SetLocalScale({3, 1, 1});
    TransformExtensions::SetWorldScale(child, Vec3(1, 1, 1));
    // On x the parent's scale is 0, so no local value could give a world scale of 1 and the old 3
    // is kept instead of dividing by zero. On y the result is 1 / 2 = 0.5 and on z it is 1 / 1 =
    // 1.
    EXPECT_EQ(child->transform().localScale(), Vec3(3, 0.5f, 1));
}

TEST_F(TransformExtensionsTest, AnglesAreAddedAsReportedWithoutWrapping) {
    eng::Node* node = eng::Node::Create("Wheel");
    node->transform().SetLocalEulerAngles({0, 0, 350});
    TransformExtensions::AddLocalEulerZ(node, 30.0f);
    EXPECT_EQ(node->transform().localEulerAngles(), Vec3(0, 0, 380));
    TransformExtensions::SetLocalEulerX(node, 15.0f);
    // Setting one angle reads all three, replaces x and writes them back. The z angle survives as
    // 380 and is not folded to 20, so code that counts turns can rely on the sum.
    EXPECT_EQ(node->transform().localEulerAngles(), Vec3(15, 0, 380));
}

TEST_F(TransformExtensionsTest, OneAxisPositionMembersWorkInTheirOwnSpace) {
    eng::Node* parent = eng::Node::Create("Parent");
    parent->transform().SetLocalPosition({10, 20, 0});
    eng::Node* child = eng::Node::Create("Child", parent);
    child->transform().SetLocalPosition({1, 2, 3});
    TransformExtensions::SetWorldPosX(child, 4.0f);
    // World x 4 under a parent at x 10 means local x -6. The other two local axes keep their
    // values.
    EXPECT_EQ(child->transform().localPosition(), Vec3(-6, 2, 3));
    TransformExtensions::AddWorldPosY(child, 1.0f);
    // World y was 20 + 2 = 22 and becomes 23, which is local y 3 in the last check.
    ExpectNear(TransformExtensions::GetWorldPos(child), {4, 23, 3});
    TransformExtensions::SetLocalPosZ(child, 0.0f);
    EXPECT_EQ(TransformExtensions::GetLocalPos(child), Vec3(-6, 3, 0));
}

TEST_F(TransformExtensionsTest, UniformLocalScaleMembersActOnEveryAxis) {
    eng::Node* node = eng::Node::Create("Icon");
    TransformExtensions::SetLocalScale(node, 2.0f);
    EXPECT_EQ(node->transform().localScale(), Vec3(2, 2, 2));
    // The scale goes from 2 to 3 on every axis, then y alone doubles to 6, and halving everything
    // gives (1.5, 3, 1.5).
    TransformExtensions::AddLocalScale(node, 1.0f);
    TransformExtensions::MulLocalScaleY(node, 2.0f);
    EXPECT_EQ(node->transform().localScale(), Vec3(3, 6, 3));
    TransformExtensions::MulLocalScale(node, 0.5f);
    EXPECT_EQ(TransformExtensions::GetLocalScale(node), Vec3(1.5f, 3, 1.5f));
    EXPECT_EQ(TransformExtensions::GetLocalScaleY(node), 3.0f);
}
