/*
 * Casts rays at box colliders placed by hand and checks which node is hit, where and how far along
 * the ray. Box puts a collider on a new node and FirstHit reduces a cast to a node name, so most
 * tests are a few placements followed by a name. Boxes are one unit wide unless said otherwise, so
 * a face lies half a unit from its centre, and the expected distances follow from that. The last
 * test goes through a camera, turning screen pixels into a ray first.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/scene/Node.h"

namespace engtest {
namespace {

using eng::BoxCollider;
using eng::Physics;
using eng::Ray;
using eng::RaycastHit;
using eng::Vec3;

class PhysicsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The screen-point test counts in pixels from the screen's centre, so a size left over
        // from another test would shift its points.
        eng::Screen::Reset();
    }
    static BoxCollider* Box(const char* name, Vec3 position, Vec3 size = {1, 1, 1}, eng::Node* parent = nullptr) {
        eng::Node* n = eng::Node::Create(name, parent);
        n->transform().SetPosition(position);
        auto* c = n->AddComponent<BoxCollider>();
        c->SetSize(size);
        return c;
    }
    // A miss gives "none", so one string comparison tells a miss from a hit on the wrong node.
    static const char* FirstHit(const Ray& ray) {
        RaycastHit hit;
        return Physics::Raycast(ray, hit) ? hit.node->name().c_str() : "none";
    }
};

TEST_F(PhysicsTest, RayHitsTheBoxItEntersFirst) {
    Box("Near", {0, 0, 0});
    Box("Far", {0, 0, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.node->name(), "Near");
    // The ray starts at z -10 and the near face is at z -0.5, which makes 9.5.
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);
    EXPECT_TRUE(eng::NearlyEqual(hit.point, Vec3{0, 0, -0.5f}));
    EXPECT_TRUE(eng::NearlyEqual(hit.normal, Vec3{0, 0, -1}));
}

TEST_F(PhysicsTest, WhatARayHitsDependsOnWhereTheBoxIs) {
    struct Case {
        const char* name;
        Vec3 position;
        Vec3 euler;
        Vec3 scale;
        Vec3 center;
        bool hit;
        float distance;
    };
    // The distances are the centre's z less half the depth along the ray. Scaled by 4, the half
    // depth is 2, so 5 - 2 = 3; the offset centre sits at z 4, so 4 - 0.5 = 3.5; turned by 45
    // degrees, the box meets the ray with an edge half a diagonal, 0.7071, from its centre. A ray
    // exactly on a face's edge counts as a hit, while one that starts inside a box does not.
    const Case cases[] = {
        {"straight ahead", {0, 0, 5}, {}, {1, 1, 1}, {}, true, 4.5f},
        {"beside the ray", {0.6f, 0, 5}, {}, {1, 1, 1}, {}, false, 0},
        {"on the edge", {0.5f, 0, 5}, {}, {1, 1, 1}, {}, true, 4.5f},
        {"behind the origin", {0, 0, -5}, {}, {1, 1, 1}, {}, false, 0},
        {"around the origin", {0, 0, 0}, {}, {1, 1, 1}, {}, false, 0},
        {"scaled node", {0, 0, 5}, {}, {1, 1, 4}, {}, true, 3.0f},
        {"offset centre", {0, 0, 5}, {}, {1, 1, 1}, {0, 0, -1}, true, 3.5f},
        {"turned 45 degrees about y", {0, 0, 5}, {0, 45, 0}, {1, 1, 1}, {}, true, 5.0f - 0.70710678f},
        {"flattened node", {0, 0, 5}, {}, {1, 0, 1}, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider* box = Box("Box", c.position);
        box->transform().SetLocalEulerAngles(c.euler);
        box->transform().SetLocalScale(c.scale);
        box->SetCenter(c.center);
        RaycastHit hit;
        const bool got = Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit);
        EXPECT_EQ(got, c.hit);
        if (got && c.hit) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
        // Removed at once, so the next case's ray meets its own box alone.
        eng::DestroyImmediate(box->node());
    }
}

// Both front faces are 4.5 away and both boxes cover x 0. "First" is created last, so creation
// order would give the wrong answer.
TEST_F(PhysicsTest, EqualDistancesGoToTheFirstInTheHierarchy) {
    eng::Node* board = eng::Node::Create("Board");
    Box("Second", {0.2f, 0, 0}, {1, 1, 1}, board)->node()->SetAsLastSibling();
    Box("First", {-0.2f, 0, 0}, {1, 1, 1}, board)->node()->SetAsFirstSibling();
    EXPECT_STREQ(FirstHit({{0, 0, -5}, {0, 0, 1}}), "First");
}

TEST_F(PhysicsTest, OnlyEnabledCollidersOnActiveNodesInTheMaskAndRangeCount) {
    BoxCollider* top = Box("Top", {0, 0, 0});
    Box("Under", {0, 0, 3});
    const Ray ray{{0, 0, -5}, {0, 0, 1}};
    top->SetEnabled(false);
    EXPECT_STREQ(FirstHit(ray), "Under");
    top->SetEnabled(true);
    top->node()->SetActive(false);
    EXPECT_STREQ(FirstHit(ray), "Under");
    top->node()->SetActive(true);
    top->node()->SetLayer(3);
    RaycastHit hit;
    // The mask clears the bit of layer 3 alone, which hides Top and leaves Under in reach.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, ~(1 << 3)));
    EXPECT_EQ(hit.node->name(), "Under");
    // Top's face is 4.5 away and Under's 7.5, so a range of 4 reaches neither.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 4.0f));
    // No frame runs between the removal and the next cast, so the collider must be gone
    // immediately.
    eng::DestroyImmediate(top->node());
    EXPECT_STREQ(FirstHit(ray), "Under");
}

TEST_F(PhysicsTest, ScreenPointPicksTheTileUnderItThroughTheCamera) {
    eng::Node* camNode = eng::Node::Create("Main Camera");
    camNode->transform().SetPosition({0, 0, -10});
    auto* camera = camNode->AddComponent<eng::Camera>();
    camera->SetOrthographicSize(7.8f); // 100 pixels a unit on a 1560-pixel screen
    Box("Left", {-2, 0, 0});
    Box("Right", {2, 0, 0});
    Box("RightBelow", {2, 0, 1});
    RaycastHit hit;
    // 200 pixels right and 30 up of the centre is world (2, 0.3), inside Right; RightBelow covers
    // the same spot but lies a unit further away.
    ASSERT_TRUE(Physics::RaycastFromScreen(*camera, {360 + 200, 780 + 30}, hit));
    EXPECT_EQ(hit.node->name(), "Right");
    // 240 pixels left is x -2.4, just inside Left's span of -2.5 to -1.5. The centre, tried last,
    // falls in the gap between the boxes.
    ASSERT_TRUE(Physics::RaycastFromScreen(*camera, {360 - 240, 780}, hit));
    EXPECT_EQ(hit.node->name(), "Left");
    EXPECT_FALSE(Physics::RaycastFromScreen(*camera, {360, 780}, hit));
}

} // namespace
} // namespace engtest
