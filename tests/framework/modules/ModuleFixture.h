// A fixture for the framework modules: a clean engine with its frame services, a fresh assets
// folder and data folder per test, an initialised asset loader and quiet logs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/app/AppSettings.h"
#include "engine/services/EngineServices.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/data/Assets.h"
#include "engine/data/Paths.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TestFolder.h"
#include "engine/task/TaskScheduler.h"
#include "framework/modules/resource/AssetBundleLoader.h"

namespace fwtest {

// The paths, preferences, settings and current loader are static, so they are reset both before
// and after each test. A derived fixture calls this SetUp before its own steps and this TearDown
// after them.
class ModuleFixture : public engtest::EngineFixture {
protected:
    void SetUp() override {
        engtest::EngineFixture::SetUp();
        eng::Log::SetConsole(false);
        eng::Paths::SetAssetsRoot(m_dir / "assets");
        eng::Paths::SetPersistentDataPath(m_dir / "data");
        std::filesystem::create_directories(m_dir / "assets" / "GameRes");
        eng::Assets::Reset();
        eng::PlayerPrefs::Reload();
        eng::AppSettings::Reset();
        BrineFramework::AssetBundleLoader::SetCurrent(nullptr);
        m_services = std::make_unique<eng::EngineServices>(engine());
    }
    void TearDown() override {
        // The services were built on the engine, so they go first, while the base fixture still
        // holds it.
        m_services.reset();
        eng::TaskScheduler::Main().Reset();
        eng::MainThread::Pump();
        BrineFramework::AssetBundleLoader::SetCurrent(nullptr);
        engtest::EngineFixture::TearDown();
        eng::Assets::Reset();
        eng::PlayerPrefs::Reload();
        eng::AppSettings::Reset();
        eng::Paths::Reset();
        eng::Log::SetConsole(true);
    }

    /// Writes a file under GameRes ("Configs/x.json").
    void WriteAsset(const std::string& relative, const std::string& contents) const {
        const std::filesystem::path path = m_dir / "assets" / "GameRes" / relative;
        // An ofstream creates no folders, so those in the relative path must exist first.
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the next line. Binary mode keeps line ends as written.
        std::ofstream(path, std::ios::binary) << contents;
        // Releases the asset held under this path, so that a file written a second time is read
        // afresh.
        eng::Assets::Release("Assets/GameRes/" + relative);
    }
    static BrineFramework::AssetBundleLoader& Loader() { return BrineFramework::AssetBundleLoader::Current(); }
    static void InitLoader() { ASSERT_TRUE(Loader().InitializeNow().ok()); }

    [[nodiscard]] const std::filesystem::path& dir() const { return m_dir.Path(); }

    eng::test::TestFolder m_dir;
    eng::LogCapture m_log;
    // A pointer, because the services need the engine and so can't be built before the base SetUp
    // has run.
    std::unique_ptr<eng::EngineServices> m_services;
};

} // namespace fwtest
