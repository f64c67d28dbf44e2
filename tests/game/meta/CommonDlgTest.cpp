// The message dialog: one dialog at a time, the later text and action win, the action runs after the close.
#include "game/meta/CommonDlg.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/meta/MetaFixture.h"

using meta::CommonDlg;

namespace {

// Shows the message dialog through CommonDlg::ShowDlg, finds its parts by node path and presses
// the sure button. The callbacks touch locals captured by reference, so the outcome can be read
// right after the press.
class CommonDlgTest : public metatest::MetaFixture {};

} // namespace

TEST_F(CommonDlgTest, ASecondShowReusesTheDialogAndOnlyTheLaterActionRuns) {
    int first = 0;
    int second = 0;
    auto dlg = CommonDlg::ShowDlg("first", [&] { ++first; });
    ASSERT_NE(dlg, nullptr);
    auto again = CommonDlg::ShowDlg("second", [&] {
        ++second;
        EXPECT_FALSE(UI().ExistPanel<CommonDlg>()) << "the action runs after the close";
    });
    // Both calls have to return the same object, which is why the second text can be read through
    // the first handle.
    EXPECT_EQ(again, dlg);
    EXPECT_EQ(Part<eng::Text>(*dlg, "Frame/descText")->text(), "second");
    EXPECT_EQ(Part<eng::Text>(*dlg, "Frame/titleText")->text(), BrineFramework::LocalizeMgr::GetString("CommonDlg_1")) << "the asset's title, translated";
    StepTime(0.3);
    Press(Part<eng::Button>(*dlg, "Frame/sureButton"));
    // The second show replaces the first action. Were both kept, first would be 1 here.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(UI().ExistPanel<CommonDlg>());
}

TEST_F(CommonDlgTest, AnEmptyActionIsSkipped) {
    auto dlg = CommonDlg::ShowDlg("text", {});
    ASSERT_NE(dlg, nullptr);
    StepTime(0.3);
    Press(Part<eng::Button>(*dlg, "Frame/sureButton"));
    EXPECT_FALSE(UI().ExistPanel<CommonDlg>());
}
