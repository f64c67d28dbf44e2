/*
 * Exercises input actions, which turn bindings such as "<Keyboard>/enter" into pressed, held and
 * released states. The tests queue raw events in Input, call Update to make them the current
 * frame, and then query the action, which is never updated itself. Further tests cover binding
 * paths and the loading of action sets from JSON, including the error text for bad input.
 */
#include "engine/input/InputAction.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionAsset.h"

namespace engtest {
namespace {

using eng::Input;
using eng::InputAction;
using eng::InputActionAsset;

// Input is static and shared by the tests, so it is reset on both sides; a key left held would
// otherwise reach the next test.
class InputActionTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputActionTest, ButtonReportsPressedThisFrameHeldAndReleased) {
    InputAction click("Click", eng::InputActionType::Button, {"<Pointer>/press"});
    Input::InjectPointerDown({1, 1});
    Input::Update();
    EXPECT_TRUE(click.WasPressedThisFrame());
    EXPECT_TRUE(click.IsPressed());
    // A frame with no new events: the press edge ends while the held state stays.
    Input::Update();
    EXPECT_FALSE(click.WasPressedThisFrame());
    EXPECT_TRUE(click.IsPressed());
    Input::InjectPointerUp({1, 1});
    Input::Update();
    EXPECT_TRUE(click.WasReleasedThisFrame());
    EXPECT_FALSE(click.IsPressed());
}

// The action has one state joined from its bindings. Its edges come only when the first key goes
// down and the last goes up: Return down presses it, Return up changes nothing while Space is
// held, and Space up releases it.
TEST_F(InputActionTest, ActionWithTwoBindingsIsPressedWhileEitherIsHeld) {
    InputAction submit("Submit", eng::InputActionType::Button, {"<Keyboard>/enter", "<Keyboard>/space"});
    Input::InjectKeyDown(eng::Key::Return);
    Input::Update();
    EXPECT_TRUE(submit.WasPressedThisFrame());
    Input::InjectKeyDown(eng::Key::Space);
    Input::Update();
    EXPECT_FALSE(submit.WasPressedThisFrame()); // already pressed through the other key
    Input::InjectKeyUp(eng::Key::Return);
    Input::Update();
    EXPECT_FALSE(submit.WasReleasedThisFrame());
    EXPECT_TRUE(submit.IsPressed());
    Input::InjectKeyUp(eng::Key::Space);
    Input::Update();
    EXPECT_TRUE(submit.WasReleasedThisFrame());
}

TEST_F(InputActionTest, DisabledActionReadsIdle) {
    InputAction back("Back", eng::InputActionType::Button, {"<Keyboard>/escape"});
    back.Disable();
    Input::InjectKeyDown(eng::Key::Escape);
    Input::Update();
    EXPECT_FALSE(back.WasPressedThisFrame());
    EXPECT_FALSE(back.IsPressed());
    // No Update comes between enabling and the check, so the action must read the current frame of
    // Input when asked; the press it hid while disabled is still there.
    back.Enable();
    EXPECT_TRUE(back.WasPressedThisFrame());
}

TEST_F(InputActionTest, PointReadsThePointerPosition) {
    auto asset = InputActionAsset::Default();
    Input::InjectPointerMove({12, 34});
    Input::Update();
    // FindAction returns a pointer that can be null, so each lookup is asserted before it is
    // dereferenced.
    ASSERT_NE(asset.FindAction("Point"), nullptr);
    EXPECT_EQ(asset.FindAction("Point")->ReadVec2(), (eng::Vec2{12, 34}));
    ASSERT_NE(asset.FindAction("Back"), nullptr);
    EXPECT_EQ(asset.FindAction("Back")->bindings()[0], "<Keyboard>/escape");
}

TEST_F(InputActionTest, BindingPathsAreChecked) {
    struct Case {
        const char* path;
        bool valid;
    };
    // Both the device and the control must be known: a good device with a bad control, an unknown
    // device, a missing pair of angle brackets and an empty path are all refused.
    const Case cases[] = {
        {"<Keyboard>/escape", true}, {"<Keyboard>/f6", true},     {"<Mouse>/leftButton", true},
        {"<Pointer>/position", true}, {"<Touchscreen>/press", true}, {"<Keyboard>/nope", false},
        {"<Gamepad>/buttonSouth", false}, {"Keyboard/escape", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(InputAction::IsValidBinding(c.path), c.valid);
    }
    // Has to exist before AddBinding runs, since the warning is looked for in it afterwards.
    eng::LogCapture capture;
    InputAction a("A");
    EXPECT_FALSE(a.AddBinding("<Keyboard>/nope"));
    // A refused path is not stored, so the action stays without bindings.
    EXPECT_TRUE(a.bindings().empty());
    EXPECT_TRUE(capture.Contains("unknown binding '<Keyboard>/nope'"));
}

TEST_F(InputActionTest, AssetFromJsonReportsWhatIsWrong) {
    using Json = nlohmann::ordered_json;
    // Type 1 loads as Value, as checked below. "Click" leaves its type out, which is accepted.
    auto ok = InputActionAsset::FromJson(Json::parse(
        R"({"actions":[{"name":"Point","type":1,"bindings":["<Pointer>/position"]},{"name":"Click","bindings":["<Pointer>/press"]}]})"));
    ASSERT_TRUE(ok.ok()) << ok.error();
    EXPECT_EQ(ok.value().size(), 2u);
    EXPECT_EQ(ok.value().FindAction("Point")->type(), eng::InputActionType::Value);

    struct Case {
        const char* json;
        const char* error;
    };
    // One fault per row, from the outermost value inwards: the root, a missing name, a repeated
    // name, a binding, then the type as text and as a number out of range. The expected text is
    // only a part of the message.
    const Case cases[] = {
        {R"([])", "expected an object"},
        {R"({"actions":[{"bindings":[]}]})", "action 0: expected a \"name\""},
        {R"({"actions":[{"name":"A"},{"name":"A"}]})", "'A' is taken"},
        {R"({"actions":[{"name":"A","bindings":["<Keyboard>/zz"]}]})", "unknown binding"},
        {R"({"actions":[{"name":"A","type":"button"}]})", "\"type\" must be an integer"},
        {R"({"actions":[{"name":"A","type":7}]})", "bad type 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto r = InputActionAsset::FromJson(Json::parse(c.json));
        // Ends the test if the JSON was accepted, because error() is read next.
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
    }
}

} // namespace
} // namespace engtest
