// The screen capture: taken at the end of the frame it was asked in, shown by a sprite that fills the main
// camera's view one unit in front of it, and released when the component is switched off.
#include "game/flow/CaptureToSprite.h"

#include <gtest/gtest.h>

#include "engine/camera/Screen.h"
#include "engine/data/ComponentFields.h"
#include "engine/render/Sprite.h"
#include "engine/render/sdl/RenderSetup.h"
#include "game/flow/CoinPanelFixture.h"

using flow::CaptureToSprite;

namespace {

// Follows one screen capture from the request to its release, in a small scene built from JSON
// with two cameras and a backdrop sprite. CaptureNow only books the capture; the next frame takes
// it, gives it to the sprite renderer, fits the sprite to the main camera and runs the callback
// once. Switching the node off takes the sprite away again. Rendering is installed on top of the
// base fixture.
class CaptureToSpriteTest : public flowtest::CoinPanelFixture {
protected:
    void SetUp() override {
        CoinPanelFixture::SetUp();
        eng::InstallRendering();
    }
};

} // namespace

TEST_F(CaptureToSpriteTest, TheCaptureLandsAtTheEndOfTheFrameAndFillsTheMainCamerasView) {
    // The captured sprite must have this size in pixels, as checked below.
    eng::Screen::SetSize(360, 780);
    // The two cameras differ in size and place on purpose: a sprite fitted to "Shot" would be 10
    // units high, while "Main" calls for 16.
    const auto tree = nlohmann::ordered_json::parse(R"({"name": "Capture", "children": [
        {"name": "Shot", "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5,
                                         "backgroundColor": [0.2, 0.4, 0.6, 1]}]},
        {"name": "Main", "position": [3, 2, -10], "components": [{"type": "Camera", "orthographic": true,
                                                                  "orthographicSize": 8}]},
        {"name": "Backdrop", "components": [{"type": "SpriteRenderer"}]}],
        "components": [{"type": "CaptureToSprite", "captureCam": "Shot", "targetRenderer": "Backdrop",
                        "mainCam": "Main"}]})");
    eng::Node* holder = eng::SceneManager::GetActiveScene().AddRoot(eng::Node::CreateDetached("Holder"));
    eng::Node* root = BrineFramework::ViewAsset(tree).Instantiate(holder);
    ASSERT_NE(root, nullptr);
    auto* capture = root->GetComponent<CaptureToSprite>();
    ASSERT_NE(capture, nullptr);
    auto* renderer = root->Find("Backdrop")->GetComponent<eng::SpriteRenderer>();
    const eng::Camera* main = root->Find("Main")->GetComponent<eng::Camera>();
    Step();

    int calls = 0;
    capture->CaptureNow([&calls] { ++calls; });
    EXPECT_EQ(calls, 0) << "never inside the call";
    EXPECT_EQ(renderer->sprite(), nullptr);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(capture->IsPending());
    ASSERT_NE(renderer->sprite(), nullptr);
    EXPECT_FLOAT_EQ(renderer->sprite()->rect().width, 360.0f);
    EXPECT_FLOAT_EQ(renderer->sprite()->rect().height, 780.0f);
    // Scale times sprite size is the size in the world; the height has to be 2 * 8 = 16 units.
    const eng::Vec3 scale = renderer->node()->transform().localScale();
    const eng::Vec2 size = renderer->sprite()->size();
    EXPECT_NEAR(scale.y * size.y, 16.0f, 1e-3f) << "twice the main camera's orthographic size";
    EXPECT_NEAR(scale.x * size.x, 16.0f * main->aspect(), 1e-3f);
    const eng::Vec3 at = renderer->node()->transform().position();
    EXPECT_NEAR(at.x, 3.0f, 1e-4f);
    EXPECT_NEAR(at.y, 2.0f, 1e-4f);
    // The main camera stands at z = -10, so one unit ahead is -9.
    EXPECT_NEAR(at.z, -9.0f, 1e-4f) << "one unit in front of the camera";
    // One more frame shows that the callback is not run again for a finished capture.
    Step();
    EXPECT_EQ(calls, 1);

    root->SetActive(false);
    EXPECT_EQ(renderer->sprite(), nullptr) << "switched off, the capture is released";
}
