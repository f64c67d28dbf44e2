// The settings page in the shipped game scene: showing, the three ways to close it, the debug line and the
// hidden entry to the debug tools.
#include "game/flow/UISettings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/native/FakeDevice.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIModule.h"
#include "game/board/RaycastController.h"
#include "game/flow/AutoPlayer.h"
#include "game/flow/UIGame.h"
#include "game/flow/GMLevelChooseUI.h"
#include "game/flow/GameFlowFixture.h"
#include "game/flow/UISettingsButtons.h"
#include "game/sdk/GPSDKMgr.h"
#include "kit/audio/AudioController.h"

using flow::AutoPlayer;
using flow::GMLevelChooseUI;
using flow::SettingsElementsGroup;
using flow::UIGame;
using flow::UIMainMenu;
using flow::UISettings;

using board::RaycastController;

using Marrowlight::GameSDK::GPSDKMgr;
using app::GPUserDataManager;
using app::GameData;

namespace {

// Drives the settings page in a booted level scene and checks what it shows, how it closes and
// what it leaves behind. The tests boot the scene, open the page through ShowSettings and then
// read its view. Some call the page's handlers directly, while others inject pointer and key
// events so that hit testing is covered too. Page state lives on between the passes of a table
// loop, so each pass has to leave the page closed for the next one.
class UISettingsTest : public flowtest::GameFlowFixture {
protected:
    static UISettings* Page() { return kit::PageManager::GetPage<UISettings>(); }
    // Lets a Step pass between showing the page and looking it up, so callers read labels and
    // flags after the page has had a frame.
    static UISettings* ShowSettings() {
        kit::PageManager::ShowPage<UISettings>();
        Step();
        return Page();
    }
    static void SetGmMode(bool on) { BrineFramework::GameModule::Setting()->SetGmMode(on); }
    // A UI module that is not there counts as a closed panel, so the lookup never goes through a
    // null pointer.
    static bool DebugPanelOpen() {
        BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
        return ui != nullptr && ui->GetPanel<GMLevelChooseUI>() != nullptr;
    }
    // This is a running total for the button clip, looked up by name. Tests compare two readings
    // and do not expect a fixed number.
    static int ButtonSounds() {
        return eng::Audio::NullBackend()->PlayCount(kit::AudioController::Sounds().buttonSound->name());
    }
};

} // namespace

TEST_F(UISettingsTest, ShowingFillsThePlayerIdAndRegistersAPopupOverTheMenu) {
    Boot(true, 3);
    ASSERT_TRUE(Shown<UIMainMenu>());
    UISettings* page = ShowSettings();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->View(), nullptr);
    EXPECT_TRUE(page->IsOpened());
    EXPECT_TRUE(page->node()->activeInHierarchy());
    EXPECT_TRUE(kit::PageManager::IsPopupOpened());
    EXPECT_TRUE(Shown<UIMainMenu>()) << "the page opens over the current screen";
    EXPECT_EQ(page->View()->UidTestLb()->text(), "ID: " + GPUserDataManager::Instance()->GetUID());
    EXPECT_FALSE(page->View()->DeviceLb()->text().empty());
    EXPECT_TRUE(page->View()->AbTestLb()->text().empty()) << "debug mode is off";
    // Only errors that name the page or its view fail the test; other logged errors are let
    // through.
    const std::string errors = Errors();
    EXPECT_EQ(errors.find("UISettings"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("UIView"), std::string::npos) << errors;
}

TEST_F(UISettingsTest, TheCloseButtonTheBackdropAndTheBackKeyEachCloseThePage) {
    Boot(true, 3);
    struct Case {
        const char* name;
        // A lambda without captures converts to a plain function pointer, which is why the page
        // comes in as an argument.
        void (*close)(UISettings&);
        int sounds; ///< button sounds the close plays
    };
    // The first two ways go through button handling and play one sound; the back key closes the
    // page silently.
    const Case cases[] = {
        {"close button", [](UISettings& p) { p.View()->CloseButton()->Press(); }, 1},
        {"backdrop", [](UISettings& p) { p.OnBackgroundClicked(); }, 1},
        {"back key", [](UISettings&) { EXPECT_TRUE(kit::PageManager::HandleBackKey()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before closed the page, so it has to be shown again here.
        UISettings* page = ShowSettings();
        ASSERT_NE(page, nullptr);
        // Read after the page is up, so a sound played while opening would not be counted against
        // the close.
        const int before = ButtonSounds();
        c.close(*page);
        Step();
        EXPECT_FALSE(page->IsOpened());
        // activeSelf looks at the page's own switch, so a hidden parent could not make this pass.
        EXPECT_FALSE(page->node()->activeSelf());
        EXPECT_FALSE(kit::PageManager::IsPopupOpened());
        EXPECT_EQ(ButtonSounds() - before, c.sounds);
        EXPECT_TRUE(Shown<UIMainMenu>());
    }
}

TEST_F(UISettingsTest, OnlyTheFullGameInDebugModeShowsTheScreenParametersOnTheDebugLine) {
    Boot(true, 3);
    // 60000/1001 is about 59.94 Hz. A rate that is not a whole number shows whether numerator and
    // denominator are printed separately.
    eng::AppSettings::SetDisplayRefreshRate({60000, 1001});
    // The test overlay's test runs over the same table, so both debug tools are held to one rule.
    for (const flowtest::DebugToolCase& c : flowtest::DEBUG_TOOL_CASES) {
        SCOPED_TRACE(c.name);
        flowtest::ApplyDebugToolCase(c);
        UISettings* page = ShowSettings();
        const std::string line = page->View()->AbTestLb()->text();
        if (c.opens) {
            // rfind with position 0 can match only at index 0, which makes this a "starts with"
            // check. The number after "framerate: " is left open.
            EXPECT_EQ(line.rfind("numerator: 60000\ndenominator: 1001\nframerate: ", 0), 0u) << line;
            EXPECT_EQ(line.back(), '\n');
        } else {
            EXPECT_EQ(line, "");
        }
        // Hiding here makes the next case show the page afresh under its own flags.
        kit::PageManager::HidePage<UISettings>();
        Step();
    }
}

TEST_F(UISettingsTest, TheConsentButtonShowsExactlyWhenTheConsentServiceAsksForIt) {
    Boot(true, 3);
    // Creates the manager only when there is none yet; the assert below confirms that adding the
    // component sets the instance.
    if (GPSDKMgr::Instance() == nullptr) {
        eng::Node::Create(GPSDKMgr::OBJECT_NAME)->AddComponent<GPSDKMgr>(); // the first scene's SDK manager
    }
    ASSERT_NE(GPSDKMgr::Instance(), nullptr);
    for (const bool region : {false, true}) {
        SCOPED_TRACE(region ? "a region that needs consent" : "no consent needed");
        // Each pass installs its own fake device and hands over ownership. The answer must be set
        // before the move, and the device installed before the page is shown.
        auto device = std::make_unique<eng::native::FakeDevice>();
        device->SetResult("isGDPRCountry", region);
        (void)eng::native::NativeBridge::Install(std::move(device));
        UISettings* page = ShowSettings();
        EXPECT_EQ(page->View()->CmpButton()->node()->activeSelf(), region);
        // The page is closed while the fake device still answers; the device is taken out
        // afterwards.
        kit::PageManager::HidePage<UISettings>();
        (void)eng::native::NativeBridge::Install(nullptr);
    }
}

TEST_F(UISettingsTest, TheHiddenEntryOpensTheDebugPanelOnlyInTheFullGameInDebugMode) {
    Boot(true, 3);
    struct Case {
        const char* name;
        bool fullGame, gmMode;
        bool opens;
    };
    const Case cases[] = {
        {"full game, debug mode off", true, false, false},
        {"development run, debug mode", false, true, false},
        {"full game, debug mode", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::SetBFromStartScene(c.fullGame);
        SetGmMode(c.gmMode);
        UISettings* page = ShowSettings();
        ASSERT_NE(page, nullptr);
        // The count may carry over from the case before, so it is read here and not taken to be
        // zero.
        const int start = page->GmClickCount();
        // Stops exactly at the threshold. If the carried count is already there, no press is made
        // at all.
        while (page->GmClickCount() < UISettings::GM_CLICK_THRESHOLD) {
            page->View()->GmButton()->Press();
        }
        Step();
        EXPECT_FALSE(DebugPanelOpen()) << "taps up to the threshold do nothing";
        EXPECT_TRUE(page->IsOpened());
        // Makes up to 20 presses past the threshold and stops once the panel opens. Where the
        // panel must stay shut, all 20 are made, so a late opening would show.
        for (int i = 0; i < 20 && !DebugPanelOpen(); ++i) {
            page->View()->GmButton()->Press();
        }
        Step();
        EXPECT_EQ(DebugPanelOpen(), c.opens);
        EXPECT_EQ(page->IsOpened(), !c.opens) << "the page hides when the panel opens";
        if (c.opens) {
            EXPECT_EQ(page->GmClickCount(), 0) << "the count starts over once the panel opened";
        } else {
            EXPECT_GT(page->GmClickCount(), start) << "closing the page keeps the count";
        }
        (void)BrineFramework::GameModule::UI()->DestroyPanel<GMLevelChooseUI>();
        // In the case that opens the panel the page is hidden already; this call matters for the
        // other two.
        kit::PageManager::HidePage<UISettings>();
        Step();
    }
}

TEST_F(UISettingsTest, ThePanelHeightCountsTheActiveRowsAndGroupsWithAnActiveRow) {
    Boot(true, 3);
    UISettings* page = ShowSettings();
    eng::RectTransform* content = page->ContentNode();
    ASSERT_NE(content, nullptr);
    eng::Node* column = content->node();
    // Adds up the children without asking whether they are active, so the sum fits the page's own
    // count only while all of them are showing.
    float rows = 0.0f;
    for (int i = 0; i < column->childCount(); ++i) {
        rows += column->GetChild(i)->GetComponent<eng::RectTransform>()->sizeDelta().y;
    }
    page->RecalculatePanelSize();
    const eng::RectTransform* panel = page->View()->PanelNode();
    // The column's sizeDelta counts by its absolute value. With -120 there and rows adding up to
    // 480, the panel must be 600 high.
    EXPECT_FLOAT_EQ(panel->sizeDelta().y, std::fabs(content->sizeDelta().y) + rows);
    EXPECT_FLOAT_EQ(panel->sizeDelta().x, 620.0f) << "the width is kept";

    eng::Node* links = column->Find("Links");
    ASSERT_NE(links->GetComponent<SettingsElementsGroup>(), nullptr);
    // Hides the rows but leaves the Links node itself active, so the height drops only if the page
    // looks inside the group.
    for (int i = 0; i < links->childCount(); ++i) {
        links->GetChild(i)->SetActive(false);
    }
    page->RecalculatePanelSize();
    // Only the height of Links leaves the sum; the column's own share stays.
    EXPECT_FLOAT_EQ(panel->sizeDelta().y,
                    std::fabs(content->sizeDelta().y) + rows - links->GetComponent<eng::RectTransform>()->sizeDelta().y)
        << "a group whose rows are all hidden does not count";
}

namespace {

/// The screen point at a fraction (0..1 across, 0..1 up) of a UI element's rectangle.
eng::Vec2 ScreenPoint(const eng::Component* control, float fx = 0.5f, float fy = 0.5f) {
    const auto* rect = control->node()->GetComponent<eng::RectTransform>();
    // Corners 0 and 2 are opposite, so blending between them gives the point. From (100, 200) to
    // (300, 600), fractions 0.5 and 0.97 give (200, 588).
    const auto corners = rect->GetWorldCorners();
    const eng::Vec3 at{corners[0].x + (corners[2].x - corners[0].x) * fx,
                       corners[0].y + (corners[2].y - corners[0].y) * fy, corners[0].z};
    const eng::Camera* camera = rect->eventCamera();
    // Without an event camera the world position is used as the screen point unchanged.
    if (camera == nullptr) {
        return {at.x, at.y};
    }
    const eng::Vec3 screen = camera->WorldToScreenPoint(at);
    return {screen.x, screen.y};
}

// Press and release fall in different frames, and two more frames run after the release, so
// callers can check the result at once.
void Tap(eng::Vec2 point) {
    eng::Input::InjectPointerDown(point);
    engtest::StepFrames(2);
    eng::Input::InjectPointerUp(point);
    engtest::StepFrames(2);
}

} // namespace

TEST_F(UISettingsTest, ThePointerAndTheEscapeKeyCloseThePageThroughTheRealInputPath) {
    Boot(true, 3);
    struct Case {
        const char* name;
        void (*close)(UISettings&);
    };
    const Case cases[] = {
        {"tap on the close button", [](UISettings& p) { Tap(ScreenPoint(p.View()->CloseButton())); }},
        {"tap on the backdrop above the panel",
         [](UISettings& p) { Tap(ScreenPoint(p.View()->BackgroundImage(), 0.5f, 0.97f)); }},
        {"Escape",
         [](UISettings&) {
             // Down and up are a Step apart, and the release keeps the key from staying held for
             // later steps.
             eng::Input::InjectKeyDown(eng::Key::Escape);
             Step();
             eng::Input::InjectKeyUp(eng::Key::Escape);
             Step();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UISettings* page = ShowSettings();
        // Gives the page more frames before its rectangles are measured for the tap.
        Step(2);
        ASSERT_TRUE(page->IsOpened());
        // A tap that fell through to the menu could open a panel there, so the count is compared
        // before and after.
        const auto panels = BrineFramework::GameModule::UI()->Panels().Size();
        c.close(*page);
        EXPECT_FALSE(page->IsOpened());
        EXPECT_TRUE(Shown<UIMainMenu>()) << "the screen below stays";
        EXPECT_EQ(BrineFramework::GameModule::UI()->Panels().Size(), panels) << "nothing below took the tap";
    }
    // A tap inside the panel (away from its buttons) keeps the page open.
    UISettings* page = ShowSettings();
    Step(2);
    // 0.05 up the panel is just above its lower edge.
    Tap(ScreenPoint(page->View()->PanelNode(), 0.5f, 0.05f));
    EXPECT_TRUE(page->IsOpened());
}

TEST_F(UISettingsTest, TheBotGetsPastAnOpenSettingsPage) {
    Boot(true, 3);
    UISettings* page = ShowSettings();
    ASSERT_TRUE(page->IsOpened());
    // Nothing below calls the bot; it must act from the stepped frames alone while it is in scope.
    // Its messages are dropped.
    AutoPlayer bot([](const std::string&) {});
    // The limit of 120 steps ends the loop even if the bot never closes the page.
    for (int i = 0; i < 120 && page->IsOpened(); ++i) {
        Step();
    }
    EXPECT_FALSE(page->IsOpened());
}

TEST_F(UISettingsTest, TheInLevelSettingsButtonOpensThePageOverTheLevelAndItsCloseButtonReturnsToIt) {
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    auto* game = kit::PageManager::GetPage<UIGame>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->IsPageDisplayed());
    eng::Button* gear = game->View()->SettingBtn.Get();
    ASSERT_NE(gear, nullptr);
    // The page is opened by a real tap on the level's own button, not through ShowSettings.
    Tap(ScreenPoint(gear));
    UISettings* page = Page();
    ASSERT_TRUE(page->IsOpened());
    EXPECT_FALSE(RaycastController::IsPickingOpen()) << "the board takes no taps under the page";
    Tap(ScreenPoint(page->View()->CloseButton()));
    EXPECT_FALSE(page->IsOpened());
    EXPECT_TRUE(game->IsPageDisplayed());
}
