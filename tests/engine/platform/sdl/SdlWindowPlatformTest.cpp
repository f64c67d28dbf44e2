#include "engine/platform/sdl/SdlWindowPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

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

} // namespace
} // namespace engtest
