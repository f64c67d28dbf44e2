/*
 * Drives the window platform with made-up SDL events and real frames, then checks the engine's
 * state, the pixels and two counters: frames drawn and frames presented. The first fixture opens a
 * real but hidden window and runs only on request; the second uses SDL's dummy driver, so it needs
 * no display. In the second, Frame takes one turn of the loop: events, engine, present. The
 * counters show that a picture is drawn only when the scene or its size changes, and shown again
 * without drawing when just the window needs it. Screenshots are compared at the reference size,
 * whatever size the window has.
 */
#include "engine/platform/sdl/SdlWindowPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

/// The platform's screenshot, saved and read back.
eng::PixelImage Screenshot(eng::SdlWindowPlatform& platform) {
    // The picture is in memory before this helper object goes away. The check is an EXPECT because
    // a fatal assertion cannot be used in a function that returns a value.
    RenderAssets assets;
    std::string error;
    const auto file = assets.folder() / "window.png";
    EXPECT_TRUE(platform.SaveScreenshot(file.string(), error)) << error;
    return RenderAssets::ReadPng(file);
}

/// These open a real window: they run only with MAHJONG_WINDOW_TESTS=1 (under a display or Xvfb).
class SdlWindowPlatformTest : public UiFixture {
protected:
    void SetUp() override {
        const char* wanted = std::getenv("MAHJONG_WINDOW_TESTS");
        // Any value other than exactly "1" skips the test, before a window is created.
        if (wanted == nullptr || std::strcmp(wanted, "1") != 0) {
            GTEST_SKIP() << "set MAHJONG_WINDOW_TESTS=1 to open windows";
        }
        UiFixture::SetUp();
        eng::SdlWindowPlatform::Options options;
        options.hidden = true;
        std::string error;
        m_platform = eng::SdlWindowPlatform::Create(options, error);
        ASSERT_NE(m_platform, nullptr) << error;
    }
    void TearDown() override {
        // The platform goes before the engine fixture beneath it. After a skip it is still null,
        // which reset accepts.
        m_platform.reset();
        UiFixture::TearDown();
    }

    // The event starts zeroed and carries the window's id, which tells the platform which window
    // it is meant for.
    static SDL_Event WindowEvent(Uint8 kind, Uint32 windowId) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        e.window.windowID = windowId;
        return e;
    }
    std::unique_ptr<eng::SdlWindowPlatform> m_platform;
};

// HandleEvent returns false when the program should end and true otherwise. Focus and pause are
// separate states: losing focus clears the first, minimising sets the second, and each has its own
// event to undo it.
TEST_F(SdlWindowPlatformTest, WindowFocusAndMinimiseReachTheEngineAndClosingQuits) {
    EXPECT_FALSE(m_platform->UsesVirtualClock());
    const Uint32 id = m_platform->windowId();
    EXPECT_TRUE(m_platform->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, id), engine()));
    EXPECT_FALSE(engine().HasFocus());
    EXPECT_TRUE(m_platform->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED, id), engine()));
    EXPECT_TRUE(engine().IsPaused());
    EXPECT_TRUE(m_platform->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED, id), engine()));
    EXPECT_FALSE(engine().IsPaused());
    EXPECT_TRUE(m_platform->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, id), engine()));
    EXPECT_TRUE(engine().HasFocus());
    EXPECT_FALSE(m_platform->HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE, id), engine()));
    // SDL's general quit request carries no window id and must end the program just as closing the
    // window does.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(m_platform->HandleEvent(quit, engine()));
}

TEST_F(SdlWindowPlatformTest, WindowMouseIsTheFingerInScreenPixelsAndEscapeTheBackKey) {
    const eng::Letterbox box = m_platform->WindowLetterbox();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // A quarter across and a quarter down the frame.
    down.button.x = static_cast<Sint32>(box.frame.x + box.frame.width * 0.25f);
    // SDL counts y down from the top and the engine counts up from the bottom, so a quarter down
    // is 1560 x 0.75 = 1170. The tolerance of 3 covers the cast to whole window pixels, each of
    // which may span more than one reference pixel.
    down.button.y = static_cast<Sint32>(box.frame.y + box.frame.height * 0.25f);
    EXPECT_TRUE(m_platform->HandleEvent(down, engine()));
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(m_platform->HandleEvent(escape, engine()));
    // Both events are handed over first; Update then turns them into the state of one input frame,
    // which the checks below read.
    eng::Input::Update();
    EXPECT_TRUE(eng::Input::GetPointerDown());
    EXPECT_NEAR(eng::Input::pointerPosition().x, 180.0f, 3.0f);
    EXPECT_NEAR(eng::Input::pointerPosition().y, 1170.0f, 3.0f) << "y up from the bottom";
    EXPECT_TRUE(eng::Input::GetBackKeyDown());
}

TEST_F(SdlWindowPlatformTest, WindowFramesDrawTheSceneAndTheScreenshotIsTheReferenceFrame) {
    eng::Node* canvas = MakeCanvas();
    MakeImage(canvas, "Square", {0, 0}, {100, 100});
    // No time limit here, just a count of three frames.
    EXPECT_EQ(engine().Run(*m_platform, {std::nullopt, 3}), 3);
    const eng::PixelImage shot = Screenshot(*m_platform);
    ASSERT_EQ(shot.width, eng::REFERENCE_WIDTH);
    ASSERT_EQ(shot.height, eng::REFERENCE_HEIGHT);
    // The image has no sprite and no colour set, so it shows as plain white; the second point lies
    // outside it, on the black background.
    EXPECT_EQ(shot.At(360, 780), (eng::Color32{255, 255, 255, 255}));
    EXPECT_EQ(shot.At(100, 100), (eng::Color32{0, 0, 0, 255}));
}

/// A window on SDL's dummy video driver (no display needed), drawn in software, not paced.
class SdlWindowPlatformFramesTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Set before Create, which starts the video driver. The override priority makes it win
        // over a driver chosen in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        eng::SdlWindowPlatform::Options options;
        // Unpaced, so the tests run their frames without waiting for a display's rhythm.
        options.paced = false;
        options.drawing = eng::WindowDrawing::Software;
        std::string error;
        m_platform = eng::SdlWindowPlatform::Create(options, error);
        ASSERT_NE(m_platform, nullptr) << error;
    }
    void TearDown() override {
        m_platform.reset();
        // Reset after the platform is gone, so a later test that wants a real window gets the
        // normal driver again.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        UiFixture::TearDown();
    }
    // Events come first so that a resize takes effect in the same frame, and Present comes last so
    // that it sees what the engine changed.
    void Frame() {
        ASSERT_TRUE(m_platform->PumpEvents(engine()));
        engine().RunFrame(1.0f / 60.0f);
        m_platform->Present();
    }
    /// The letterbox of the reference frame in a window of that many output pixels, as whole pixels.
    static SDL_Rect Fitted(int width, int height) {
        const eng::Letterbox box =
            eng::Letterbox::Fit({static_cast<float>(eng::REFERENCE_WIDTH), static_cast<float>(eng::REFERENCE_HEIGHT)},
                                {static_cast<float>(width), static_cast<float>(height)});
        // The size is rounded first and then centred with whole-number division, so an odd spare
        // pixel goes to the right or bottom bar. A 300 x 900 window has the scale 300 / 720,
        // giving a frame of 300 x 650 at (0, 125); 600 x 700 gives 323 x 700 at x 138.
        const int w = static_cast<int>(std::lround(box.frame.width));
        const int h = static_cast<int>(std::lround(box.frame.height));
        return {(width - w) / 2, (height - h) / 2, w, h};
    }
    static bool Same(const SDL_Rect& a, const SDL_Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }
    static std::string Describe(const SDL_Rect& r) {
        return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
    }
    std::unique_ptr<eng::SdlWindowPlatform> m_platform;
};

TEST_F(SdlWindowPlatformFramesTest, TheFrameIsTheLetterboxSizeAndFollowsAResizeWithADrawnFrame) {
    SDL_Window* window = SDL_GetWindowFromID(m_platform->windowId());
    ASSERT_NE(window, nullptr);
    int w = 0;
    int h = 0;
    // Asks for the real size in output pixels, which need not equal the size that was requested.
    SDL_GetWindowSizeInPixels(window, &w, &h);
    EXPECT_TRUE(Same(m_platform->frameRect(), Fitted(w, h))) << Describe(m_platform->frameRect());
    // At the reference size a platform that ignored the window would pass as well, so the test
    // insists on another one.
    EXPECT_NE(m_platform->frameRect().w, eng::REFERENCE_WIDTH) << "the test needs a window of another size";
    eng::Node* canvas = MakeCanvas();
    // The left half of the frame's top half.
    MakeImage(canvas, "Square", {-180, 390}, {360, 780});
    // The first frame draws the new canvas and the second finds nothing changed, which is why the
    // count below is 1.
    Frame();
    Frame();
    std::int64_t drawn = m_platform->drawnFrames();
    std::int64_t presented = m_platform->presentedFrames();
    EXPECT_EQ(drawn, 1);

    // The "taller" case follows 300 x 900, and both give a frame of 300 x 650, so the picture
    // already drawn can be kept and only shown again. The other sizes change the frame and need a
    // new drawing.
    const struct {
        const char* name;
        int width, height;
        bool newFrame;
    } sizes[] = {
        {"wide", 600, 700, true},
        {"tall", 300, 900, true},
        {"taller: only the bars grow", 300, 1000, false},
        {"small", 200, 420, true},
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        SDL_SetWindowSize(window, size.width, size.height);
        // The first frame takes in the resize and redraws where needed; the second must leave both
        // counters alone.
        Frame();
        Frame();
        SDL_GetWindowSizeInPixels(window, &w, &h);
        const SDL_Rect expected = Fitted(w, h);
        EXPECT_TRUE(Same(m_platform->frameRect(), expected)) << Describe(m_platform->frameRect());
        EXPECT_EQ(m_platform->renderer().targetWidth(), expected.w);
        EXPECT_EQ(m_platform->renderer().targetHeight(), expected.h);
        // The target shrinks with the window, but the size that scenes draw in does not, so
        // layouts need not know the window's size.
        EXPECT_EQ(m_platform->renderer().width(), eng::REFERENCE_WIDTH) << "the scenes draw on reference pixels";
        drawn += size.newFrame ? 1 : 0;
        EXPECT_EQ(m_platform->drawnFrames(), drawn) << "a new frame is drawn though nothing moved";
        EXPECT_EQ(m_platform->presentedFrames(), ++presented) << "shown once, then idle again";
        eng::PixelImage picture;
        ASSERT_TRUE(m_platform->renderer().ReadPixels(picture));
        ASSERT_EQ(picture.width, expected.w);
        // Three quarter points are enough to place the square: white at the top left, black at the
        // top right and bottom left. A flipped or wrongly scaled picture would fail one of them.
        EXPECT_EQ(picture.At(expected.w / 4, expected.h / 4), (eng::Color32{255, 255, 255, 255}));
        EXPECT_EQ(picture.At(expected.w * 3 / 4, expected.h / 4), (eng::Color32{0, 0, 0, 255}));
        EXPECT_EQ(picture.At(expected.w / 4, expected.h * 3 / 4), (eng::Color32{0, 0, 0, 255}));
    }
}

TEST_F(SdlWindowPlatformFramesTest, AScreenshotIsTheReferenceFrameAsDrawnOffscreen) {
    eng::Node* canvas = MakeCanvas();
    // The odd size puts edges between pixels and the colour is partly transparent, so a picture
    // scaled up from the window's frame would not match the reference byte for byte.
    eng::Image* square = MakeImage(canvas, "Square", {100, -200}, {301, 157});
    square->SetColor({0.2f, 0.6f, 1.0f, 0.7f});
    auto* label = MakeRect(canvas, "Label", {-50, 300}, {500, 120})->AddComponent<eng::Text>();
    label->SetFontSize(48);
    label->SetText("Level 12 第二关");
    label->SetColor({1, 0.9f, 0.2f, 1});
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    // If the window's frame had the reference size, copying it would be enough and the comparison
    // below would prove less.
    ASSERT_NE(m_platform->frameRect().w, eng::REFERENCE_WIDTH);
    const eng::PixelImage shot = Screenshot(*m_platform);
    ASSERT_EQ(shot.width, eng::REFERENCE_WIDTH);
    ASSERT_EQ(shot.height, eng::REFERENCE_HEIGHT);

    std::string error;
    auto offscreen = eng::OffscreenTarget::Create(eng::REFERENCE_WIDTH, eng::REFERENCE_HEIGHT, error);
    ASSERT_NE(offscreen, nullptr) << error;
    // The same scene is drawn afresh into a separate target of the reference size, as the picture
    // to compare with.
    m_platform->scene().Render(offscreen->renderer());
    eng::PixelImage expected;
    ASSERT_TRUE(offscreen->renderer().ReadPixels(expected));
    // Compared inside EXPECT_TRUE so that a mismatch does not print both buffers, each of 720 x
    // 1560 x 4 bytes.
    EXPECT_TRUE(shot.rgba == expected.rgba) << "the window's screenshot is the headless picture";
    // The label's centre is 300 above the middle, at row 480, and it is 120 high, so rows 400 to
    // 560 contain all of it. This rules out two equal pictures that both lack the text.
    EXPECT_GT(CountNot(shot, 0, 400, eng::REFERENCE_WIDTH, 560, {0, 0, 0, 255}), 500) << "the label shows";

    // The window goes on as it was: idle, nothing drawn or shown for the screenshot.
    const std::int64_t drawn = m_platform->drawnFrames();
    // The counters are read after the screenshot, so the next frame shows whether taking it left
    // the window marked as changed.
    const std::int64_t presented = m_platform->presentedFrames();
    Frame();
    EXPECT_EQ(m_platform->drawnFrames(), drawn);
    EXPECT_EQ(m_platform->presentedFrames(), presented);
}

TEST_F(SdlWindowPlatformFramesTest, AnIdleSceneIsNotDrawnAgainAndAChangeIsDrawnAndShownOnce) {
    EXPECT_EQ(m_platform->drawing(), eng::WindowDrawing::Software);
    eng::Node* canvas = MakeCanvas();
    eng::Image* square = MakeImage(canvas, "Square", {0, 0}, {100, 100});
    Frame();
    EXPECT_EQ(m_platform->drawnFrames(), 1);
    EXPECT_EQ(m_platform->presentedFrames(), 1);
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    // Five more frames with an unchanged scene add neither a drawing nor a presentation.
    EXPECT_EQ(m_platform->drawnFrames(), 1) << "nothing moved";
    EXPECT_EQ(m_platform->presentedFrames(), 1);

    // The changes cover place, colour and visibility. Hiding matters as much as the others, since
    // the old picture would otherwise stay on screen.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"moved",
         [&] {
             square->node()->GetComponent<eng::RectTransform>()->SetAnchoredPosition({5, 0});
         }},
        {"recoloured",
         [&] {
             square->SetColor({1, 0, 0, 1});
         }},
        {"hidden", [&] { square->node()->SetActive(false); }},
    };
    std::int64_t drawn = 1;
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.make();
        Frame();
        // A second frame without a change, to show that the first one settled it.
        Frame();
        EXPECT_EQ(m_platform->drawnFrames(), ++drawn);
        EXPECT_EQ(m_platform->presentedFrames(), drawn);
    }

    // An expose shows the last frame again without drawing it.
    SDL_Event exposed{};
    // The system sends this event when the window's content needs showing again. The scene is the
    // same, so only the presented count may rise, and from here on it is one ahead of the drawn
    // count.
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = m_platform->windowId();
    EXPECT_TRUE(m_platform->HandleEvent(exposed, engine()));
    Frame();
    EXPECT_EQ(m_platform->drawnFrames(), drawn);
    EXPECT_EQ(m_platform->presentedFrames(), drawn + 1);
}

TEST_F(SdlWindowPlatformFramesTest, AScreenshotOfAnIdleWindowIsItsLastFrame) {
    eng::Node* canvas = MakeCanvas();
    MakeImage(canvas, "Square", {0, 0}, {100, 100});
    // The first frame draws and the other two are idle, so the screenshot is taken when no drawing
    // is pending and must still hold the full picture.
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    RenderAssets assets;
    std::string error;
    const auto file = assets.folder() / "idle.png";
    ASSERT_TRUE(m_platform->SaveScreenshot(file.string(), error)) << error;
    const eng::PixelImage shot = RenderAssets::ReadPng(file);
    // The square covers x 310..410 and y 730..830 of the reference frame, so the centre is white
    // and (100, 100) is background.
    EXPECT_EQ(shot.At(360, 780), (eng::Color32{255, 255, 255, 255}));
    EXPECT_EQ(shot.At(100, 100), (eng::Color32{0, 0, 0, 255}));
}

} // namespace
} // namespace engtest
