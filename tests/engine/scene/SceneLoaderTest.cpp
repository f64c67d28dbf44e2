/*
 * Checks that scene and node tree documents in JSON build the right nodes, report bad data with
 * its place, and survive a save and rebuild. The loader creates nodes and components, hands each
 * component's fields to its registered load function, and resolves node paths into references.
 * Errors come back as null plus a message, while unknown keys and unresolved paths just log a
 * warning. Building does not wake anything.
 */
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include "SampleComponents.h"
#include "engine/EngineFixture.h"
#include "engine/scene/Instantiate.h"

using engtest::Label;
using Json = nlohmann::ordered_json;

namespace {

class SceneLoaderTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Components are looked up by type name, so without this every document with a Label would
        // fail as an unknown type.
        engtest::RegisterSampleComponents();
    }
};

// The two Labels point at each other's nodes, and Canvas names Button before Button appears in the
// document. No load order satisfies both directly, so paths can be resolved only once the nodes
// exist.
const char* const LOGIN = R"({
  "name": "Login",
  "nodes": [
    {"name": "Canvas", "active": true, "tag": 3, "layer": 5, "position": [1, 2, 3], "rotation": [0, 0, 90],
     "scale": [2, 2],
     "components": [{"type": "Label", "text": "hi", "size": 20, "target": "Canvas/Button"}],
     "children": [{"name": "Button", "active": false,
                   "components": [{"type": "Label", "enabled": false, "target": "Canvas"}]}]},
    {"name": "Camera"}
  ]
})";

} // namespace

TEST_F(SceneLoaderTest, BuildsNodesFieldsAndReferencesFromTheDocument) {
    std::string error;
    std::unique_ptr<eng::Scene> scene = eng::SceneLoader::BuildScene({"Login.json", Json::parse(LOGIN)}, error);
    ASSERT_NE(scene, nullptr) << error;
    EXPECT_EQ(scene->name(), "Login");
    ASSERT_EQ(scene->rootCount(), 2);
    eng::Node* canvas = scene->FindRoot("Canvas");
    EXPECT_EQ(canvas->tag(), 3);
    EXPECT_EQ(canvas->layer(), 5);
    EXPECT_EQ(canvas->transform().localPosition(), eng::Vec3(1, 2, 3));
    EXPECT_EQ(canvas->transform().localEulerAngles(), eng::Vec3(0, 0, 90));
    // The document gives two numbers for scale, so x and y are set and z stays 1.
    EXPECT_EQ(canvas->transform().localScale(), eng::Vec3(2, 2, 1)) << "a missing z keeps its default";

    eng::Node* button = canvas->Find("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeSelf());
    auto* label = canvas->GetComponent<Label>();
    EXPECT_EQ(label->text, "hi");
    EXPECT_EQ(label->size, 20);
    // The Label's load function passes the path to ResolveNode with a callback that sets target.
    // By the time BuildScene returns, that callback has run.
    EXPECT_EQ(label->target.Get(), button);
    EXPECT_FALSE(button->GetComponent<Label>()->enabled());
    EXPECT_EQ(button->GetComponent<Label>()->target.Get(), canvas);
    EXPECT_EQ(label->awakes, 0) << "a built scene is not loaded yet";
}

TEST_F(SceneLoaderTest, DataErrorsNameTheFileNodePathAndType) {
    struct Case {
        const char* name;
        const char* json;
        const char* expected;
    };
    // Each expected text is matched as a part of the error: file name, node path from the root,
    // then the component type if a field is at fault. The "field exception" row ends at the colon
    // because what follows is the JSON library's own wording: reading "big" as an int throws, and
    // the loader must turn that into an error.
    const Case cases[] = {
        {"unknown type",
         R"({"name":"S","nodes":[{"name":"A","children":[{"name":"B","components":[{"type":"Nope"}]}]}]})",
         "Bad.json: node 'A/B': unknown component type 'Nope'"},
        {"field error", R"({"name":"S","nodes":[{"name":"A","components":[{"type":"Label","text":5}]}]})",
         "Bad.json: node 'A', component 'Label': \"text\" must be a string"},
        {"field exception", R"({"name":"S","nodes":[{"name":"A","components":[{"type":"Label","size":"big"}]}]})",
         "Bad.json: node 'A', component 'Label': "},
        {"bad position", R"({"name":"S","nodes":[{"name":"A","position":[1]}]})",
         "Bad.json: node 'A': \"position\" must be an array of 2 or 3 numbers"},
        {"bad active", R"({"name":"S","nodes":[{"name":"A","active":1}]})", "Bad.json: node 'A': \"active\" must be"},
        {"component without type", R"({"name":"S","nodes":[{"name":"A","components":[{}]}]})",
         "Bad.json: node 'A': a component must be an object with a \"type\""},
        {"children not a list", R"({"name":"S","nodes":[{"name":"A","children":{}}]})",
         "Bad.json: node 'A': \"children\" must be an array"},
        {"node not an object", R"({"name":"S","nodes":[3]})", "Bad.json: a node under '' is not an object"},
        {"scene without name", R"({"nodes":[]})", "Bad.json: the scene has no \"name\" string"},
        {"scene not an object", R"([1])", "Bad.json: a scene must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // One bad value anywhere rejects the whole scene; no partial result is handed back.
        EXPECT_EQ(eng::SceneLoader::BuildScene({"Bad.json", Json::parse(c.json)}, error), nullptr);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(SceneLoaderTest, UnknownNodeKeysAndMissingReferencesWarn) {
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    const Json j = Json::parse(R"({"name":"A","colour":1,"components":[{"type":"Label","target":"Missing"}]})");
    std::string error;
    std::unique_ptr<eng::Node> tree = eng::SceneLoader::BuildTree(j, "View.json", error);
    // Switched back on before the first ASSERT, which would leave the test early and keep the
    // console off.
    eng::Log::SetConsole(true);
    ASSERT_NE(tree, nullptr) << error;
    EXPECT_TRUE(log.Contains("View.json: node 'A': unknown key \"colour\" ignored"));
    EXPECT_TRUE(log.Contains("View.json: node 'A', component 'Label': no node at 'Missing'"));
    // Neither problem stops the build; the reference just stays none.
    EXPECT_EQ(tree->GetComponent<Label>()->target.Get(), nullptr);
}

TEST_F(SceneLoaderTest, SavedTreeBuildsBackTheSameTree) {
    // In a lone tree, reference paths start below its root, hence "Inner" and not "Panel/Inner".
    // In a scene they begin with a root's name, as in "Canvas/Button".
    const Json j = Json::parse(R"({"name":"Panel","rotation":[0,0,45],"components":[{"type":"Label","text":"t",
        "size":3,"target":"Inner"}],"children":[{"name":"Inner","active":false,"tag":2}]})");
    std::string error;
    std::unique_ptr<eng::Node> tree = eng::SceneLoader::BuildTree(j, "View.json", error);
    ASSERT_NE(tree, nullptr) << error;
    const Json saved = eng::SceneLoader::SaveTree(*tree);
    std::unique_ptr<eng::Node> again = eng::SceneLoader::BuildTree(saved, "Saved.json", error);
    ASSERT_NE(again, nullptr) << error;
    // Two saves are compared, so a field lost or changed by loading shows up. Key order counts
    // too, since ordered_json keeps keys in insertion order and compares them that way.
    EXPECT_EQ(eng::SceneLoader::SaveTree(*again), saved);
    // Equal documents do not prove the pointer is right: it must lead to the new tree's own Inner,
    // not to the node in the first tree.
    EXPECT_EQ(again->GetComponent<Label>()->target.Get(), again->Find("Inner"));
    EXPECT_EQ(saved["children"][0]["tag"], 2);
}

TEST_F(SceneLoaderTest, SavedSceneKeepsReferencesAcrossRoots) {
    std::string error;
    std::unique_ptr<eng::Scene> scene = eng::SceneLoader::BuildScene({"Login.json", Json::parse(LOGIN)}, error);
    ASSERT_NE(scene, nullptr);
    const Json saved = eng::SceneLoader::SaveScene(*scene);
    EXPECT_EQ(saved["nodes"][0]["components"][0]["target"], "Canvas/Button");
    std::unique_ptr<eng::Scene> again = eng::SceneLoader::BuildScene({"Saved.json", saved}, error);
    ASSERT_NE(again, nullptr) << error;
    // Compared with the first save and not with LOGIN, because saving fills in what a document
    // left out: Button's Label gives no size but is saved with 12.
    EXPECT_EQ(eng::SceneLoader::SaveScene(*again), saved);
}
