/*
 * Checks switching between scenes, keeping nodes across a switch, and searching the loaded scenes.
 * The fixture registers the sample components and installs a source that serves documents from its
 * scenes map by name. LoadScene only queues a switch, which happens at the end of the next Step,
 * while LoadSceneNow switches before it returns and is refused inside a hook. A failed load leaves
 * the current scene as it was.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Recorder.h"
#include "SampleComponents.h"
#include "engine/EngineFixture.h"
#include "engine/scene/Ref.h"

using engtest::Journal;
using engtest::Label;
using engtest::Recorder;
using Json = nlohmann::ordered_json;

namespace {

class SceneManagerTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engtest::RegisterSampleComponents();
        eng::RegisterComponent<Recorder>("Recorder");
        // Login has one Label on a root. Game has one on a nested node and one on an inactive
        // root, so searches can show depth and filtering. Broken can be found but not built.
        scenes["Login"] = Json::parse(R"({"name":"Login","nodes":[{"name":"LoginRoot",
            "components":[{"type":"Label","text":"login"}]}]})");
        scenes["Game"] = Json::parse(R"({"name":"Game","nodes":[{"name":"Board","children":[{"name":"Tile",
            "components":[{"type":"Label","text":"tile"}]}]},{"name":"Hidden","active":false,
            "components":[{"type":"Label","text":"hidden"}]}]})");
        scenes["Broken"] = Json::parse(R"({"name":"Broken","nodes":[{"name":"X","components":[{"type":"Nope"}]}]})");
        // The source reads the scenes map through this, so it must not be called once the fixture
        // is gone.
        eng::SceneManager::SetSceneSource([this](std::string_view name, eng::SceneDocument& out, std::string& error) {
            auto it = scenes.find(std::string(name));
            if (it == scenes.end()) {
                error = "no file for scene '" + std::string(name) + "'";
                return false;
            }
            // The made-up path serves as the file name in load errors, for example
            // "Scenes/Broken.json: node 'X': ...".
            out = {"Scenes/" + it->first + ".json", it->second};
            return true;
        });
    }
    std::map<std::string, Json> scenes;
};

} // namespace

TEST_F(SceneManagerTest, LoadSceneSwitchesAtTheEndOfTheFrame) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Login"));
    // A Ref and not a raw pointer, because the node is freed by the switch and is still read
    // afterwards.
    eng::Ref<eng::Node> loginRoot = eng::SceneManager::FindRoot("LoginRoot");
    eng::SceneManager::LoadScene("Game");
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "Login");
    int updatesSeen = 0;
    (void)engine().AddPhaseHook(eng::Phase::EndOfFrame, [&] {
        // Counts the calls, because the check inside the hook would prove nothing if the hook did
        // not run.
        ++updatesSeen;
        EXPECT_NE(loginRoot.Get(), nullptr) << "the old scene lives through the whole frame";
    });
    Step();
    EXPECT_EQ(updatesSeen, 1);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "Game");
    EXPECT_EQ(loginRoot.Get(), nullptr);
    EXPECT_EQ(eng::SceneManager::FindNode("Board/Tile")->GetComponent<Label>()->text, "tile");
}

TEST_F(SceneManagerTest, SceneLoadedIsRaisedOnceTheNewNodesAreAwake) {
    // Starts at -1 to tell an event that was never raised from one raised before Awake, which
    // would give 0.
    int awakesAtEvent = -1;
    std::string sceneName;
    eng::SceneManager::sceneLoaded += [&](eng::Scene& scene) {
        sceneName = scene.name();
        awakesAtEvent = eng::SceneManager::FindObjectOfType<Label>()->awakes;
    };
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Game"));
    EXPECT_EQ(sceneName, "Game");
    EXPECT_EQ(awakesAtEvent, 1);
}

TEST_F(SceneManagerTest, DontDestroyOnLoadKeepsARootAcrossSwitches) {
    Journal journal;
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Login"));
    eng::Node* hub = eng::Node::Create("[MainBehaviour]");
    hub->AddComponent<Recorder>(&journal, "hub");
    eng::Node* child = eng::Node::Create("Child", hub);
    // Given a component, the call moves its node, and the child follows to the kept scene.
    eng::DontDestroyOnLoad(hub->GetComponent<Recorder>());
    // Drops the lines from adding and moving the hub, so the checks below see the switch alone.
    journal.clear();

    eng::SceneManager::LoadScene("Game");
    Step();
    EXPECT_EQ(eng::SceneManager::FindRoot("[MainBehaviour]"), hub);
    EXPECT_EQ(hub->scene(), &eng::SceneManager::KeptScene());
    EXPECT_EQ(child->scene(), &eng::SceneManager::KeptScene());
    // One Step gives exactly one Update: the switch neither skips the hub nor runs it twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "hub.Update"), 1) << "it keeps running";
    for (const std::string& line : journal) {
        EXPECT_EQ(line.find("OnDisable"), std::string::npos) << "a kept node is not disturbed by the switch";
        EXPECT_EQ(line.find("OnDestroy"), std::string::npos);
    }
}

TEST_F(SceneManagerTest, DontDestroyOnLoadOfAChildWarnsAndChangesNothing) {
    eng::Node* parent = eng::Node::Create("P");
    eng::Node* child = eng::Node::Create("C", parent);
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    eng::DontDestroyOnLoad(child);
    eng::Log::SetConsole(true);
    // Only a root can be kept. The child is named by its full path and stays under P, and P is not
    // moved in its place.
    EXPECT_TRUE(log.Contains("DontDestroyOnLoad only works for root nodes in a scene: 'P/C'"));
    EXPECT_EQ(child->parent(), parent);
}

TEST_F(SceneManagerTest, FailedLoadKeepsTheCurrentSceneAndSaysWhy) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Login"));
    struct Case {
        const char* scene;
        const char* expected;
    };
    // The two rows fail at different stages: Broken is found by the source but fails while being
    // built, and Missing is refused by the source itself. Both must end in the same log prefix
    // followed by the reason.
    for (const Case& c : {Case{"Broken", "Scenes/Broken.json: node 'X': unknown component type 'Nope'"},
                          Case{"Missing", "no file for scene 'Missing'"}}) {
        SCOPED_TRACE(c.scene);
        eng::Log::SetConsole(false);
        eng::LogCapture log;
        eng::SceneManager::LoadScene(c.scene);
        Step();
        eng::Log::SetConsole(true);
        EXPECT_TRUE(
            log.Contains(std::string("LoadScene '") + c.scene + "' failed, the current scene stays: " + c.expected));
        EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), "Login");
        EXPECT_NE(eng::SceneManager::FindRoot("LoginRoot"), nullptr);
    }
}

TEST_F(SceneManagerTest, LoadSceneNowIsRefusedInsideAHook) {
    // The start value makes the last check fail if the hook never ran, as the text would still be
    // "unset".
    std::string error = "unset";
    // The hook runs on a node of the active scene, which an immediate load would tear down under
    // it. LoadScene is the call to use there, since it waits for the frame to end.
    eng::Node::Create("N")->AddComponent<Recorder>()->onUpdate = [&](Recorder&) {
        EXPECT_FALSE(eng::SceneManager::LoadSceneNow("Game", &error));
    };
    Step();
    EXPECT_NE(error.find("use LoadScene"), std::string::npos);
}

TEST_F(SceneManagerTest, OldSceneIsTornDownWithHooksAndNodesMadeThenLandInTheNewOne) {
    Journal journal;
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Login"));
    auto* r = eng::Node::Create("Old")->AddComponent<Recorder>(&journal, "old");
    // Creates a node while its own scene is being torn down. That node must land in Game; placed
    // in the old scene, it would be lost with it.
    r->onDestroy = [](Recorder&) { eng::Node::Create("MadeInOnDestroy"); };
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Game"));
    // No Step was made, so there is no Start or Update; the component goes from enabled straight
    // to disabled and destroyed.
    EXPECT_EQ(journal, (Journal{"old.Awake", "old.OnEnable", "old.OnDisable", "old.OnDestroy"}));
    EXPECT_NE(eng::SceneManager::GetActiveScene().FindRoot("MadeInOnDestroy"), nullptr);
}

TEST_F(SceneManagerTest, FindObjectsSearchTheActiveThenTheKeptScene) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Game"));
    eng::Node* kept = eng::Node::Create("Kept");
    auto* keptLabel = kept->AddComponent<Label>();
    eng::DontDestroyOnLoad(kept);

    auto all = eng::SceneManager::FindObjectsOfType<Label>();
    // Game's active Label and the kept one. The Label on Hidden is skipped until inactive ones are
    // asked for, which makes three.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->text, "tile");
    EXPECT_EQ(all[1], keptLabel);
    EXPECT_EQ(eng::SceneManager::FindObjectsOfType<Label>(true).size(), 3u);
    EXPECT_EQ(eng::SceneManager::FindObjectOfType<Label>()->text, "tile");
    EXPECT_EQ(eng::SceneManager::FindObjectOfType<Recorder>(true), nullptr);

    // A bare name matches at any depth here, as Tile sits below Board; a node's own Find would
    // need the full path.
    EXPECT_EQ(eng::SceneManager::FindNode("Tile")->name(), "Tile");
    EXPECT_EQ(eng::SceneManager::FindNode("Hidden"), nullptr) << "inactive nodes are not found";
    EXPECT_EQ(eng::SceneManager::FindRoot("Hidden")->name(), "Hidden") << "roots are found by name either way";
    EXPECT_EQ(eng::SceneManager::FindNode("Board/Nope"), nullptr);
}
