// Submitting tiles through the level facade: refused submits keep the tile, one win, losses only in play.
#include "game/board/LevelController.h"

#include "game/board/BoardTestUtil.h"
#include "game/board/LevelDatabase.h"
#include "game/board/LevelScaler.h"
#include "game/board/TileGameData.h"
#include "game/flow/GameController.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineFixture.h"
#include "engine/data/Paths.h"
#include "engine/data/TestFolder.h"
#include "game/app/RecoverLevelData.h"

#include <gtest/gtest.h>

using flow::GameController;

using board::DockBehavior;
using board::LevelController;
using board::PebblorBehavior;
using board::TileData;
using board::TileEffect;

using app::RecoverLevelData;

namespace {

/// A one-row top layer of the given kinds over an empty bottom layer, shown by tile components.
class LevelPlay : public engtest::EngineFixture {
protected:
    // Makes one tile per letter. The letter's distance from A is the kind index and its place in
    // the string is the x cell, so AB puts kind 0 at (0, 0) and kind 1 at (1, 0), both on layer 0.
    // Call it once per test, before using the tiles or LevelGenFunc.
    void Build(const std::string& kinds) {
        std::string row(kinds.size(), 'x');
        // The bottom is one cell wider than the top and has two rows: six letters give a 6 x 1 top
        // over a 7 x 2 bottom.
        std::string bottom(kinds.size() + 1, '.');
        m_db = board::LevelDatabase::Create({boardtest::MakeLevel({{row}, {bottom, bottom}})},
                                            boardtest::Kinds({9, 9, 9, 7}));
        board::LevelScaler scaler;
        scaler.Init(5.0f, 0.5f);
        scaler.Recalculate(*m_db->GetLevel(0), board::TileGameData{});
        LevelController::LevelGenFunc =
            std::make_shared<board::LevelGenFunc>(*m_db->GetLevel(0), nullptr, *m_db, board::LevelGenEnv{});
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const TileData* kind = m_db->GetTile(kinds[i] - 'A');
            // The deleter does nothing because the database keeps ownership of the kind. The
            // shared pointer only gives Init the type it takes.
            m_kinds.push_back(std::shared_ptr<const TileData>(kind, [](const TileData*) {}));
            board::BoardTile& model = LevelController::LevelGenFunc->SpawnTile(kind, {static_cast<int>(i), 0, 0});
            auto* tile = eng::Node::Create("Tile")->AddComponent<PebblorBehavior>();
            tile->Init(m_kinds.back(), model.GetElementPosition());
            // View and model are tied by a raw pointer, so the model must stay at its address for
            // as long as the tile uses it.
            tile->boardTile = &model;
            LevelController::LevelGenFunc->m_ActTiles.emplace_back(tile);
            tiles.push_back(tile);
        }
        // Runs after the loop, when the whole row is in place, so that no tile's free state is
        // worked out from a half-built board.
        LevelController::LevelGenFunc->UpdateClickableStates(false);
        LevelController::AttachDock(eng::Node::Create("Dock")->AddComponent<DockBehavior>());
        eng::Paths::SetPersistentDataPath(m_data.Path()); // the dock saves the level snapshot as it settles
        GameController::isGameActive = true;
        // The outcome is static and survives from one test to the next, so it has to start at None
        // for the checks to speak about this test alone.
        GameController::lastOutcome = GameController::LevelOutcome::None;
    }
    // The writer is drained while the data path still points at the test folder, and the path is
    // reset after that. Dock and LevelGenFunc are statics that outlive the fixture object, so they
    // are cleared here, before the base class takes its turn.
    void TearDown() override {
        (void)RecoverLevelData::DrainWriter();
        eng::Paths::Reset();
        LevelController::Dock.Reset();
        LevelController::LevelGenFunc.reset();
        GameController::isGameActive = false;
        GameController::lastOutcome = GameController::LevelOutcome::None;
        EngineFixture::TearDown();
    }
    // Counts the models on the board. The views are listed separately in m_ActTiles, and a submit
    // has to keep both in step.
    [[nodiscard]] static int BoardCount() {
        return static_cast<int>(LevelController::LevelGenFunc->BoardTiles().size());
    }

    // Views in string order, so index i is the tile laid at x = i. A submitted tile keeps its
    // entry.
    std::vector<PebblorBehavior*> tiles;

private:
    std::unique_ptr<board::LevelDatabase> m_db;
    eng::test::TestFolder m_data;
    std::vector<std::shared_ptr<const TileData>> m_kinds;
};

} // namespace

TEST_F(LevelPlay, TheTripleThatEmptiesBoardAndDockWinsOnce) {
    Build("AAABBB");
    int completedTriples = 0;
    for (PebblorBehavior* tile : tiles) {
        ASSERT_TRUE(LevelController::SubmitElement(*tile));
        // Leaves the dock time to settle and clear a triple before the outcome is read.
        StepTime(1.5);
        // The outcome stays set once reached, so this counts steps spent in Completed. After the
        // third tile the three B remain and it adds 0; only the sixth adds 1. An early win would
        // make the sum larger than 1.
        completedTriples += GameController::lastOutcome == GameController::LevelOutcome::Completed ? 1 : 0;
        if (tile != tiles.back()) {
            EXPECT_EQ(GameController::lastOutcome, GameController::LevelOutcome::None) << "tiles remain";
        }
    }
    EXPECT_EQ(BoardCount(), 0);
    EXPECT_EQ(completedTriples, 1);
    EXPECT_FALSE(GameController::isGameActive);
    // Reports another end after the level is already over. The first outcome has to stand.
    LevelController::OnMatchCompleted(false);
    EXPECT_EQ(GameController::lastOutcome, GameController::LevelOutcome::Completed) << "no second outcome";
}

TEST_F(LevelPlay, ARefusedSubmitKeepsTheTileOnTheBoard) {
    // Eight different kinds: seven fill the dock without making a triple, and the eighth is the
    // one to be refused.
    Build("ABCDEFGH");
    GameController::isGameActive = false; // a full dock outside play (the win delay) fails nothing
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(LevelController::SubmitElement(*tiles[static_cast<std::size_t>(i)]));
    }
    EXPECT_FALSE(LevelController::SubmitIsAllowed());
    PebblorBehavior* last = tiles.back();
    EXPECT_FALSE(LevelController::SubmitElement(*last));
    // A refusal must leave no half-done submit behind: the view is not marked, and with 8 - 7 = 1
    // the model and the view list both still hold the tile.
    EXPECT_FALSE(last->IsSubmitted());
    EXPECT_EQ(BoardCount(), 1) << "the refused tile is still on the board";
    EXPECT_EQ(LevelController::LevelGenFunc->m_ActTiles.size(), 1u);
    // Time passes before the outcome is read, so a loss reported late would be caught too.
    StepTime(1.0);
    EXPECT_EQ(GameController::lastOutcome, GameController::LevelOutcome::None);
}

TEST_F(LevelPlay, AFullDockWithoutATripleFailsTheLevel) {
    // The same fill as in the refused submit test, but with the game left active. That flag alone
    // turns the full dock into a loss.
    Build("ABCDEFGH");
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(LevelController::SubmitElement(*tiles[static_cast<std::size_t>(i)]));
    }
    StepTime(1.0);
    EXPECT_EQ(GameController::lastOutcome, GameController::LevelOutcome::Failed);
    EXPECT_FALSE(GameController::isGameActive);
}

TEST_F(LevelPlay, APressRetestsTheFreeStateAndAReleaseSubmits) {
    Build("AB");
    PebblorBehavior* tile = tiles[0];
    tile->SetIsClickable(false); // stale: the tile is free on the board
    bool valid = false;
    tile->OnObjectClicked(valid);
    EXPECT_TRUE(valid) << "the press re-ran the free test";
    // The group order is three times the tile's sorting order minus one. While pressed,
    // PressedSortingOrder takes the place of the board order in that formula.
    EXPECT_EQ(tile->GroupSortingOrder(), 3 * PebblorBehavior::PressedSortingOrder - 1);
    tile->OnObjectReleased();
    EXPECT_TRUE(tile->IsSubmitted());
    EXPECT_EQ(BoardCount(), 1);
    // The flag is still true from the first press, so reading false afterwards proves that this
    // call wrote it.
    tile->OnObjectClicked(valid);
    EXPECT_FALSE(valid) << "a submitted tile ignores presses";
}

TEST_F(LevelPlay, AnEffectThatRefusesTheSubmitKeepsTheTile) {
    // Returning false from BeforeTileSubmitted vetoes the submit.
    class Holding : public TileEffect {
    public:
        [[nodiscard]] bool BeforeTileSubmitted() override { return false; }
    };
    Build("AB");
    PebblorBehavior* tile = tiles[0];
    tile->ApplyEffect(eng::Node::Create("Effect")->AddComponent<Holding>());
    bool valid = false;
    tile->OnObjectClicked(valid);
    // The press itself is accepted. The veto takes effect on release, which is why both steps are
    // played through.
    ASSERT_TRUE(valid);
    tile->OnObjectReleased();
    EXPECT_FALSE(tile->IsSubmitted());
    EXPECT_EQ(BoardCount(), 2);
    EXPECT_EQ(tile->GroupSortingOrder(), 3 * tile->BoardSortingOrder() - 1) << "the press look ended";
}
