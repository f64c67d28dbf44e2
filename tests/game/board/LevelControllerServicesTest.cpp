// The level controller's services: undo, submitting several tiles, the revive with its shuffle, and the hint.
#include "game/board/LevelSceneFixture.h"

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/board/LevelGenFunc.h"
#include "game/board/LevelScaler.h"
#include "game/board/ListRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

using flow::GameController;

using board::ElementPosition;
using board::LevelController;
using board::PebblorBehavior;
using board::RaycastController;
using board::TileData;
using board::TileEffect;

using app::EventNameDef;

namespace {

using boardtest::Block;
using boardtest::MakeLevel;

/// An effect that keeps its tile out of shuffles and records the submit notices it hears.
class PinnedEffect : public TileEffect {
public:
    [[nodiscard]] bool IsShuffleAllowed() const override { return false; }
    // Adds one entry per notice, so the list shows both how many submits were heard and which flag
    // each one carried.
    void OnAnyTileSubmitted(bool bFromHintItem) override { heard.push_back(bFromHintItem); }
    std::vector<bool> heard;
};

class LevelControllerServices : public boardtest::LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        GameController::SetHasShowGuide(true);
        // The handlers are kept in members because removing a listener needs the same handler that
        // was added.
        m_onShuffled = BrineFramework::EventHandler::Of<>([this] { ++shuffledEvents; });
        m_onAnimFinished = BrineFramework::EventHandler::Of<>([this] { ++animFinishedEvents; });
        BrineFramework::GameEvent::AddEventListener(EventNameDef::ReviveShuffleComplete, m_onShuffled);
        BrineFramework::GameEvent::AddEventListener(EventNameDef::LoadSaveLevelAnimFinish, m_onAnimFinished);
    }
    // The handlers capture this fixture, so they are removed before it goes away; an event raised
    // later would otherwise call into a dead object. The shared tweens are reset last, after the
    // base teardown.
    void TearDown() override {
        BrineFramework::GameEvent::RemoveEventListener(EventNameDef::ReviveShuffleComplete, m_onShuffled);
        BrineFramework::GameEvent::RemoveEventListener(EventNameDef::LoadSaveLevelAnimFinish, m_onAnimFinished);
        LevelSceneFixture::TearDown();
        eng::Tweens::Main().Reset();
    }

    /// Two layers: a 3 x 2 top layer whose only cell (0, 0) covers bottom cells x, y in {0, 1}, over 4 x 3.
    void BuildCovered() { Build({MakeLevel({{"x..", "..."}, Block(4, 3)})}); }
    /// Two layers: 5 x 2 on top, 6 x 3 below.
    void BuildTwoLayers() { Build({MakeLevel({Block(5, 2), Block(6, 3)})}); }

    /// Submits the tiles at the cells and lets the dock settle.
    void SubmitAndSettle(const std::vector<ElementPosition>& cells) {
        for (const ElementPosition& p : cells) {
            PebblorBehavior* tile = LevelController::GetTile(p);
            ASSERT_NE(tile, nullptr) << p.ToString();
            ASSERT_TRUE(LevelController::SubmitElement(*tile)) << p.ToString();
        }
        StepTime(1.0);
    }

    static std::vector<PebblorBehavior*> Live() { return LevelController::GetActiveTiles(false); }

    static void ExpectNear(eng::Vec3 got, eng::Vec3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }

    /// Every live tile: view and model agree, the grid holds the model at its cell, the node sits in its layer.
    static void ExpectBoardConsistent() {
        board::LevelGenFunc& gen = *LevelController::LevelGenFunc;
        for (PebblorBehavior* tile : Live()) {
            SCOPED_TRACE(tile->elementPosition.ToString());
            ASSERT_NE(tile->boardTile, nullptr);
            const ElementPosition& p = tile->elementPosition;
            EXPECT_TRUE(tile->boardTile->GetElementPosition() == p);
            // Compares addresses, so an equal-looking model left in the wrong cell does not pass.
            EXPECT_EQ(gen.Layers().TileAt(p), tile->boardTile);
            EXPECT_EQ(tile->node()->parent(), gen.Layers()[p.layerId].LayerObject());
            // The cell alone decides the local position, and both the node and the model must have
            // it. A move that updates only one of them shows up here.
            const eng::Vec3 local = board::LevelScaler::GetPosition(p);
            ExpectNear(tile->node()->transform().localPosition(), local);
            ExpectNear(tile->boardTile->LocalPosition(), local);
            EXPECT_EQ(tile->GroupSortingOrder(), 3 * tile->BoardSortingOrder() - 1);
        }
    }

    /// The positions the next revive shuffle gives the live tiles, read without using up the draws.
    static std::vector<ElementPosition> NextShuffle() {
        // The saved state is put back after the trial shuffle, so the real one draws the same
        // numbers again. Result i belongs to live tile i.
        const eng::Random::State state = eng::Random::GetState();
        std::vector<ElementPosition> positions;
        for (const PebblorBehavior* tile : Live()) {
            positions.push_back(tile->elementPosition);
        }
        board::ShuffleList(positions);
        eng::Random::SetState(state);
        return positions;
    }

    // Matches kinds by address, so pass the pointer that the level's own tiles hold, as Kind gives
    // it.
    static int CountOnLayer(const TileData* kind, int layer) {
        const std::vector<PebblorBehavior*> live = Live();
        return static_cast<int>(std::count_if(live.begin(), live.end(), [&](const PebblorBehavior* t) {
            return t->tileData.get() == kind && t->LayerID() == layer;
        }));
    }

    int shuffledEvents = 0;
    int animFinishedEvents = 0;

private:
    BrineFramework::EventHandler m_onShuffled;
    BrineFramework::EventHandler m_onAnimFinished;
};

// --- Undo ---

TEST_F(LevelControllerServices, UndoWithAnEmptyDockRunsTheCallbackAndMovesNothing) {
    BuildCovered();
    Lay(0, {{"C"}, {"AB..", "....", "...."}});
    const eng::Vec3 before = TileAt(0, 0, 1)->node()->transform().position();
    int callbacks = 0;
    int beforeUse = 0;
    // The false result and the callback come together: a caller that waits for the callback is
    // released even when nothing is returned. It runs within the call, as no time is stepped
    // before the count is read.
    EXPECT_FALSE(LevelController::ReturnTiles(
        1, [&] { ++callbacks; }, [&] { ++beforeUse; }));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(beforeUse, 0) << "nothing to take back: the power-up is not spent";
    EXPECT_EQ(BoardCount(), 3);
    EXPECT_EQ(TileAt(0, 0, 1)->node()->transform().position(), before);
    EXPECT_FALSE(LevelController::ReturnTiles(1, nullptr, nullptr)) << "no callback given is fine too";
}

TEST_F(LevelControllerServices, UndoPutsTheRightEndTileBackOnItsCellAndBlocksWhatItCovers) {
    BuildCovered();
    Lay(0, {{"C"}, {"AB..", "....", "...."}});
    // The covered A goes first and its cover C second, so C ends at the dock's right end.
    // SubmitElement is called without a press and accepts the covered tile.
    SubmitAndSettle({{0, 0, 1}, {0, 0, 0}});
    PebblorBehavior* cover = TileAt(0, 0, 0);
    ASSERT_EQ(cover, nullptr) << "the cover left the board";
    ASSERT_TRUE(TileAt(1, 0, 1)->IsClickable()) << "uncovered by the submit";
    // Read before the undo, because the order of the dock is needed later to tell which tile came
    // back.
    const std::vector<PebblorBehavior*> docked = dock->GetOccupiedTileIndices();
    ASSERT_EQ(docked.size(), 2u);
    int callbacks = 0;
    int beforeUse = 0;
    EXPECT_TRUE(LevelController::ReturnTiles(
        1, [&] { ++callbacks; }, [&] { ++beforeUse; }));
    StepTime(1.0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(beforeUse, 1);
    EXPECT_EQ(DockCount(), 1);
    PebblorBehavior* back = TileAt(0, 0, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back, docked[1]) << "the dock's right end comes back first";
    EXPECT_FALSE(back->IsSubmitted());
    EXPECT_FALSE(back->boardTile->IsSubmitted());
    eng::Node* layer = LevelController::LevelGenFunc->Layers()[0].LayerObject();
    // The cell position is local to its layer, so it is brought into world space before it is
    // compared with the node's world position.
    const eng::Vec3 target = layer->transform().TransformPoint(board::LevelScaler::GetPosition({0, 0, 0}));
    ExpectNear(back->node()->transform().position(), target);
    EXPECT_FALSE(TileAt(1, 0, 1)->IsClickable()) << "free states were refreshed";
    EXPECT_EQ(BoardCount(), 2);
    ExpectBoardConsistent();
}

TEST_F(LevelControllerServices, UndoOfOneTileWhileAnotherIsFlyingIsRefused) {
    struct Case {
        const char* name;
        bool oneSettled; ///< a tile settled in the dock before the flying one
        // How many tiles the undo asks for. A single one is refused during a flight, while a
        // larger request can still do part of its work.
        int count;
        bool started;
        int dockAfter;
    };
    const Case cases[] = {
        {"a single undo waits for the flight", true, 1, false, 2},
        {"a larger return takes the settled tile only", true, 2, true, 1},
        {"a larger return with only a flying tile is no use", false, 2, false, 1},
    };
    // One build serves all the cases. Each Lay puts down a new board and has to leave the dock
    // empty, or the counts of the next case would be off.
    BuildCovered();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(0, {{"C"}, {"....", "....", "AB.."}});
        if (c.oneSettled) {
            SubmitAndSettle({{0, 2, 1}});
        }
        // No time is stepped after this submit, so the tile is still on its way when the undo is
        // asked for.
        ASSERT_TRUE(LevelController::SubmitElement(*TileAt(1, 2, 1)));
        ASSERT_TRUE(dock->HasActiveSlotMotion());
        int callbacks = 0;
        int beforeUse = 0;
        EXPECT_EQ(LevelController::ReturnTiles(
                      c.count, [&] { ++callbacks; }, [&] { ++beforeUse; }),
                  c.started);
        StepTime(1.0);
        EXPECT_EQ(callbacks, 1) << "the caller can unlock itself either way";
        EXPECT_EQ(beforeUse, c.started ? 1 : 0);
        EXPECT_EQ(DockCount(), c.dockAfter);
        // No tile may vanish in a refusal or a partial return. In the second case A goes back
        // beside C, which makes 2 on the board, and B stays as the 1 in the dock.
        EXPECT_EQ(BoardCount() + DockCount(), 3);
    }
}

TEST_F(LevelControllerServices, ARestoredDockTileReturnsIntoItsLayerAndCoversTheBoard) {
    BuildCovered();
    // The top cell is laid empty, so the A below starts free and only the returning tile can block
    // it.
    Lay(0, {{"."}, {"AB..", "....", "...."}});
    ASSERT_TRUE(TileAt(0, 0, 1)->IsClickable());
    PebblorBehavior* restored = controller->SpawnDockTile(2, {0, 0, 0});
    ASSERT_NE(restored, nullptr);
    // Lets the spawned tile come to rest first, since an undo of one tile is refused while a slot
    // is moving.
    StepTime(0.5);
    EXPECT_TRUE(LevelController::ReturnTiles(1, nullptr, nullptr));
    StepTime(1.0);
    EXPECT_EQ(TileAt(0, 0, 0), restored);
    EXPECT_FALSE(TileAt(0, 0, 1)->IsClickable()) << "the returned tile covers the one below";
    EXPECT_FALSE(TileAt(1, 0, 1)->IsClickable());
    ExpectBoardConsistent();
}

// --- Several tiles at once ---

TEST_F(LevelControllerServices, SubmitElementsSendsEachTileToTheDockAndKeepsARefusedOneOnTheBoard) {
    BuildTwoLayers();
    Lay(0, {{"ABCDE", "FGH.."}, {"I.....", "......", "......"}});
    auto* listener = eng::Node::Create("Effect")->AddComponent<PinnedEffect>();
    TileAt(0, 0, 1)->ApplyEffect(listener);
    ASSERT_FALSE(TileAt(0, 0, 1)->IsClickable());
    LevelController::SubmitElements({TileAt(0, 0, 0), TileAt(1, 0, 0)}, true);
    EXPECT_EQ(DockCount(), 2);
    EXPECT_EQ(BoardCount(), 7);
    EXPECT_TRUE(TileAt(0, 0, 1)->IsClickable()) << "the cover's removal was followed by one refresh";
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, true})) << "the hint flag reaches the effects";
    StepTime(1.0);
    const std::vector<PebblorBehavior*> rest{TileAt(2, 0, 0), TileAt(3, 0, 0), TileAt(4, 0, 0),
                                             TileAt(0, 1, 0), TileAt(1, 1, 0), TileAt(2, 1, 0)};
    PebblorBehavior* refused = rest.back();
    LevelController::SubmitElements(rest, false);
    EXPECT_EQ(DockCount(), 7);
    EXPECT_FALSE(refused->IsSubmitted()) << "a full dock leaves the tile playable";
    EXPECT_FALSE(refused->boardTile->IsSubmitted());
    EXPECT_EQ(TileAt(2, 1, 0), refused);
    EXPECT_EQ(BoardCount(), 2);
}

// --- Revive ---

TEST_F(LevelControllerServices, ReviveReturnsTheDockFromTheRightThenShufflesHalfASecondLater) {
    BuildTwoLayers();
    // The layers hold 10 + 18 = 28 tiles. Three go to the dock, so the returning ones are appended
    // to the 25 live tiles at indices 25, 26 and 27.
    Lay(0, {{"ABCDE", "FGHIJ"}, {"AABBCC", "DDEEFF", "GGHHII"}});
    SubmitAndSettle({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    const std::vector<PebblorBehavior*> docked = dock->GetOccupiedTileIndices();
    ASSERT_EQ(docked.size(), 3u);
    // Gathers the cells of the live and the docked tiles, because the docked ones are back on the
    // board before the shuffle and take part in it.
    std::set<std::string> cellsBefore;
    for (const PebblorBehavior* tile : Live()) {
        cellsBefore.insert(tile->elementPosition.ToString());
    }
    for (const PebblorBehavior* tile : docked) {
        cellsBefore.insert(tile->elementPosition.ToString());
    }
    // Input is switched on first, so that finding it off afterwards is the work of Revive.
    RaycastController::Enable();
    LevelController::Revive();
    EXPECT_FALSE(RaycastController::isActive);
    EXPECT_EQ(DockCount(), 0);
    // A reference, so its size grows as the tiles land. The dock is empty at once, but a tile
    // joins this list only when it is back.
    const std::vector<eng::Ref<PebblorBehavior>>& live = LevelController::LevelGenFunc->m_ActTiles;
    // Stops on the frame that brings the last tile home, which is where the half second starts.
    // The limit of 120 frames keeps a tile that never lands from hanging the test.
    for (int frame = 0; frame < 120 && live.size() < 28u; ++frame) {
        Step(); // the tiles are still flying back
    }
    ASSERT_EQ(live.size(), 28u);
    // This step and the next one enclose the delay: nothing may have happened after 0.45 seconds,
    // and the shuffle must have run by 0.55.
    StepTime(0.45);
    EXPECT_EQ(live[25].Get(), docked[2]) << "the right end lands first";
    EXPECT_EQ(live[26].Get(), docked[1]);
    EXPECT_EQ(live[27].Get(), docked[0]);
    EXPECT_EQ(shuffledEvents, 0) << "the shuffle waits half a second";
    EXPECT_FALSE(LevelController::IsBusy());

    StepTime(0.1);
    EXPECT_EQ(shuffledEvents, 1);
    EXPECT_TRUE(LevelController::IsBusy());
    EXPECT_FALSE(RaycastController::isActive);
    std::set<std::string> cellsAfter;
    for (PebblorBehavior* tile : Live()) {
        cellsAfter.insert(tile->elementPosition.ToString());
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // shuffle renamed the node with that prefix.
        EXPECT_EQ(tile->node()->name().rfind("after_l:", 0), 0u) << tile->node()->name();
    }
    EXPECT_EQ(cellsAfter, cellsBefore) << "the shuffle only exchanges cells";
    ExpectBoardConsistent();

    // The scale-in ends within this step. Until then the level is busy and input is off; the end
    // event, the input and the free states come after it.
    StepTime(0.7);
    EXPECT_EQ(animFinishedEvents, 1);
    EXPECT_FALSE(LevelController::IsBusy());
    EXPECT_TRUE(RaycastController::isActive);
    for (PebblorBehavior* tile : Live()) {
        EXPECT_EQ(tile->node()->transform().localScale(), eng::Vec3::One());
        EXPECT_EQ(tile->IsClickable(), tile->boardTile->IsClickable()) << "free states refreshed at the end";
    }
    EXPECT_EQ(shuffledEvents, 1);
}

TEST_F(LevelControllerServices, ARefusedReviveShuffleGivesInputBack) {
    struct Case {
        const char* name;
        bool busy;
    };
    const Case cases[] = {{"another action holds the level", true}, {"fewer than two tiles may move", false}};
    BuildCovered();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture object, so the counters are set back by hand.
        shuffledEvents = 0;
        animFinishedEvents = 0;
        Lay(0, {{"C"}, {"A...", "....", "...B"}});
        // Both the C and the A are pinned. Once B is back from the dock it is the only tile that
        // may move, and one tile cannot be shuffled.
        TileAt(0, 0, 0)->ApplyEffect(eng::Node::Create("Effect")->AddComponent<PinnedEffect>());
        TileAt(0, 0, 1)->ApplyEffect(eng::Node::Create("Effect")->AddComponent<PinnedEffect>());
        SubmitAndSettle({{3, 2, 1}});
        if (c.busy) {
            // Without its effect the C may move as well as the B, so there are two movable tiles
            // and the busy state is the only reason left for the refusal.
            TileAt(0, 0, 0)->DisableEffect();
            LevelController::SetBusyState(true);
        }
        GameController::isGameActive = false; // a revive follows a loss
        LevelController::Revive();
        StepTime(1.5);
        EXPECT_TRUE(RaycastController::isActive) << "the board stays playable";
        EXPECT_TRUE(GameController::isGameActive) << "and the level is played again";
        EXPECT_EQ(shuffledEvents, 0);
        EXPECT_EQ(animFinishedEvents, 0);
        EXPECT_EQ(BoardCount(), 3) << "the dock tile came back all the same";
        EXPECT_FALSE(TileAt(0, 0, 1)->IsClickable()) << "a covered tile still looks blocked";
        // The test took the busy state itself, so it has to give it back before the next case.
        LevelController::SetBusyState(false);
    }
}

TEST_F(LevelControllerServices, TwoOfAKindInTheDockBringTheirThirdToTheTopLayer) {
    // After the two A go to the dock, the only A left and the triples B and C are what the top layer should get.
    const std::vector<std::vector<std::string>> kinds{{"AABBB", "CCCA."}, {"DDDEEE", "FFFGGG", "HHHIII"}};
    // Records that at least one draw left the top layer without any A, B or C. Only such a draw
    // shows the whole correction, so the test must not pass without one.
    bool sawUntouchedTop = false;
    BuildTwoLayers();
    // With two A in the dock, 7 top cells are filled out of 25 in all. In a uniform draw about one
    // in fifteen puts no A, B or C on top, so several seeds are tried.
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Lay(0, kinds);
        SubmitAndSettle({{0, 0, 0}, {1, 0, 0}});
        // Seeds after the dock has settled, so that draws made while playing cannot shift the
        // sequence the shuffle starts with.
        eng::Random::Seed(seed);
        const std::vector<PebblorBehavior*> live = Live();
        const std::vector<ElementPosition> shuffled = NextShuffle();
        bool untouchedTop = true; // the shuffle put no A, B or C on the top layer
        for (std::size_t i = 0; i < live.size(); ++i) {
            const char letter = static_cast<char>('A' + live[i]->tileData->index);
            // The first three letters are the kinds that matter. One of them in a top cell is
            // enough to clear the flag.
            untouchedTop = untouchedTop && !(letter <= 'C' && shuffled[i].layerId == 0);
        }
        ASSERT_TRUE(LevelController::ReviveShuffle(nullptr, nullptr));
        // Holds for every seed, while the counts of B and C are checked only when the draw put
        // none of the three kinds on top. One A, three B and three C then fill the seven top cells
        // exactly.
        EXPECT_EQ(CountOnLayer(Kind('A'), 0), 1) << "the dock's pair finds its third on top";
        if (untouchedTop) {
            sawUntouchedTop = true;
            EXPECT_EQ(CountOnLayer(Kind('B'), 0), 3);
            EXPECT_EQ(CountOnLayer(Kind('C'), 0), 3);
        }
        ExpectBoardConsistent();
        StepTime(1.0);
        EXPECT_FALSE(LevelController::IsBusy());
        // At least 20 seeds are checked even if the wanted draw comes early. After that the first
        // such draw ends the search.
        if (sawUntouchedTop && seed >= 20) {
            break;
        }
    }
    EXPECT_TRUE(sawUntouchedTop);
}

TEST_F(LevelControllerServices, OneOrThreeDockTilesLeaveTheShuffleAsDrawn) {
    struct Case {
        const char* name;
        std::vector<ElementPosition> docked;
    };
    // The top row starts A, A, B. The first case docks a single A and the second docks all three,
    // so neither leaves exactly two tiles of one kind in the dock.
    const Case cases[] = {
        {"one tile", {{0, 0, 0}}},
        {"two A and a B", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
    };
    BuildTwoLayers();
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            Lay(0, {{"AABBB", "CCCA."}, {"DDDEEE", "FFFGGG", "HHHIII"}});
            SubmitAndSettle(c.docked);
            eng::Random::Seed(seed);
            const std::vector<PebblorBehavior*> live = Live();
            const std::vector<ElementPosition> shuffled = NextShuffle();
            ASSERT_TRUE(LevelController::ReviveShuffle(nullptr, nullptr));
            for (std::size_t i = 0; i < live.size(); ++i) {
                // Tile by tile the result must equal the predicted draw. Any correction made after
                // the shuffle would move some tile off its predicted cell.
                EXPECT_TRUE(live[i]->elementPosition == shuffled[i]) << live[i]->elementPosition.ToString();
            }
            ExpectBoardConsistent();
            StepTime(1.0);
        }
    }
}

TEST_F(LevelControllerServices, TheReviveShuffleLightsEveryTileAndKeepsPinnedOnesInPlace) {
    BuildCovered();
    // One C on top and nine tiles below, of which (0, 0), (1, 0), (0, 1) and (1, 1) lie under it.
    // The pinned tile is one of these four.
    Lay(0, {{"C"}, {"AAB.", "BCC.", "ABC."}});
    PebblorBehavior* pinned = TileAt(1, 1, 1);
    pinned->ApplyEffect(eng::Node::Create("Effect")->AddComponent<PinnedEffect>());
    int before = 0;
    int after = 0;
    eng::Random::Seed(7);
    // The first callback runs within the call. The second waits for the end of the scale-in,
    // together with the finish event.
    ASSERT_TRUE(LevelController::ReviveShuffle([&] { ++before; }, [&] { ++after; }));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(TileAt(1, 1, 1), pinned) << "a tile whose effect forbids shuffling stays";
    // Includes the tiles under the cover, which look blocked at rest. Their real free state
    // returns only when the scale-in is over.
    for (PebblorBehavior* tile : Live()) {
        EXPECT_TRUE(tile->IsClickable()) << "lit while the tiles scale in";
    }
    EXPECT_FALSE(LevelController::ReviveShuffle(nullptr, nullptr)) << "busy until the scale-in ends";
    StepTime(0.7);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(animFinishedEvents, 1);
    // The shuffle exchanges occupied cells only, so some tile still lies on the top cell and
    // blocks the same four cells, whatever kind was drawn there.
    int blocked = 0;
    for (PebblorBehavior* tile : Live()) {
        blocked += tile->IsClickable() ? 0 : 1;
    }
    EXPECT_EQ(blocked, 4) << "the cover blocks the four cells under it again";
}

// --- No tile is lost ---

TEST_F(LevelControllerServices, EveryTileIsOnTheBoardInTheDockOrClearedAcrossUndoAndRevive) {
    BuildTwoLayers();
    Lay(0, {{"AAABC", "DEFGH"}, {"BCDEFG", "HBCDEF", "GH...."}});
    // A copy, since the live list shrinks with each submit. It holds 10 + 14 = 24 references,
    // against which every later state is checked.
    std::vector<eng::Ref<PebblorBehavior>> everyTile = LevelController::LevelGenFunc->m_ActTiles;
    const int total = static_cast<int>(everyTile.size());
    const auto expectAccounted = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<PebblorBehavior*> docked = dock->GetOccupiedTileIndices();
        const std::vector<PebblorBehavior*> live = Live();
        int cleared = 0;
        for (const eng::Ref<PebblorBehavior>& ref : everyTile) {
            PebblorBehavior* tile = ref.Get();
            ASSERT_NE(tile, nullptr);
            const bool onBoard = std::find(live.begin(), live.end(), tile) != live.end();
            const bool inDock = std::find(docked.begin(), docked.end(), tile) != docked.end();
            const bool gone = !tile->node()->activeSelf();
            // The three places exclude each other: a sum of 0 is a lost tile and a sum of 2 is one
            // counted twice. A cleared tile is known by its inactive node.
            EXPECT_EQ(int(onBoard) + int(inDock) + int(gone), 1) << tile->elementPosition.ToString();
            cleared += gone ? 1 : 0;
        }
        EXPECT_EQ(static_cast<int>(live.size()) + static_cast<int>(docked.size()) + cleared, total);
        EXPECT_EQ(cleared % 3, 0);
    };
    // Sends A, A, A, B, C, D. The three A clear and leave B, C and D in the dock, with 18 tiles on
    // the board.
    SubmitAndSettle({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {0, 1, 0}});
    StepTime(1.0);
    ASSERT_EQ(DockCount(), 3) << "the triple of A has cleared";
    expectAccounted("after a cleared triple");
    // The board goes from 18 to 20 tiles with one left in the dock. The next two submits make that
    // 18 and 3, and the revive brings all three back for 21, plus the 3 cleared.
    ASSERT_TRUE(LevelController::ReturnTiles(2, nullptr, nullptr));
    StepTime(1.0);
    expectAccounted("after an undo of two");
    SubmitAndSettle({{1, 1, 0}, {2, 1, 0}});
    LevelController::Revive();
    StepTime(2.0);
    expectAccounted("after a revive");
    EXPECT_EQ(DockCount(), 0);
    ExpectBoardConsistent();
}

// --- Hint ---

TEST_F(LevelControllerServices, HintCompletesTheDocksLeadingKindWithFreePlainTiles) {
    struct Case {
        // The expected cells are listed in the order the hint must return them. In the second case
        // both B at y = 0 are free, so with the one in the dock they make three.
        const char* name;
        std::vector<std::string> bottom;
        bool effectOnA;
        std::vector<ElementPosition> expected;
    };
    // Row 2 holds A, A, B for the dock; (0, 0) and (1, 0) lie under the top tile.
    const Case cases[] = {
        {"a free A completes the pair alone", {"..BB", "....", "AABA"}, false, {{3, 2, 1}}},
        {"a covered A is passed over for two B", {"A.BB", "....", "AAB."}, false, {{2, 0, 1}, {3, 0, 1}}},
        {"an A with an effect is never offered", {"..BB", "....", "AABA"}, true, {{2, 0, 1}, {3, 0, 1}}},
        {"without a second B nothing fits", {"A..B", "....", "AAB."}, false, {}},
    };
    BuildCovered();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(0, {{"C"}, c.bottom});
        SubmitAndSettle({{0, 2, 1}, {1, 2, 1}, {2, 2, 1}});
        // Seven slots less the three just taken. Every case has room for its hint, so a missing
        // hint comes from the tiles and not from a lack of space.
        ASSERT_EQ(dock->GetSlotsAvailable(), 4);
        if (c.effectOnA) {
            // Applied after the dock has settled. This A would be the answer otherwise, so the
            // hint has to fall back to the two B.
            TileAt(3, 2, 1)->ApplyEffect(eng::Node::Create("Effect")->AddComponent<PinnedEffect>());
        }
        std::vector<ElementPosition> got;
        for (const PebblorBehavior* tile : LevelController::GetHintTiles()) {
            got.push_back(tile->elementPosition);
        }
        // The count is asserted first because the loop indexes both lists with the same i.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(got[i] == c.expected[i]) << got[i].ToString();
        }
    }
}

TEST_F(LevelControllerServices, HintNeedsRoomForAWholeTriple) {
    BuildCovered();
    // The three A lie in row 2, outside the reach of the cover, so they are free and make a whole
    // triple by themselves.
    Lay(0, {{"C"}, {"....", "....", "AAA."}});
    const std::vector<PebblorBehavior*> full = LevelController::GetHintTiles();
    ASSERT_EQ(full.size(), 3u) << "seven free slots: the free triple is offered";
    EXPECT_EQ(full[0], TileAt(0, 2, 1));
    dock->Rules() = board::DockRules(2);
    // The line before replaces the whole rules object, so the dock is set as the listener again on
    // the new one.
    dock->Rules().SetListener(dock);
    ASSERT_TRUE(dock->IsEmpty());
    // An empty dock has no kind to complete, so a hint would need three slots, and 2 is less than
    // 3.
    EXPECT_TRUE(LevelController::GetHintTiles().empty()) << "two free slots cannot take a new kind";
}

TEST_F(LevelControllerServices, HintPrefersTheKindTheDockHoldsMost) {
    BuildCovered();
    // The dock gets B, C, C: C needs one, B two; both could be completed from the free tiles.
    Lay(0, {{"."}, {"BBCC", "BCC.", "...."}});
    SubmitAndSettle({{0, 1, 1}, {1, 1, 1}, {2, 1, 1}});
    const std::vector<PebblorBehavior*> hint = LevelController::GetHintTiles();
    // Row 0 has two free C, but the dock already holds two, so only one is offered. It is the C
    // with the lower x.
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(hint[0], TileAt(2, 0, 1));
}

} // namespace
