// The dock component: timed moves and clears on the game clock, refused submits, events and no lost tiles.
#include "game/board/DockBehavior.h"

#include "engine/scene/Node.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DockBehaviorTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (int i = 0; i < 12; ++i) {
            m_kinds.push_back(std::make_shared<TileData>(0, i));
        }
        dock = eng::Node::Create("Dock")->AddComponent<DockBehavior>();
        dock->boardTileCount = [this] { return boardTiles; };
        dock->onSlotsFilled = [this] { ++filled; };
        m_subscriptions = {DockBehavior::SubscribeElementAdded([this](PebblorBehavior* t) { added.push_back(t); }),
                           DockBehavior::SubscribeMatchCombined(
                               [this](const std::array<PebblorBehavior*, 3>& t) { combined.push_back(t); })};
    }
    void TearDown() override {
        for (int id : m_subscriptions) {
            DockBehavior::Unsubscribe(id);
        }
        EngineFixture::TearDown();
    }
    /// A tile of kind 'A', 'B', ...
    PebblorBehavior* Tile(char kind) {
        auto* tile = eng::Node::Create(std::string("Tile ") + kind)->AddComponent<PebblorBehavior>();
        tile->Init(m_kinds[static_cast<std::size_t>(kind - 'A')], {0, 0, 0});
        return tile;
    }
    PebblorBehavior* Submit(char kind) {
        PebblorBehavior* tile = Tile(kind);
        EXPECT_TRUE(dock->SubmitToSlot(*tile, false)) << kind;
        return tile;
    }
    void Settle() { StepTime(2.0); }
    [[nodiscard]] std::string Contents() const {
        std::string kinds;
        for (const PebblorBehavior* t : dock->GetOccupiedTileIndices()) {
            kinds += static_cast<char>('A' + t->tileData->index);
        }
        return kinds;
    }

    DockBehavior* dock = nullptr;
    int boardTiles = 10;
    int filled = 0;
    std::vector<PebblorBehavior*> added;
    std::vector<std::array<PebblorBehavior*, 3>> combined;

private:
    std::vector<std::shared_ptr<TileData>> m_kinds;
    std::vector<int> m_subscriptions;
};

} // namespace

TEST_F(DockBehaviorTest, ATripleClearsAfterItsFlightAndDelayAndIsAnnounced) {
    PebblorBehavior* a1 = Submit('A');
    Submit('B');
    PebblorBehavior* a2 = Submit('A');
    PebblorBehavior* a3 = Submit('A');
    EXPECT_EQ(added.size(), 4u);
    StepTime(0.2);
    EXPECT_TRUE(combined.empty()) << "the third tile is still flying";
    StepTime(0.3);
    ASSERT_EQ(combined.size(), 1u);
    EXPECT_EQ(combined[0], (std::array<PebblorBehavior*, 3>{a1, a2, a3}));
    EXPECT_TRUE(a1->node()->activeSelf()) << "the clear waits for its remove delay";
    Settle();
    EXPECT_FALSE(a1->node()->activeSelf()) << "cleared tiles go back to their pool";
    EXPECT_EQ(Contents(), "B");
}

TEST_F(DockBehaviorTest, AFullDockRefusesATileAndReportsIt) {
    for (char k : std::string("ABCDEFG")) {
        Submit(k);
        Settle();
    }
    const int filledBefore = filled;
    PebblorBehavior* extra = Tile('H');
    EXPECT_FALSE(dock->SubmitToSlot(*extra, false)) << "nothing was placed, so no success";
    EXPECT_GT(filled, filledBefore);
    EXPECT_TRUE(extra->node()->activeSelf());
    EXPECT_EQ(Contents(), "ABCDEFG");
}

TEST_F(DockBehaviorTest, ATapDuringTheThirdFlightLosesNoTile) {
    const std::string before = "AABCD";
    for (char k : before) {
        Submit(k);
        Settle();
    }
    Submit('A'); // the third A flies
    PebblorBehavior* e = Submit('E');
    PebblorBehavior* f = Submit('F');
    Settle();
    EXPECT_EQ(Contents(), "BCDEF") << "the triple cleared and the later taps kept their tiles";
    EXPECT_TRUE(e->node()->activeSelf());
    EXPECT_TRUE(f->node()->activeSelf());
    EXPECT_EQ(dock->Rules().Slots().size(), 7u) << "the temporary slots are gone";
}

TEST_F(DockBehaviorTest, TheBackgroundWarnsFromSixTilesAndStopsAfterAClear) {
    for (char k : std::string("AABCD")) {
        Submit(k);
        Settle();
    }
    EXPECT_FALSE(dock->IsWarning());
    Submit('E');
    Settle();
    EXPECT_TRUE(dock->IsWarning());
    Submit('A');
    Settle();
    EXPECT_FALSE(dock->IsWarning());
}

TEST_F(DockBehaviorTest, TheClearEffectMarksAnEmptiedDockAfterAnEarlierClearLeftTiles) {
    Submit('A');
    Submit('A');
    Submit('B');
    Submit('A');
    Settle();
    EXPECT_FALSE(dock->ClearEffectPlayed()) << "tiles are left";
    Submit('B');
    Submit('B');
    Settle();
    EXPECT_TRUE(dock->ClearEffectPlayed());
}
