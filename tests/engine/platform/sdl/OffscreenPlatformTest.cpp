/*
 * Renders scenes without a window and checks the saved picture pixel by pixel. Each test gets the
 * UI fixture with rendering installed on top, and RenderAssets supplies the images and the folder
 * for the screenshots. The camera maps 100 pixels to a world unit, so a place in the scene can be
 * worked out as a pixel and compared with a flat colour. A last test leaves pictures aside and
 * counts the frames run on the platform's own clock.
 */
#include "engine/platform/sdl/OffscreenPlatform.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/RenderSetup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

using eng::Color32;

// Each part is the camera's background value times 255, rounded: 25.5 becomes 26 and 76.5 becomes
// 77.
constexpr Color32 BACKGROUND{26, 51, 77, 255}; // (0.1, 0.2, 0.3)
constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};
constexpr Color32 YELLOW{255, 255, 0, 255};
constexpr Color32 MAGENTA{255, 0, 255, 255};

class OffscreenPlatformTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Installed on top of the base fixture and removed before it in TearDown, so rendering
        // never outlasts the engine set-up it was added to.
        eng::InstallRendering();
        eng::Log::SetConsole(false);
    }
    void TearDown() override {
        eng::UninstallRendering();
        eng::Log::SetConsole(true);
        UiFixture::TearDown();
    }

    /// A sprite renderer at world (x, y): 100 px per unit through the camera below.
    static eng::SpriteRenderer* Sprite(const std::string& path, float x, float y, int order = 0) {
        // World (x, y) lands at pixel (360 + 100x, 780 - 100y), as rows count downwards: (2, -3)
        // is pixel (560, 1080).
        eng::Node* n = eng::Node::Create("Sprite");
        n->transform().SetPosition({x, y, 0});
        auto* r = n->AddComponent<eng::SpriteRenderer>();
        r->SetSpritePath(path);
        r->SetSortingOrder(order);
        return r;
    }

    /// The camera of a 720 x 1560 frame at 100 pixels per unit, centred on the origin.
    static void MakeCamera() {
        eng::Node* n = eng::Node::Create("Camera");
        n->transform().SetPosition({0, 0, -10});
        auto* camera = n->AddComponent<eng::Camera>();
        // The orthographic size is half the height in units: 2 x 7.8 x 100 = 1560 pixels.
        camera->SetOrthographicSize(7.8f);
        camera->SetClearFlags(eng::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1.0f});
    }

    RenderAssets m_assets;
};

TEST_F(OffscreenPlatformTest, ScreenshotShowsSpritesInSortingOrderThenTheCanvasWithAChineseLabel) {
    const std::string red = m_assets.WriteSolid("Sprites/red.png", 100, 100, RED);
    const std::string green = m_assets.WriteSolid("Sprites/green.png", 100, 100, GREEN);
    const std::string blue = m_assets.WriteSolid("Sprites/blue.png", 100, 100, BLUE);
    const std::string yellow = m_assets.WriteSolid("Sprites/yellow.png", 8, 8, YELLOW);
    MakeCamera();
    Sprite(green, -1.5f, 3.0f, 1); // over red where they overlap, though made first
    Sprite(red, -2.0f, 3.0f, 0);
    Sprite(blue, 2.0f, -3.0f);
    Sprite("Assets/GameRes/Sprites/missing", 0.0f, 5.0f);
    eng::Node* canvas = MakeCanvas();
    // The canvas counts from the frame's centre with y up, so -500 puts the image's centre at row
    // 780 + 500 = 1280.
    MakeImage(canvas, "Panel", {0, -500}, {200, 100})->SetSprite(yellow);
    eng::Node* labelNode = MakeRect(canvas, "Label", {0, -650}, {400, 80});
    auto* label = labelNode->AddComponent<eng::Text>();
    label->SetText("你好，世界");
    label->SetFontSize(48);
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    Step(2);

    eng::OffscreenPlatform platform;
    std::string error;
    const std::filesystem::path file = m_assets.folder() / "shot.png";
    ASSERT_TRUE(platform.SaveScreenshot(file.string(), error)) << error;
    const eng::PixelImage shot = RenderAssets::ReadPng(file);
    ASSERT_EQ(shot.width, 720);
    ASSERT_EQ(shot.height, 1560);

    // Each spot lies well inside its area, away from edges where neighbouring colours could blend.
    // The green one lies in the strip x 160..210 that both sprites cover, so it shows the sorting
    // order.
    const struct {
        const char* what;
        int x;
        int y;
        Color32 color;
    } spots[] = {
        {"background", 20, 20, BACKGROUND},
        {"red sprite", 130, 480, RED},       // x 110..210, y 430..530
        {"green over red", 200, 480, GREEN}, // green x 160..260
        {"blue sprite", 560, 1080, BLUE},
        {"missing sprite", 360, 280, MAGENTA},
        {"canvas image", 360, 1280, YELLOW}, // x 260..460, y 1230..1330
        {"beside the image", 240, 1280, BACKGROUND},
    };
    for (const auto& s : spots) {
        SCOPED_TRACE(s.what);
        EXPECT_TRUE(Near(shot.At(s.x, s.y), s.color)) << Describe(shot.At(s.x, s.y));
    }
    // The label (x 160..560, y 1390..1470) has ink; the rows around it have none.
    EXPECT_GT(CountNot(shot, 160, 1390, 560, 1470, BACKGROUND), 500);
    // Starts ten rows below the label's box; the next check covers the gap between the yellow
    // image, which ends at 1330, and the label's top at 1390. Stray ink in either means that
    // something is drawn out of place.
    EXPECT_EQ(CountNot(shot, 0, 1480, 720, 1560, BACKGROUND), 0);
    EXPECT_EQ(CountNot(shot, 0, 1340, 720, 1385, BACKGROUND), 0);
}

TEST_F(OffscreenPlatformTest, ScreenshotToAnUnwritablePlaceFailsWithTheReason) {
    eng::OffscreenPlatform platform;
    std::string error;
    // The parent folder does not exist, so the write must fail, and the error has to name the
    // file.
    EXPECT_FALSE(platform.SaveScreenshot((m_assets.folder() / "no-such-folder" / "shot.png").string(), error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
}

TEST_F(OffscreenPlatformTest, FramesRunOnTheVirtualClock) {
    eng::OffscreenPlatform platform(0.5f);
    EXPECT_TRUE(platform.UsesVirtualClock());
    // The limits are seconds and then frames. At half a second a frame, 3 seconds take 6 frames,
    // and the engine's clock must end at exactly 3.0 however fast the test runs.
    EXPECT_EQ(engine().Run(platform, {3.0, std::nullopt}), 6);
    EXPECT_DOUBLE_EQ(eng::Time::unscaledTime(), 3.0);
}

} // namespace
} // namespace engtest
