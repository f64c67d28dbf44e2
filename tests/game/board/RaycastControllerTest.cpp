// Tap picking driven by injected pointer input through whole frames: presses, releases, resets, the
// switches that close picking, the first-hit rule and the back key's route.
#include "game/board/RaycastController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Phase.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/ui/UIFixture.h"
#include "game/board/InputController.h"
#include "game/board/LevelController.h"
#include "game/board/LevelSceneFixture.h"
#include "kit/ui/IPopupWindow.h"
#include "kit/ui/PageManager.h"
#include "kit/ui/UIPage.h"

using board::IClickableObject;
using board::InputController;
using board::LevelController;
using board::PebblorBehavior;
using board::RaycastController;

namespace {

using Calls = std::vector<std::string>;

// One list for the tiles and the page, so calls to different objects keep their order. It is
// created at first use and lives until the program ends, so SetUp has to empty it.
Calls& CallLog() {
    static Calls calls;
    return calls;
}

/// A clickable that writes "<tag> <call>" for every call it gets.
class FakeTile final : public eng::Component, public IClickableObject {
public:
    std::string tag;
    // The answer given to a press. A refused press is still written to the log, so a test can tell
    // a refusal from a press that did not arrive.
    bool acceptsPress = true;

    void OnObjectClicked(bool& isValid) override {
        Note("press");
        isValid = acceptsPress;
    }
    void OnObjectReleased() override { Note("release"); }
    void PlayLongPresssAnim() override { Note("anim"); }
    // The two spellings record the argument: "recover pose" means that the tile was also asked to
    // go back to its place.
    void RecoverLongPressAnim(bool bResetTran) override { Note(bResetTran ? "recover pose" : "recover"); }

private:
    void Note(const std::string& call) const { CallLog().push_back(tag + " " + call); }
};

class FakePopup final : public eng::Component, public kit::IPopupWindow {
public:
    // The answer is the same at all times. The gate below is worked by the opened and closed
    // notices sent to the page manager.
    [[nodiscard]] bool IsOpened() const override { return true; }
};

/// A page that notes the back key and takes it when told to.
class FakePage final : public kit::UIPage {
public:
    bool takesBackKey = true;
    // There is no animation to wait for, so the page reports itself opened at once; hiding does
    // the same with the closed notice.
    void PlayShowAnimation() override { kit::PageManager::OnPageOpened(this); }
    void PlayHideAnimation() override { kit::PageManager::OnPageClosed(this); }
    bool OnEscButtonPressed() override {
        CallLog().push_back("page back");
        return takesBackKey;
    }
};

// Tiles and covers in these tests reach no further than x = 3.5 and y = 0.775, so a ray through
// this point meets none of them.
constexpr eng::Vec3 EMPTY_SPACE{4.0f, 5.0f, 0.0f};

class RaycastControllerTest : public fwtest::UIFixture {
protected:
    // The statics are reset before the picker's Init, which switches input on; in the reverse
    // order the reset could undo it. The camera stands at z = -10, so a smaller z is nearer to it.
    // Both level switches are set because picking needs a loaded level and an enabled raycast.
    void SetUp() override {
        UIFixture::SetUp();
        CallLog().clear();
        kit::PageManager::ResetNotices();
        RaycastController::ResetStatics();
        InputController::ResetStatics();
        eng::Node* cameraNode = eng::Node::Create("Main Camera");
        cameraNode->transform().SetPosition({0.0f, 0.0f, -10.0f});
        m_camera = cameraNode->AddComponent<eng::Camera>();
        m_camera->SetOrthographic(true);
        m_camera->SetOrthographicSize(7.8f);
        m_camera->SetMain(true); // the UI root brings a camera of its own
        eng::Node::Create("Input")->AddComponent<InputController>();
        m_picker = eng::Node::Create("LevelController")->AddComponent<RaycastController>();
        m_picker->Init();
        LevelController::isLevelLoaded = true;
        LevelController::IsRaycastEnabled = true;
        // One frame without input passes before a test injects its first press.
        Step();
    }
    // Puts back the flags and listeners that are static. Some tests leave a lambda in an event or
    // in the dialog probe that refers to their own locals, and those are gone by now.
    void TearDown() override {
        LevelController::isLevelLoaded = false;
        LevelController::IsRaycastEnabled = true;
        RaycastController::ResetStatics();
        InputController::ResetStatics();
        kit::PageManager::ResetNotices();
        UIFixture::TearDown();
    }

    /// A tile of the board's size (collider 0.95 of a unit, flat as the tiles' are) at a world point.
    static FakeTile* AddTile(const std::string& tag, eng::Vec3 position) {
        eng::Node* node = eng::Node::Create(tag);
        node->transform().SetPosition(position);
        // Half of 0.95 is 0.475, so tiles one unit apart leave a gap of 0.05 and a point can
        // belong to just one of them.
        node->AddComponent<eng::BoxCollider>()->SetSize({0.95f, 0.95f, 0.0f});
        FakeTile* tile = node->AddComponent<FakeTile>();
        tile->tag = tag;
        return tile;
    }
    // Lets the tests name points in world units. The projection goes through the camera set up
    // above, not through the one of the UI root.
    [[nodiscard]] eng::Vec2 ScreenOf(eng::Vec3 world) const {
        const eng::Vec3 s = m_camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The event is queued and then one frame is run, so the picker has handled the press by the
    // time this returns. Release works in the same way.
    void Press(eng::Vec3 world) {
        eng::Input::InjectPointerDown(ScreenOf(world));
        Step();
    }
    void Release(eng::Vec3 world) {
        eng::Input::InjectPointerUp(ScreenOf(world));
        Step();
    }
    // Down and up get a frame each, so the key is up again at the end and the next call counts as
    // a new press.
    static void PressEscape() {
        eng::Input::InjectKeyDown(eng::Key::Escape);
        Step();
        eng::Input::InjectKeyUp(eng::Key::Escape);
        Step();
    }
    // Copies the log and empties it, so each expectation sees just the calls made since the one
    // before.
    static Calls TakeCalls() {
        Calls calls = CallLog();
        CallLog().clear();
        return calls;
    }

    eng::Camera* m_camera = nullptr;
    RaycastController* m_picker = nullptr;
};

/// One way to close picking, and to open it again.
struct Gate {
    // Shown in the trace of a failure to tell which gate was being tried.
    const char* what;
    // Called with true to close picking and with false to open it, whichever sense the switch
    // behind it has.
    std::function<void(bool closed)> set;
};

// The lambdas keep both pointers, so the pop-up and the flag must outlive the list. The dialog
// gate just sets the flag; it has an effect once the test has installed a probe that reads the
// same flag.
std::vector<Gate> Gates(FakePopup* popup, bool* dialogExists) {
    return {
        {"input switch", [](bool closed) { closed ? RaycastController::Disable() : RaycastController::Enable(); }},
        {"extra-slot switch", [](bool closed) { LevelController::IsRaycastEnabled = !closed; }},
        {"page manager pop-up",
         [popup](bool closed) {
             closed ? kit::PageManager::OnPopupWindowOpened(popup) : kit::PageManager::OnPopupWindowClosed(popup);
         }},
        {"no-network dialog", [dialogExists](bool closed) { *dialogExists = closed; }},
    };
}

// Press and release are at different points of the same tile: what counts is the tile under the
// pointer, not the distance moved.
TEST_F(RaycastControllerTest, ATapOnATileGivesItAPressThenARelease) {
    FakeTile* a = AddTile("A", {0.0f, 0.0f, 0.0f});
    Step(10);
    Press({0.2f, -0.3f, 0.0f});
    EXPECT_EQ(TakeCalls(), Calls{"A press"}) << "the press is seen in the frame it arrives";
    EXPECT_EQ(RaycastController::CurClickObject(), a);
    // The start is kept in real time since startup, so the check compares it with that clock and
    // not with scene time.
    EXPECT_FLOAT_EQ(RaycastController::StartTime(), static_cast<float>(eng::Time::realtimeSinceStartup()));
    Step(20); // held: nothing more
    EXPECT_TRUE(TakeCalls().empty());
    Release({-0.3f, 0.4f, 0.0f});
    EXPECT_EQ(TakeCalls(), Calls{"A release"});
    EXPECT_EQ(RaycastController::CurClickObject(), nullptr);
    Step(5);
    EXPECT_TRUE(TakeCalls().empty()) << "a finished press is never reset afterwards";
}

// Lifting the pointer elsewhere cancels the tap: the pressed tile gets its pose back, and the tile
// under the release hears nothing. The second case also shows that the first left the picker ready
// for a new press.
TEST_F(RaycastControllerTest, AReleaseAwayFromThePressedTileResetsItAndReleasesNothing) {
    AddTile("A", {0.0f, 0.0f, 0.0f});
    AddTile("B", {1.0f, 0.0f, 0.0f});
    const struct {
        const char* what;
        eng::Vec3 releaseAt;
    } cases[] = {{"over another tile", {1.0f, 0.0f, 0.0f}}, {"over empty space", EMPTY_SPACE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Press({0.0f, 0.0f, 0.0f});
        Release(c.releaseAt);
        EXPECT_EQ(TakeCalls(), (Calls{"A press", "A recover pose"}));
        EXPECT_EQ(RaycastController::CurClickObject(), nullptr);
    }
}

// The picker remembers a tile only after it has accepted the press. With nothing remembered, the
// later release has no one to go to.
TEST_F(RaycastControllerTest, APressTheTileRefusesLeavesNothingPressed) {
    FakeTile* a = AddTile("A", {0.0f, 0.0f, 0.0f});
    a->acceptsPress = false;
    Press({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(RaycastController::CurClickObject(), nullptr);
    Release({0.0f, 0.0f, 0.0f});
    Step(3);
    EXPECT_EQ(TakeCalls(), Calls{"A press"}) << "no release and no reset follow a refused press";
}

// The pointer goes up in a closed frame, so the picker does not see it happen. In the first open
// frame it finds a remembered tile but no held pointer and cancels the press. Counting this as a
// release would submit a tile that the player may have let go under a dialog.
TEST_F(RaycastControllerTest, AReleaseMissedWhilePickingWasClosedResetsThePressInTheFirstOpenFrame) {
    auto* popup = eng::Node::Create("Popup")->AddComponent<FakePopup>();
    bool dialogExists = false;
    RaycastController::SetNoNetHintDlgProbe([&dialogExists] { return dialogExists; });
    AddTile("A", {0.0f, 0.0f, 0.0f});
    // Each round opens its gate again before the next begins, so one gate at a time is closed and
    // each is shown to be enough by itself.
    for (const Gate& gate : Gates(popup, &dialogExists)) {
        SCOPED_TRACE(gate.what);
        Press({0.0f, 0.0f, 0.0f});
        gate.set(true);
        Release({0.0f, 0.0f, 0.0f});
        Step(5);
        EXPECT_EQ(TakeCalls(), Calls{"A press"}) << "nothing happens while picking is closed";
        gate.set(false);
        Step();
        EXPECT_EQ(TakeCalls(), Calls{"A recover pose"}) << "never a release";
        EXPECT_EQ(RaycastController::CurClickObject(), nullptr);
    }
}

// Here the whole tap falls into the closed time, unlike the case above where the press came before
// it.
TEST_F(RaycastControllerTest, TapsAreIgnoredWhilePickingIsClosed) {
    auto* popup = eng::Node::Create("Popup")->AddComponent<FakePopup>();
    bool dialogExists = false;
    RaycastController::SetNoNetHintDlgProbe([&dialogExists] { return dialogExists; });
    AddTile("A", {0.0f, 0.0f, 0.0f});
    for (const Gate& gate : Gates(popup, &dialogExists)) {
        SCOPED_TRACE(gate.what);
        gate.set(true);
        EXPECT_FALSE(RaycastController::IsPickingOpen());
        Press({0.0f, 0.0f, 0.0f});
        Release({0.0f, 0.0f, 0.0f});
        gate.set(false);
        // Two open frames would bring out a tap that had been stored for later instead of dropped.
        Step(2);
        EXPECT_TRUE(TakeCalls().empty());
        EXPECT_TRUE(RaycastController::IsPickingOpen());
    }
}

// The pointer stays down through the closed frames, so the tile is still rightly pressed on
// reopening and the release completes the tap. This is the counterpart of the missed release
// above.
TEST_F(RaycastControllerTest, APressStillHeldWhenPickingReopensIsKeptUntilItsRelease) {
    AddTile("A", {0.0f, 0.0f, 0.0f});
    Press({0.0f, 0.0f, 0.0f});
    RaycastController::Disable();
    Step(3);
    RaycastController::Enable();
    Step(3);
    Release({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(TakeCalls(), (Calls{"A press", "A release"}));
}

TEST_F(RaycastControllerTest, PressingThePressedTileAgainResetsItsPress) {
    // The release of the first press fell in a closed frame and the next press in the frame that reopens.
    AddTile("A", {0.0f, 0.0f, 0.0f});
    // The tile is now remembered as pressed, and the release two lines down does not change that,
    // because it is handled in a closed frame.
    Press({0.0f, 0.0f, 0.0f});
    RaycastController::Disable();
    Release({0.0f, 0.0f, 0.0f});
    // Injected without a step of its own: Press would spend the new pointer-down in a closed
    // frame. Here the single step after Enable meets both the reopened picker and the new press on
    // the tile it still remembers. That cancels the old press and does not start another.
    eng::Input::InjectPointerDown(ScreenOf({0.0f, 0.0f, 0.0f}));
    RaycastController::Enable();
    Step();
    EXPECT_EQ(TakeCalls(), (Calls{"A press", "A recover pose"}));
    EXPECT_EQ(RaycastController::CurClickObject(), nullptr);
}

TEST_F(RaycastControllerTest, OnlyTheFirstColliderAlongTheRayCounts) {
    // Farther from the camera than the upper tile, at z = 1 against 0. It spans -0.475 to 0.475,
    // and the upper tile begins at 0.3 - 0.475 = -0.175 on both axes. So (0.2, 0.2) lies in both
    // tiles and (-0.4, -0.4) in the lower one alone.
    AddTile("lower", {0.0f, 0.0f, 1.0f});
    AddTile("upper", {0.3f, 0.3f, 0.0f}); // covers the lower tile's upper right
    // A collider with no clickable on its node, one unit nearer to the camera than the tile behind
    // it. The ray must stop here; looking further for something clickable would press a tile the
    // player cannot see.
    eng::Node* cover = eng::Node::Create("Cover");
    cover->transform().SetPosition({3.0f, 0.0f, -1.0f});
    cover->AddComponent<eng::BoxCollider>()->SetSize({1.0f, 1.0f, 0.0f});
    AddTile("under cover", {3.0f, 0.0f, 0.0f});
    const struct {
        const char* what;
        eng::Vec3 at;
        // The complete list of calls expected from one tap, so a stray call to the other tile
        // would fail the case too.
        Calls calls;
    } cases[] = {
        {"overlap of two layers", {0.2f, 0.2f, 0.0f}, {"upper press", "upper release"}},
        {"the lower tile's open corner", {-0.4f, -0.4f, 0.0f}, {"lower press", "lower release"}},
        {"a collider without a clickable in front", {3.0f, 0.0f, 0.0f}, {}},
        {"empty space", EMPTY_SPACE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Press(c.at);
        Release(c.at);
        EXPECT_EQ(TakeCalls(), c.calls);
    }
}

TEST_F(RaycastControllerTest, NothingIsPickedWithoutALoadedLevelOrACamera) {
    AddTile("A", {0.0f, 0.0f, 0.0f});
    const struct {
        const char* what;
        std::function<void(bool)> set;
    } cases[] = {
        {"no level loaded", [](bool off) { LevelController::isLevelLoaded = !off; }},
        {"no camera",
         [](bool off) {
             // Every camera is switched, since the UI root has one of its own that could otherwise
             // be used in place of the main one.
             for (eng::Camera* camera : eng::Camera::allCameras()) {
                 camera->SetEnabled(!off);
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(true);
        Press({0.0f, 0.0f, 0.0f});
        Release({0.0f, 0.0f, 0.0f});
        EXPECT_TRUE(TakeCalls().empty());
        // Undoes the case before the next one, so that each missing condition is tried with the
        // other in place.
        c.set(false);
    }
}

TEST_F(RaycastControllerTest, ADestroyedPressedTileIsForgottenWithoutACall) {
    FakeTile* a = AddTile("A", {0.0f, 0.0f, 0.0f});
    Press({0.0f, 0.0f, 0.0f});
    ASSERT_EQ(TakeCalls(), Calls{"A press"});
    // Destruction takes effect later, so the node can still be reached when ResetLongPress runs.
    // The reset has to notice the pending state and drop the tile without asking it to recover.
    eng::Destroy(a->node());
    RaycastController::ResetLongPress(); // inside the frame of the destroy: the node is going
    Step();
    EXPECT_EQ(RaycastController::CurClickObject(), nullptr);
    // A new tile at the same place makes the release hit something, which shows that it inherits
    // nothing from the press on the old one.
    AddTile("B", {0.0f, 0.0f, 0.0f});
    Release({0.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_TRUE(TakeCalls().empty());
}

// Unlike the test before, nothing resets the press by hand. The frame passes with the tile still
// remembered, and the picker has to find out for itself that it has gone.
TEST_F(RaycastControllerTest, ATileDestroyedWhilePressedIsNeverCalledAgain) {
    FakeTile* a = AddTile("A", {0.0f, 0.0f, 0.0f});
    Press({0.0f, 0.0f, 0.0f});
    eng::Destroy(a->node());
    Step();
    AddTile("B", {0.0f, 0.0f, 0.0f});
    Release({0.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_EQ(TakeCalls(), Calls{"A press"});
}

TEST_F(RaycastControllerTest, UnloadingTheLevelEndsAHeldPressOnItsTile) {
    AddTile("A", {0.0f, 0.0f, 0.0f});
    Press({0.0f, 0.0f, 0.0f});
    // The unload ends the press within the call: the remembered tile is already empty before
    // another frame has run.
    LevelController::UnloadLevel();
    EXPECT_EQ(RaycastController::CurClickObject(), nullptr);
    Release({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(TakeCalls(), (Calls{"A press", "A recover pose"}))
        << "the pose comes back at the unload, never a release";
}

TEST_F(RaycastControllerTest, EnableRaisesInputActivatedAndInitTurnsMultiTouchOff) {
    int activated = 0;
    // The counter is a local captured by reference. The listener stays in the static event until
    // TearDown resets it, so no test code may raise the event after this function returns.
    RaycastController::OnInputActivated += [&activated] { ++activated; };
    RaycastController::Disable();
    EXPECT_FALSE(RaycastController::isActive);
    EXPECT_EQ(activated, 0);
    RaycastController::Enable();
    EXPECT_TRUE(RaycastController::isActive);
    EXPECT_EQ(activated, 1);

    // Multi-touch is turned on by hand and input off, so that the second Init has to change both
    // settings, not merely leave them.
    m_picker->EnableMultiTouch();
    EXPECT_TRUE(m_picker->IsMultiTouchEnabled());
    RaycastController::Disable();
    m_picker->Init();
    EXPECT_TRUE(RaycastController::isActive);
    EXPECT_FALSE(m_picker->IsMultiTouchEnabled());
    EXPECT_EQ(activated, 1) << "Init turns input on without the event";
    std::vector<std::string> lines;
    // The search text means "multi-touch" and picks out the picker's lines. The three expected
    // are: disabled by Init in SetUp, enabled by the call above, and disabled by the second Init.
    for (const auto& [level, text] : m_log.Lines()) {
        if (text.find("多点触控") != std::string::npos) {
            lines.push_back(text);
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"多点触控已禁用", "多点触控已启用", "多点触控已禁用"}));
}

// The key is offered in a fixed order and stops at the first that takes it. Each stage counts its
// own calls, so a key delivered twice would show as clearly as one that went astray.
TEST_F(RaycastControllerTest, TheBackKeyGoesToTheTopPanelThenThePagesThenTheListeners) {
    InitRoot();
    WritePanel<fwtest::PopupA>({.type = 1});
    eng::Node* pages = eng::Node::Create("Pages");
    auto* manager = pages->AddComponent<kit::PageManager>();
    auto* page = eng::Node::Create("Page", pages)->AddComponent<FakePage>();
    // The manager is initialised, then its pages, and after that the page is shown; the page then
    // stands ready behind the panel.
    manager->Init();
    manager->InitPages();
    kit::PageManager::ShowPage<FakePage>();
    int passedOn = 0;
    RaycastController::OnEscPressed += [&passedOn] { ++passedOn; };

    auto panel = UI().OpenPanel<fwtest::PopupA>();
    PressEscape();
    EXPECT_EQ(panel->escPresses, 1);
    EXPECT_TRUE(TakeCalls().empty()) << "the panel took it: the page is not asked";
    EXPECT_EQ(passedOn, 0);
    // A hidden panel no longer takes the key, which opens the way to the page.
    panel->SetVisible(false);

    const struct {
        const char* what;
        bool pageTakesIt;
        int passedOn;
    } cases[] = {{"the page takes it", true, 0}, {"the page passes it on", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        page->takesBackKey = c.pageTakesIt;
        // Set back for each case, so the expected number belongs to one key press and not to the
        // sum.
        passedOn = 0;
        PressEscape();
        EXPECT_EQ(TakeCalls(), Calls{"page back"});
        EXPECT_EQ(passedOn, c.passedOn);
    }
    // Still 1 after two more key presses, so the hidden panel was not asked.
    EXPECT_EQ(panel->escPresses, 1);
}

// The gates stop taps, not the back key; otherwise a player could not leave a pop-up that had
// itself closed picking.
TEST_F(RaycastControllerTest, TheBackKeyIsRoutedWhilePickingIsClosed) {
    InitRoot();
    WritePanel<fwtest::PopupA>({.type = 1});
    auto* popup = eng::Node::Create("Popup")->AddComponent<FakePopup>();
    bool dialogExists = false;
    RaycastController::SetNoNetHintDlgProbe([&dialogExists] { return dialogExists; });
    int passedOn = 0;
    RaycastController::OnEscPressed += [&passedOn] { ++passedOn; };
    auto panel = UI().OpenPanel<fwtest::PopupA>();
    // Rises by one for each gate and serves both counters, because every round sends one key to
    // the visible panel and one to the listeners after hiding it. With four gates both end at 4.
    int expected = 0;
    for (const Gate& gate : Gates(popup, &dialogExists)) {
        SCOPED_TRACE(gate.what);
        gate.set(true);
        panel->SetVisible(true);
        PressEscape();
        EXPECT_EQ(panel->escPresses, ++expected) << "panels still get it";
        panel->SetVisible(false);
        PressEscape();
        EXPECT_EQ(passedOn, expected) << "and so do the listeners";
        gate.set(false);
    }
}

using boardtest::MakeLevel;

/// Real tiles on a hand-built board, picked through the level controller's own picker.
class RaycastControllerBoardTest : public boardtest::LevelSceneFixture {
protected:
    // The base fixture comes first because the phase hook is added to its engine. The hook updates
    // the input in every frame's Input phase, which this fixture arranges for itself so that
    // injected events reach the picker. Input and statics are reset before any component is added.
    void SetUp() override {
        LevelSceneFixture::SetUp();
        eng::Input::Reset();
        InputController::ResetStatics();
        RaycastController::ResetStatics();
        (void)engine().AddPhaseHook(eng::Phase::Input, [] { eng::Input::Update(); });
        eng::Node::Create("Input")->AddComponent<InputController>();
    }
    // The scene is taken down first, while the statics its components use still hold; the reset of
    // the input then drops events not yet handled.
    void TearDown() override {
        LevelSceneFixture::TearDown();
        RaycastController::ResetStatics();
        InputController::ResetStatics();
        eng::Input::Reset();
    }
    // Down and up are handled in separate frames, as in a real tap, and both at the same screen
    // point.
    void Tap(eng::Vec3 world) {
        const eng::Vec3 s = camera->WorldToScreenPoint(world);
        eng::Input::InjectPointerDown({s.x, s.y});
        Step();
        eng::Input::InjectPointerUp({s.x, s.y});
        Step();
    }
    // Sends the same kind of screen ray as a tap and returns the nearest node, or null on a miss.
    // The test uses it to prove its chosen points before it taps them.
    [[nodiscard]] eng::Node* FirstHit(eng::Vec3 world) const {
        const eng::Vec3 s = camera->WorldToScreenPoint(world);
        eng::RaycastHit hit;
        return eng::Physics::RaycastFromScreen(*camera, {s.x, s.y}, hit) ? hit.node : nullptr;
    }
};

TEST_F(RaycastControllerBoardTest, ATapTakesTheTopTileWhereTwoOverlapAndABlockedTileStaysPut) {
    Build({MakeLevel({{"x..", "..."}, {"xxxx", "xxxx", "xxxx"}})});
    Lay(0, {{"B"}, {"AAB.", "A...", "...."}});
    PebblorBehavior* upper = TileAt(0, 0, 0);
    PebblorBehavior* lower = TileAt(0, 0, 1);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    ASSERT_TRUE(upper->IsClickable());
    ASSERT_FALSE(lower->IsClickable());
    const eng::Vec3 u = upper->transform().position();
    const eng::Vec3 l = lower->transform().position();
    // Half the collider's size, so that 0.8 of it stays inside the edge. On each axis the point
    // moves away from the upper tile: if the lower centre has the smaller x, it goes 0.8 of the
    // half width to the left, else to the right.
    const eng::Vec3 half = lower->boxCollider->size() * 0.5f;
    // Inside the lower tile, on its side away from the upper one.
    const eng::Vec3 openCorner{l.x + (l.x < u.x ? -0.8f : 0.8f) * half.x, l.y + (l.y < u.y ? -0.8f : 0.8f) * half.y,
                               l.z};
    // Midway between the two centres; the FirstHit check below confirms that the upper tile is met
    // first there.
    const eng::Vec3 overlap = (u + l) * 0.5f;
    ASSERT_TRUE(upper->IsCollideWithTile(*lower));
    ASSERT_EQ(FirstHit(openCorner), lower->node());
    ASSERT_EQ(FirstHit(overlap), upper->node());
    Step();

    Tap(openCorner);
    // A refused press leaves no remembered tile, so the start time is what tells it from a tap
    // that missed.
    EXPECT_GT(RaycastController::StartTime(), 0.0f) << "the press reached the tile";
    EXPECT_EQ(RaycastController::CurClickObject(), nullptr) << "blocked: the press is refused";
    EXPECT_FALSE(lower->IsSubmitted());
    EXPECT_EQ(DockCount(), 0);
    // Longer than the 0.36 s shake that a blocked press starts, so the lower tile is at rest again
    // before the second tap.
    StepTime(0.5);
    Tap(overlap);
    EXPECT_TRUE(upper->IsSubmitted());
    EXPECT_FALSE(lower->IsSubmitted());
    // One tile in the dock after two taps: the overlap gave the tap to the upper tile and did not
    // pass it on to the one below.
    EXPECT_EQ(DockCount(), 1);
}

} // namespace
