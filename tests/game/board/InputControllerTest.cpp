// The game's input actions: what waking publishes, the pointer position of the frame, the keys and
// the scene JSON form.
#include "game/board/InputController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "framework/modules/ModuleFixture.h"
#include "game/GameComponents.h"
#include "game/board/RaycastController.h"

using board::InputController;
using board::RaycastController;

namespace {

using Json = nlohmann::ordered_json;

/// Notes the published pointer position in its Update.
class PointerReader final : public eng::Component {
public:
    // One entry is added per Update, so the list also shows how many frames the reader has run.
    std::vector<eng::Vec2> seen;

protected:
    void Update() override { seen.push_back(InputController::MousePosition()); }
};

class InputControllerTest : public fwtest::ModuleFixture {
protected:
    // The published actions and the input state are static and outlive a test, so both are reset
    // before and after each one. Otherwise a held key or an old action could reach the next test.
    void SetUp() override {
        ModuleFixture::SetUp();
        eng::Input::Reset();
        InputController::ResetStatics();
    }
    void TearDown() override {
        InputController::ResetStatics();
        eng::Input::Reset();
        ModuleFixture::TearDown();
    }

    // The component is added to a detached node so that its actions can be set before it wakes, as
    // waking is when they are published. Adding the node to the scene wakes it, and the scene then
    // owns it, so the returned pointer is valid until the node is destroyed. With null actions the
    // controller supplies its own asset.
    static InputController* AddController(std::shared_ptr<eng::InputActionAsset> actions = nullptr) {
        std::unique_ptr<eng::Node> node = eng::Node::CreateDetached("Input");
        auto* controller = node->AddComponent<InputController>(); // asleep until attached
        controller->inputActions = std::move(actions);
        eng::SceneManager::GetActiveScene().AddRoot(std::move(node));
        return controller;
    }
    // "Point" is bound to the mouse position and any other name to the left button. Leaving a name
    // out of the list gives an asset without that action.
    static Json ActionsJson(const std::vector<std::string>& names) {
        Json actions = Json::array();
        for (const std::string& name : names) {
            const char* binding = name == "Point" ? "<Mouse>/position" : "<Mouse>/leftButton";
            actions.push_back({{"name", name}, {"type", name == "Point" ? 1 : 0}, {"bindings", {binding}}});
        }
        return {{"actions", actions}};
    }
};

TEST_F(InputControllerTest, WakingPublishesThePointerActionsAndTheKeysOfTheTable) {
    EXPECT_EQ(InputController::ClickAction(), nullptr);
    EXPECT_EQ(InputController::EscapeAction(), nullptr);
    InputController* controller = AddController();
    ASSERT_NE(InputController::InputActionsAsset(), nullptr);
    EXPECT_EQ(InputController::InputActionsAsset(), controller->inputActions.get()) << "the default asset";
    EXPECT_EQ(InputController::ClickAction(), InputController::InputActionsAsset()->FindAction("Click"));
    ASSERT_NE(InputController::ClickAction(), nullptr);
    EXPECT_TRUE(InputController::ClickAction()->enabled());

    // Each row pairs a binding with the static getter that publishes its action and the key that
    // should trigger it, so a getter wired to the wrong key fails in its own row.
    const struct {
        const char* binding;
        eng::InputAction* (*get)();
        eng::Key key;
    } keys[] = {
        {"<Keyboard>/f1", &InputController::F1Action, eng::Key::F1},
        {"<Keyboard>/f2", &InputController::F2Action, eng::Key::F2},
        {"<Keyboard>/f3", &InputController::F3Action, eng::Key::F3},
        {"<Keyboard>/f4", &InputController::F4Action, eng::Key::F4},
        {"<Keyboard>/f6", &InputController::F6Action, eng::Key::F6},
        {"<Keyboard>/escape", &InputController::EscapeAction, eng::Key::Escape},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.binding);
        const eng::InputAction* action = k.get();
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->bindings(), std::vector<std::string>{k.binding});
        EXPECT_TRUE(action->enabled());
        eng::Input::InjectKeyDown(k.key);
        Step();
        // Comparing the addresses of the rows makes the expected value true for the pressed key
        // alone, so one key that sets off two actions is caught too.
        for (const auto& other : keys) {
            EXPECT_EQ(other.get()->WasPressedThisFrame(), &other == &k) << other.binding;
        }
        // The key is released before the next row, so no earlier key is still held when the next
        // one is tested.
        eng::Input::InjectKeyUp(k.key);
        Step();
        EXPECT_TRUE(action->WasReleasedThisFrame());
    }
}

// The reader is created first, so its Update comes before the controller's. A position published
// in an ordinary Update would reach it one frame late, as (120, 340) and then (10, 20). The
// expected list therefore requires the controller to refresh before the Updates of the frame.
TEST_F(InputControllerTest, EveryUpdateOfAFrameSeesThatFramesPointer) {
    eng::Input::InjectPointerMove({120.0f, 340.0f});
    // This makes the injected move the current pointer state before the controller wakes, so the
    // value read on waking can be checked without a frame step.
    eng::Input::Update();
    // The reader's Update runs before anything the controller's node could do in Update.
    auto* reader = eng::Node::Create("Reader")->AddComponent<PointerReader>();
    AddController();
    EXPECT_EQ(InputController::MousePosition(), (eng::Vec2{120.0f, 340.0f})) << "read once when it wakes";
    eng::Input::InjectPointerDown({10.0f, 20.0f});
    Step();
    eng::Input::InjectPointerUp({30.0f, 40.0f});
    Step();
    EXPECT_EQ(reader->seen, (std::vector<eng::Vec2>{{10.0f, 20.0f}, {30.0f, 40.0f}}));
}

TEST_F(InputControllerTest, AnAuthoredAssetIsPublishedAndAMissingActionIsReported) {
    auto full = std::make_shared<eng::InputActionAsset>(
        eng::InputActionAsset::FromJson(ActionsJson({"Point", "Click"})).value());
    // The asset is disabled first, so the enabled checks below can pass only if publishing it
    // enables the actions.
    full->Disable();
    AddController(full);
    EXPECT_EQ(InputController::InputActionsAsset(), full.get());
    EXPECT_TRUE(full->FindAction("Point")->enabled()) << "both are enabled when published";
    EXPECT_TRUE(full->FindAction("Click")->enabled());
    eng::Input::InjectPointerDown({50.0f, 60.0f});
    Step();
    EXPECT_TRUE(InputController::ClickAction()->WasPressedThisFrame());
    EXPECT_EQ(InputController::MousePosition(), (eng::Vec2{50.0f, 60.0f}));

    auto noClick =
        std::make_shared<eng::InputActionAsset>(eng::InputActionAsset::FromJson(ActionsJson({"Point"})).value());
    // The second controller replaces what the first one published. With no "Click" in its asset
    // the static action becomes null and does not keep pointing at the first asset's action.
    AddController(noClick);
    EXPECT_EQ(InputController::ClickAction(), nullptr);
    bool reported = false;
    // The log is searched for a line of error level that names the action in quotes, so the rest
    // of the wording is free to change.
    for (const auto& [level, text] : m_log.Lines()) {
        reported = reported || (level == eng::LogLevel::Error && text.find("'Click'") != std::string::npos);
    }
    EXPECT_TRUE(reported);
}

// The pointer moves to (5, 5) after the destroy call, so a controller that still refreshed would
// publish that value. The position stays (0, 0), and the key getters return null and not pointers
// to disposed actions.
TEST_F(InputControllerTest, DestroyingTheControllerDisposesItsKeyActions) {
    InputController* controller = AddController();
    ASSERT_NE(InputController::EscapeAction(), nullptr);
    eng::Destroy(controller->node());
    eng::Input::InjectPointerMove({5.0f, 5.0f});
    Step(2);
    EXPECT_EQ(InputController::EscapeAction(), nullptr);
    EXPECT_EQ(InputController::F1Action(), nullptr);
    EXPECT_EQ(InputController::MousePosition(), (eng::Vec2{0.0f, 0.0f})) << "no refresh after it is gone";
}

TEST_F(InputControllerTest, ASceneNamesTheControllersAndTheirActions) {
    // The loader finds components by their type names, so the game's types must be registered
    // before a tree is built.
    GameComponents::Register();
    WriteAsset("Settings/GameInput.json", ActionsJson({"Point", "Click"}).dump());
    // The actions may be written in the scene itself or named by an asset path. The path has no
    // extension: "Assets/GameRes/Settings/GameInput" finds the file written above as
    // "Settings/GameInput.json".
    const struct {
        const char* what;
        Json inputActions;
    } good[] = {{"inline", ActionsJson({"Point", "Click"})}, {"asset path", "Assets/GameRes/Settings/GameInput"}};
    for (const auto& c : good) {
        SCOPED_TRACE(c.what);
        // The JSON library reads a braced list as an object when each element is a pair that
        // starts with a string, and otherwise as an array. The nesting below therefore gives an
        // array of two component objects.
        const Json node = {
            {"name", "Game"},
            {"components",
             {{{"type", "InputController"}, {"inputActions", c.inputActions}}, {{"type", "RaycastController"}}}}};
        std::string error;
        std::unique_ptr<eng::Node> tree = eng::SceneLoader::BuildTree(node, "test.json", error);
        ASSERT_NE(tree, nullptr) << error;
        auto* controller = tree->GetComponent<InputController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_NE(tree->GetComponent<RaycastController>(), nullptr);
        ASSERT_NE(controller->inputActions, nullptr);
        ASSERT_NE(controller->inputActions->FindAction("Point"), nullptr);
        EXPECT_EQ(controller->inputActions->FindAction("Point")->bindings(),
                  std::vector<std::string>{"<Mouse>/position"});
    }
    // The three rows fail at different steps: the wrong JSON type, a path that finds no asset, and
    // actions that parse as JSON but hold a binding that is not supported.
    const struct {
        const char* what;
        Json inputActions;
    } bad[] = {{"a number", 3},
               {"a missing asset", "Assets/GameRes/Settings/Nothing"},
               {"an unknown binding", {{"actions", {{{"name", "Click"}, {"bindings", {"<Gamepad>/a"}}}}}}}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        const Json node = {{"name", "Game"},
                           {"components", {{{"type", "InputController"}, {"inputActions", c.inputActions}}}}};
        std::string error;
        // One bad field refuses the whole tree, so the caller gets null and not a node with a
        // half-set controller. The error must name the field, so that the faulty entry can be
        // found in the scene.
        EXPECT_EQ(eng::SceneLoader::BuildTree(node, "test.json", error), nullptr);
        EXPECT_NE(error.find("inputActions"), std::string::npos) << error;
    }
}

} // namespace
