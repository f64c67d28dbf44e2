/*
 * Checks that an EngineServices object joins the engine loop to tasks, posted main-thread calls,
 * tweens and saved preferences. Each test builds the services on the fixture's engine, drives
 * frames or app events by hand and then looks at the effect. Paths, assets, preferences and the
 * scheduler are reached through static calls, so the fixture points them at a temporary folder and
 * resets them around the tests.
 */
#include "engine/services/EngineServices.h"

#include <filesystem>
#include <optional>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/core/MainThread.h"
#include "engine/data/Assets.h"
#include "engine/data/Files.h"
#include "engine/data/Paths.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TestFolder.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Tweens.h"

namespace {

class EngineServicesTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Paths::SetPersistentDataPath(m_dir / "data");
        eng::Paths::SetAssetsRoot(m_dir / "assets");
        std::filesystem::create_directories(m_dir / "assets" / "GameRes");
        ASSERT_TRUE(eng::files::WriteAtomic(m_dir / "assets" / "GameRes" / "note.txt", "hello"));
        // The paths and note.txt must be in place first, so that the reset assets and reloaded
        // preferences belong to this test's folder.
        eng::Assets::Reset();
        eng::PlayerPrefs::Reload();
    }
    void TearDown() override {
        // Pending coroutine frames are freed first, while the engine that the base class tears
        // down next still stands.
        eng::TaskScheduler::Main().Reset();
        EngineFixture::TearDown();
        eng::Assets::Reset();
        eng::PlayerPrefs::Reload();
        eng::Paths::Reset();
    }
    // Holds no value until the preferences have been written for the first time.
    [[nodiscard]] std::optional<std::string> PrefsFile() const {
        return eng::files::ReadAll(m_dir / "data" / "prefs.json");
    }

    eng::test::TestFolder m_dir;
};

} // namespace

TEST_F(EngineServicesTest, ATaskAwaitingALoadResumesInTheFrameTheLoadCompletes) {
    eng::EngineServices services(engine());
    std::int64_t resumedAt = -1;
    std::string text;
    auto load = [&]() -> eng::Task<void> {
        eng::Result<std::string> loaded = co_await eng::Assets::LoadTextAsync("Assets/GameRes/note.txt");
        text = loaded.value_or("");
        resumedAt = eng::Time::frameCount();
    };
    // The coroutine reaches its captures through the closure, so load has to outlive the forgotten
    // task.
    load().Forget();
    int posted = 0;
    eng::MainThread::Post([&] { ++posted; });
    Step();
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(text, "hello");
    EXPECT_EQ(resumedAt, eng::Time::frameCount());
}

TEST_F(EngineServicesTest, TweensAdvanceEachFrame) {
    eng::EngineServices services(engine());
    float value = 0.0f;
    eng::Tweens::Main().To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    StepTime(0.5);
    EXPECT_GT(value, 0.0f);
    EXPECT_LT(value, 1.0f);
    // The tween's lambdas refer to the local value, which is destroyed before the services are.
    eng::Tweens::Main().KillAll();
}

TEST_F(EngineServicesTest, PrefsAreSavedWhenTheAppPausesAndWhenItQuitsAndItsNodeOutlivesSceneLoads) {
    eng::EngineServices services(engine());
    EXPECT_NE(eng::SceneManager::KeptScene().FindRoot(eng::EngineServices::NODE_NAME), nullptr);
    eng::PlayerPrefs::SetInt("APP_VERSION", 3);
    Step();
    EXPECT_FALSE(PrefsFile());
    engine().SetPaused(true);
    ASSERT_TRUE(PrefsFile());
    EXPECT_NE(PrefsFile()->find("APP_VERSION"), std::string::npos);

    engine().SetPaused(false);
    // Set after the pause has already saved, so finding it in the file shows that quitting saves
    // again.
    eng::PlayerPrefs::SetString("RES_VERSION", "1.0.0");
    eng::Engine::Quit();
    EXPECT_NE(PrefsFile()->find("RES_VERSION"), std::string::npos);
}

TEST_F(EngineServicesTest, DestroyingTheServicesRemovesTheirHooks) {
    int resumed = 0;
    { eng::EngineServices services(engine()); }
    auto wait = [&]() -> eng::Task<void> {
        co_await eng::NextFrame();
        ++resumed;
    };
    // With the services gone, engine steps no longer tick the scheduler, so this task stays
    // suspended until its handle is destroyed.
    eng::Task<void> task = wait();
    Step(2);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(eng::SceneManager::KeptScene().FindRoot(eng::EngineServices::NODE_NAME), nullptr);
}
