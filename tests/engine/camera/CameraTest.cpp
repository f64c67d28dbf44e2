/*
 * Checks how a camera maps world points to pixels and back, how it casts rays through a pixel, and
 * which camera counts as the main one. The numbers assume a screen of 720 by 1560 with pixel (0,
 * 0) at the bottom left, and a screen z that is the distance in front of the camera. The fixture
 * resets the screen before each test, and the cameras live on nodes created by the test.
 */
#include "engine/camera/Camera.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/camera/Screen.h"
#include "engine/scene/Node.h"

namespace engtest {
namespace {

using eng::Camera;
using eng::Vec2;
using eng::Vec3;

class CameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Screen::Reset();
    }
    // The returned pointer is borrowed: the camera goes when its node is destroyed. At the default
    // position the plane z = 0 lies at depth 10.
    static Camera* Make(const char* name, Vec3 position = {0, 0, -10}) {
        eng::Node* n = eng::Node::Create(name);
        n->transform().SetPosition(position);
        return n->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, OrthographicMapsWorldToScreenAndBack) {
    Camera* cam = Make("Cam", {1, 2, -10});
    // The size is half the visible height, so 15.6 units span 1560 pixels, or 100 pixels a unit.
    // Half the width is then 3.6, which puts the corners at 3.6 and 7.8 units from the centre.
    cam->SetOrthographicSize(7.8f);
    struct Case {
        Vec3 world;
        Vec3 screen;
    };
    const Case cases[] = {
        {{1, 2, 0}, {360, 780, 10}},
        {{1 - 3.6f, 2 - 7.8f, 5}, {0, 0, 15}},
        {{1 + 3.6f, 2 + 7.8f, -9}, {720, 1560, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        EXPECT_TRUE(eng::NearlyEqual(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f));
        EXPECT_TRUE(eng::NearlyEqual(cam->ScreenToWorldPoint(c.screen), c.world, 1e-4f));
    }
    // Orthographic rays share one direction and differ in origin, which lies on the near plane
    // under the pixel, here the top left corner.
    const eng::Ray ray = cam->ScreenPointToRay({0, 1560});
    EXPECT_TRUE(eng::NearlyEqual(ray.direction, Vec3{0, 0, 1}));
    EXPECT_TRUE(eng::NearlyEqual(ray.origin, Vec3{1 - 3.6f, 2 + 7.8f, -10 + cam->nearClipPlane()}, 1e-4f));
}

TEST_F(CameraTest, TurnedCameraLooksAlongItsForwardAxis) {
    Camera* cam = Make("Cam", {0, 0, 0});
    cam->transform().SetLocalEulerAngles({0, 90, 0}); // looks along +x
    const eng::Ray ray = cam->ScreenPointToRay({360, 780});
    EXPECT_TRUE(eng::NearlyEqual(ray.direction, Vec3{1, 0, 0}));
    EXPECT_TRUE(eng::NearlyEqual(cam->WorldToScreenPoint({5, 0, 0}), Vec3{360, 780, 5}, 1e-3f));
}

TEST_F(CameraTest, PerspectiveRaysSpreadFromTheCamera) {
    Camera* cam = Make("Cam", {0, 0, 0});
    cam->SetOrthographic(false);
    // With a vertical angle of 90 degrees, half the visible height equals the distance. The top
    // edge therefore runs along (0, 1, 1), and a point 10 up and 10 ahead lands on the top row.
    cam->SetFieldOfView(90.0f);
    const eng::Ray centre = cam->ScreenPointToRay({360, 780});
    EXPECT_TRUE(eng::NearlyEqual(centre.direction, Vec3{0, 0, 1}));
    const eng::Ray top = cam->ScreenPointToRay({360, 1560});
    EXPECT_TRUE(eng::NearlyEqual(top.direction, Vec3{0, 1, 1}.Normalized()));
    EXPECT_TRUE(eng::NearlyEqual(cam->WorldToScreenPoint({0, 10, 10}), Vec3{360, 1560, 10}, 1e-2f));
}

TEST_F(CameraTest, MainIsTheMarkedCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = Make("UICamera");
    Camera* game = Make("Main Camera");
    // The node's name plays no part: until one is marked, the camera made first wins.
    EXPECT_EQ(Camera::main(), ui);
    game->SetMain(true);
    EXPECT_EQ(Camera::main(), game);
    // A disabled camera is passed over even when marked. Once the other one is destroyed too, none
    // is left and the result is null.
    game->SetEnabled(false);
    EXPECT_EQ(Camera::main(), ui);
    eng::DestroyImmediate(ui->node());
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
} // namespace engtest
