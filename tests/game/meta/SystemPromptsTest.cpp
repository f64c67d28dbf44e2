// The small system prompts: no network, notification permission, quit and the ad-break notice.
#include <gtest/gtest.h>

#include "engine/data/PlayerPrefs.h"
#include "engine/platform/SystemServices.h"
#include "game/meta/MetaFixture.h"
#include "game/meta/NoNetHintDlg.h"
#include "game/meta/UIAdBreakDlg.h"
#include "game/meta/UIApplyNotificationDlg.h"
#include "game/meta/UINoAdPanel.h"
#include "game/meta/UIQuitGameDlg.h"
#include "game/sdk/GPSDKMgr.h"

using meta::NoNetHintDlg;
using meta::UIAdBreakDlg;
using meta::UIApplyNotificationDlg;
using meta::UINoAdPanel;
using meta::UIQuitGameDlg;

using Marrowlight::GameSDK::GPSDKMgr;

namespace {

// Opens each small system prompt, answers it by button, back key, tap or timeout, and checks that
// it closes and what it leaves behind. Side effects are made visible through counting callbacks,
// stored preferences and the panels left open. This key has to match the one the notification
// dialog writes, or the stored answers would read as 0.
constexpr const char* NOTIFICATION_KEY = "notification_permission_requested";

// Adds a GPSDKMgr to the scene without initialising ads or billing. No native device is installed
// here.
class SystemPromptsTest : public metatest::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        eng::SceneManager::GetActiveScene().AddRoot(eng::Node::CreateDetached("SDK"))->AddComponent<GPSDKMgr>();
        Step();
    }
};

} // namespace

TEST_F(SystemPromptsTest, TheNoNetworkDialogBlocksWhileOpenAndTryAgainProbesOnce) {
    int probes = 0;
    NoNetHintDlg::SetRetryDetect([&] { ++probes; });
    auto dlg = UI().OpenPanel<NoNetHintDlg>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(NoNetHintDlg::instance(), dlg.get());
    StepTime(0.3);
    (void)UI().HandleTopPanelEsc();
    // The back key has to leave this dialog open, unlike the notification and quit dialogs below.
    EXPECT_TRUE(UI().ExistPanel<NoNetHintDlg>());
    Press(Part<eng::Button>(*dlg, "Frame/tryAainBtn"));
    EXPECT_FALSE(UI().ExistPanel<NoNetHintDlg>());
    EXPECT_EQ(NoNetHintDlg::instance(), nullptr);
    EXPECT_EQ(probes, 1);
}

TEST_F(SystemPromptsTest, TheNoNetworkDialogsNoAdsButtonOpensTheOfferAfterClosing) {
    auto dlg = UI().OpenPanel<NoNetHintDlg>();
    StepTime(0.3);
    Press(Part<eng::Button>(*dlg, "Frame/noAdsBtn"));
    EXPECT_FALSE(UI().ExistPanel<NoNetHintDlg>());
    // The offer is looked for after a short wait, since it follows the close instead of opening
    // with the press.
    StepTime(0.2);
    EXPECT_TRUE(UI().ExistPanel<UINoAdPanel>());
}

TEST_F(SystemPromptsTest, TheNotificationPromptStoresItsAnswerButNotOnTheBackKey) {
    struct Case {
        const char* button; ///< empty: the back key
        int stored;
    };
    const Case cases[] = {{"", 0}, {"Frame/noBtn", 1}, {"Frame/closeBtn", 1}, {"Frame/yesBtn", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // With the key gone, the default of 0 read below means that this pass stored nothing.
        eng::PlayerPrefs::DeleteKey(NOTIFICATION_KEY);
        auto dlg = UI().OpenPanel<UIApplyNotificationDlg>();
        StepTime(0.3);
        if (*c.button == '\0') {
            EXPECT_TRUE(UI().HandleTopPanelEsc());
        } else {
            Press(Part<eng::Button>(*dlg, c.button));
        }
        EXPECT_FALSE(UI().ExistPanel<UIApplyNotificationDlg>());
        // Off the device "yes" asks no host, so nothing is stored either.
        EXPECT_EQ(eng::PlayerPrefs::GetInt(NOTIFICATION_KEY, 0), c.stored);
    }
}

TEST_F(SystemPromptsTest, TheQuitDialogQuitsOnYesAndClosesOtherwise) {
    int quits = 0;
    // The hook replaces a real quit with a count, so the test process lives on.
    eng::SystemServices::SetQuitHook([&] { ++quits; });
    auto dlg = UI().OpenPanel<UIQuitGameDlg>();
    StepTime(0.3);
    Press(Part<eng::Button>(*dlg, "Frame/noBtn"));
    EXPECT_FALSE(UI().ExistPanel<UIQuitGameDlg>());
    dlg = UI().OpenPanel<UIQuitGameDlg>();
    StepTime(0.3);
    EXPECT_TRUE(UI().HandleTopPanelEsc());
    EXPECT_FALSE(UI().ExistPanel<UIQuitGameDlg>());
    dlg = UI().OpenPanel<UIQuitGameDlg>();
    StepTime(0.3);
    Press(Part<eng::Button>(*dlg, "Frame/yesBtn"));
    // The count was not reset on the way, so 1 also shows that neither the no button nor the back
    // key quit.
    EXPECT_EQ(quits, 1);
    // Removes the hook before the local counter it captures goes out of scope.
    eng::SystemServices::Reset();
}

TEST_F(SystemPromptsTest, TheAdBreakEndsOnceByItsTimerOrByATap) {
    for (const bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tap" : "timer");
        int runs = 0;
        auto dlg = UI().OpenPanel<UIAdBreakDlg>();
        ASSERT_NE(dlg, nullptr);
        // Set after the panel opens but before any time is stepped, so it is in place when the
        // notice ends.
        dlg->afterAct = [&] { ++runs; };
        // The timer pass stops at 1.45 s with nothing run and then steps to 1.55 s, which brackets
        // the end of the notice.
        StepTime(tap ? 0.5 : 1.45);
        EXPECT_EQ(runs, 0);
        if (tap) {
            Press(Part<eng::Button>(*dlg, "emptyButton"));
        } else {
            StepTime(0.1);
        }
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(UI().ExistPanel<UIAdBreakDlg>());
        // The tapped notice has by now been followed to 2.5 s, past the moment its timer would
        // have fired, so a timer left running would show up as a second run.
        StepTime(2.0);
        EXPECT_EQ(runs, 1);
    }
}
