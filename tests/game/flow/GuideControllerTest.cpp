// The guide masks: the hole's size and centre from the target, the opening size, the shrink onto the target,
// and taps passing through the dimming image.
#include "game/flow/GuideController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/input/Input.h"
#include "engine/platform/sdl/OffscreenPlatform.h"
#include "engine/render/sdl/RenderSetup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/flow/CoinPanelFixture.h"
#include "engine/data/TestFolder.h"

using flow::CircleGuide;
using flow::GuideController;
using flow::GuideMaskType;
using flow::RectGuide;

namespace {

// Builds a target and a mask under one canvas, then drives the mask through Guide on one of its
// two shapes or through PlayGuideAnimation on the controller beside them. The size tests step the
// clock and compare a shape's current radius or offsets with its goal and with the values in its
// material, so they need no picture. The tap tests go through Raycast and injected input instead.
// The last test draws the screen over a white page, which turns hole and cover into plain
// brightness numbers.
class GuideControllerTest : public flowtest::CoinPanelFixture {
protected:
    void SetUp() override {
        CoinPanelFixture::SetUp();
        m_canvas = UI().UICanvas();
        ASSERT_NE(m_canvas, nullptr);
        // The target joins the canvas before the mask does, so the mask ends up drawn over it.
        m_target = MakeRect("Target", {200.0f, 100.0f}, {40.0f, -60.0f});
        eng::Node* mask = m_canvas->node()->AddChild(eng::Node::CreateDetached("Mask"));
        auto* rect = mask->AddComponent<eng::RectTransform>();
        // Anchors at opposite corners with a zero size delta make the mask fill the canvas at
        // whatever size it has.
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        mask->AddComponent<eng::Image>();
        mask->AddComponent<CircleGuide>();
        mask->AddComponent<RectGuide>();
        // The controller goes on last because it looks for its image while it is being added; on a
        // node without one it logs its error at that moment.
        m_guide = mask->AddComponent<GuideController>();
        Step();
    }
    // Leaves the anchors at their defaults, so `at` counts from the canvas centre. That is why the
    // circle test can expect the material's centre to equal the position given here.
    eng::RectTransform* MakeRect(const char* name, eng::Vec2 size, eng::Vec2 at) {
        eng::Node* node = m_canvas->node()->AddChild(eng::Node::CreateDetached(name));
        auto* rect = node->AddComponent<eng::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return rect;
    }
    /// The screen drawn offscreen and read back: the brightness at a point of the canvas.
    std::vector<int> Draw(const std::vector<eng::Vec2>& points) {
        // The result holds one value a point, in the order given, or nothing when the picture
        // can't be loaded. Points must lie inside the canvas rect, since the pixel positions below
        // are not clamped.
        eng::OffscreenPlatform platform;
        const eng::test::TestFolder folder;
        const std::string file = (folder / "guide_hole.png").string();
        std::string error;
        EXPECT_TRUE(platform.SaveScreenshot(file, error)) << error;
        std::vector<int> bright;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        if (loaded == nullptr) {
            return bright;
        }
        // A fixed byte order of red, green, blue, alpha lets the loop read channels by index,
        // whatever format the file was loaded in.
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const eng::Rect area = m_canvas->rectTransform()->rect();
        for (const eng::Vec2 p : points) {
            // Maps canvas units to pixels from the rect's left edge. With a rect 800 wide starting
            // at -400 and a picture 400 pixels wide, x = 40 gives 440 / 800 * 400 = 220.
            const int px = static_cast<int>((p.x - area.x) / area.width * static_cast<float>(image->w));
            // The canvas's y grows upwards while picture rows count from the top, so the distance
            // is taken from the top edge. With a rect from -400 to 400 and 400 rows, y = -60 gives
            // 460 / 800 * 400 = 230, below the middle row.
            const int py = static_cast<int>((area.y + area.height - p.y) / area.height * static_cast<float>(image->h));
            // Rows are found by pitch, not by 4 * width, because a surface may pad its rows.
            const auto* row = static_cast<const std::uint8_t*>(image->pixels) + py * image->pitch;
            const std::uint8_t* at = row + 4 * px;
            bright.push_back((at[0] + at[1] + at[2]) / 3);
        }
        SDL_FreeSurface(image);
        return bright;
    }
    eng::Canvas* m_canvas = nullptr;
    eng::RectTransform* m_target = nullptr;
    GuideController* m_guide = nullptr;
};

} // namespace

TEST_F(GuideControllerTest, TheControllerTakesItsImageItsShapesAndTheUiRoot) {
    EXPECT_NE(m_guide->MaskImage(), nullptr);
    EXPECT_NE(m_guide->Circle(), nullptr);
    EXPECT_NE(m_guide->Rect(), nullptr);
    EXPECT_EQ(m_guide->ModuleRoot(), m_canvas);
    ASSERT_NE(m_guide->Circle()->MaskMaterial(), nullptr);
    ASSERT_NE(m_guide->Rect()->MaskMaterial(), nullptr);
    // With no shape chosen the mask is a plain cover, so this checks the dimming alone.
    m_guide->PlayGuideAnimation(GuideMaskType::None);
    EXPECT_FLOAT_EQ(m_guide->MaskImage()->color().a, GuideController::DIM_ALPHA);
    m_guide->ResetMaskImage();
    EXPECT_FLOAT_EQ(m_guide->MaskImage()->color().a, 0.0f);
    EXPECT_EQ(m_guide->MaskImage()->material(), "");
}

TEST_F(GuideControllerTest, TheCircleHoleIsHalfTheDiagonalPlusHalfTheOffsetAndShrinksOntoIt) {
    CircleGuide* circle = m_guide->Circle();
    circle->Guide(m_canvas, m_target, 20.0f);
    // For the 200 x 100 target the diagonal is 223.6, half of it 111.8, and half the offset of 20
    // adds 10, giving about 121.8.
    const float expected = std::sqrt(200.0f * 200.0f + 100.0f * 100.0f) / 2.0f + 10.0f;
    EXPECT_NEAR(circle->Radius(), expected, 0.01f);
    const eng::Vec4 centre = circle->MaskMaterial()->GetVector("_Center");
    EXPECT_NEAR(centre.x, 40.0f, 0.01f);
    EXPECT_NEAR(centre.y, -60.0f, 0.01f);
    EXPECT_GT(circle->CurrentRadius(), 700.0f) << "it opens wide enough to uncover the screen";
    EXPECT_FLOAT_EQ(circle->MaskMaterial()->GetFloat("_Slider"), circle->CurrentRadius());
    // The shrink has to be within half a unit of its goal after 0.6 s.
    StepTime(0.6);
    EXPECT_NEAR(circle->CurrentRadius(), expected, 0.5f);
    EXPECT_FLOAT_EQ(circle->MaskMaterial()->GetFloat("_Slider"), circle->CurrentRadius());
    // Guide is not called again after the move, so the new centre can only come from the shape
    // following its target while time runs.
    m_target->SetAnchoredPosition({-100.0f, 20.0f});
    StepTime(0.1);
    EXPECT_NEAR(circle->MaskMaterial()->GetVector("_Center").x, -100.0f, 0.01f) << "the hole follows the target";
}

TEST_F(GuideControllerTest, TheRectHoleIsHalfTheSizesPlusHalfTheOffsetsAndShrinksOntoThem) {
    RectGuide* rect = m_guide->Rect();
    rect->Guide(m_canvas, m_target, 20.0f, 10.0f);
    // Each axis takes its own offset: 200 / 2 + 20 / 2 = 110 across and 100 / 2 + 10 / 2 = 55 up.
    EXPECT_NEAR(rect->TargetOffsetX(), 110.0f, 0.01f);
    EXPECT_NEAR(rect->TargetOffsetY(), 55.0f, 0.01f);
    EXPECT_GT(rect->CurrentOffsetX(), 110.0f);
    EXPECT_GT(rect->CurrentOffsetY(), 55.0f);
    StepTime(0.6);
    EXPECT_NEAR(rect->CurrentOffsetX(), 110.0f, 0.5f);
    EXPECT_NEAR(rect->CurrentOffsetY(), 55.0f, 0.5f);
    EXPECT_NEAR(rect->MaskMaterial()->GetFloat("_SliderX"), rect->CurrentOffsetX(), 1e-4f);
    EXPECT_NEAR(rect->MaskMaterial()->GetFloat("_SliderY"), rect->CurrentOffsetY(), 1e-4f);
    m_guide->node()->SetActive(false);
    EXPECT_FALSE(m_guide->Circle()->HasTarget());
}

TEST_F(GuideControllerTest, TheMaskNeverTakesATap) {
    eng::Image* mask = m_guide->MaskImage();
    // The image is made to accept taps, so the refusal below must come from the controller and not
    // from a switched-off raycast target.
    mask->SetRaycastTarget(true);
    const eng::Vec2 centre{static_cast<float>(eng::Screen::width()) / 2, static_cast<float>(eng::Screen::height()) / 2};
    const eng::Camera* camera = m_canvas->worldCamera();
    EXPECT_FALSE(mask->Raycast(centre, camera)) << "the mask lets the tap through";
    eng::Destroy(m_guide);
    // The step lets the destruction take effect before the same point is tried again.
    Step();
    EXPECT_TRUE(mask->Raycast(centre, camera)) << "without the controller the image would take it";
}

TEST_F(GuideControllerTest, ATapOnTheDimmedScreenReachesTheButtonBelow) {
    eng::RectTransform* rect = MakeRect("Below", {200.0f, 100.0f}, {0.0f, 0.0f});
    rect->node()->AddComponent<eng::Image>()->SetRaycastTarget(true);
    auto* button = rect->node()->AddComponent<eng::Button>();
    rect->node()->SetSiblingIndex(0); // drawn first: the mask lies over it
    int clicks = 0;
    eng::Connection click = button->onClick.Connect([&clicks] { ++clicks; });
    m_guide->PlayGuideAnimation(GuideMaskType::Circle);
    // Without this the mask would let the tap through for the wrong reason, and the test would
    // prove nothing about the controller.
    m_guide->MaskImage()->SetRaycastTarget(true);
    Step();
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their mean is the button's centre.
    const eng::Vec3 mid{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, corners[0].z};
    const eng::Camera* camera = rect->eventCamera();
    // A canvas without an event camera has its world positions in screen pixels already.
    const eng::Vec3 screen = camera != nullptr ? camera->WorldToScreenPoint(mid) : mid;
    eng::Input::InjectTap({screen.x, screen.y});
    Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuideControllerTest, TheShippedMaskBuildsAndAMaskWithoutAnImageReportsIt) {
    GuideController* shipped = Place<GuideController>("Assets/GameRes/Prefabs/Game/GuideMask.json", true);
    ASSERT_NE(shipped, nullptr);
    EXPECT_NE(shipped->MaskImage(), nullptr);
    EXPECT_NE(shipped->Circle(), nullptr);
    EXPECT_NE(shipped->Rect(), nullptr);

    // The error below is expected, so it is kept off the console; the capture still receives it.
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    eng::Node* bare = m_canvas->node()->AddChild(eng::Node::CreateDetached("Bare"));
    const GuideController* broken = bare->AddComponent<GuideController>();
    eng::Log::SetConsole(true);
    EXPECT_EQ(broken->MaskImage(), nullptr);
    EXPECT_TRUE(log.Contains(GuideController::INIT_ERROR));
}

TEST_F(GuideControllerTest, TheDrawnCoverLeavesTheHoleClearAndDimsAroundIt) {
    eng::InstallRendering();
    eng::RectTransform* page = MakeRect("Page", {0.0f, 0.0f}, {0.0f, 0.0f});
    page->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    page->node()->AddComponent<eng::Image>()->SetColor(eng::Color::White());
    page->node()->SetSiblingIndex(0); // drawn first: the mask lies over it
    struct Case {
        const char* name;
        GuideMaskType shape;
        std::vector<eng::Vec2> inside;  ///< in the hole: the white page as it is
        std::vector<eng::Vec2> outside; ///< under the cover: dimmed to about half
    };
    // The target is 200 x 100 at (40, -60): the circle's radius is about 121.8, the rectangle's half sizes 110, 55.
    const Case cases[] = {
        {"circle", GuideMaskType::Circle, {{40.0f, -60.0f}, {155.0f, -60.0f}, {40.0f, 55.0f}},
         {{175.0f, -60.0f}, {40.0f, 75.0f}, {130.0f, 25.0f}, {-300.0f, 600.0f}, {300.0f, -700.0f}}},
        {"rect", GuideMaskType::Rect, {{40.0f, -60.0f}, {140.0f, -10.0f}, {-60.0f, -110.0f}},
         {{160.0f, -60.0f}, {40.0f, 5.0f}, {40.0f, -125.0f}, {-300.0f, 600.0f}}},
    };
    // The points lie close to the edges on purpose. For the circle, (155, -60) is 115 from the
    // centre and inside, while (130, 25) is about 123.8 away and outside, though a square of the
    // same half size would contain it. For the rectangle, (140, -10) is 100 and 50 off centre,
    // inside 110 and 55, and (40, 5) is 65 off, outside.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.shape == GuideMaskType::Circle) {
            m_guide->Circle()->Guide(m_canvas, m_target, 20.0f);
        } else {
            m_guide->Rect()->Guide(m_canvas, m_target, 20.0f, 10.0f);
        }
        // Guide gives the shape its target and size; this call then puts that shape on the mask.
        m_guide->PlayGuideAnimation(c.shape);
        // The hole starts far larger than the target, so drawing before the shrink ends would show
        // the outer points undimmed.
        StepTime(0.8);
        const std::vector<int> inside = Draw(c.inside);
        const std::vector<int> outside = Draw(c.outside);
        for (int b : inside) {
            EXPECT_GT(b, 235) << "not darkened in the hole";
        }
        // Half of white is about 128; the tolerance accepts 112 to 144.
        for (int b : outside) {
            EXPECT_NEAR(b, 128, 16) << "dimmed to half around it";
        }
    }
    m_guide->ResetMaskImage();
    Step();
    for (int b : Draw({{40.0f, -60.0f}, {-300.0f, 600.0f}})) {
        EXPECT_GT(b, 235) << "a reset mask dims nothing";
    }
}
