/*
 * Checks the conversion of world points to canvas points and the bounds of an orthographic camera.
 * The first fixture builds a bare camera and canvas and passes them to the calls, while the second
 * relies on the UI root, whose camera and canvas are used when none are given. In both, the canvas
 * needs a step after it is made before positions are read. Missing objects lead to a log message
 * and a zero result.
 */
#include "framework/ui/UIPointUtility.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/camera/Camera.h"
#include "engine/ui/UiFixture.h"

namespace {

using BrineFramework::UIPointUtility;

class UIPointUtilityTest : public engtest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        camera = eng::Node::Create("Camera")->AddComponent<eng::Camera>();
        // The orthographic size is half the visible height, so the view reaches from -5 to 5 in y.
        camera->SetOrthographicSize(5.0f);
        canvas = MakeCanvas();
        Step();
    }
    eng::Camera* camera = nullptr;
    eng::Node* canvas = nullptr;
};

TEST_F(UIPointUtilityTest, WorldPointsLandOnTheCanvasWhereTheCameraShowsThem) {
    auto* rect = canvas->GetComponent<eng::RectTransform>();
    const float half = UIPointUtility::HalfWidthCamera(camera);
    const eng::Vec3 centre = UIPointUtility::WorldPointToLocalPoint({0, 0, 10}, camera, nullptr, rect);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    // The point lies on the lower right corner of the view. Local points are measured from the
    // centre of the 720 by 1560 canvas, which gives 360 and -780.
    const eng::Vec3 corner = UIPointUtility::WorldPointToLocalPoint({half, -5.0f, 10}, camera, nullptr, rect);
    EXPECT_NEAR(corner.x, 360.0f, 1e-2f);
    EXPECT_NEAR(corner.y, -780.0f, 1e-2f);
    EXPECT_EQ(corner.z, 0.0f);

    // This call measures from the lower left corner instead, so the middle of the right edge is
    // 720 and 780.
    const eng::Vec3 onCanvas = UIPointUtility::WorldPositionToCanvas({half, 0, 10}, rect, camera);
    EXPECT_NEAR(onCanvas.x, 720.0f, 1e-2f);
    EXPECT_NEAR(onCanvas.y, 780.0f, 1e-2f);
}

TEST_F(UIPointUtilityTest, OrthographicBoundsFollowTheSizeAndAspect) {
    UIPointUtility::SetCameraOrthographicSizeByWidth(camera, 10.0f);
    EXPECT_NEAR(UIPointUtility::HalfWidthCamera(camera), 5.0f, 1e-4f);
    const float size = camera->orthographicSize();

    EXPECT_NEAR(UIPointUtility::CameraViewportWidth(camera, 0.5f), 0.0f, 1e-4f);
    // Viewport values are limited to the range up to 1: a plain calculation for 2.0 would give 15,
    // but the result stays at the right edge, 5.
    EXPECT_NEAR(UIPointUtility::CameraViewportWidth(camera, 2.0f), 5.0f, 1e-4f);
    EXPECT_NEAR(UIPointUtility::CameraViewportHeight(camera, 0.0f), -size, 1e-4f);

    // The margins move the limits inwards: 9 is cut to 5 - 1 = 4, and -99 is raised to the lower
    // edge plus 2. The z of 3 is dropped.
    const eng::Vec3 clamped = UIPointUtility::ClampPositionToCameraLimits(camera, {9, -99, 3}, 1.0f, 2.0f);
    EXPECT_NEAR(clamped.x, 4.0f, 1e-4f);
    EXPECT_NEAR(clamped.y, -(size - 2.0f), 1e-4f);
    EXPECT_EQ(clamped.z, 0.0f);

    // Here the margins widen the area instead: x may reach 5 + 1 = 6 inclusive, and 6.01 is
    // outside.
    EXPECT_TRUE(UIPointUtility::CheckScreenBoundaries(camera, {6.0f, size + 1.0f, 0}, 1.0f, 1.0f)) << "edges count";
    EXPECT_FALSE(UIPointUtility::CheckScreenBoundaries(camera, {6.01f, 0, 0}, 1.0f, 1.0f));
}

TEST_F(UIPointUtilityTest, MissingCameraOrCanvasIsLoggedAndGivesZero) {
    eng::LogCapture log;
    EXPECT_EQ(UIPointUtility::WorldPointToLocalPoint({1, 2, 3}, nullptr, nullptr, nullptr), (eng::Vec3{}));
    EXPECT_EQ(UIPointUtility::WorldPositionToCanvas({1, 2, 3}, nullptr, camera), (eng::Vec3{}));
    EXPECT_EQ(UIPointUtility::HalfWidthCamera(nullptr), 0.0f);
    UIPointUtility::SetCameraOrthographicSizeByWidth(nullptr, 3.0f);
    // Each of the four calls logs once, including the setter, which has no result to show the
    // failure.
    EXPECT_EQ(log.Count("UIPointUtility."), 4);
}

} // namespace

#include "framework/ui/UIFixture.h"

namespace {

class UIPointUtilityModule : public fwtest::UIFixture {};

TEST_F(UIPointUtilityModule, WorldPointsConvertThroughTheUIRootsCameraAndCanvas) {
    eng::LogCapture log;
    EXPECT_EQ(UIPointUtility::WorldPointToLocalPoint({1, 2, 3}), (eng::Vec3{})) << "no UI root yet";
    EXPECT_EQ(log.Count("UIPointUtility.WorldPointToLocalPoint: no UI root"), 1);
    InitRoot();
    Step();
    const eng::Camera* camera = UI().UICamera();
    // The point is straight ahead of the camera, so it must land on the centre wherever the camera
    // stands.
    const eng::Vec3 centre = camera->node()->transform().position() + eng::Vec3{0, 0, 1000};
    const eng::Vec3 local = UIPointUtility::WorldPointToLocalPoint(centre);
    EXPECT_NEAR(local.x, 0.0f, 0.5f);
    EXPECT_NEAR(local.y, 0.0f, 0.5f);
}

} // namespace
