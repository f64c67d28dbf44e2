// The game's executable: parses the command line, loads the first scene and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/AssetsLocator.h"
#include "engine/app/Engine.h"
#include "engine/services/EngineServices.h"
#include "engine/app/RunOptions.h"
#include "engine/app/SceneFiles.h"
#include "engine/audio/Audio.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemServices.h"
#include "engine/data/Paths.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/native/FakeDevice.h"
#include "engine/platform/sdl/OffscreenPlatform.h"
#include "engine/platform/sdl/SdlWindowPlatform.h"
#include "engine/render/sdl/RenderSetup.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/FrameworkComponents.h"
#include "framework/ui/demo/UIDemo.h"
#include "game/GameComponents.h"
#include "game/app/Gallery.h"
#include "game/flow/AutoPlayer.h"
#include "game/flow/AutoPlayerShots.h"
#include "game/sdk/FakeSdk.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/ShortcutHandler.h"

using flow::AutoPlayer;
using flow::AutoPlayerShots;

using Marrowlight::GameSDK::FakeSdk;
using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::ShortcutHandler;
using app::Gallery;

namespace {

/// The first scene: the logo, then the login scene, the login screen and the game scene.
constexpr const char* START_SCENE = "StartScene";
constexpr int EXIT_RUN_ERROR = 1;
constexpr int EXIT_USAGE = 2;

int Fail(const std::string& message) {
    eng::Log::Error("mahjong: " + message);
    return EXIT_RUN_ERROR;
}

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

/// A display to open the window on: X11 or Wayland, or a video driver the user chose by name.
bool HasDisplay() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER");
}

/// Headless: the virtual clock, screenshots drawn offscreen. Otherwise the SDL window on the real clock.
std::unique_ptr<eng::Platform> MakePlatform(const eng::RunOptions& options, std::string& error) {
    if (options.headless) {
        return std::make_unique<eng::OffscreenPlatform>();
    }
    if (!HasDisplay()) {
        // SDL would fall back to an offscreen driver and run a game nobody sees.
        error = "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless";
        return nullptr;
    }
    auto window = eng::SdlWindowPlatform::Create({}, error);
    if (!window) {
        error += " (run with --headless where there is no display)";
    }
    return window;
}

} // namespace

int main(int argc, char** argv) {
    std::string galleryDir;
    std::string galleryError;
    std::string shotsDir;
    const eng::RunOptionsParse parsed = eng::ParseRunOptions(
        AutoPlayerShots::TakeFlag(Gallery::TakeFlag(argc, argv, galleryDir, galleryError), shotsDir, galleryError));
    if (!parsed.ok() || !galleryError.empty()) {
        const std::string& why = galleryError.empty() ? parsed.error : galleryError;
        std::fprintf(stderr, "mahjong: %s\n%s", why.c_str(), eng::RunOptionsUsage("mahjong").c_str());
        return EXIT_USAGE;
    }
    eng::RunOptions options = parsed.options;
    if (!galleryDir.empty() && options.scene.empty()) {
        options.scene = "GameScene"; // the gallery shows its pages over a level in play, not over the login
    }
    if (options.help) {
        std::fputs(eng::RunOptionsUsage("mahjong").c_str(), stdout);
        return 0;
    }
    std::string error;
    const auto assets =
        eng::AssetsLocator::Find(eng::AssetsLocator::DefaultStarts(), std::getenv("MAHJONG_ASSETS"), error);
    if (!assets) {
        return Fail(error);
    }
    std::unique_ptr<eng::Platform> platform = MakePlatform(options, error);
    if (!platform) {
        return Fail(error);
    }
    eng::Time::SetVirtual(platform->UsesVirtualClock());
    eng::InstallAudio(!options.headless);
    if (options.headless) {
        // No display to show a browser on: an address the game opens is logged, not launched.
        eng::SystemServices::SetLauncher([](const std::vector<std::string>& argv) {
            eng::Log::Info("headless: not opening " + (argv.size() > 1 ? argv[1] : std::string()));
            return true;
        });
    }
    eng::Paths::SetAssetsRoot(*assets);
    if (!options.dataDir.empty()) {
        eng::Paths::SetPersistentDataPath(options.dataDir);
    }
    eng::Engine& engine = eng::Engine::Main();
    // Every per-frame service and component type is in place before the first scene is built.
    eng::EngineServices services(engine);
    BrineFramework::FrameworkComponents::Register();
    BrineFramework::UIDemo::Register(); // the framework's demo scene, for --scene UIDemo
    GameComponents::Register();
    eng::InstallRendering();

    eng::SceneManager::SetSceneSource(eng::SceneFiles::Source(*assets));
    const std::string first = options.scene.empty() ? START_SCENE : options.scene;
    if (!eng::SceneManager::LoadSceneNow(first, &error)) {
        return Fail("cannot load scene '" + first + "': " + error);
    }
    eng::Log::Info("mahjong: running scene '" + first + "'");
    // The native services: off the device unless MAHJONG_DEVICE=fake; then the launcher's service start-up.
    if (eng::native::FakeDevice* device = eng::native::FakeDevice::InstallFromEnvironment(engine)) {
        FakeSdk::Install(*device);
    }
    ShortcutHandler::EnsureHandlerExists();
    if (!options.scene.empty()) {
        (void)GPSDKMgr::Startup(); // from the first scene its launcher starts the services
    }

    std::unique_ptr<AutoPlayer> bot = options.autoplay ? std::make_unique<AutoPlayer>() : nullptr;
    std::unique_ptr<AutoPlayerShots> shots =
        shotsDir.empty() ? nullptr
                         : std::make_unique<AutoPlayerShots>(shotsDir, [&platform](const std::string& f, std::string& e) {
                               return platform->SaveScreenshot(f, e);
                           });
    int status = 0;
    int galleryFailures = 0;
    const std::int64_t frames = galleryDir.empty() ? engine.Run(*platform, {options.seconds, options.frames})
                                                   : Gallery::Run(engine, *platform, galleryDir, galleryFailures);
    if (galleryFailures > 0) {
        status = Fail("gallery: " + std::to_string(galleryFailures) + " screenshots failed");
    }
    if (!options.screenshot.empty() && !platform->SaveScreenshot(options.screenshot, error)) {
        status = Fail("screenshot: " + error);
    }
    shots.reset();
    bot.reset();
    engine.Shutdown();
    if (!eng::PlayerPrefs::Save()) {
        status = Fail("could not save the preferences in " + eng::Paths::PersistentDataPath().string());
    }
    eng::Audio::Shutdown();
    eng::Log::Info("mahjong: stopped after " + std::to_string(frames) + " frames");
    return status;
}
