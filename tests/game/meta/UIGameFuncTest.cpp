// The feature-dialog helpers: the privacy consent and the league board view.
#include "game/meta/UIGameFunc.h"

#include <gtest/gtest.h>

#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Node.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/SaveTestFixture.h"
#include "game/meta/UIPrivacyDlg.h"
#include "game/meta/UIRankView.h"

namespace {

class UIGameFuncTest : public apptest::SaveFixture {};

} // namespace

TEST_F(UIGameFuncTest, ConsentIsAskedOnlyUpToLevelFourWithoutAStoredConsent) {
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
        EXPECT_EQ(UIPrivacyDlg::Instance() != nullptr, !c.runsAtOnce);
        if (UIPrivacyDlg* dialog = UIPrivacyDlg::Instance()) {
            dialog->OnAgree();
            EXPECT_EQ(runs, 1);
            EXPECT_EQ(eng::PlayerPrefs::GetInt(UIGameFunc::PRIVACY_KEY, 0), 1);
            Step();
            EXPECT_EQ(UIPrivacyDlg::Instance(), nullptr);
        }
    }
    UIGameFunc::CheckShowPrivacyDlg({}); // an empty action is fine
}

TEST_F(UIGameFuncTest, TheLiveBoardViewIsShownAgainElseANewOneOpens) {
    UIRankView* first = UIGameFunc::OpenRankView();
    ASSERT_NE(first, nullptr);
    first->node()->SetActive(false);
    EXPECT_EQ(UIGameFunc::OpenRankView(), first);
    EXPECT_TRUE(first->node()->activeSelf());
    eng::Destroy(first->node());
    Step();
    UIRankView* second = UIGameFunc::OpenRankView();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(UIRankView::Instance(), second);
}
