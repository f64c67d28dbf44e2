// The feature-dialog helpers: the privacy and rating gates, the league board view, the purchase results.
#include "game/meta/UIGameFunc.h"

#include <gtest/gtest.h>

#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Node.h"
#include "game/app/GPUserDataManager.h"
#include "game/meta/ConsentGateCases.h"
#include "game/meta/MetaFixture.h"
#include "game/meta/UIPackNoAdGetDlg.h"
#include "game/meta/UIPrivacyDlg.h"
#include "game/meta/UIRankView.h"
#include "game/meta/UIRatesDlg.h"
#include "game/meta/UIShopGetDlg.h"

using meta::UIGameFunc;
using meta::UIPackNoAdGetDlg;
using meta::UIPrivacyDlg;
using meta::UIRatesDlg;
using meta::UIShopGetDlg;

using app::GPUserDataManager;

namespace {

// Calls the UIGameFunc helpers directly and checks which dialog opens and what is written to the
// player data. The gates are walked through tables of level and stored preference. The consent
// table is shared, so this test supplies just the way to accept and the way to step a frame.
class UIGameFuncTest : public metatest::MetaFixture {};

} // namespace

TEST_F(UIGameFuncTest, ConsentIsAskedOnlyUpToLevelFourWithoutAStoredConsent) {
    // Accepts by calling the dialog's handler, with no button involved.
    metatest::WalkConsentGate([](const std::shared_ptr<UIPrivacyDlg>& dialog) { dialog->OnAgree(); },
                              [this] { Step(); });
}

TEST_F(UIGameFuncTest, TheRatingPromptOpensAtEightAndAtFiftyOnlyAfterLater) {
    struct Case {
        int levelNum;
        int later;
        bool opens;
    };
    // Level 8 opens the prompt whatever was stored, and level 50 needs the later mark. Levels 7
    // and 51 stay closed even with the mark, so the levels are matched exactly and not as a
    // minimum.
    const Case cases[] = {{8, 0, true}, {8, 1, true}, {50, 0, false}, {50, 1, true}, {51, 1, false}, {7, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelNum << " later " << c.later);
        GPUserDataManager::Instance()->SetLevelNum(c.levelNum);
        eng::PlayerPrefs::SetInt(UIRatesDlg::LATER_KEY, c.later);
        UIGameFunc::CheckShowRateDlg();
        // The panel is destroyed after this check, so the one opened by {50, 1} cannot be mistaken
        // for an opening at level 51.
        EXPECT_EQ(UI().ExistPanel<UIRatesDlg>(), c.opens);
        (void)UI().DestroyPanel<UIRatesDlg>();
    }
}

TEST_F(UIGameFuncTest, TheNoAdsDeliveryMarksThePackOwnedAndOpensItsConfirmation) {
    // The pack must not be owned beforehand, or the check after the call would prove nothing.
    ASSERT_FALSE(GPUserDataManager::Instance()->GetBNoAd());
    UIGameFunc::ShowNoAdsBuySucDlg();
    EXPECT_TRUE(GPUserDataManager::Instance()->GetBNoAd());
    EXPECT_TRUE(UI().ExistPanel<UIPackNoAdGetDlg>());
}

TEST_F(UIGameFuncTest, AnUnknownProductOpensTheResultWithNothingGranted) {
    const int coins = GPUserDataManager::Instance()->GetCoin();
    UIGameFunc::ShowCommonBuySucDlg("no.such.product");
    EXPECT_TRUE(UI().ExistPanel<UIShopGetDlg>());
    EXPECT_EQ(GPUserDataManager::Instance()->GetCoin(), coins);
}
