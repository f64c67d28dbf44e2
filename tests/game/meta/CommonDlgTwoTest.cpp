// The confirm dialog: each button's answer reaches the callback once, after the dialog has closed.
#include "game/meta/CommonDlgTwo.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/meta/MetaFixture.h"

using meta::CommonDlgTwo;

namespace {

// Opens the confirm dialog in its long form (title, text, callback) and its short form (text,
// callback), then presses a button found by path. Answers are collected in a vector, so one
// comparison checks both the value and the number of calls.
class CommonDlgTwoTest : public metatest::MetaFixture {};

} // namespace

TEST_F(CommonDlgTwoTest, EachButtonAnswersOnceAfterTheClose) {
    struct Case {
        const char* button;
        bool answer;
    };
    const Case cases[] = {{"Frame/sureButton", true}, {"Frame/cancelButton", false}, {"Frame/closeButton", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::vector<bool> answers;
        // The lambda captures a vector that belongs to this pass of the loop, so an answer from
        // one button cannot be counted for the next.
        auto dlg = CommonDlgTwo::ShowDlg("Title", "Sure?", [&](bool ok) {
            EXPECT_FALSE(UI().ExistPanel<CommonDlgTwo>());
            answers.push_back(ok);
        });
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(Part<eng::Text>(*dlg, "Frame/titleText")->text(), "Title");
        EXPECT_EQ(Part<eng::Text>(*dlg, "Frame/descText")->text(), "Sure?");
        StepTime(0.3);
        Press(Part<eng::Button>(*dlg, c.button));
        // For the cancel button the expected list is {false}. A second call would make it {false,
        // false} and fail, as would no call at all.
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
    }
}

TEST_F(CommonDlgTwoTest, TheShortFormTakesTheNoticeTitleAndAReshowReplacesTheCallback) {
    int firstCalls = 0;
    std::vector<bool> answers;
    auto dlg = CommonDlgTwo::ShowDlg("one", [&](bool) { ++firstCalls; });
    auto again = CommonDlgTwo::ShowDlg("two", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(dlg, again);
    EXPECT_EQ(Part<eng::Text>(*dlg, "Frame/titleText")->text(), BrineFramework::LocalizeMgr::GetString("CommonDlg_1"));
    EXPECT_EQ(Part<eng::Text>(*dlg, "Frame/descText")->text(), "two");
    StepTime(0.3);
    Press(Part<eng::Button>(*dlg, "Frame/sureButton"));
    // The first callback counts calls whatever the answer, so 0 means it was dropped, not that it
    // was told no.
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(answers, std::vector<bool>{true});
}
