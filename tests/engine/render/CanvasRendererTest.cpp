/*
 * Draws small UI scenes into an offscreen target and checks sampled pixels, and for text also the
 * layout cache and allocations. A test builds nodes, then Draw steps the engine, renders one frame
 * and reads it back. The canvas renderer receives only a renderer, so it finds the canvases by
 * itself. On an overlay canvas, a point (x, y) from the centre lands on pixel (360 + x, 780 - y),
 * from which the sampled coordinates follow.
 */
#include "engine/render/CanvasRenderer.h"

#include <gtest/gtest.h>

#include "engine/AllocationProbe.h"
#include "engine/camera/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/RenderSetup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

using eng::Color32;

constexpr Color32 BLACK{0, 0, 0, 255};
constexpr Color32 WHITE{255, 255, 255, 255};
constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};

/// Canvases on a 720 x 1560 overlay (one UI unit per pixel, y up from the bottom of the target).
class CanvasRendererTest : public UiFixture {
protected:
    // Rendering is installed after the base setup and before the target is created; TearDown
    // uninstalls it before the base teardown. A failed ASSERT here makes GoogleTest skip the test
    // body, so tests use m_target without a null check.
    void SetUp() override {
        UiFixture::SetUp();
        eng::InstallRendering();
        std::string error;
        m_target = eng::OffscreenTarget::Create(720, 1560, error);
        ASSERT_NE(m_target, nullptr) << error;
    }
    void TearDown() override {
        eng::UninstallRendering();
        UiFixture::TearDown();
    }

    // Step runs first so that the frame shows the changes a test has just made. The read is
    // checked with EXPECT because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value.
    eng::PixelImage Draw() {
        Step();
        eng::Renderer& r = m_target->renderer();
        r.BeginFrame(eng::Color::Black());
        m_canvases.Draw(r);
        r.EndFrame();
        eng::PixelImage image;
        EXPECT_TRUE(r.ReadPixels(image));
        return image;
    }
    /// A white image; position is from the canvas centre (y up).
    static eng::Image* White(eng::Node* parent, const char* name, eng::Vec2 position, eng::Vec2 size) {
        return MakeImage(parent, name, position, size);
    }

    RenderAssets m_assets;
    std::unique_ptr<eng::OffscreenTarget> m_target;
    eng::CanvasRenderer m_canvases;
};

TEST_F(CanvasRendererTest, CanvasesDrawBySortingOrderAndGraphicsInHierarchyOrder) {
    // Top is created first but has the higher order, so drawing in creation order would fail at x
    // 400, where all three squares overlap.
    eng::Node* top = MakeCanvas("Top", 5);
    White(top, "TopImage", {0, 0}, {100, 100})->SetColor({1, 0, 0, 1});
    White(top, "Up", {0, 300}, {20, 20});
    eng::Node* bottom = MakeCanvas("Bottom", 1);
    eng::Image* back = White(bottom, "Back", {40, 0}, {100, 100});
    back->SetColor({0, 0, 1, 1});
    White(back->node(), "Front", {40, 0}, {100, 100});
    const eng::PixelImage image = Draw();
    // Centre (360, 780): Top's red square at x 310..410; Bottom's blue at 350..450 and white at 390..490.
    EXPECT_EQ(image.At(400, 780), RED) << "the higher order draws last";
    EXPECT_EQ(image.At(430, 780), WHITE) << "a child draws over its parent";
    EXPECT_EQ(image.At(300, 780), BLACK);
    EXPECT_EQ(image.At(360, 480), WHITE) << "UI y grows up, target rows down";
    EXPECT_EQ(image.At(360, 1080), BLACK);
}

TEST_F(CanvasRendererTest, ALabelDrawnAgainUnchangedAllocatesNothingAndAChangedOneIsLaidOutAgain) {
    eng::Node* canvas = MakeCanvas();
    const auto label = [canvas](const char* name, eng::Vec2 position, const std::string& text) {
        eng::Text* t = MakeRect(canvas, name, position, {400, 80})->AddComponent<eng::Text>();
        t->SetText(text);
        t->SetFontSize(32);
        return t;
    };
    label("Plain", {0, 400}, "Level 900");
    label("Chinese", {0, 300}, "\xe7\xac\xac 900 \xe5\x85\xb3")->SetFontStyle(eng::FontStyle::Bold);
    eng::Text* fitted = label("Fitted", {0, 200}, "coins <size=40>12,345</size> <color=#FF0000>left</color>");
    fitted->SetResizeTextForBestFit(true);
    fitted->SetResizeTextMinSize(10);
    fitted->SetResizeTextMaxSize(60);
    (void)Draw();
    (void)Draw();
    // The two draws above warm the caches; only after that can a frame be expected to allocate
    // nothing.
    eng::Renderer& r = m_target->renderer();
    const std::uint64_t misses = r.textLayouts().misses();
    {
        // The frame is written out here because Draw also fills a new pixel image, whose
        // allocation would be counted.
        AllocationProbe probe;
        r.BeginFrame(eng::Color::Black());
        m_canvases.Draw(r);
        r.EndFrame();
        EXPECT_EQ(probe.count(), 0);
    }
    EXPECT_EQ(r.textLayouts().misses(), misses) << "every layout came from the cache";

    fitted->SetText("coins <size=40>7</size>");
    const eng::PixelImage changed = Draw();
    EXPECT_GT(r.textLayouts().misses(), misses);
    std::string error;
    auto fresh = eng::OffscreenTarget::Create(720, 1560, error);
    ASSERT_NE(fresh, nullptr) << error;
    // A second renderer with empty caches draws the same nodes, so comparing all bytes catches
    // anything kept from the old text. Draw has already stepped the engine.
    eng::CanvasRenderer freshCanvases;
    fresh->renderer().BeginFrame(eng::Color::Black());
    freshCanvases.Draw(fresh->renderer());
    fresh->renderer().EndFrame();
    eng::PixelImage expected;
    ASSERT_TRUE(fresh->renderer().ReadPixels(expected));
    EXPECT_TRUE(changed.rgba == expected.rgba) << "the changed label draws as a fresh renderer draws it";
}

TEST_F(CanvasRendererTest, GroupAlphaFadesEverythingBelowIt) {
    eng::Node* canvas = MakeCanvas();
    eng::Node* panel = MakeRect(canvas, "Panel", {0, 0}, {400, 400});
    // White at alpha 0.5 over black gives 255 x 0.5 = 127.5, hence about 128 per colour channel.
    panel->AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
    White(panel, "Image", {0, 0}, {100, 100});
    eng::Text* label = MakeRect(panel, "Label", {0, 100}, {300, 60})->AddComponent<eng::Text>();
    label->SetText("MMMMMM");
    label->SetFontSize(40);
    const eng::PixelImage image = Draw();
    EXPECT_TRUE(Near(image.At(360, 780), {128, 128, 128, 255})) << Describe(image.At(360, 780));
    // The label covers columns 210..509 and rows 650..709. Glyph edges blend into the black, so
    // the brightest pixel stands for a fully covered one.
    int brightest = 0;
    for (int y = 650; y < 710; ++y) {
        for (int x = 210; x < 510; ++x) {
            brightest = std::max(brightest, static_cast<int>(image.At(x, y).g));
        }
    }
    EXPECT_NEAR(brightest, 128, 3);
}

TEST_F(CanvasRendererTest, MasksClipWhatIsBelowThemToTheirRectangle) {
    eng::Node* canvas = MakeCanvas();
    // The clip spans x 310..410 and its child x 210..510, so x 450 lies on the child but outside
    // the clip.
    eng::Node* clip = MakeRect(canvas, "Clip", {0, 0}, {100, 100});
    clip->AddComponent<eng::RectMask2D>();
    White(clip, "Wide", {0, 0}, {300, 50});
    eng::Image* maskImage = White(canvas, "Mask", {0, 300}, {100, 100});
    // The mask covers rows 430..529 and its child only 455..504, so row 440 would be white if the
    // mask's graphic were drawn.
    maskImage->node()->AddComponent<eng::Mask>()->SetShowMaskGraphic(false);
    White(maskImage->node(), "Inside", {0, 0}, {300, 50})->SetColor({0, 0, 1, 1});
    const eng::PixelImage image = Draw();
    EXPECT_EQ(image.At(360, 780), WHITE);
    EXPECT_EQ(image.At(450, 780), BLACK) << "cut at the mask's right edge (410)";
    EXPECT_EQ(image.At(360, 480), BLUE);
    EXPECT_EQ(image.At(360, 440), BLACK) << "the mask's own graphic is hidden";
    EXPECT_EQ(image.At(450, 480), BLACK);
}

TEST_F(CanvasRendererTest, RawImagesShowThePartOfTheTextureTheirUvRectPicks) {
    // Four different colours reveal a wrong half on either axis. v grows upwards while PNG rows go
    // down: with v reversed, the UV rect below would pick BLACK.
    const std::string path = m_assets.WritePng("Textures/halves.png", 2, 2, [](int x, int y) {
        return y == 0 ? (x == 0 ? RED : BLUE) : (x == 0 ? WHITE : BLACK);
    });
    eng::Node* canvas = MakeCanvas();
    auto* raw = MakeRect(canvas, "Raw", {0, 0}, {100, 100})->AddComponent<eng::RawImage>();
    raw->SetTexture(path);
    raw->SetUvRect({0.5f, 0.5f, 0.5f, 0.5f}); // the top-right texel
    auto* missing = MakeRect(canvas, "Missing", {0, 200}, {50, 50})->AddComponent<eng::RawImage>();
    missing->SetTexture("Assets/GameRes/Textures/none");
    // Console logging is off only for the draw that meets the missing texture, and is back on
    // before the colours are checked.
    eng::Log::SetConsole(false);
    const eng::PixelImage image = Draw();
    eng::Log::SetConsole(true);
    EXPECT_EQ(image.At(360, 780), BLUE);
    EXPECT_EQ(image.At(360, 580), (Color32{255, 0, 255, 255})) << "the placeholder";
}

TEST_F(CanvasRendererTest, ACameraSpaceCanvasDrawsThroughItsCamera) {
    eng::Node* cameraNode = eng::Node::Create("UICamera");
    cameraNode->transform().SetPosition({0, 0, -10});
    auto* camera = cameraNode->AddComponent<eng::Camera>();
    camera->SetOrthographicSize(7.8f);
    eng::Node* canvas = MakeCanvas();
    auto* c = canvas->GetComponent<eng::Canvas>();
    // The camera must keep the overlay's mapping: 360 - 310 = 50 and 780 - 730 = 50 put the square
    // over pixels 0..99, so x 120 is outside.
    c->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
    c->SetWorldCamera(camera);
    White(canvas, "Corner", {-310, 730}, {100, 100}); // centred 50 px in from the top-left corner
    const eng::PixelImage image = Draw();
    EXPECT_EQ(image.At(50, 50), WHITE);
    EXPECT_EQ(image.At(120, 50), BLACK);
}

} // namespace
} // namespace engtest
