// The level-entry tip: the background and text of the level's style, the board locked while it shows, its
// stay on unscaled time, and a level with no pass rate skipping it.
#include "game/flow/UITipsDlg.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/time/Time.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/app/ConfigHelper.h"
#include "game/board/LevelController.h"
#include "game/board/RaycastController.h"
#include "game/flow/CoinPanelFixture.h"

using flow::UITipsDlg;

using board::LevelController;
using board::RaycastController;

using app::ConfigHelper;

namespace {

// Places the tip from its asset, points LoadedLevelIndex at a level and calls PlayShowTint with a
// callback that counts. The index must be set before that call, since the style and the pass rate
// come from the loaded level. While the tip shows, RaycastController::isActive is false; when the
// stay ends, the board is freed and the callback has run once. Index and lock are static, so they
// outlive a single test.
constexpr const char* ASSET = "Assets/GameRes/Prefabs/Game/UITipsDlg.json";

class UITipsDlgTest : public flowtest::CoinPanelFixture {
protected:
    // A test that stops halfway would leave the board locked and its level index set for the next
    // one, so both are put back before the base cleanup.
    void TearDown() override {
        RaycastController::isActive = true;
        LevelController::LoadedLevelIndex = 0;
        CoinPanelFixture::TearDown();
    }
    /// The first level index of that style (index mod 3) whose pass rate is set or empty.
    static std::optional<int> LevelOfStyle(int style, bool withRate) {
        for (const auto& row : ConfigHelper::Tables()->TbGameLeveConfig().DataList()) {
            // Row ids start at 1 and level indices at 0: id 5 is index 4, which is style 1.
            const int index = row->Id() - 1;
            // With withRate true a row passes when its rate is not empty; with false it passes
            // when the rate is empty.
            if (index % UITipsDlg::STYLES == style && row->PassRate().empty() != withRate) {
                return index;
            }
        }
        return std::nullopt;
    }
};

} // namespace

TEST_F(UITipsDlgTest, EachStyleShowsItsBackgroundAndTextThenFadesAndGoesOn) {
    BrineFramework::LocalizeMgr::Instance()->UpdateSources();
    for (int style = 0; style < UITipsDlg::STYLES; ++style) {
        SCOPED_TRACE(style);
        UITipsDlg* tip = Place<UITipsDlg>(ASSET, true);
        ASSERT_NE(tip, nullptr);
        // The loops below index three entries, so a shorter list has to stop the test here.
        ASSERT_EQ(tip->BgList().size(), 3u);
        const std::optional<int> level = LevelOfStyle(style, true);
        ASSERT_TRUE(level.has_value());
        LevelController::LoadedLevelIndex = *level;
        int done = 0;
        tip->PlayShowTint([&done] { ++done; }, false);
        EXPECT_TRUE(tip->Root()->activeSelf());
        EXPECT_FALSE(RaycastController::isActive);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(tip->BgList()[static_cast<std::size_t>(k)]->activeSelf(), k == style);
        }
        const std::string text = tip->LbList()[static_cast<std::size_t>(style)]->text();
        // Adds 1 to get from the level index back to the row id.
        const std::string rate = ConfigHelper::Tables()->TbGameLeveConfig().GetOrDefault(*level + 1)->PassRate();
        EXPECT_NE(text.find(rate), std::string::npos) << text;
        EXPECT_EQ(text.find("{passRate}"), std::string::npos);
        eng::Time::SetTimeScale(0.0f); // the stay runs on unscaled time
        // At 3.25 s the tip is still up and at 3.6 s it is gone, so the end lies between the two.
        // On scaled time it would not move at all here.
        StepTime(3.25);
        EXPECT_TRUE(tip->Root()->activeSelf());
        EXPECT_EQ(done, 0);
        StepTime(0.35);
        eng::Time::SetTimeScale(1.0f);
        EXPECT_FALSE(tip->Root()->activeSelf());
        EXPECT_TRUE(RaycastController::isActive);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(UITipsDlgTest, TheTermGetsTheStyleDigitAndTheRateFillsTheTranslation) {
    BrineFramework::LocalizeMgr::Instance()->UpdateSources();
    // 4 mod 3 is style 1, and the term's digit is one more, hence the 2.
    std::string expected = BrineFramework::LocalizeMgr::GetString("EnterTheLevelTips2");
    ASSERT_NE(expected.find("{passRate}"), std::string::npos);
    // 10 is the length of "{passRate}" with its braces.
    expected.replace(expected.find("{passRate}"), 10, "35%");
    EXPECT_EQ(UITipsDlg::TipText(4, "35%"), expected);
}

TEST_F(UITipsDlgTest, AResumedLevelShowsTheTipForOneSecond) {
    UITipsDlg* tip = Place<UITipsDlg>(ASSET, true);
    ASSERT_NE(tip, nullptr);
    LevelController::LoadedLevelIndex = LevelOfStyle(0, true).value_or(0);
    int done = 0;
    // The true flag marks a resumed level: not done at 0.9 s, done by 1.3 s, against more than 3 s
    // for a fresh start.
    tip->PlayShowTint([&done] { ++done; }, true);
    StepTime(0.9);
    EXPECT_EQ(done, 0);
    StepTime(0.4);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(RaycastController::isActive);
}

TEST_F(UITipsDlgTest, ALevelWithoutAPassRateGoesOnAtOnceAndAGoneTipFreesTheBoard) {
    UITipsDlg* tip = Place<UITipsDlg>(ASSET, true);
    ASSERT_NE(tip, nullptr);
    const std::optional<int> bare = LevelOfStyle(0, false);
    ASSERT_TRUE(bare.has_value());
    LevelController::LoadedLevelIndex = *bare;
    int done = 0;
    tip->PlayShowTint([&done] { ++done; }, false);
    // No time has been stepped, so the callback must have run inside PlayShowTint itself.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tip->Root()->activeSelf());
    EXPECT_TRUE(RaycastController::isActive);

    LevelController::LoadedLevelIndex = LevelOfStyle(0, true).value_or(0);
    tip->PlayShowTint([&done] { ++done; }, false);
    EXPECT_FALSE(RaycastController::isActive);
    // Destroyed in the middle of its stay, so the unlock has to come from the tip's end and not
    // from its timer.
    eng::Destroy(tip->node());
    Step();
    EXPECT_TRUE(RaycastController::isActive) << "the board is never left locked";
}
