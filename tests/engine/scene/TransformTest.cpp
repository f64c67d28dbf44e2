/*
 * Checks how local and world placement are derived from each other, and the quaternion and matrix
 * maths underneath. World values combine a node's local ones with its parents', and the world
 * setters work backwards from them to local ones. Expected values are worked out by hand and
 * mostly compared with a small tolerance.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

namespace {

class TransformTest : public engtest::EngineFixture {};

// Sines and cosines leave rounding errors, so exact comparison would fail. The message prints both
// vectors because a failed EXPECT_TRUE shows only false.
void ExpectNear(eng::Vec3 actual, eng::Vec3 expected) {
    EXPECT_TRUE(eng::NearlyEqual(actual, expected, 1e-3f))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

} // namespace

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    eng::Node* parent = eng::Node::Create("P");
    eng::Node* child = eng::Node::Create("C", parent);
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    child->transform().SetLocalPosition({1, 0, 0});
    child->transform().SetLocalEulerAngles({0, 0, 30});

    // The parent applies scale, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0),
    // turns 90 degrees to (0, 2, 0) and moves by 10 to (10, 2, 0). The angles about z add up: 90 +
    // 30 = 120.
    ExpectNear(child->transform().position(), {10, 2, 0});
    ExpectNear(child->transform().eulerAngles(), {0, 0, 120});
    ExpectNear(child->transform().lossyScale(), {2, 2, 1});

    parent->transform().SetLocalPosition({0, 0, 0}); // the cached world value follows
    ExpectNear(child->transform().position(), {0, 2, 0});
    // A node's own world position is the origin of its local space, so the inverse must give zero.
    ExpectNear(child->transform().InverseTransformPoint(child->transform().position()), {0, 0, 0});
}

TEST_F(TransformTest, WorldSettersSolveForLocalValues) {
    eng::Node* parent = eng::Node::Create("P");
    eng::Node* child = eng::Node::Create("C", parent);
    parent->transform().SetLocal({5, 5, 0}, {0, 0, 180}, {0.5f, 0.5f, 1});
    child->transform().SetPosition({5, 6, 0});
    child->transform().SetEulerAngles({0, 0, 270});
    child->transform().SetLossyScale({1, 1, 1});
    // The parent's steps undone in reverse: (5, 6, 0) less (5, 5, 0) is (0, 1, 0), turned back by
    // 180 it is (0, -1, 0), and divided by 0.5 it is (0, -2, 0). Likewise 270 - 180 = 90, and 1 /
    // 0.5 = 2.
    ExpectNear(child->transform().localPosition(), {0, -2, 0});
    ExpectNear(child->transform().localEulerAngles(), {0, 0, 90});
    ExpectNear(child->transform().localScale(), {2, 2, 1});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOnlyWhenAsked) {
    eng::Node* moved = eng::Node::Create("M");
    eng::Node* target = eng::Node::Create("T");
    target->transform().SetLocal({3, 4, 0}, {0, 0, 90}, {2, 2, 2});
    moved->transform().SetLocalPosition({1, 1, 0});

    // With true the world placement stays and the local values are solved anew under the target.
    moved->SetParent(target, true);
    ExpectNear(moved->transform().position(), {1, 1, 0});
    ExpectNear(moved->transform().lossyScale(), {1, 1, 1});
    ExpectNear(moved->transform().eulerAngles(), {0, 0, 0});

    // Without a parent, local and world are the same, so this puts the local position back to (1,
    // 1, 0) for the second half.
    moved->SetParent(nullptr, true);
    moved->SetParent(target, false);
    ExpectNear(moved->transform().localPosition(), {1, 1, 0});
    // With false the local values stay and the node jumps: (1, 1) doubles to (2, 2), turns 90
    // degrees to (-2, 2) and moves by (3, 4) to (1, 6).
    ExpectNear(moved->transform().position(), {1, 6, 0});
}

TEST_F(TransformTest, EulerAnglesReadBackAsSetAndRotationsAsNormalised) {
    eng::Node* n = eng::Node::Create("N");
    n->transform().SetLocalEulerAngles({0, 0, 720});
    // Angles that were set are returned as given, whereas the world angles come from the rotation,
    // where two full turns equal none.
    EXPECT_EQ(n->transform().localEulerAngles(), eng::Vec3(0, 0, 720)) << "a tween past 360 reads its own value";
    ExpectNear(n->transform().eulerAngles(), {0, 0, 0});
    n->transform().SetLocalRotation(eng::Quaternion::Euler(0, 0, -90));
    // A quaternion carries no angles, so they are worked out from it: -90 reads back as 270.
    ExpectNear(n->transform().localEulerAngles(), {0, 0, 270});
}

TEST(Quaternion, EulerRoundTripsInEveryAxisOrderCase) {
    const eng::Vec3 cases[] = {{0, 0, 0}, {0, 0, 45}, {30, 0, 0}, {0, 60, 0}, {10, 20, 30}, {350, 10, 200}, {89, 0, 0}};
    for (const eng::Vec3& e : cases) {
        SCOPED_TRACE(std::to_string(e.x) + "," + std::to_string(e.y) + "," + std::to_string(e.z));
        const eng::Quaternion q = eng::Quaternion::Euler(e);
        const eng::Quaternion back = eng::Quaternion::Euler(q.EulerAngles());
        // Compares the rotations and not the angles, since different angle triples can describe
        // the same rotation.
        EXPECT_LT(eng::Quaternion::Angle(q, back), 0.1f);
    }
}

TEST(Quaternion, RotatesLikeTheLeftHandedYUpConvention) {
    ExpectNear(eng::Quaternion::Euler(0, 0, 90) * eng::Vec3::Right(), eng::Vec3::Up());
    ExpectNear(eng::Quaternion::Euler(0, 90, 0) * eng::Vec3::Forward(), eng::Vec3::Right());
    ExpectNear(eng::Quaternion::Euler(90, 0, 0) * eng::Vec3::Up(), eng::Vec3::Forward());
    // z is applied first, then x, then y.
    const eng::Quaternion zxy =
        eng::Quaternion::Euler(0, 90, 0) * eng::Quaternion::Euler(90, 0, 0) * eng::Quaternion::Euler(0, 0, 90);
    // In a quaternion product the rightmost factor acts first, so the chain above reads y * x * z
    // for the order z, x, y.
    EXPECT_LT(eng::Quaternion::Angle(eng::Quaternion::Euler(90, 90, 90), zxy), 0.1f);
}

TEST(Matrix4, InverseUndoesTRS) {
    const eng::Matrix4 m = eng::Matrix4::TRS({1, 2, 3}, eng::Quaternion::Euler(10, 20, 30), {2, 3, 4});
    const eng::Vec3 p{5, -6, 7};
    // The uneven scale and three different angles would expose a wrong order or a transposed
    // rotation in the inverse.
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
    // A zero scale on x flattens space, so no true inverse exists. Callers get the identity, not
    // infinities from dividing by zero.
    EXPECT_EQ(eng::Matrix4::Scale({0, 1, 1}).Inverse(), eng::Matrix4::Identity()) << "singular gives the identity";
}
