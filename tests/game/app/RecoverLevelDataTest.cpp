// The level snapshot: what it records, when it is valid, and the order of its writers, clears and reads.
#include "game/app/RecoverLevelData.h"

#include <gtest/gtest.h>

#include <csignal>
#include <future>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/scene/Node.h"
#include "game/app/SaveTestFixture.h"
#include "game/board/LevelController.h"
#include "game/flow/GameController.h"

using flow::GameController;

using board::DockBehavior;
using board::InGameGoldenTreeData;
using board::LevelController;
using board::LevelGenFunc;
using board::PebblorBehavior;
using board::TileData;
using board::TileEffect;

using app::RecoverLevelData;
using board::TileEffectType;

namespace {

using Tile = RecoverLevelData::RLATileData;
// Builds a small running level out of real nodes and static game state, has it saved, and compares
// the file or the snapshot read back. Synchronous saves write within the call, while background
// saves hand a snapshot to a writer thread. The tests hold that thread at a gate to put saves,
// clears and forks in a known order. A held test has to call Release before it waits for the
// writer to finish, and the wait has to end before the file is judged.
constexpr std::chrono::seconds LONG_WAIT{30};

// Carries a type and a text of its own, so that both can be followed from the tile into the file.
class IceEffect : public TileEffect {
public:
    IceEffect() { effectType = TileEffectType::Ice; }
    [[nodiscard]] std::string GetEffectData() const override { return "hits=2"; }
};

/// A running level: tiles on the board and in the dock, and a writer that can be held before its lock.
class RecoverLevelDataTest : public apptest::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // Kind 0 has tile index 4 and kind 1 has 9; the expected records below show these numbers.
        m_kinds = {std::make_shared<TileData>(TileData{0, 4}), std::make_shared<TileData>(TileData{0, 9})};
        LevelController::LevelGenFunc = std::make_shared<LevelGenFunc>();
        LevelController::LevelGenFunc->m_dynamicCfgStr = "easy";
        LevelController::GoldenTreeData = std::make_shared<InGameGoldenTreeData>();
        LevelController::LoadedLevelIndex = 12;
        // Both kinds of save do nothing while this is false, so each test starts with it on.
        GameController::isGameActive = true;
    }
    // The gate opens first, or a held writer would sit there until the wait ran out. The hook and
    // the level state go only after the writer is idle, so that it does not run while they are
    // being taken away.
    void TearDown() override {
        Release();
        EXPECT_TRUE(RecoverLevelData::WaitForWriter(LONG_WAIT));
        RecoverLevelData::SetBeforeWriteHook({});
        LevelController::LevelGenFunc.reset();
        LevelController::GoldenTreeData.reset();
        LevelController::Dock.Reset();
        GameController::isGameActive = false;
        SaveFixture::TearDown();
    }

    // Appends to m_ActTiles, whose order is the order in which the snapshot lists the board.
    PebblorBehavior* AddBoardTile(int x, int y, int layer, int kind) {
        auto* tile = eng::Node::Create("Tile")->AddComponent<PebblorBehavior>();
        tile->elementPosition = {x, y, layer};
        tile->tileData = m_kinds[static_cast<std::size_t>(kind)];
        LevelController::LevelGenFunc->m_ActTiles.emplace_back(tile);
        return tile;
    }
    // Adds to the board without clearing it: 60 more after 3 make 63.
    void FillBoard(int count) {
        for (int i = 0; i < count; ++i) {
            AddBoardTile(i, i + 1, i % 3, i % 2);
        }
    }
    // Made on first use, so tests that never touch the dock save a level without one.
    DockBehavior& Dock() {
        if (LevelController::Dock.Get() == nullptr) {
            LevelController::Dock = eng::Node::Create("Dock")->AddComponent<DockBehavior>();
        }
        return *LevelController::Dock.Get();
    }
    void PutInDock(int slot, int x, int y, int kind) {
        auto* tile = eng::Node::Create("DockTile")->AddComponent<PebblorBehavior>();
        tile->elementPosition = {x, y, 1};
        tile->tileData = m_kinds[static_cast<std::size_t>(kind)];
        Dock().SetSlotOccupant(slot, tile);
    }
    /// Later writers stop before taking the lock until Release.
    void HoldWriters() {
        // Each writer waits on a copy of the same shared future, so one Release lets all of them
        // through, later ones included. A promise gives out its future only once, so a test can
        // call this only once.
        RecoverLevelData::SetBeforeWriteHook([gate = m_gate.get_future().share()] { gate.wait(); });
    }
    // Setting a promise twice throws. The flag lets a test release early and TearDown call this
    // again.
    void Release() {
        if (!m_released) {
            m_released = true;
            m_gate.set_value();
        }
    }
    // Gives -1 when the file holds no JSON object, a number no test uses as a level.
    [[nodiscard]] int StoredLevelIndex() const {
        const eng::json::Json json = FileJson("RecoverLevelData.json");
        return json.is_object() ? json["LevelIndex"].get<int>() : -1;
    }
    [[nodiscard]] bool FileExists() const { return std::filesystem::exists(DataFile("RecoverLevelData.json")); }

    std::vector<std::shared_ptr<const TileData>> m_kinds;
    std::promise<void> m_gate;
    bool m_released = false;
};

} // namespace

TEST_F(RecoverLevelDataTest, RecordsTheBoardInLiveOrderAndTheDockLeftToRight) {
    PebblorBehavior* iced = AddBoardTile(3, 4, 0, 1);
    iced->effect = iced->node()->AddComponent<IceEffect>();
    AddBoardTile(5, 6, 2, 0);
    AddBoardTile(7, 8, 1, 1);
    AddBoardTile(1, 2, 0, 0);
    PutInDock(3, 9, 9, 0); // left to right, gaps skipped
    PutInDock(0, 8, 7, 1);
    // 9 is passed in here but 6 is expected in the snapshot, so the stored maximum is not simply
    // the number given.
    LevelController::GoldenTreeData->SetMaxGoldenTreeCnt(9);
    LevelController::GoldenTreeData->SetCurrentGoldenTreeCnt(2);

    eng::LogCapture log;
    RecoverLevelData::SaveCurrentLevelDataSync();
    EXPECT_TRUE(log.Contains("RecoverLevelData saved synchronously to file: "));
    // Reading back works only because the counts fit: 4 board tiles and 2 in the dock make 6, two
    // whole triples.
    const std::optional<RecoverLevelData> stored = RecoverLevelData::GetCurrentLevelData();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->LevelIndex, 12);
    EXPECT_EQ(stored->dynamicStr, "easy");
    // Fields run layer, x, y, tile index, dock index, effect type, effect data. The layers come
    // out as 0, 2, 1, 0, so the list is not sorted by layer.
    EXPECT_EQ(stored->AllTileDataList, (std::vector<Tile>{{0, 3, 4, 9, 0, TileEffectType::Ice, "hits=2"},
                                                          {2, 5, 6, 4, 0, TileEffectType::None, ""},
                                                          {1, 7, 8, 9, 0, TileEffectType::None, ""},
                                                          {0, 1, 2, 4, 0, TileEffectType::None, ""}}));
    // Slot 0 comes before slot 3 although it was filled second. Both records have dock index 0, so
    // a tile's place in the dock is told by list order alone.
    EXPECT_EQ(stored->DockTileIndices, (std::vector<Tile>{{1, 8, 7, 9, 0, TileEffectType::None, ""},
                                                          {1, 9, 9, 4, 0, TileEffectType::None, ""}}));
    EXPECT_EQ(stored->goldTreeCol, 2);
    EXPECT_EQ(stored->goldTreeMaxCol, 6);

    const eng::json::Json json = FileJson("RecoverLevelData.json");
    std::vector<std::string> keys;
    for (const auto& item : json.items()) {
        keys.push_back(item.key());
    }
    // Compares the keys in file order, so moving a field in the writer fails here even if the
    // values are right.
    EXPECT_EQ(keys, (std::vector<std::string>{"LevelIndex", "dynamicStr", "costTime", "AllTileDataList",
                                              "DockTileIndices", "goldTreeCol", "goldTreeMaxCol"}));
    // The effect type is stored as its number, so renumbering the enum would change the meaning of
    // files already saved.
    EXPECT_EQ(json["AllTileDataList"][0], eng::json::Json::parse(R"({"layer": 0, "x": 3, "y": 4, "tileIndex": 9,
        "dockIndex": 0, "effectType": 3, "effectData": "hits=2"})"));
}

TEST_F(RecoverLevelDataTest, NothingIsSavedWhileNoLevelIsActive) {
    FillBoard(3);
    GameController::isGameActive = false;
    eng::LogCapture log;
    RecoverLevelData::SaveCurrentLevelData();
    RecoverLevelData::SaveCurrentLevelDataSync();
    // Gives a wrongly started background save time to finish, so that a missing file means that
    // none was made.
    EXPECT_TRUE(RecoverLevelData::WaitForWriter(LONG_WAIT));
    EXPECT_FALSE(FileExists());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RecoverLevelDataTest, OnlyAFilledBoardWithWholeTriplesIsRestored) {
    struct Case {
        int board;
        int dock;
        bool valid;
    };
    // Board and dock are counted together: 20 + 1 = 21 divides by three, 20 + 2 = 22 does not. 0 +
    // 3 divides too but is refused because the board is empty.
    const Case cases[] = {{20, 1, true}, {20, 2, false}, {0, 3, false}, {3, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.board << " + " << c.dock);
        // The board and all dock slots are emptied each round, or tiles from the previous case
        // would change the sum.
        LevelController::LevelGenFunc->m_ActTiles.clear();
        FillBoard(c.board);
        for (int slot = 0; slot < DockBehavior::DOCK_SLOT_COUNT; ++slot) {
            Dock().SetSlotOccupant(slot, nullptr);
        }
        for (int slot = 0; slot < c.dock; ++slot) {
            PutInDock(slot, slot, 0, 0);
        }
        RecoverLevelData::SaveCurrentLevelDataSync();
        EXPECT_TRUE(FileExists()) << "written even when it cannot be restored";
        EXPECT_EQ(RecoverLevelData::GetCurrentLevelData().has_value(), c.valid);
    }
}

TEST_F(RecoverLevelDataTest, AFileThatIsNotAWholeSnapshotIsSetAsideAndLogged) {
    // The cases fail at different stages: nothing to parse, broken JSON, a root that is no object,
    // a wrong type, a fractional index, too few tiles, and raw control bytes in a long unclosed
    // string. The two type cases list three tiles each, so the tile count is not what fails them.
    const std::string cases[] = {"",
                                 "not json",
                                 "[1, 2, 3]",
                                 R"({"LevelIndex": "twelve", "AllTileDataList": [{}, {}, {}]})",
                                 R"({"AllTileDataList": [{"tileIndex": 1.5}, {}, {}]})",
                                 R"({"AllTileDataList": [{}, {}]})",
                                 std::string("{\"dynamicStr\": \"\x01\x1b[2J\xff") + std::string(400, 'x')};
    int round = 0;
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        apptest::WriteText(DataFile("RecoverLevelData.json"), text);
        eng::LogCapture log;
        EXPECT_FALSE(RecoverLevelData::GetCurrentLevelData().has_value());
        EXPECT_EQ(log.Count(eng::LogLevel::Error, "Failed to load RecoverLevelData: "), 1);
        EXPECT_TRUE(log.Contains("set aside as"));
        for (const auto& [level, line] : log.Lines()) {
            EXPECT_EQ(line.find('\x1b'), std::string::npos) << "no raw bytes of the file in the log";
            EXPECT_LT(line.size(), 600u) << "the quote is cut";
        }
        // The bad file is moved away, so the next read does not meet it again.
        EXPECT_FALSE(FileExists());
        ++round;
        int aside = 0;
        // Counts by prefix over all rounds. A name used twice would overwrite an earlier file and
        // leave the count short.
        for (const auto& entry : std::filesystem::directory_iterator(DataFile("RecoverLevelData.json").parent_path())) {
            aside += entry.path().filename().string().starts_with("RecoverLevelData.json.corrupt-") ? 1 : 0;
        }
        EXPECT_EQ(aside, round) << "each bad file is kept";
    }
    EXPECT_FALSE(RecoverLevelData::GetCurrentLevelData().has_value()) << "no file: none, quietly";
}

TEST_F(RecoverLevelDataTest, TheLastBackgroundWriteIsOnDiskOnceTheWriterIsDrained) {
    FillBoard(3);
    HoldWriters();
    RecoverLevelData::SaveCurrentLevelData();
    // The writer is held at the gate, so it cannot finish within the millisecond.
    EXPECT_FALSE(RecoverLevelData::DrainWriter(std::chrono::milliseconds(1))) << "bounded: it gives up";
    Release();
    ASSERT_TRUE(RecoverLevelData::DrainWriter());
    EXPECT_EQ(StoredLevelIndex(), 12) << "the held write finished before the drain returned";
    EXPECT_TRUE(RecoverLevelData::DrainWriter()) << "nothing left to join";
}

TEST_F(RecoverLevelDataTest, AGoneTileFailsTheSnapshotAndKeepsThePreviousFile) {
    FillBoard(3);
    RecoverLevelData::SaveCurrentLevelDataSync();
    // A different level number would show up in the file if either failed save still wrote
    // something.
    LevelController::LoadedLevelIndex = 13;
    // The tile's node goes but its entry stays in m_ActTiles, so the snapshot meets a dead
    // reference at index 1.
    eng::DestroyImmediate(LevelController::LevelGenFunc->m_ActTiles[1].Get()->node());
    eng::LogCapture log;
    RecoverLevelData::SaveCurrentLevelData();
    RecoverLevelData::SaveCurrentLevelDataSync();
    // Counted without waiting for the writer: the tiles are read within the save call itself, on
    // the caller's thread, and a failure is logged there.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Failed to save RecoverLevelData: board tile 1"), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Failed to save RecoverLevelData synchronously: board tile 1"), 1);
    EXPECT_EQ(StoredLevelIndex(), 12);
}

TEST_F(RecoverLevelDataTest, BackgroundSavesLandInTheOrderTheyWereMade) {
    FillBoard(3);
    eng::LogCapture log;
    RecoverLevelData::SaveCurrentLevelData();
    LevelController::LoadedLevelIndex = 13;
    RecoverLevelData::SaveCurrentLevelData(); // written after the first, or in its place when it had not started
    ASSERT_TRUE(RecoverLevelData::WaitForWriter(LONG_WAIT));
    EXPECT_EQ(StoredLevelIndex(), 13);
    const int written = log.Count(eng::LogLevel::Info, "RecoverLevelData saved to file: ");
    // One write if the second snapshot replaced the first before it was taken, two if the writer
    // was quicker.
    EXPECT_GE(written, 1);
    EXPECT_LE(written, 2);
}

TEST_F(RecoverLevelDataTest, SavesWhileTheWriterIsBusyNeverWaitAndOnlyTheNewestIsWrittenAfterIt) {
    FillBoard(3);
    RecoverLevelData::SaveCurrentLevelDataSync(); // level 12 on disk
    // Set after the synchronous save, which should go straight to disk and put level 12 there as
    // the state to compare with.
    HoldWriters();
    eng::LogCapture log;
    for (int level : {13, 14, 15}) {
        LevelController::LoadedLevelIndex = level;
        RecoverLevelData::SaveCurrentLevelData(); // returns at once though the writer is held
    }
    EXPECT_TRUE(log.Lines().empty());
    // Nothing has passed the gate, so the file still holds the level from before the hold.
    EXPECT_EQ(StoredLevelIndex(), 12);
    EXPECT_FALSE(RecoverLevelData::WaitForWriter(std::chrono::milliseconds(1)));
    Release();
    ASSERT_TRUE(RecoverLevelData::WaitForWriter(LONG_WAIT));
    EXPECT_EQ(StoredLevelIndex(), 15);
    // 13 may have been taken before the hold; 14 was always replaced while it waited.
    EXPECT_LE(log.Count(eng::LogLevel::Info, "RecoverLevelData saved to file: "), 2);
}

TEST_F(RecoverLevelDataTest, AClearWhileAWriteIsPendingLeavesNoFile) {
    FillBoard(3);
    RecoverLevelData::SaveCurrentLevelDataSync();
    HoldWriters();
    RecoverLevelData::SaveCurrentLevelData();
    eng::LogCapture log;
    // The writer is held before it takes the lock, so the clear can go ahead. The older write,
    // once let through, has to find itself outdated, or it would bring the file back.
    RecoverLevelData::ClearCurrentLevelData();
    EXPECT_TRUE(log.Contains("RecoverLevelData cleared"));
    Release();
    ASSERT_TRUE(RecoverLevelData::WaitForWriter(LONG_WAIT));
    // Means something only after the wait, as the held write has had its chance by then.
    EXPECT_FALSE(FileExists());
    RecoverLevelData::ClearCurrentLevelData(); // no file: still a clear
    EXPECT_EQ(log.Count("RecoverLevelData cleared"), 2);
}

TEST_F(RecoverLevelDataTest, ASyncSaveWhileAWriteIsPendingStaysInTheFile) {
    FillBoard(3);
    HoldWriters();
    RecoverLevelData::SaveCurrentLevelData(); // level 12, held
    LevelController::LoadedLevelIndex = 13;
    // Overtakes the held save and puts 13 on disk. When the gate opens, the older 12 must be
    // dropped and not written over it.
    RecoverLevelData::SaveCurrentLevelDataSync();
    Release();
    ASSERT_TRUE(RecoverLevelData::WaitForWriter(LONG_WAIT));
    EXPECT_EQ(StoredLevelIndex(), 13);
}

TEST_F(RecoverLevelDataTest, AFailedWriteLeavesThePreviousSnapshotWhole) {
    FillBoard(3);
    RecoverLevelData::SaveCurrentLevelDataSync();
    const std::optional<std::string> before = apptest::ReadText(DataFile("RecoverLevelData.json"));
    ASSERT_TRUE(before.has_value());
    // 3 + 60 = 63 tiles, still whole triples, so only the length of the text stands in the way.
    FillBoard(60); // a longer text than the file size limit below allows
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "background" : "synchronous");
        // The size limit is set in a child process so that the test run keeps its own. The child
        // leaves through _exit and reports by its status whether exactly one error was logged.
        const pid_t child = ::fork();
        if (child == 0) {
            // Going over the limit raises this signal, which ends the process by default. Ignored,
            // it lets the write fail with an error that the code can log.
            std::signal(SIGXFSZ, SIG_IGN);
            // The limit is the length of the earlier file, so the longer text cannot be written in
            // full.
            const rlimit limit{before->size(), before->size()};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            eng::LogCapture log;
            if (background) {
                // The background case needs a wait as well, since the error is logged on the
                // writer thread.
                RecoverLevelData::SaveCurrentLevelData();
                (void)RecoverLevelData::WaitForWriter(LONG_WAIT);
                (void)RecoverLevelData::DrainWriter(); // _exit runs no exit handler to join it
            } else {
                RecoverLevelData::SaveCurrentLevelDataSync();
            }
            ::_exit(log.Count(eng::LogLevel::Error, "Failed to save RecoverLevelData") == 1 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write is logged";
        // The content is compared in full: writing straight into the file would have cut or
        // changed it before the failure.
        EXPECT_EQ(apptest::ReadText(DataFile("RecoverLevelData.json")), before);
    }
}

TEST_F(RecoverLevelDataTest, AForkedChildWritesInTheBackgroundWhileItsParentsWriterIsHeld) {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer's runtime is not safe in the child of a multi-threaded fork";
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
    GTEST_SKIP() << "a sanitizer's runtime is not safe in the child of a multi-threaded fork";
#endif
#endif
    FillBoard(3);
    HoldWriters();
    RecoverLevelData::SaveCurrentLevelData(); // the parent's writer waits at the gate
    // Fork copies only the calling thread. The child inherits the memory that describes a busy
    // writer but not the thread itself, so it has to start its own or its save would wait for
    // nobody.
    const pid_t child = ::fork();
    if (child == 0) {
        RecoverLevelData::SetBeforeWriteHook({}); // the gate is the parent's
        // Differs from the parent's 12, so the child can tell its own write from any other.
        LevelController::LoadedLevelIndex = 21;
        RecoverLevelData::SaveCurrentLevelData();
        const bool written = RecoverLevelData::WaitForWriter(LONG_WAIT) && RecoverLevelData::DrainWriter();
        ::_exit(written && StoredLevelIndex() == 21 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child has a writer of its own";
    // Opened only after the child has ended, so the child's write cannot have depended on the
    // parent's thread moving on.
    Release();
    ASSERT_TRUE(RecoverLevelData::WaitForWriter(LONG_WAIT));
}
