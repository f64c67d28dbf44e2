// The in-level gold-tree counter: shown only while the event runs, counting landed trees up to the level's total.
#include "game/meta/UIGoldTreeGame.h"

#include <gtest/gtest.h>

#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/board/LevelController.h"
#include "game/meta/MetaFixture.h"
#include "game/meta/UIGoldTreePanels.h"

using board::InGameGoldenTreeData;
using board::LevelController;
using meta::UIGoldTreeGame;
using meta::UIGoldTreeHelp;

using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;

namespace goldtreetest {

/// The counter under the UI's layer root, in a level with trees golden trees, the event running or not.
class GoldTreeGameFixture : public metatest::MetaFixture {
protected:
    // The level's data come first, then the counter that reads them. Noon lies outside the hours
    // from 0:00 to 3:59 in which the counter stays hidden, and the closing Step gives the counter
    // a frame before a test sends it anything.
    void SetUp() override {
        MetaFixture::SetUp();
        datatest::SetUtc(2025, 10, 8, 12);
        GameData::SetBFromStartScene(true);
        GameData::SetBHideNewFunc(false);
        GPUserDataManager::GPUserData().SetLevelNum(20);
        LevelController::GoldenTreeData = std::make_shared<InGameGoldenTreeData>();
        m_counter = UIGoldTreeGame::CreateUnder(UI().UILayerRoot()->node());
        ASSERT_NE(m_counter, nullptr);
        Step();
    }
    void TearDown() override {
        // A test may destroy the counter and reset the pointer itself, so an empty one is skipped.
        // The counter goes before the level data it reads and before the base fixture's teardown.
        if (m_counter != nullptr) {
            m_counter->Destroy();
        }
        m_counter.reset();
        LevelController::GoldenTreeData.reset();
        GameData::SetBHideNewFunc(true);
        MetaFixture::TearDown();
    }
    static void EventRuns(bool on) { GPUserDataManager::GPUserData().SetGoldenTreeActOpen(on); }
    // Changes the level's data alone. The label keeps its old text until a level-shown message, or
    // ShowDefaultPer on a visible counter, reads the data again.
    static void Level(int max, int current) {
        LevelController::GoldenTreeData->SetMaxGoldenTreeCnt(max);
        LevelController::GoldenTreeData->SetCurrentGoldenTreeCnt(current);
    }
    static void Send(EventNameDef id) { BrineFramework::GameEvent::Send(static_cast<int>(id)); }
    [[nodiscard]] bool Shown() const { return m_counter->Shown(); }

    // A shared pointer, so a test can still read the object after Destroy, until the pointer is
    // reset.
    std::shared_ptr<UIGoldTreeGame> m_counter;
};

} // namespace goldtreetest

using goldtreetest::GoldTreeGameFixture;

TEST_F(GoldTreeGameFixture, ALevelShownLoadsTheCountsOnlyWhileTheEventRuns) {
    EXPECT_FALSE(Shown()) << "hidden when it starts";
    struct Case {
        bool running;
        EventNameDef id;
        bool shown;
        const char* label;
    };
    // The order of the rows matters: the last one begins with the counter still on screen from the
    // row before, so it proves that the message hides the counter when the event is off.
    const Case cases[] = {{true, EventNameDef::LoadLevelAnimFinish, true, "1/5"},
                          {true, EventNameDef::LoadSaveLevelAnimFinish, true, "1/5"},
                          {false, EventNameDef::LoadLevelAnimFinish, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        EventRuns(c.running);
        Level(5, 1);
        Send(c.id);
        EXPECT_EQ(Shown(), c.shown);
        if (c.label != nullptr) {
            EXPECT_EQ(m_counter->LabelText(), c.label);
        }
    }
}

TEST_F(GoldTreeGameFixture, LandedTreesCountUpToTheLevelsTotalAndNotOutsideTheEvent) {
    EventRuns(true);
    Level(2, 0);
    Send(EventNameDef::LoadLevelAnimFinish);
    Send(EventNameDef::GoldTreeCollected);
    EXPECT_EQ(m_counter->LabelText(), "1/2");
    Send(EventNameDef::GoldTreeCollected);
    // The third landing against a total of two: the count goes 1, 2 and then stays at 2.
    Send(EventNameDef::GoldTreeCollected);
    EXPECT_EQ(m_counter->LabelText(), "2/2") << "never past the total";
    EventRuns(false);
    // Still on screen from the landings above, the counter is hidden by hand, so that the last
    // check can tell whether this landing brings it back.
    m_counter->SetVisible(false);
    Send(EventNameDef::GoldTreeCollected);
    EXPECT_EQ(m_counter->CurrentCount(), 2);
    EXPECT_FALSE(Shown()) << "a landing outside the event neither counts nor shows the counter";
}

TEST_F(GoldTreeGameFixture, ShowDefaultPerReloadsOnlyAShownCounter) {
    EventRuns(true);
    Level(4, 1);
    Send(EventNameDef::LoadLevelAnimFinish);
    // The data move from 1 to 3 trees without a message. While hidden the counter ignores
    // ShowDefaultPer and keeps 1/4; once visible, the same call reads 3/4.
    Level(4, 3);
    m_counter->SetVisible(false);
    m_counter->ShowDefaultPer();
    EXPECT_EQ(m_counter->LabelText(), "1/4");
    m_counter->SetVisible(true);
    m_counter->ShowDefaultPer();
    EXPECT_EQ(m_counter->LabelText(), "3/4");
}

TEST_F(GoldTreeGameFixture, TheCounterStopsListeningWhenDestroyed) {
    EventRuns(true);
    Level(3, 0);
    Send(EventNameDef::LoadLevelAnimFinish);
    std::weak_ptr<UIGoldTreeGame> weak = m_counter;
    m_counter->Destroy();
    Step();
    Send(EventNameDef::GoldTreeCollected); // no listener left to reach a destroyed view
    Send(EventNameDef::LoadLevelAnimFinish);
    EXPECT_EQ(m_counter->CurrentCount(), 0);
    // With the pointer empty, TearDown does not call Destroy a second time.
    m_counter.reset();
}

TEST_F(GoldTreeGameFixture, TheCountersButtonOpensTheRulesOutsideDebugMode) {
    EventRuns(true);
    Level(2, 0);
    Send(EventNameDef::LoadLevelAnimFinish);
    Press(Part<eng::Button>(*m_counter, "counterBox/helpBtn"));
    Step(3);
    EXPECT_TRUE(UI().ExistPanel<UIGoldTreeHelp>());
}

TEST_F(GoldTreeGameFixture, TheCounterStaysHiddenInTheEventsDailyClosedWindow) {
    EventRuns(true);
    Level(3, 1);
    struct Case {
        int hour, minute;
        bool shown;
    };
    // Both edges of the window, in UTC: 3:59 is its last closed minute and 4:00 the first open
    // one; 23:59 is still open and 0:00 closed.
    const Case cases[] = {{0, 0, false}, {3, 59, false}, {4, 0, true}, {23, 59, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        datatest::SetUtc(2025, 10, 9, c.hour, c.minute);
        // Each row starts hidden, so a visible counter is the work of this row's message and not
        // left over from the row before.
        m_counter->SetVisible(false);
        Send(EventNameDef::LoadLevelAnimFinish);
        EXPECT_EQ(Shown(), c.shown);
    }
}
