// The privacy prompt: asked only up to level four without a stored consent; a tap on its button stores the consent,
// closes it and continues.
#include "game/meta/UIPrivacyDlg.h"

#include <gtest/gtest.h>

#include "engine/data/PlayerPrefs.h"
#include "engine/platform/SystemServices.h"
#include "game/app/BootFixture.h"
#include "game/app/GPUserDataManager.h"
#include "game/meta/ConsentGateCases.h"
#include "game/meta/UIGameFunc.h"

using meta::UIGameFunc;
using meta::UIPrivacyDlg;

using app::GPUserDataManager;

namespace {

// Checks when the privacy prompt appears and what makes it go away, using real taps at the centre
// of its buttons. The level and the stored consent key decide whether the prompt is asked, so they
// are set before the gate is called. The shared gate cases get two callbacks, one that accepts a
// prompt and one that steps a frame.
class UIPrivacyDlgTest : public boottest::BootFixture {
protected:
    // The pointer starts as null and stays so when the prompt has no button of that name.
    static eng::Button* Button(const std::shared_ptr<UIPrivacyDlg>& prompt, const char* name) {
        eng::Button* button = nullptr;
        (void)prompt->FindComponent(name, button);
        return button;
    }
};

} // namespace

TEST_F(UIPrivacyDlgTest, ConsentIsAskedOnlyUpToLevelFourWithoutAStoredConsentAndATapOnAcceptContinues) {
    metatest::WalkConsentGate(
        [this](const std::shared_ptr<UIPrivacyDlg>& prompt) {
            StepTime(0.5); // the open animation
            fwtest::Tap(fwtest::CentreOf(Button(prompt, "okBtn")->node()));
        },
        [this] { Step(); });
}

TEST_F(UIPrivacyDlgTest, TheLinksOpenThePagesAndThePromptStaysUntilAccepted) {
    std::vector<std::string> opened;
    // Stands in for the system launcher: it records the last argument of each launch and reports
    // success, so no page really opens.
    eng::SystemServices::SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    // Level 0 and no stored consent are the state in which the gate must ask.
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
    // The launcher writes into a local vector, so it is taken out before the test ends.
    eng::SystemServices::SetLauncher(nullptr);
}
