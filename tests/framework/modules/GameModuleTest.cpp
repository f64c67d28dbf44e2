/*
 * Tests the host component that gives static access to the framework modules in its node tree and
 * runs their start-up. BuildHost assembles the tree with the wanted modules and puts it into the
 * scene, and Initialize drives the asynchronous start-up and turns a failure into text. The tests
 * then check which modules the host takes, in which order the steps run, and that a missing step
 * stops the rest. The low-memory handler serves as a marker: it answers only after a complete
 * start-up and no longer after the engine quits.
 */
#include "framework/modules/GameModule.h"

#include <memory>
#include <string>

#include "engine/app/SceneFiles.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/ObjectPoolModule.h"
#include "framework/core/Timer.h"
#include "framework/core/TimerManager.h"
#include "framework/FrameworkComponents.h"
#include "framework/modules/ModuleFixture.h"
#include "framework/modules/audio/AudioModule.h"
#include "framework/modules/resource/ResourceModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "framework/ui/UIModule.h"

using BrineFramework::GameModule;

namespace {

constexpr const char* SETTINGS = R"({"logMode": true, "appVersion": 1, "major": 1, "minor": 0, "build": 0})";

class GameModuleTest : public fwtest::ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        WriteAsset("Settings/GameSettings.json", SETTINGS);
    }

    /// A host node with a child per module that is asked for, added to the active scene at once.
    GameModule* BuildHost(bool resource = true, bool ui = true, bool setting = true) {
        std::unique_ptr<eng::Node> root = eng::Node::CreateDetached("Host");
        auto* host = root->AddComponent<GameModule>();
        // The tree owns the new node; the returned pointer is only borrowed to add a component to
        // it.
        auto child = [&](const char* name) {
            eng::Node* node = root->AddChild(eng::Node::CreateDetached(name));
            return node;
        };
        if (resource) {
            child("Resource")->AddComponent<BrineFramework::ResourceModule>();
        }
        if (ui) {
            child("UI")->AddComponent<BrineFramework::UIModule>();
        }
        if (setting) {
            child("Setting")->AddComponent<BrineFramework::SettingModule>();
        }
        root->AddComponent<BrineFramework::ObjectPoolModule>();
        // Ownership of the tree passes to the scene here, and the returned host is valid until its
        // node is destroyed.
        eng::SceneManager::GetActiveScene().AddRoot(std::move(root));
        return host;
    }
    /// Runs the start-up to its end; the failure's text, empty on success.
    std::string Initialize(GameModule* host) {
        eng::Task<void> task = host->Initialize();
        // The start-up is a task that needs the engine to step; if these steps are too few, the
        // check below reports it.
        Step(4);
        EXPECT_TRUE(task.IsCompleted());
        // Every state but Failed gives an empty text. EXPECT_TRUE does not leave the function, so
        // an unfinished task also ends up here, with the test already marked as failed.
        if (task.State() != eng::TaskState::Failed) {
            return {};
        }
        try {
            // An exception_ptr can't be read directly, so it is thrown again to reach its message.
            std::rethrow_exception(task.Exception());
        } catch (const std::exception& e) {
            return e.what();
        }
    }
};

} // namespace

TEST_F(GameModuleTest, ModulesAreEmptyBeforeTheHostAndAfterItGoes) {
    EXPECT_EQ(GameModule::Resource(), nullptr);
    EXPECT_EQ(GameModule::UI(), nullptr);
    GameModule* host = BuildHost(true, true, false);
    EXPECT_EQ(host->node()->name(), GameModule::NODE_NAME);
    EXPECT_EQ(host->node()->scene(), &eng::SceneManager::KeptScene());
    EXPECT_NE(GameModule::Resource(), nullptr);
    EXPECT_NE(GameModule::UI(), nullptr);
    EXPECT_NE(GameModule::ObjectPool(), nullptr) << "on the host's own node";
    EXPECT_EQ(GameModule::Setting(), nullptr) << "a module the host lacks stays empty";
    EXPECT_EQ(GameModule::Audio(), nullptr);
    // The destruction takes effect during the next step, so the accessors are checked after it.
    eng::Destroy(host->node());
    Step();
    EXPECT_EQ(GameModule::Resource(), nullptr);
    EXPECT_EQ(GameModule::ObjectPool(), nullptr);
}

TEST_F(GameModuleTest, AnInactiveModuleIsNotTaken) {
    std::unique_ptr<eng::Node> root = eng::Node::CreateDetached("Host");
    root->AddComponent<GameModule>();
    eng::Node* off = root->AddChild(eng::Node::CreateDetached("Resource"));
    off->AddComponent<BrineFramework::ResourceModule>();
    // Switched off before the tree enters the scene, so the host never meets the module in an
    // active state.
    off->SetActive(false);
    eng::SceneManager::GetActiveScene().AddRoot(std::move(root));
    EXPECT_EQ(GameModule::Resource(), nullptr);
}

TEST_F(GameModuleTest, StartUpRunsResourcesThenTheUiRootThenSettingsThenHooksLowMemory) {
    GameModule* host = BuildHost();
    EXPECT_EQ(Initialize(host), "");
    const auto lines = m_log.Lines();
    auto indexOf = [&](const std::string& text) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].second.find(text) != std::string::npos) {
                return static_cast<int>(i);
            }
        }
        // A text that is not found can't pass as an early position: ASSERT_GE stops on -1 for the
        // resources, and -1 for the UI root is never greater than a resource position of 0 or
        // more.
        return -1;
    };
    const int resource = indexOf("initialize status: Succeed");
    const int ui = indexOf("没有找到UIRoot");
    ASSERT_GE(resource, 0);
    EXPECT_GT(ui, resource) << "the UI root after the resources";
    EXPECT_EQ(eng::PlayerPrefs::GetString(BrineFramework::SettingModule::RES_VERSION_KEY), "1.0.0")
        << "a UI root that is not there does not stop the settings";
    ASSERT_NE(GameModule::Setting()->settings, nullptr);
    eng::AppSettings::RaiseLowMemory();
    EXPECT_EQ(m_log.Count("Low memory reported..."), 1);
}

TEST_F(GameModuleTest, AMissingOrFailingStepStopsTheStartUpBeforeTheLowMemoryHook) {
    struct Case {
        const char* name;
        bool resource, ui, setting, settingsAsset;
        const char* failure;
    };
    // Each row leaves out one piece of the start-up and names the failure that piece must cause.
    const Case cases[] = {
        {"no resource module", false, true, true, true, "GameModule.Resource is missing"},
        {"no UI module", true, false, true, true, "GameModule.UI is missing"},
        {"no settings module", true, true, false, true, "GameModule.Setting is missing"},
        {"no settings asset", true, true, true, false, "no settings asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is not written again, so this row has to stay last; a later row would also run
        // without the settings asset.
        if (!c.settingsAsset) {
            std::filesystem::remove(dir() / "assets" / "GameRes" / "Settings" / "GameSettings.json");
        }
        GameModule* host = BuildHost(c.resource, c.ui, c.setting);
        const std::string failure = Initialize(host);
        EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
        // From here the log holds only what RaiseLowMemory causes, so a count of 0 means that no
        // handler was attached.
        m_log.Clear();
        eng::AppSettings::RaiseLowMemory();
        EXPECT_EQ(m_log.Count("Low memory reported..."), 0);
        // Removed at once, so that the next row's host starts without an earlier one in the scene.
        eng::DestroyImmediate(host->node());
    }
}

TEST_F(GameModuleTest, QuittingUnsubscribesTheLowMemoryHandler) {
    GameModule* host = BuildHost();
    // The handler is attached only by a successful start-up; without this check, the count of 0
    // below could also come from a start-up that failed.
    ASSERT_EQ(Initialize(host), "");
    eng::Engine::Quit();
    eng::AppSettings::RaiseLowMemory();
    EXPECT_EQ(m_log.Count("Low memory reported..."), 0);
}
