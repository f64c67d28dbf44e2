#include "engine/platform/sdl/SdlWindowPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "engine/input/Input.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

/// These open a real window: they run only with MAHJONG_WINDOW_TESTS=1 (under a display or Xvfb).
class SdlWindowPlatformTest : public UiFixture {
protected:
    void SetUp() override {
        const char* wanted = std::getenv("MAHJONG_WINDOW_TESTS");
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
        m_platform.reset();
        UiFixture::TearDown();
    }

    static SDL_Event WindowEvent(Uint8 kind, Uint32 windowId) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        e.window.windowID = windowId;
        return e;
    }
    std::unique_ptr<eng::SdlWindowPlatform> m_platform;
};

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
    down.button.y = static_cast<Sint32>(box.frame.y + box.frame.height * 0.25f);
    EXPECT_TRUE(m_platform->HandleEvent(down, engine()));
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(m_platform->HandleEvent(escape, engine()));
    eng::Input::Update();
    EXPECT_TRUE(eng::Input::GetPointerDown());
    EXPECT_NEAR(eng::Input::pointerPosition().x, 180.0f, 3.0f);
    EXPECT_NEAR(eng::Input::pointerPosition().y, 1170.0f, 3.0f) << "y up from the bottom";
    EXPECT_TRUE(eng::Input::GetBackKeyDown());
}

TEST_F(SdlWindowPlatformTest, WindowFramesDrawTheSceneAndTheScreenshotIsTheReferenceFrame) {
    eng::Node* canvas = MakeCanvas();
    MakeImage(canvas, "Square", {0, 0}, {100, 100});
    EXPECT_EQ(engine().Run(*m_platform, {std::nullopt, 3}), 3);
    RenderAssets assets;
    std::string error;
    const auto file = assets.folder() / "window.png";
    ASSERT_TRUE(m_platform->SaveScreenshot(file.string(), error)) << error;
    const eng::PixelImage shot = RenderAssets::ReadPng(file);
    ASSERT_EQ(shot.width, eng::REFERENCE_WIDTH);
    ASSERT_EQ(shot.height, eng::REFERENCE_HEIGHT);
    EXPECT_EQ(shot.At(360, 780), (eng::Color32{255, 255, 255, 255}));
    EXPECT_EQ(shot.At(100, 100), (eng::Color32{0, 0, 0, 255}));
}

/// A window on SDL's dummy video driver (no display needed), drawn in software, not paced.
class SdlWindowPlatformFramesTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        eng::SdlWindowPlatform::Options options;
        options.paced = false;
        options.drawing = eng::WindowDrawing::Software;
        std::string error;
        m_platform = eng::SdlWindowPlatform::Create(options, error);
        ASSERT_NE(m_platform, nullptr) << error;
    }
    void TearDown() override {
        m_platform.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        UiFixture::TearDown();
    }
    void Frame() {
        ASSERT_TRUE(m_platform->PumpEvents(engine()));
        engine().RunFrame(1.0f / 60.0f);
        m_platform->Present();
    }
    std::unique_ptr<eng::SdlWindowPlatform> m_platform;
};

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
    EXPECT_EQ(m_platform->drawnFrames(), 1) << "nothing moved";
    EXPECT_EQ(m_platform->presentedFrames(), 1);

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
        Frame();
        EXPECT_EQ(m_platform->drawnFrames(), ++drawn);
        EXPECT_EQ(m_platform->presentedFrames(), drawn);
    }

    // An expose shows the last frame again without drawing it.
    SDL_Event exposed{};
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
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    RenderAssets assets;
    std::string error;
    const auto file = assets.folder() / "idle.png";
    ASSERT_TRUE(m_platform->SaveScreenshot(file.string(), error)) << error;
    const eng::PixelImage shot = RenderAssets::ReadPng(file);
    EXPECT_EQ(shot.At(360, 780), (eng::Color32{255, 255, 255, 255}));
    EXPECT_EQ(shot.At(100, 100), (eng::Color32{0, 0, 0, 255}));
}

} // namespace
} // namespace engtest
