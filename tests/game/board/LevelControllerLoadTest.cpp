// Loading levels in the full game and a development run: banner, gold-tree events, resume, guide and outcomes.
#include "game/board/LevelSceneFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "framework/core/EventHandler.h"
#include "framework/core/GameEvent.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/RecoverLevelData.h"
#include "game/app/data/DataFixture.h"
#include "game/app/data/GameData.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"
#include "kit/save/LevelSave.h"
#include "kit/save/SaveStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/board/TileEffect.h"

using flow::GameController;

using board::DockBehavior;
using board::ElementPosition;
using board::LevelController;
using board::PebblorBehavior;
using board::RaycastController;
using board::TileEffect;

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::GameBAData;
using app::EventNameDef;
using app::GPUserData;
using app::GPUserDataManager;
using app::GameData;
using app::RecoverLevelData;
using board::TileEffectType;

namespace {

using boardtest::Block;
using boardtest::MakeLevel;

/// The level scene with the data modules registered; the full game on request.
class LevelLoad : public boardtest::LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        GameController::SetHasShowGuide(true); // these levels play without the first-play guide's lock
        datatest::LoadTables();
        GameData::SetBHideNewFunc(false);
        ASSERT_TRUE(GameData::RegisterData().ok());
        // A fixed clock keeps anything that depends on the date the same from run to run.
        datatest::SetUtc(2025, 10, 8, 12);
    }
    void TearDown() override {
        // The handlers point at counters inside this fixture, while the event registry is reached
        // statically and outlives it. One left registered would write to a destroyed map when a
        // later test sends the event.
        for (const auto& [id, handler] : m_listeners) {
            BrineFramework::GameEvent::RemoveEventListener(id, handler);
        }
        GameData::Clear();
        GameData::SetBHideNewFunc(true);
        GameData::SetBFromStartScene(false);
        GameController::SetHasShowGuide(true);
        LevelSceneFixture::TearDown();
    }
    static GPUserData& Record() { return GPUserDataManager::GPUserData(); }
    /// The full game with the gold-tree event open or not.
    static void FullGame(bool goldEvent) {
        GameData::SetBFromStartScene(true);
        Record().SetLevelNum(20);
        Record().SetGoldenTreeActOpen(goldEvent);
    }
    /// Counts the sends of an event id.
    int& Count(EventNameDef id) {
        // The returned reference is live: the test reads it again after later events. It stays
        // valid when more ids are counted, because a std::map doesn't move its elements on
        // insertion. Ask once per id, as a second call would add another listener to the same
        // counter and count each event twice.
        int& count = m_counts[static_cast<int>(id)];
        BrineFramework::EventHandler handler = BrineFramework::EventHandler::Of<>([&count] { ++count; });
        BrineFramework::GameEvent::AddEventListener(static_cast<int>(id), handler);
        // The handler is kept so that TearDown can remove exactly the one that was added.
        m_listeners.emplace_back(static_cast<int>(id), handler);
        return count;
    }
    /// A snapshot of the loaded board, with the given dock tiles (kind index, cell) after it.
    static RecoverLevelData Snapshot(int levelIndex, const std::vector<RecoverLevelData::RLATileData>& dockTiles) {
        // Reads the level that is loaded now, so a level must have been loaded or laid out before.
        // The entries follow the order of m_ActTiles, and the dock list is taken over as given
        // without removing those tiles from the board list.
        RecoverLevelData data;
        data.LevelIndex = levelIndex;
        for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
            const PebblorBehavior* tile = ref.Get();
            RecoverLevelData::RLATileData entry;
            entry.layer = tile->elementPosition.layerId;
            entry.x = tile->elementPosition.x;
            entry.y = tile->elementPosition.y;
            entry.tileIndex = tile->tileData->index;
            data.AllTileDataList.push_back(entry);
        }
        data.DockTileIndices = dockTiles;
        return data;
    }

private:
    std::map<int, int> m_counts;
    std::vector<std::pair<int, BrineFramework::EventHandler>> m_listeners;
};

TEST_F(LevelLoad, TheBannerShowsFromTheFifthLevelUnlessTheNoAdsPackIsOwned) {
    Build({MakeLevel({Block(3, 1), Block(4, 2)})});
    GPSDKMgr* sdk = eng::Node::Create("SDK")->AddComponent<GPSDKMgr>();
    struct Case {
        int levelIndex;
        bool noAds;
        bool shown;
    };
    // Level indices count from 0, so index 3 is the fourth level and index 4 the fifth. The last
    // case is well past that limit and shows that the pack alone keeps the banner away.
    for (const Case c : {Case{3, false, false}, Case{4, false, true}, Case{10, true, false}}) {
        SCOPED_TRACE(c.levelIndex);
        Record().SetNoAd(c.noAds);
        LevelController::CheckShowBanner(c.levelIndex);
        EXPECT_EQ(sdk->IsBannerShown(), c.shown);
    }
}

TEST_F(LevelLoad, AFreshLoadInTheGoldEventSendsTheLoadEventOnce) {
    Build({MakeLevel({Block(3, 1), Block(4, 2)})});
    FullGame(true);
    // The listeners are added before the load because the event is expected by the time LoadLevel
    // returns; no frame is stepped in between.
    int& fresh = Count(EventNameDef::LoadLevelAnimFinish);
    int& resumed = Count(EventNameDef::LoadSaveLevelAnimFinish);
    controller->LoadLevel(0, nullptr, "", 0);
    EXPECT_TRUE(LevelController::BInGoldenActivity);
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(resumed, 0);

    // The same level is loaded again with the event closed, and the counter must stay at the 1
    // from the first load.
    FullGame(false);
    controller->LoadLevel(0, nullptr, "", 0);
    EXPECT_EQ(fresh, 1) << "no event outside the gold-tree event";
}

TEST_F(LevelLoad, AResumeRebuildsBoardAndDockAndTheDockTilesMatch) {
    Build({MakeLevel({Block(3, 2), Block(4, 3)})});
    FullGame(true);
    controller->LoadLevel(0, nullptr, "", 0);
    // Keep all but one tile of the first kind on the board; two tiles of that kind wait in the dock.
    const int kind = LevelController::LevelGenFunc->m_ActTiles.front()->tileData->index;
    RecoverLevelData data = Snapshot(0, {});
    int dropped = 0;
    // Removes the first two board entries of the kind. The counter rises only for entries of that
    // kind, since the left side of the && is tested first: with three of them it is read as 0, 1
    // and 2, and the third stays. The two dock entries below replace the removed ones, so the
    // total per kind is unchanged.
    std::erase_if(data.AllTileDataList,
                  [&](const RecoverLevelData::RLATileData& e) { return e.tileIndex == kind && dropped++ < 2; });
    // The cells given here lie outside both grids of this layout, so they serve as marks by which
    // the restored dock tiles can be told apart. The layer is not set and is expected back as 0.
    const auto dockEntry = [kind](int x, int y) {
        RecoverLevelData::RLATileData entry;
        entry.x = x;
        entry.y = y;
        entry.tileIndex = kind;
        return entry;
    };
    data.DockTileIndices = {dockEntry(9, 9), dockEntry(8, 8)};
    data.goldTreeCol = 1;
    // Deliberately more than the restored maximum may be: 9 is expected to come back as 6.
    data.goldTreeMaxCol = 9;
    int& resumed = Count(EventNameDef::LoadSaveLevelAnimFinish);
    controller->LoadLevelFromSave(0, nullptr, "", 0, data);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(BoardCount(), static_cast<int>(data.AllTileDataList.size()));
    EXPECT_EQ(LevelController::GoldenTreeData->CurrentGoldenTreeCnt(), 1);
    EXPECT_EQ(LevelController::GoldenTreeData->MaxGoldenTreeCnt(), 6) << "capped";
    const std::vector<PebblorBehavior*> inDock = dock->GetOccupiedTileIndices();
    ASSERT_EQ(inDock.size(), 2u);
    EXPECT_EQ(inDock[0]->elementPosition, (ElementPosition{9, 9, 0})) << "list order";
    EXPECT_EQ(inDock[1]->elementPosition, (ElementPosition{8, 8, 0}));
    EXPECT_FLOAT_EQ(inDock[0]->GetVisualTransform()->transform().localScale().x,
                    LevelController::RestoredDockTileScale);
    EXPECT_TRUE(LevelController::IsLevelLoaded());

    // The third tile of the kind clears with the two restored ones.
    PebblorBehavior* third = nullptr;
    // The board is generated, so the remaining tile of the kind may lie under others. Only free
    // tiles are searched, and the test skips the rest when none matches.
    for (PebblorBehavior* tile : LevelController::GetClickableTiles()) {
        if (tile->tileData->index == kind) {
            third = tile;
        }
    }
    if (third == nullptr) {
        GTEST_SKIP() << "no free tile of the kind on this board";
    }
    ASSERT_TRUE(LevelController::SubmitElement(*third));
    // Gives the submitted tile time to reach the dock and the triple time to clear before the dock
    // is counted.
    StepTime(1.5);
    EXPECT_EQ(DockCount(), 0);
}

TEST_F(LevelLoad, ASnapshotOfAnotherLevelGeneratesTheBoard) {
    Build({MakeLevel({Block(3, 2), Block(4, 3)}), MakeLevel({Block(3, 1), Block(4, 2)})});
    FullGame(true);
    // Level 1 is loaded only to take a snapshot from it. The listeners are added afterwards, so
    // this load is not counted.
    controller->LoadLevel(1, nullptr, "", 0);
    RecoverLevelData other = Snapshot(1, {});
    int& fresh = Count(EventNameDef::LoadLevelAnimFinish);
    int& resumed = Count(EventNameDef::LoadSaveLevelAnimFinish);
    controller->LoadLevelFromSave(0, nullptr, "", 0, other);
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(resumed, 0);
    // These are the cells of level 0. Level 1 has 3 + 8 = 11, so a board restored from the
    // snapshot could not reach this number.
    EXPECT_EQ(BoardCount(), 6 + 12);
}

TEST_F(LevelLoad, ADevelopmentRunNeverResumes) {
    Build({MakeLevel({Block(3, 1), Block(4, 2)})});
    controller->LoadLevel(0, nullptr, "", 0);
    const int before = BoardCount();
    RecoverLevelData data = Snapshot(0, {});
    // Cutting the snapshot to three tiles makes a resume visible: if the call restored it, the
    // board count would drop to 3.
    data.AllTileDataList.resize(3);
    controller->LoadLevelFromSave(0, nullptr, "", 0, data);
    EXPECT_EQ(BoardCount(), before) << "the call does nothing";
}

TEST_F(LevelLoad, TheFifthDockTileBeforeTheGuideTakesInputAwayUnlessThreeAreAlike) {
    Build({MakeLevel({{"xxxxxx"}, Block(7, 2, '.')})});
    GameController::SetHasShowGuide(false);
    struct Case {
        const char* kinds;
        bool inputOn;
    };
    // Five of the six tiles are submitted, giving ABCDE or AAABC. The first has no three alike and
    // locks input; the second holds a triple that will clear, so input stays on. The sixth tile
    // keeps the board from becoming empty.
    for (const Case c : {Case{"ABCDEF", false}, Case{"AAABCF", true}}) {
        SCOPED_TRACE(c.kinds);
        Lay(0, {{c.kinds}});
        for (int x = 0; x < 5; ++x) {
            ASSERT_TRUE(LevelController::SubmitElement(*TileAt(x, 0)));
        }
        // Checked before time is stepped, so input must already be off when the fifth tile is
        // submitted, not when it lands.
        EXPECT_EQ(RaycastController::isActive, c.inputOn);
        StepTime(1.5);
        LevelController::UnloadLevel();
    }
}

TEST_F(LevelLoad, AForcedWinWinsWithTilesLeftAndAFullDockOutsidePlayDoesNotFail) {
    Build({MakeLevel({{"xxxxxxxx"}, Block(9, 2, '.')})});
    Lay(0, {{"ABCDEFGH"}});
    // The argument forces the win: eight tiles of different kinds are still on the board and
    // nothing has been matched.
    LevelController::OnMatchCompleted(true);
    EXPECT_EQ(GameController::lastOutcome, GameController::LevelOutcome::Completed);
    EXPECT_GT(BoardCount(), 0);

    // The forced win left its outcome behind. It is cleared so that the check at the end sees only
    // what the full dock causes.
    GameController::lastOutcome = GameController::LevelOutcome::None;
    // Seven different kinds fill the dock without a match, which would lose a level in active
    // play.
    for (int x = 0; x < 7; ++x) {
        ASSERT_TRUE(LevelController::SubmitElement(*TileAt(x, 0)));
    }
    StepTime(2.0);
    EXPECT_EQ(GameController::lastOutcome, GameController::LevelOutcome::None) << "the game is not active";
}

TEST_F(LevelLoad, ADuplicateEffectTypeIsLoggedAndTheFirstTemplateKept) {
    // The capture has to exist before Build, because the duplicate is reported while the scene is
    // set up with its effect list.
    eng::LogCapture log;
    Build({MakeLevel({Block(3, 1), Block(4, 2)})}, boardtest::Kinds({10}),
          {{TileEffectType::Crate, "first"}, {TileEffectType::Crate, "second"}, {TileEffectType::Ice, "ice"}});
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Tile effect with type 2 has duplicates in the database!"), 1);
    ASSERT_NE(LevelController::GetTileEffect(TileEffectType::Crate), nullptr);
    EXPECT_EQ(LevelController::GetTileEffect(TileEffectType::Crate)->templatePath, "first");
    EXPECT_EQ(LevelController::GetTileEffect(TileEffectType::Link), nullptr);
}

TEST_F(LevelLoad, ADevelopmentRunKeepsItsProgressInTheLevelRecord) {
    // The store is started before the scene is built, and the check after Build relies on the
    // level record being there.
    kit::SaveStore::Init();
    Build({MakeLevel({{"xxx"}, Block(4, 2, '.')}), MakeLevel({Block(3, 1), Block(4, 2)})});
    ASSERT_NE(LevelController::levelSave, nullptr);
    controller->LoadLevel(0, nullptr, "", 0);
    EXPECT_EQ(LevelController::DisplayedLevelIndex(), 0);
    EXPECT_EQ(LevelController::levelSave->RealLevelIndex, 0) << "a valid display number plays its own layout";
    // The layout holds three tiles in all, so they have to be one triple for the level to be
    // winnable. Clearing them ends the level and moves the record from index 0 to 1.
    for (int x = 0; x < 3; ++x) {
        ASSERT_TRUE(LevelController::SubmitElement(*TileAt(x, 0)));
    }
    StepTime(2.0);
    ASSERT_EQ(GameController::lastOutcome, GameController::LevelOutcome::Completed);
    EXPECT_EQ(LevelController::DisplayedLevelIndex(), 1);
    EXPECT_EQ(LevelController::MaxReachedLevelIndex(), 1);
    EXPECT_TRUE(kit::SaveStore::IsSaveRequired());
    kit::SaveStore::Reset();
    // The pointer is static and would outlive the store that was just reset, so it is cleared for
    // the tests that follow.
    LevelController::levelSave = nullptr;
}

} // namespace

namespace {

/// Counts the submit hooks it hears.
class CountingEffect : public TileEffect {
public:
    // The two counters separate the hook for the effect's own tile from the one heard for any
    // submitted tile, so a test can tell which of them ran.
    void OnTileSubmitted() override { ++own; }
    void OnAnyTileSubmitted(bool /*bFromHintItem*/) override { ++any; }
    int own = 0;
    int any = 0;
};

[[nodiscard]] std::optional<RecoverLevelData> StoredSnapshot() {
    // Snapshots are written in the background. Reading before the writer is done could find the
    // previous one or none.
    EXPECT_TRUE(RecoverLevelData::WaitForWriter(std::chrono::seconds(5)));
    return RecoverLevelData::GetCurrentLevelData();
}

} // namespace

TEST_F(LevelLoad, EverySettledMoveSavesTheSnapshotAndSendsSubmitOver) {
    Build({MakeLevel({{"xxxxxx"}, Block(7, 2, '.')})});
    Lay(0, {{"ABCABC"}});
    int& submitOver = Count(EventNameDef::SubmitOver);
    ASSERT_TRUE(LevelController::SubmitElement(*TileAt(0, 0)));
    // No time has passed since the tap, so the tile is still on its way and nothing may have been
    // reported yet.
    EXPECT_EQ(submitOver, 0) << "sent when the move ends";
    StepTime(1.0);
    EXPECT_EQ(submitOver, 1);
    std::optional<RecoverLevelData> stored = StoredSnapshot();
    ASSERT_TRUE(stored.has_value()) << "a kill now keeps the move";
    // Six tiles less the one submitted leaves five on the board and one in the dock. The next move
    // makes it four and two, which shows that the stored snapshot is replaced after each move.
    EXPECT_EQ(stored->AllTileDataList.size(), 5u);
    EXPECT_EQ(stored->DockTileIndices.size(), 1u);

    ASSERT_TRUE(LevelController::SubmitElement(*TileAt(1, 0)));
    StepTime(1.0);
    EXPECT_EQ(submitOver, 2);
    stored = StoredSnapshot();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->AllTileDataList.size(), 4u);
    EXPECT_EQ(stored->DockTileIndices.size(), 2u);
}

TEST_F(LevelLoad, TheFirstPlayGuideStepRunsWhenTheDockSettlesWithFiveTiles) {
    Build({MakeLevel({{"xxxxxx"}, Block(7, 2, '.')})});
    Lay(0, {{"ABCDEF"}});
    struct Case {
        const char* what;
        bool throws;
    };
    for (const Case c : {Case{"the guide shows", false}, Case{"the page check fails", true}}) {
        SCOPED_TRACE(c.what);
        Lay(0, {{"ABCDEF"}});
        int asked = 0;
        // The hook is static and captures the local counter by reference, so it has to be taken
        // away before this round ends. The case is captured by value.
        DockBehavior::CheckShowGuide = [&asked, c]() -> bool {
            ++asked;
            if (c.throws) {
                throw std::runtime_error("no page");
            }
            return true;
        };
        eng::LogCapture log;
        for (int x = 0; x < 5; ++x) {
            ASSERT_TRUE(LevelController::SubmitElement(*TileAt(x, 0)));
            // Each tile gets a second to settle before the next one goes, so the dock passes
            // through one to four settled tiles without asking.
            StepTime(1.0);
        }
        DockBehavior::CheckShowGuide = nullptr;
        EXPECT_EQ(asked, 1) << "asked once, when five tiles have settled";
        // A guide that shows takes input away. A check that throws must be logged and leave input
        // on, or the player would be locked out with no guide to close.
        EXPECT_EQ(RaycastController::isActive, c.throws) << "input waits for the guide to close";
        EXPECT_EQ(log.Contains("first-play guide check failed"), c.throws);
        EXPECT_EQ(DockCount(), 5);
        LevelController::UnloadLevel();
        // The first case ends with input off, and the second would otherwise start that way.
        RaycastController::Enable();
    }
}

TEST_F(LevelLoad, AClearCompletesThenShowsItsEffectThenSavesTheSnapshot) {
    Build({MakeLevel({{"xxxxxxxxx"}, Block(10, 2, '.')})});
    Lay(0, {{"AAABBBCCC"}});
    std::vector<std::string> order;
    // The text records whether the effect had been played at the moment the match completes, which
    // a check after the step could no longer tell.
    eng::Connection completed = dock->MatchCompleted.Connect([&] {
        order.push_back(std::string("completed, effect ") + (dock->ClearEffectPlayed() ? "shown" : "not yet"));
    });
    for (const int x : {3, 0, 1, 2}) { // B, then the A triple: B stays in the dock
        ASSERT_TRUE(LevelController::SubmitElement(*TileAt(x, 0)));
    }
    StepTime(1.5);
    // Drops what the A triple recorded, so the list holds the B triple alone.
    order.clear();
    // These two join the B already waiting from the first round. The three C tiles remain on the
    // board, so the clear empties the dock without winning the level.
    for (const int x : {4, 5}) { // the B triple empties the dock while C remain
        ASSERT_TRUE(LevelController::SubmitElement(*TileAt(x, 0)));
    }
    StepTime(1.5);
    EXPECT_EQ(order, std::vector<std::string>{"completed, effect not yet"});
    EXPECT_TRUE(dock->ClearEffectPlayed()) << "the effect follows the completed match";
    const std::optional<RecoverLevelData> after = StoredSnapshot();
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(after->DockTileIndices.empty());
    // Nine tiles less two cleared triples leaves the three C tiles.
    EXPECT_EQ(after->AllTileDataList.size(), 3u);
}

TEST_F(LevelLoad, ARefusedTapRunsNoEffectHook) {
    Build({MakeLevel({{"xxxxxxxxx"}, Block(10, 2, '.')})});
    Lay(0, {{"ABCDEFGHI"}});
    auto* counting = eng::Node::Create("Effect")->AddComponent<CountingEffect>();
    // The effect sits on the last tile, which is not among the seven that fill the dock.
    TileAt(8, 0)->ApplyEffect(counting);
    for (int x = 0; x < 7; ++x) {
        ASSERT_TRUE(LevelController::SubmitElement(*TileAt(x, 0)));
    }
    ASSERT_TRUE(dock->IsFilled());
    GameController::isGameActive = true; // the hooks run only while the level is played
    GameController::lastOutcome = GameController::LevelOutcome::None;
    // The effect may have heard the seven accepted tiles, so the count is compared with this value
    // and not with zero.
    const int heard = counting->any;
    // Tile 7 has no effect of its own and tests the hook for any submitted tile. Tile 8 carries
    // the effect and tests its own hook as well.
    EXPECT_FALSE(LevelController::SubmitElement(*TileAt(7, 0)));
    EXPECT_FALSE(LevelController::SubmitElement(*TileAt(8, 0)));
    EXPECT_EQ(counting->any, heard) << "no ice cracks for a tile the dock refuses";
    EXPECT_EQ(counting->own, 0);
    EXPECT_FALSE(TileAt(8, 0)->IsSubmitted());
}

TEST_F(LevelLoad, TheLastClearWinsWhetherOrNotTheGameIsActive) {
    Build({MakeLevel({{"xxx"}, Block(4, 2, '.')})});
    Lay(0, {{"AAA"}});
    for (int x = 0; x < 3; ++x) {
        ASSERT_TRUE(LevelController::SubmitElement(*TileAt(x, 0)));
    }
    // Set after the third tile is submitted but before time runs, so the match completes while the
    // game is inactive. A full dock does not lose in that state, but the last clear must still
    // win.
    GameController::isGameActive = false; // for instance a pause flow or a loss shown meanwhile
    StepTime(2.0);
    EXPECT_EQ(GameController::lastOutcome, GameController::LevelOutcome::Completed);
}

TEST_F(LevelLoad, AnUnusableSnapshotIsSetAsideAndTheLevelLoadsFresh) {
    Build({MakeLevel({Block(3, 2), Block(4, 3)})});
    FullGame(false);
    controller->LoadLevel(0, nullptr, "", 0);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*spoil)(RecoverLevelData&);
    };
    const Case cases[] = {
        {"an unknown board kind", [](RecoverLevelData& d) { d.AllTileDataList[1].tileIndex = 999; }},
        {"an unknown dock kind",
         [](RecoverLevelData& d) {
             // The last board entry is copied to the dock before it is removed from the board, so
             // the total stays at 18 and the unknown kind is the only thing wrong.
             d.DockTileIndices.push_back(d.AllTileDataList.back());
             d.DockTileIndices.back().tileIndex = -4;
             d.AllTileDataList.pop_back();
         }},
        {"a bad configuration text", [](RecoverLevelData& d) { d.dynamicStr = "\x01garbage|||"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecoverLevelData data = Snapshot(0, {});
        c.spoil(data);
        // A write still pending from the last load could replace the spoiled file or bring it back
        // after it was set aside, so the writer must be idle first.
        ASSERT_TRUE(RecoverLevelData::WaitForWriter(std::chrono::seconds(5)));
        apptest::WriteText(DataFile("RecoverLevelData.json"), data.ToJson());
        // A new capture per case keeps the rejection logged in one round from passing the next.
        eng::LogCapture log;
        controller->LoadLevelFromSave(0, nullptr, "", 0, data);
        // A resume that dropped just the bad entry would leave fewer tiles; the second case has
        // only 17 on its board list.
        EXPECT_EQ(BoardCount(), 6 + 12) << "generated: every cell of the layout holds a tile";
        EXPECT_TRUE(dock->IsEmpty());
        EXPECT_TRUE(log.Contains("level snapshot rejected"));
        EXPECT_FALSE(std::filesystem::exists(DataFile("RecoverLevelData.json"))) << "set aside";
    }
}

TEST_F(LevelLoad, AResumeThatGeneratesTheBoardForgetsTheSnapshot) {
    Build({MakeLevel({Block(3, 2), Block(4, 3)}), MakeLevel({Block(3, 1), Block(4, 2)})});
    FullGame(false);
    controller->LoadLevel(1, nullptr, "", 0);
    // Taken from level 1 but offered to level 0 below, so the snapshot itself is valid and just
    // belongs to another level.
    const RecoverLevelData other = Snapshot(1, {});
    ASSERT_TRUE(RecoverLevelData::WaitForWriter(std::chrono::seconds(5)));
    apptest::WriteText(DataFile("RecoverLevelData.json"), other.ToJson());
    controller->LoadLevelFromSave(0, nullptr, "", 0, other);
    EXPECT_EQ(BoardCount(), 6 + 12);
    EXPECT_EQ(GameBAData::LastMainStage(), 10) << "a resume reports stage 10 even with a generated board";
    // With the file gone, a later start can't resume from a snapshot that doesn't match the
    // generated board.
    EXPECT_FALSE(std::filesystem::exists(DataFile("RecoverLevelData.json")));
}
