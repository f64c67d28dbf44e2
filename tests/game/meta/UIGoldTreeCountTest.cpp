// The main-menu badge of the gold-tree event: shown with a board and the event's button, counting down to the
// end of the event day, "Finished" once the day or the player's board is over; the no-network mark.
#include "game/meta/UIGoldTreeCount.h"

#include <gtest/gtest.h>

#include "engine/scene/Instantiate.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEvent.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/RankData.h"
#include "game/meta/MetaFixture.h"

using meta::UIGoldTreeCount;

using app::EventNameDef;
using app::GPUserData;
using app::GPUserDataManager;
using app::GameData;

namespace {

// Runs the gold-tree badge on a small node tree built from JSON, with the clock pinned to a day of
// the event. SetUp joins the player to that day's board, and the tests then change the board, the
// joined flag or the clock and read the badge's visibility and text. CheckStartCount decides
// whether the badge shows and counts, after which stepping time drives the ticks.
class UIGoldTreeCountTest : public metatest::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        datatest::SetUtc(2025, 10, 8, 12);
        GameData::SetBFromStartScene(true);
        GameData::SetBHideNewFunc(false);
        Record().SetLevelNum(20);
        Record().SetGoldenTreeActOpen(true);
        // The clock is pinned above first, so this is the board of the pinned day.
        Record().SetGoldenTreeBoardId(GameData::Rank()->GetCurrentBoardId());
        // The component's three fields name child nodes, so the names on both sides have to agree.
        // The rank label starts as "#9" so that finding it empty later proves the badge cleared
        // it.
        const nlohmann::ordered_json badge = {
            {"name", "Badge"},
            {"components",
             {{{"type", "RectTransform"}},
              {{"type", "UIGoldTreeCount"}, {"timeText", "timeText"}, {"noNetSp", "noNetSp"}, {"rankLb", "rankLb"}}}},
            {"children",
             {{{"name", "timeText"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}, {"text", "-"}}}}},
              {{"name", "noNetSp"}, {"components", {{{"type", "RectTransform"}}}}},
              {{"name", "rankLb"},
               {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}, {"text", "#9"}}}}}}}};
        eng::Node* node = eng::InstantiateFromJson(badge, UI().UILayerRoot()->node(), "badge");
        ASSERT_NE(node, nullptr);
        m_badge = node->GetComponent<UIGoldTreeCount>();
        ASSERT_NE(m_badge, nullptr);
        Step();
    }
    void TearDown() override {
        GameData::SetBHideNewFunc(true);
        MetaFixture::TearDown();
    }
    static GPUserData& Record() { return GPUserDataManager::GPUserData(); }
    // Reads the mark's own flag, which does not depend on whether the badge above it is active.
    [[nodiscard]] bool NoNetShown() const { return m_badge->node()->Find("noNetSp")->activeSelf(); }

    UIGoldTreeCount* m_badge = nullptr;
};

} // namespace

TEST_F(UIGoldTreeCountTest, TheBadgeShowsOnlyWithABoardAndTheEventsButton) {
    EXPECT_EQ(m_badge->node()->Find("rankLb")->GetComponent<eng::Text>()->text(), "") << "emptied at start";
    struct Case {
        int boardId;
        bool joined;
        bool shown;
    };
    const int today = GameData::Rank()->GetCurrentBoardId();
    // The second and third rows each remove one condition from the first, the board or the joined
    // flag, and either is enough to hide the badge.
    const Case cases[] = {{today, true, true}, {-1, true, false}, {today, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boardId << (c.joined ? " joined" : ""));
        Record().SetGoldenTreeBoardId(c.boardId);
        Record().SetGoldenTreeActOpen(c.joined);
        m_badge->CheckStartCount();
        EXPECT_EQ(m_badge->node()->activeSelf(), c.shown);
        EXPECT_EQ(m_badge->Counting(), c.shown);
    }
}

TEST_F(UIGoldTreeCountTest, TheCountDownTicksEverySecondAndEndsFinishedWithAnOlderBoard) {
    datatest::SetUtc(2025, 10, 8, 23, 59, 55);
    m_badge->CheckStartCount();
    // The extra 0.05 s puts this check just past the first tick, and the one-second steps below
    // then end just past the following ones.
    StepTime(1.05);
    // The expected text is one second more than the distance to midnight: 23:59:55 gives 6 and
    // 23:59:58 gives 3.
    EXPECT_EQ(m_badge->ShownText(), "00:00:06");
    datatest::SetUtc(2025, 10, 8, 23, 59, 58);
    StepTime(1.0);
    EXPECT_EQ(m_badge->ShownText(), "00:00:03");
    Record().SetGoldenTreeBoardId(GameData::Rank()->GetCurrentBoardId() - 1); // the player's board is yesterday's
    // CheckStartCount is not called again, so it is the running tick that notices the older board
    // and ends the count.
    StepTime(1.0);
    EXPECT_EQ(m_badge->ShownText(), BrineFramework::LocalizeMgr::GetString("UI_Finished"));
    EXPECT_FALSE(m_badge->Counting());
}

TEST_F(UIGoldTreeCountTest, TheNoNetworkMarkShowsUntilABoardArrives) {
    m_badge->RefreshNetSp();
    EXPECT_TRUE(NoNetShown());
    // The board is stored before the event goes out, and the event's own payload is an empty
    // object, so a listener finds the board in the rank data.
    GameData::Rank()->SaveGetLeaderBoardData(R"({"boardlist":[{"playerId":"a","score":9}]})");
    BrineFramework::GameEvent::Send(static_cast<int>(EventNameDef::GetLeaderBoardSuc), std::string("{}"));
    EXPECT_FALSE(NoNetShown());
}
