// The privacy prompt: asked only up to level four without a stored consent; a tap on its button stores the consent,
// closes it and continues.
#include "game/meta/UIPrivacyDlg.h"

#include <gtest/gtest.h>

#include "engine/data/PlayerPrefs.h"
#include "engine/platform/SystemServices.h"
#include "game/app/BootFixture.h"
#include "game/app/GPUserDataManager.h"
#include "game/meta/UIGameFunc.h"

using meta::UIGameFunc;
using meta::UIPrivacyDlg;

using app::GPUserDataManager;

namespace {

class UIPrivacyDlgTest : public boottest::BootFixture {
protected:
    static eng::Button* Button(const std::shared_ptr<UIPrivacyDlg>& prompt, const char* name) {
        eng::Button* button = nullptr;
        (void)prompt->FindComponent(name, button);
        return button;
    }
};

} // namespace

TEST_F(UIPrivacyDlgTest, ConsentIsAskedOnlyUpToLevelFourWithoutAStoredConsentAndATapOnAcceptContinues) {
    struct Case {
        int levelNum;
        int stored;
        bool runsAtOnce;
    };
    const Case cases[] = {{4, 0, false}, {5, 0, true}, {0, 1, true}, {0, -3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelNum << " / " << c.stored);
        GPUserDataManager::Instance()->SetLevelNum(c.levelNum);
        eng::PlayerPrefs::SetInt(UIGameFunc::PRIVACY_KEY, c.stored);
        int runs = 0;
        UIGameFunc::CheckShowPrivacyDlg([&] { ++runs; });
        EXPECT_EQ(runs, c.runsAtOnce ? 1 : 0);
        std::shared_ptr<UIPrivacyDlg> prompt = UIPrivacyDlg::Instance();
        EXPECT_EQ(prompt != nullptr, !c.runsAtOnce);
        if (prompt != nullptr) {
            StepTime(0.5); // the open animation
            fwtest::Tap(fwtest::CentreOf(Button(prompt, "okBtn")->node()));
            EXPECT_EQ(runs, 1);
            EXPECT_EQ(eng::PlayerPrefs::GetInt(UIGameFunc::PRIVACY_KEY, 0), 1);
            Step();
            EXPECT_EQ(UIPrivacyDlg::Instance(), nullptr);
        }
    }
    UIGameFunc::CheckShowPrivacyDlg({}); // an empty action is fine
}

TEST_F(UIPrivacyDlgTest, TheLinksOpenThePagesAndThePromptStaysUntilAccepted) {
    std::vector<std::string> opened;
    eng::SystemServices::SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    GPUserDataManager::Instance()->SetLevelNum(0);
    eng::PlayerPrefs::DeleteKey(UIGameFunc::PRIVACY_KEY);
    int runs = 0;
    UIGameFunc::CheckShowPrivacyDlg([&] { ++runs; });
    std::shared_ptr<UIPrivacyDlg> prompt = UIPrivacyDlg::Instance();
    ASSERT_NE(prompt, nullptr);
    StepTime(0.5); // the open animation
    fwtest::Tap(fwtest::CentreOf(Button(prompt, "privacyBtn")->node()));
    fwtest::Tap(fwtest::CentreOf(Button(prompt, "serviceBtn")->node()));
    EXPECT_TRUE(UI().HandleTopPanelEsc());
    Step();
    EXPECT_EQ(UIPrivacyDlg::Instance(), prompt) << "neither the links nor the back key close it";
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(opened.size(), 2u);
    eng::SystemServices::SetLauncher(nullptr);
}
