// The dock's rules: where tiles go, triples and their timing, temporary slots, the loss test and take-backs.
#include "game/board/DockRules.h"

#include "game/board/TileData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using board::DockRules;
using board::DockTile;

namespace {

/// Records the rules' calls as short words, e.g. "assign 2 A", "slide 3 B", "filled".
class Recorder : public board::DockListener {
public:
    // The case id is kept here because OnMoveEnded takes a case id, not a tile id, so a test can
    // land one chosen tile. A slide does not refresh the entry, so it holds the id from the last
    // assignment.
    void OnAssign(int slot, const board::SlotCase& c, bool instant) override {
        Add("assign " + std::to_string(slot) + " " + Name(c.Behavior) + (instant ? " instant" : ""));
        caseOf[c.Behavior.id] = c.caseId;
    }
    void OnAssignFast(int slot, const board::SlotCase& c) override {
        Add("slide " + std::to_string(slot) + " " + Name(c.Behavior));
    }
    void OnTempSlotsAdded(int first) override { Add("temp " + std::to_string(first)); }
    void OnSlotRemoved(int index) override { Add("remove slot " + std::to_string(index)); }
    void OnTileCleared(const DockTile& t) override { Add("clear " + Name(t)); }
    void OnSlotsFilled() override { Add("filled"); }
    void OnElementAdded(const DockTile& t) override { Add("added " + Name(t)); }
    void OnClearStarted(const board::ClearPlan& plan) override {
        plans.push_back(plan);
        Add(std::string(plan.isFinal ? "final " : "clear start ") + Name(plan.tiles[0]));
    }
    void OnMatchCombined(const std::array<DockTile, 3>& t) override { Add("combined " + Name(t[0])); }
    void OnMatchCompleted() override { Add("completed"); }
    void OnMovesSettled(int occupied) override { Add("settled " + std::to_string(occupied)); }

    [[nodiscard]] bool Has(const std::string& word) const {
        return std::find(words.begin(), words.end(), word) != words.end();
    }
    [[nodiscard]] int IndexOf(const std::string& word) const {
        const auto it = std::find(words.begin(), words.end(), word);
        return it == words.end() ? -1 : static_cast<int>(it - words.begin());
    }
    // Tiles of one kind share a letter, so the words cannot tell two A tiles apart. Tests that
    // need one particular tile look it up by its id in caseOf.
    static std::string Name(const DockTile& t) { return std::string(1, static_cast<char>('A' + t.kind->index)); }

    std::vector<std::string> words;
    std::vector<board::ClearPlan> plans;
    std::map<int, int> caseOf; ///< tile id -> its case id

private:
    void Add(std::string word) { words.push_back(std::move(word)); }
};

/// A dock of seven slots, kinds 'A' to 'Z' and a recorder; tiles are named by letters.
class Dock : public ::testing::Test {
protected:
    // The index set here is the number that Name turns back into a letter, so kind 'C' has index 2
    // and prints as "C".
    Dock() {
        for (int i = 0; i < 26; ++i) {
            m_kinds[static_cast<size_t>(i)].index = i;
        }
        rules.SetListener(&rec);
    }
    // Ids count up from 1 and are not reused within a test, which keeps the entries of caseOf
    // apart. The kind must be a letter from 'A' to 'Z', as it indexes the array directly.
    DockTile Tile(char kind) { return {m_nextId++, &m_kinds[static_cast<size_t>(kind - 'A')]}; }
    /// Submits and lands each tile in turn.
    void Settle(const std::string& kinds) {
        for (char k : kinds) {
            const DockTile t = Tile(k);
            rules.SubmitToSlot(t, false);
            LandAll();
        }
    }
    // Landing a tile can start a clear or remove slots, so the slot reference and the index are
    // stale after OnMoveEnded. The scan therefore starts again: the index is set to the largest
    // size_t and the loop's increment wraps it to 0. It ends when a whole pass finds no moving
    // tile.
    void LandAll() {
        for (size_t i = 0; i < rules.Slots().size(); ++i) {
            const auto& slot = rules.Slots()[i];
            if (slot.IsOccupied() && slot.slotCase->IsMoving) {
                rules.OnMoveEnded(slot.slotCase->caseId);
                i = static_cast<size_t>(-1);
            }
        }
    }
    // Each slot of the current list gives one character, temporary slots included, so the length
    // of the text also checks the slot count.
    std::string Contents() const {
        std::string text;
        for (const auto& slot : rules.Slots()) {
            text += slot.IsOccupied() ? Recorder::Name(slot.slotCase->Behavior) : ".";
        }
        return text;
    }

    // Tiles hold pointers into this array, so it is declared before the rules and outlives them.
    // The recorder stands before the rules for the same reason: they keep its address.
    std::array<board::TileData, 26> m_kinds;
    int m_nextId = 1;
    Recorder rec;
    DockRules rules;
};

} // namespace

// Frame 30 is a multiple of 15, so the periodic re-check is due here and still must report nothing
// for an empty dock.
TEST_F(Dock, EmptyDockHasNoHintNoMatchAndNoReport) {
    EXPECT_TRUE(rules.IsEmpty());
    EXPECT_FALSE(rules.GetHintSlots().has_value());
    EXPECT_FALSE(rules.CheckMatch(true));
    rules.LateUpdate(30);
    EXPECT_TRUE(rec.words.empty());
    EXPECT_EQ(rules.GetSlotsAvailable(), 7);
}

// After "AAB" the slots hold A, A, B. The third A joins its run at slot 2, B moves on to slot 3,
// and three temporary slots are appended from index 7, giving ten.
TEST_F(Dock, ThirdEqualTileClearsTheTripleAfterItLands) {
    Settle("AAB");
    rec.words.clear();
    const DockTile third = Tile('A');
    rules.SubmitToSlot(third, false);
    EXPECT_EQ(rec.words, (std::vector<std::string>{"assign 2 A", "slide 3 B", "added A", "temp 7"}));
    EXPECT_EQ(rules.Slots().size(), 10u);
    EXPECT_TRUE(rec.plans.empty()) << "the clear waits for the flying tile";

    // Landing the third tile is what turns the pending triple into a clear. From then on there is
    // no last picked tile, so a clearing tile cannot be taken back that way.
    rules.OnMoveEnded(rec.caseOf[third.id]);
    ASSERT_EQ(rec.plans.size(), 1u);
    const board::ClearPlan plan = rec.plans[0];
    EXPECT_FALSE(plan.isFinal);
    EXPECT_FLOAT_EQ(plan.effectDelay, 0.2f);
    EXPECT_FLOAT_EQ(plan.removeDelay, 0.4f);
    EXPECT_EQ(plan.tileDelays, (std::array<float, 3>{0.0f, 0.1f, 0.2f}));
    EXPECT_LT(rec.IndexOf("clear start A"), rec.IndexOf("combined A")) << "combined after the clear is scheduled";
    EXPECT_FALSE(rules.LastPickedObject().has_value());

    rec.words.clear();
    // The order matters: the three tiles go first, B slides from slot 3 to slot 0, and only then
    // are the empty temporary slots removed. They go from the back, 9 to 7, so the lower indices
    // stay valid meanwhile.
    rules.CompleteClear(plan.id);
    EXPECT_EQ(rec.words, (std::vector<std::string>{"clear A", "clear A", "clear A", "slide 0 B", "remove slot 9",
                                                   "remove slot 8", "remove slot 7", "completed"}));
    EXPECT_EQ(Contents(), "B......");
    rules.CompleteClear(plan.id); // a second completion of the same clear does nothing
    EXPECT_EQ(Contents(), "B......");
}

// The seventh tile is submitted without LandAll, so the report must come from the submit itself
// and not from the landing.
TEST_F(Dock, FullDockWithoutATripleIsReportedBeforeTheTileLands) {
    Settle("ABCDEF");
    rec.words.clear();
    rules.SubmitToSlot(Tile('G'), false);
    EXPECT_TRUE(rec.Has("filled"));
    EXPECT_EQ(Contents(), "ABCDEFG");
}

// The last A goes in at slot 2 and pushes B to E into slots 3 to 6, so all seven slots are taken.
// The triple is seen before the loss test counts, and the three added slots show as dots.
TEST_F(Dock, SeventhTileThatCompletesATripleIsNoLoss) {
    Settle("AABCDE");
    rec.words.clear();
    rules.SubmitToSlot(Tile('A'), false);
    EXPECT_FALSE(rec.Has("filled"));
    EXPECT_EQ(rules.Slots().size(), 10u);
    EXPECT_EQ(Contents(), "AAABCDE...");
}

// The flying A makes a triple that cannot clear yet. Its own submit adds the first set of slots, B
// adds the second and C adds none: 7 + 3 + 3 = 13.
TEST_F(Dock, TemporarySlotsStopAtTwoSetsAndPendingTriplesNeverReport) {
    Settle("AA");
    rules.SubmitToSlot(Tile('A'), false); // still flying: the triple is pending
    rules.SubmitToSlot(Tile('B'), false);
    EXPECT_EQ(rules.AddedDepth(), 2);
    rules.SubmitToSlot(Tile('C'), false);
    EXPECT_EQ(rules.AddedDepth(), 2);
    EXPECT_EQ(rules.Slots().size(), 13u);
    EXPECT_FALSE(rec.Has("filled"));
}

// CompleteClear is not called, so the three A tiles still hold slots 0 to 2 while they clear. B to
// E take slots 3 to 6, F and G take 7 and 8, and H takes slot 9, the last of ten, which is when
// the loss is reported.
TEST_F(Dock, TilesFillTheTemporarySlotsUntilTheLastSlotOfTheList) {
    Settle("AAABCDE"); // the A triple starts clearing as its third tile lands
    ASSERT_EQ(rec.plans.size(), 1u);
    rec.words.clear();
    Settle("FG");
    EXPECT_FALSE(rec.Has("filled"));
    Settle("H");
    EXPECT_TRUE(rec.Has("filled"));
    EXPECT_EQ(Contents(), "AAABCDEFGH");
}

// Ten tiles less the cleared triple leave seven in seven slots. No further tile is submitted, so
// the report has to come from the periodic check: frame 14 is skipped and frame 15 runs it.
TEST_F(Dock, PeriodicRecheckReportsAFullDockLeftByAClear) {
    Settle("AAABCDE"); // clearing
    Settle("FGH");     // fills the ten slots; reported at the submit
    rules.CompleteClear(rec.plans[0].id);
    EXPECT_EQ(Contents(), "BCDEFGH");
    rec.words.clear();
    rules.LateUpdate(14);
    EXPECT_TRUE(rec.words.empty()) << "only every 15th frame";
    rules.LateUpdate(15);
    EXPECT_TRUE(rec.Has("filled"));
}

// The two A tiles sit in slots 5 and 6, so the place after their run would be slot 7, which does
// not exist. The submit then reports the full dock and assigns nothing.
TEST_F(Dock, RunReachingTheLastSlotOfAFullListHasNoRoom) {
    Settle("BCDEFAA");
    rec.words.clear();
    EXPECT_EQ(rules.CalculateIndexSlots(Tile('A')), -1);
    rules.SubmitToSlot(Tile('A'), false);
    EXPECT_EQ(rec.words, (std::vector<std::string>{"filled"}));
}

// Unlike a run that ends at the last slot, the B run ends at slot 3, so slot 4 would be a valid
// index for another B. Thirteen tiles fill the 7 + 6 slots, though, and the insert would push K
// off the end. A free slot is therefore needed as well as a valid index.
TEST_F(Dock, InsertIntoAFullListIsRefusedWithoutDroppingATile) {
    Settle("AAB");
    EXPECT_TRUE(rules.SubmitToSlot(Tile('A'), false)); // pending
    rules.SubmitToSlot(Tile('C'), false); // second set of temporary slots
    for (char k : std::string("DEFGHIJK")) {
        rules.SubmitToSlot(Tile(k), false);
    }
    ASSERT_EQ(rules.GetSlotsAvailable(), 0);
    rec.words.clear();
    EXPECT_FALSE(rules.SubmitToSlot(Tile('B'), false)) << "a refused tile is not reported as placed";
    EXPECT_EQ(rec.words, (std::vector<std::string>{"filled"}));
    EXPECT_EQ(Contents(), "AAABCDEFGHIJK") << "no tile was pushed out";
}

TEST_F(Dock, SettlingNeverDropsTilesHeldByTemporarySlots) {
    Settle("AA");
    const DockTile flying = Tile('A');
    rules.SubmitToSlot(flying, false);
    rules.SubmitToSlot(Tile('B'), false); // a second set for the same pending triple
    LandAll();                            // the triple starts clearing
    Settle("CDEFGHIJ");
    ASSERT_EQ(rec.plans.size(), 1u);
    rules.CompleteClear(rec.plans[0].id);
    rec.words.clear();
    LandAll();
    EXPECT_EQ(Contents(), "BCDEFGHIJ.") << "ten slots stay while nine tiles need them";
    EXPECT_FALSE(rec.Has("filled")) << "no loss at the settle: the late re-check reports a full dock";
    EXPECT_FALSE(rec.Has("clear I"));
    EXPECT_EQ(rules.AddedDepth(), 1) << "the empty set went, the one holding tiles stays";
    rules.LateUpdate(DockRules::RECHECK_FRAMES);
    EXPECT_FALSE(rec.Has("filled")) << "the last slot is free";

    // K takes slot 9, the one free place, so the submit reports at once. The words are then
    // cleared to show that the re-check reports the same full dock on its own.
    rules.SubmitToSlot(Tile('K'), false);
    EXPECT_TRUE(rec.Has("filled")) << "the list is full now";
    rec.words.clear();
    LandAll();
    EXPECT_EQ(Contents(), "BCDEFGHIJK");
    rules.LateUpdate(DockRules::RECHECK_FRAMES);
    EXPECT_TRUE(rec.Has("filled"));
}

TEST_F(Dock, LastTripleOfTheLevelGetsTheFinalAnimationOnlyOnce) {
    Settle("AABB");
    rules.SetRestTileCount(0);
    Settle("A");
    ASSERT_EQ(rec.plans.size(), 1u);
    EXPECT_TRUE(rec.plans[0].isFinal);
    EXPECT_FLOAT_EQ(rec.plans[0].effectDelay, 0.65f);
    EXPECT_FLOAT_EQ(rec.plans[0].removeDelay, 0.85f);
    EXPECT_EQ(rec.plans[0].tileDelays, (std::array<float, 3>{0.45f, 0.5f, 0.55f}));
    EXPECT_TRUE(rules.IsFinalAniming());
    Settle("B");
    ASSERT_EQ(rec.plans.size(), 2u);
    EXPECT_FALSE(rec.plans[1].isFinal) << "a clear started while the final one runs is a normal one";
    rules.FinalAnimationDone();
    EXPECT_FALSE(rules.IsFinalAniming());
}

// Five tiles are asked for, but E is in flight and is skipped, so four come back and E moves up to
// slot 0. A request for 0 counts as one, which shows once E has landed.
TEST_F(Dock, TakingTilesBackSkipsMovingOnesAndTakesAtLeastOne) {
    Settle("ABCD");
    const DockTile flying = Tile('E');
    rules.SubmitToSlot(flying, false);
    const std::vector<DockTile> back = rules.RemoveObjects(5);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(Recorder::Name(back[0]), "D") << "rightmost first";
    EXPECT_EQ(Recorder::Name(back[3]), "A");
    EXPECT_EQ(Contents(), "E......");
    EXPECT_EQ(rules.RemoveObjects(0).size(), 0u) << "the only tile left is still flying";
    LandAll();
    EXPECT_EQ(rules.RemoveObjects(0).size(), 1u);
}

// Just one pick is remembered. After C is taken back, the second call finds nothing although A and
// B are still in the dock.
TEST_F(Dock, LastPickedTileCanBeTakenBackOnce) {
    Settle("AB");
    const DockTile c = Tile('C');
    rules.SubmitToSlot(c, false);
    LandAll();
    ASSERT_TRUE(rules.RemoveLastPicked().has_value());
    EXPECT_EQ(Contents(), "AB.....");
    EXPECT_FALSE(rules.RemoveLastPicked().has_value());
}

// B and C both have two tiles, so size alone does not decide the hint and the leftmost group wins.
// The last checks run while the third C is in flight: it already counts for the triple, and the
// motion query reports it.
TEST_F(Dock, QueriesForHintsPowerUpsAndTheSnapshot) {
    Settle("ABBCC");
    const auto hint = rules.GetHintSlots();
    ASSERT_TRUE(hint.has_value());
    ASSERT_EQ(hint->size(), 2u);
    EXPECT_EQ(Recorder::Name((*hint)[0]), "B") << "the leftmost of the largest groups";
    EXPECT_EQ(rules.GetOccupiedSlotsCount(), 5);
    EXPECT_EQ(rules.GetSlotsAvailable(), 2);
    EXPECT_FALSE(rules.GetHasThreeSameTypeOccupiedSlot());
    EXPECT_EQ(rules.CountTiles(Tile('C')), 2);
    std::string order;
    for (const DockTile& t : rules.GetOccupiedTileIndices()) {
        order += Recorder::Name(t);
    }
    EXPECT_EQ(order, "ABBCC");
    EXPECT_FALSE(rules.HasActiveSlotMotion());
    rules.SubmitToSlot(Tile('C'), false);
    EXPECT_TRUE(rules.GetHasThreeSameTypeOccupiedSlot());
    EXPECT_TRUE(rules.HasActiveSlotMotion());
}

// Grouping goes by element id, so C, B and B count together, but the result is then narrowed to
// the kind of the group's leftmost tile. That leaves one tile and not three.
TEST_F(Dock, KindsSharingAnElementIdFormOneHintGroup) {
    // Kind 2 in collection 0 and kind 1 in collection 1 both have the element id 2.
    m_kinds[1].collectionID = 1;
    Settle("CBB");
    const auto hint = rules.GetHintSlots();
    ASSERT_TRUE(hint.has_value());
    ASSERT_EQ(hint->size(), 1u) << "the group's leftmost tile is a C: only C tiles are returned";
    EXPECT_EQ(Recorder::Name((*hint)[0]), "C");
}

// The third A is still in flight here. Unloading clears it like a resting tile, hence three "clear
// A" words, and the list shrinks from ten slots to seven.
TEST_F(Dock, UnloadClearsEveryOccupantAndTheTemporarySlots) {
    Settle("AAB");
    rules.SubmitToSlot(Tile('A'), false);
    rec.words.clear();
    rules.DisposeQuickly();
    EXPECT_EQ(rules.Slots().size(), 7u);
    EXPECT_EQ(rules.GetOccupiedSlotsCount(), 0);
    EXPECT_EQ(std::count(rec.words.begin(), rec.words.end(), "clear A"), 3);
    EXPECT_EQ(rules.AddedDepth(), 0);
}

// The pending triple has added temporary slots at the end of the list, so an extra slot is
// refused. After the clear and the settle the list is back to seven, and the extra slot makes
// eight.
TEST_F(Dock, ExtraSlotWaitsForTheTemporarySlots) {
    Settle("AA");
    rules.SubmitToSlot(Tile('A'), false);
    EXPECT_FALSE(rules.AddExtraSlot());
    LandAll();
    rules.CompleteClear(rec.plans[0].id);
    LandAll();
    EXPECT_TRUE(rules.AddExtraSlot());
    EXPECT_EQ(rules.Slots().size(), 8u);
}

// Slots 1 and 6 share x 0 and slots 2 and 4 share 0.006, so each pair must keep its index order.
// The values 0.006 and 0.012 are close but not equal, and must still be sorted by x.
TEST(DockRules, SlotOrderIsAStrictOrderByXKeepingAuthoredOrderOnTies) {
    const std::vector<float> xs = {0.012f, 0.0f, 0.006f, -3.0f, 0.006f, 2.5f, 0.0f};
    const std::vector<int> order = DockRules::SlotOrderByX(xs);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 6, 2, 4, 0, 5}));
    std::vector<float> many;
    for (int i = 0; i < 200; ++i) {
        // Neighbouring values are 0.004 apart. A comparison with a tolerance of 0.005 would call 0
        // and 0.004 equal, and 0.004 and 0.008 too, but not 0 and 0.008. That is no valid order
        // for a standard sort, so the comparison must be exact.
        many.push_back(static_cast<float>(i % 7) * 0.004f); // chains of "equal" neighbours
    }
    const std::vector<int> sorted = DockRules::SlotOrderByX(many);
    for (size_t i = 1; i < sorted.size(); ++i) {
        EXPECT_LE(many[static_cast<size_t>(sorted[i - 1])], many[static_cast<size_t>(sorted[i])]);
    }
}
