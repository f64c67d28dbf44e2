// The login screen: the quote split, the privacy check, the bar, the wait before the switch, one switch only.
#include "game/app/LoginUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/app/BootFixture.h"
#include "game/app/GPUserDataManager.h"
#include "game/meta/UIGameFunc.h"
#include "game/meta/UIPrivacyDlg.h"

using meta::UIGameFunc;
using meta::UIPrivacyDlg;

using app::GPUserDataManager;
using app::GameSceneName;
using app::LoginUI;
using app::SceneLoaderHelper;

namespace {

// Opens the login screen and moves its clock in small fixed frames, so the bar and the scene
// switch can be checked at chosen moments. Stored preferences pick the path: consent decides
// whether the privacy prompt holds the screen back, and a local save decides how long the switch
// waits. The tests read the result from the screen's own flag and from the scene name kept by
// SceneLoaderHelper, which is static and must be reset between rounds.
class LoginUITest : public boottest::BootFixture {
protected:
    std::shared_ptr<LoginUI> Open() {
        std::shared_ptr<LoginUI> login = UI().OpenPanel<LoginUI>();
        // ASSERT_NE cannot be used here, because it returns without a value and this method
        // returns a pointer.
        EXPECT_NE(login, nullptr);
        return login;
    }
    [[nodiscard]] float Fill() const {
        // Looks for the panel before getting it; -1 then tells a closed screen apart from an open
        // one whose bar is at 0.
        std::shared_ptr<LoginUI> login = UI().ExistPanel<LoginUI>() ? UI().GetPanel<LoginUI>() : nullptr;
        return login != nullptr ? login->LoadingFill() : -1.0f;
    }
    /// Steps to the given time after the opening, in 0.05 s frames.
    void StepTo(double seconds) {
        // Adding 0.05 repeatedly is not exact in binary, so the sum can end just under the target;
        // the small margin prevents an extra frame in that case.
        while (m_elapsed + 1e-6 < seconds) {
            Step(1, 0.05f);
            m_elapsed += 0.05;
        }
    }
    // Counts only the frames run through StepTo. Direct calls to Step leave it unchanged, so it
    // has to be set back to 0 when a screen is opened again on the absolute times.
    double m_elapsed = 0.0;
};

} // namespace

TEST_F(LoginUITest, AQuoteSplitsAtEachRunOfHyphensOrEmDashes) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // A run consists of one kind of dash: three hyphens or two em dashes split once, but a hyphen
    // followed by an em dash splits twice and leaves an empty piece between them. Spaces around a
    // dash stay in the pieces, and empty text gives one empty piece, not an empty list.
    const Case cases[] = {
        {"Well begun is half done. -- Aristotle", {"Well begun is half done. ", " Aristotle"}},
        {"A-B", {"A", "B"}},
        {"天道酬勤——曾国藩", {"天道酬勤", "曾国藩"}},
        {"one - two --- three", {"one ", " two ", " three"}},
        {"mixed -— runs", {"mixed ", "", " runs"}},
        {"no dash", {"no dash"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LoginUI::SplitQuote(c.text), c.pieces);
    }
}

TEST_F(LoginUITest, WithConsentStoredTheBarFillsOverThreeSecondsAndTheSwitchBeginsAtThreePointTwoWithASave) {
    struct Case {
        bool localSave;
        double switchAt;
    };
    for (const Case c : {Case{false, 4.2}, Case{true, 3.2}}) {
        SCOPED_TRACE(c.localSave);
        // The first round ends in the game scene, so the second must start from a clean state with
        // no panel left.
        Reset();
        UI().DestroyAllPanel();
        eng::PlayerPrefs::SetInt(UIGameFunc::PRIVACY_KEY, 1);
        if (c.localSave) {
            eng::PlayerPrefs::SetString(GPUserDataManager::GetStorageKey(), "{}");
        } else {
            eng::PlayerPrefs::DeleteKey(GPUserDataManager::GetStorageKey());
        }
        m_elapsed = 0.0;
        std::shared_ptr<LoginUI> login = Open();
        StepTo(0.15);
        EXPECT_EQ(Fill(), 0.0f) << "nothing before the 0.2 s check";
        StepTo(1.7);
        // (1.7 - 0.2) / 3 = 0.5. One frame moves the bar by about 0.017, so the tolerance allows
        // for a few frames of delay.
        EXPECT_NEAR(Fill(), 0.5f, 0.05f);
        StepTo(3.15);
        EXPECT_NEAR(Fill(), 1.0f, 0.03f) << "the bar fills from 0.2 s to 3.2 s";
        // The switch time is bracketed by two frames on each side: not yet at 0.1 s before, done
        // at 0.1 s after.
        StepTo(c.switchAt - 0.1);
        EXPECT_FALSE(login->HasEnterGame());
        EXPECT_EQ(SceneLoaderHelper::RunningSceneName(), GameSceneName::StartScene);
        StepTo(c.switchAt + 0.1);
        EXPECT_TRUE(login->HasEnterGame());
        EXPECT_EQ(SceneLoaderHelper::RunningSceneName(), GameSceneName::GameScene);
        // The scene name already changes when the switch begins; these frames let the load
        // complete, which is when the panels are destroyed.
        Step(10);
        EXPECT_TRUE(InGameScene());
        EXPECT_FALSE(UI().ExistPanel<LoginUI>()) << "the completion destroys every panel";
    }
}

TEST_F(LoginUITest, ANewPlayerWaitsOnThePrivacyPromptAndTheTimingsCountFromTheAcceptance) {
    eng::PlayerPrefs::DeleteKey(UIGameFunc::PRIVACY_KEY);
    std::shared_ptr<LoginUI> login = Open();
    // Far beyond the latest switch time of 4.2 s, so an empty bar here means the screen is waiting
    // for the prompt and is not merely slow.
    StepTo(10.0);
    std::shared_ptr<UIPrivacyDlg> prompt = UIPrivacyDlg::Instance();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(login->HasEnterGame());
    prompt->OnAgree();
    EXPECT_EQ(eng::PlayerPrefs::GetInt(UIGameFunc::PRIVACY_KEY, 0), 1);
    // The 0.2 s check is already behind, so the 3 s fill starts at the acceptance and one more
    // frame is enough to see it full.
    StepTo(10.0 + 3.05);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    // 4.3 s is past the longer of the two switch times in the test above.
    StepTo(10.0 + 4.3);
    EXPECT_TRUE(login->HasEnterGame());
}

TEST_F(LoginUITest, EnterGameSwitchesOnceAndAClosedScreenNeverSwitches) {
    std::shared_ptr<LoginUI> login = Open();
    login->EnterGame();
    EXPECT_EQ(SceneLoaderHelper::RunningSceneName(), GameSceneName::GameScene);
    // Puts the scene name back to StartScene, so a second switch would show up as GameScene below.
    SceneLoaderHelper::Reset();
    login->EnterGame();
    EXPECT_EQ(SceneLoaderHelper::RunningSceneName(), GameSceneName::StartScene) << "the second call does nothing";

    Step(10);
    Reset();
    eng::PlayerPrefs::SetInt(UIGameFunc::PRIVACY_KEY, 1);
    std::shared_ptr<LoginUI> again = Open();
    // Stops at 1 s, after the 0.2 s check but well before either switch time, so the screen is
    // destroyed in the middle of its wait.
    StepTo(m_elapsed + 1.0);
    UI().DestroyAllPanel();
    // Five more seconds go past the 4.2 s mark, when a wait that was still running would have
    // switched.
    StepTo(m_elapsed + 5.0);
    EXPECT_FALSE(again->HasEnterGame()) << "destroying the screen kills its wait";
    EXPECT_EQ(SceneLoaderHelper::RunningSceneName(), GameSceneName::StartScene);
}
