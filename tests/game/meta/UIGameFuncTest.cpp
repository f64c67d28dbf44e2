// The feature-dialog helpers: the league board view (the privacy gate is tested with its prompt).
#include "game/meta/UIGameFunc.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/SaveTestFixture.h"
#include "game/meta/UIRankView.h"

namespace {

class UIGameFuncTest : public apptest::SaveFixture {};

} // namespace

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
