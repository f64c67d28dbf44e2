// The save manager: first start, loading and its fallbacks, autosave and the upload, saves at once, the
// change keys of every operation.
#include "game/app/GPUserDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/data/Files.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "game/app/ConfigHelper.h"
#include "game/app/MainBehaviour.h"
#include "game/app/SaveTestFixture.h"
#include "game/app/config/ConfigTestUtil.h"
#include "game/sdk/GPSDKMgr.h"

using Marrowlight::GameSDK::GPSDKMgr;
using app::ConfigHelper;
using app::GPUserDataManager;

namespace {

using eng::json::Json;

// The save file's name; the copy in the preferences uses the key "Mahjong001", without the
// extension.
constexpr const char* SAVE = "Mahjong001.json";

// Every test works on a manager made by the first Instance() call, which also loads or creates the
// save. Files and preferences a test wants loaded must therefore be written before Manager() is
// first called.
class GPUserDataManagerTest : public apptest::SaveFixture {
protected:
    /// The manager, with every change key it raises from now on recorded.
    GPUserDataManager& Manager() {
        GPUserDataManager* manager = GPUserDataManager::Instance();
        // Adds the listener once, since a second one would record each key twice. A test that
        // restarts the fixture by hand must clear the flag, or the new manager would go unheard.
        if (!m_listening) {
            manager->OnDataChanged.Add([this](const std::string& key) { m_keys.push_back(key); });
            m_listening = true;
        }
        return *manager;
    }
    /// Runs frames until the first autosave and its upload are over, then forgets the keys seen.
    void Settle() {
        (void)Manager();
        // Two seconds cover both steps: the first-start test sees the autosave within 1.1 seconds
        // and the upload over half a second later.
        StepTime(2.0);
        m_keys.clear();
    }
    // Reads the version from the file, not from memory. As each save raises it by one, tests use
    // it to count writes; -1 means the file holds no JSON object.
    int FileVersion() const {
        const Json json = FileJson(SAVE);
        return json.is_object() ? json["_version"].get<int>() : -1;
    }
    void WriteSave(const std::string& text) const { apptest::WriteText(DataFile(SAVE), text); }

    // In the order raised, repeats included.
    std::vector<std::string> m_keys;
    bool m_listening = false;
};

// Finds files by the prefix a damaged save is renamed to, whatever follows it. Folder order is
// unspecified, so callers assert that there is exactly one before taking the first.
std::vector<std::filesystem::path> SetAsideFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("Mahjong001.json.corrupt-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

} // namespace

TEST_F(GPUserDataManagerTest, FirstStartWritesDefaultsThenOneAutosaveAndTheUploadEmptiesTheMarks) {
    eng::LogCapture log;
    // Can be asked before a manager exists; the Instance() call below is what creates the file.
    EXPECT_FALSE(GPUserDataManager::HasLocalData());
    GPUserDataManager* manager = GPUserDataManager::Instance();
    EXPECT_EQ(manager->node()->name(), "GPUserDataManager");
    EXPECT_EQ(manager->node()->scene(), &eng::SceneManager::KeptScene());
    EXPECT_EQ(GPUserDataManager::Instance(), manager);
    EXPECT_TRUE(log.Contains("First time initialization: Default data created and saved"));
    // Creating the defaults is the first write and gives version 1; the autosave below makes it 2.
    EXPECT_EQ(FileVersion(), 1);
    EXPECT_EQ(FileJson(SAVE)["_coin"], 300);
    EXPECT_TRUE(GPUserDataManager::HasLocalData());

    int synced = 0;
    manager->OnDataSynced.Add([&] { ++synced; });
    // Just past the autosave. The upload is still running then, which is why the synced count is
    // checked only after another half second.
    StepTime(1.1);
    EXPECT_EQ(FileVersion(), 2);
    EXPECT_TRUE(log.Contains("Syncing changed data to server: {\"version\":2}"));
    StepTime(0.5);
    EXPECT_EQ(synced, 1);
    EXPECT_FALSE(manager->UserData()->HasChanges());
    // With the marks emptied, three more seconds bring no write. If the version raised by a save
    // kept its mark, each autosave would cause the next one.
    StepTime(3.0);
    EXPECT_EQ(FileVersion(), 2);
}

TEST_F(GPUserDataManagerTest, ASecondManagerRemovesItself) {
    GPUserDataManager* first = GPUserDataManager::Instance();
    // The pointer must not be used after the step below: the second manager takes its whole node
    // with it.
    auto* second = eng::Node::Create("Stray")->AddComponent<GPUserDataManager>();
    Step();
    EXPECT_EQ(GPUserDataManager::Instance(), first);
    (void)second; // its node went at the end of the frame
    EXPECT_EQ(eng::SceneManager::FindNode("Stray"), nullptr);
    // Still the version of the first write, so the extra manager saved nothing on its way out.
    EXPECT_EQ(FileVersion(), 1);
}

TEST_F(GPUserDataManagerTest, AFileIsLoadedAsItStands) {
    // Written before the manager exists, so the first call below loads it.
    WriteSave(R"({"_levelNum": 12, "_coin": 77, "_version": 5})");
    eng::LogCapture log;
    EXPECT_EQ(Manager().GetCoin(), 77);
    EXPECT_EQ(Manager().GetLevelNum(), 12);
    EXPECT_TRUE(log.Contains("Data loaded successfully"));
    EXPECT_EQ(FileVersion(), 5); // loading writes nothing
}

TEST_F(GPUserDataManagerTest, AnEmptyFileIsSetAsideWithALogLineAndThePreferenceCopyMovesToTheFile) {
    WriteSave("");
    // With the file unusable, the older store has to serve: coin 10 comes from here.
    eng::PlayerPrefs::SetString("Mahjong001", R"({"_coin": 10, "_version": 3})");
    EXPECT_TRUE(GPUserDataManager::HasLocalData());
    eng::LogCapture log;
    EXPECT_EQ(Manager().GetCoin(), 10);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Failed to load GPUserData: "), 1);
    EXPECT_TRUE(log.Contains("is empty"));
    // Asserted, so that front() below is not called on an empty list.
    ASSERT_EQ(SetAsideFiles(m_folder.Path()).size(), 1u);
    EXPECT_EQ(apptest::ReadText(SetAsideFiles(m_folder.Path()).front()), "");
    // The copy had version 3, and writing it to the file is a save of its own, hence 4.
    EXPECT_EQ(FileVersion(), 4);
    EXPECT_EQ(FileJson(SAVE)["_coin"], 10);
    EXPECT_TRUE(eng::PlayerPrefs::HasKey("Mahjong001")); // the copy stays
}

TEST_F(GPUserDataManagerTest, AnUnreadableFileIsKeptAsideThenTheCopyOrDefaultsServe) {
    struct Case {
        const char* what;
        const char* preferenceCopy;
        int coin;
    };
    const Case cases[] = {
        {"no copy: defaults", nullptr, 300},
        {"a copy", R"({"_coin": 42, "_version": 2})", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restarts the fixture by hand so each case gets a new manager. The folder is emptied
        // between teardown and setup, so the new start finds neither the previous case's save nor
        // its preferences.
        apptest::SaveFixture::TearDown();
        m_listening = false;
        // Also removes files set aside by the previous case, which keeps the count of one below
        // correct.
        std::filesystem::remove_all(m_folder.Path());
        std::filesystem::create_directories(m_folder.Path());
        apptest::SaveFixture::SetUp();
        // A record cut off in the middle. Its coin value of 99 appears in no expectation, so a
        // value salvaged from the broken text would be noticed.
        const std::string garbage = "{\"_coin\": 99, \"_levelNum\": ";
        WriteSave(garbage);
        if (c.preferenceCopy != nullptr) {
            eng::PlayerPrefs::SetString("Mahjong001", c.preferenceCopy);
        }
        eng::LogCapture log;
        EXPECT_EQ(Manager().GetCoin(), c.coin);
        EXPECT_EQ(log.Count(eng::LogLevel::Error, "Failed to load GPUserData: "), 1);
        const auto aside = SetAsideFiles(m_folder.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(apptest::ReadText(aside.front()), garbage);
        // Whatever record served is also written out as the new save.
        EXPECT_EQ(FileJson(SAVE)["_coin"], c.coin);
    }
}

TEST_F(GPUserDataManagerTest, AFileTooLargeOrThatCannotBeReadIsSetAsideUnread) {
    {
        // Well-formed JSON, so its size is the only ground for refusing it; a coin count of 99
        // would show that it was parsed after all.
        std::string huge = R"({"_coin": 99, "_pad": ")";
        // The text around the padding adds 23 characters before and 2 after, so the file is 25
        // bytes over the limit.
        huge.append(GPUserDataManager::MAX_SAVE_FILE_BYTES, 'x');
        huge += "\"}";
        WriteSave(huge);
        eng::LogCapture log;
        EXPECT_EQ(Manager().GetCoin(), 300) << "defaults, not the oversized record";
        EXPECT_EQ(log.Count(eng::LogLevel::Error, "Failed to load GPUserData: "), 1);
        EXPECT_TRUE(log.Contains("is larger than any player record"));
        ASSERT_EQ(SetAsideFiles(m_folder.Path()).size(), 1u);
        // The full length shows that the oversized file was moved as it was, not cut short.
        EXPECT_EQ(std::filesystem::file_size(SetAsideFiles(m_folder.Path()).front()), huge.size());
        EXPECT_EQ(FileJson(SAVE)["_coin"], 300);
    }
    // On a system without this path the unreadable-file half is left out and the test ends here.
    if (!std::filesystem::exists("/proc/self/mem")) {
        return;
    }
    // Starts over with an empty folder, as the first half left a save and a set-aside file behind.
    apptest::SaveFixture::TearDown();
    m_listening = false;
    std::filesystem::remove_all(m_folder.Path());
    std::filesystem::create_directories(m_folder.Path());
    apptest::SaveFixture::SetUp();
    // Reading /proc/self/mem from its start fails with an I/O error, whoever runs the test.
    std::filesystem::create_symlink("/proc/self/mem", DataFile(SAVE));
    eng::LogCapture log;
    EXPECT_EQ(Manager().GetCoin(), 300);
    EXPECT_TRUE(log.Contains("cannot read"));
    ASSERT_EQ(SetAsideFiles(m_folder.Path()).size(), 1u);
    // The link itself was renamed, not what it points to, so the save path was free for a new
    // regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(SetAsideFiles(m_folder.Path()).front()));
    EXPECT_EQ(FileJson(SAVE)["_coin"], 300) << "the new save did not write through the old link";
}

TEST_F(GPUserDataManagerTest, TheNewerOfFileAndPreferenceCopyWins) {
    struct Case {
        int fileVersion;
        int copyVersion;
        int coin;
        int versionAfter;
    };
    // Copy 7 beats file 5 and is written back as 7 + 1 = 8. Copy 3 loses, and at 5 against 5 the
    // file wins the tie; in both cases nothing is written and the version stays 5.
    const Case cases[] = {{5, 7, 2, 8}, {5, 3, 1, 5}, {5, 5, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileVersion << " vs " << c.copyVersion);
        apptest::SaveFixture::TearDown();
        m_listening = false;
        // Save and preferences go while the fixture is down, so the next case starts with neither.
        // Removing a file that is not there is no error.
        std::filesystem::remove(DataFile(SAVE));
        std::filesystem::remove(DataFile("prefs.json"));
        apptest::SaveFixture::SetUp();
        WriteSave(R"({"_coin": 1, "_version": )" + std::to_string(c.fileVersion) + "}");
        eng::PlayerPrefs::SetString("Mahjong001", R"({"_coin": 2, "_version": )" + std::to_string(c.copyVersion) + "}");
        EXPECT_EQ(Manager().GetCoin(), c.coin);
        EXPECT_EQ(FileVersion(), c.versionAfter);
    }
}

TEST_F(GPUserDataManagerTest, AFailedWriteKeepsTheRecordInThePreferenceCopy) {
    Settle();
    // A directory under the save's name stops the write for every user, while missing permissions
    // would not stop root.
    std::filesystem::remove(DataFile(SAVE));
    std::filesystem::create_directory(DataFile(SAVE)); // the rename over it fails
    Manager().SetCoin(555);
    eng::LogCapture log;
    Manager().SaveData(true);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Failed to save GPUserData: "), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "GPUserData saved to PlayerPrefs as fallback"), 1);
    eng::PlayerPrefs::Reload(); // what a restart finds on disk
    Json copy = eng::json::Parse(eng::PlayerPrefs::GetString("Mahjong001")).value();
    EXPECT_EQ(copy["_coin"], 555);
    // The copy carries the version the manager holds, so the next start can weigh it against a
    // file.
    EXPECT_EQ(copy["_version"], Manager().GetVersion());
}

TEST_F(GPUserDataManagerTest, AWriteThatFailsPartWayLeavesTheLastSaveWhole) {
    Settle();
    // The bytes of the last good save, compared at the end with what the failed write left.
    const std::optional<std::string> before = apptest::ReadText(DataFile(SAVE));
    ASSERT_TRUE(before.has_value());
    // The size limit goes into a child process because it would otherwise hold for the rest of the
    // test run. The child inherits the settled manager and works on the same folder.
    const pid_t child = ::fork();
    if (child == 0) {
        // A file size limit makes the write itself fail part way through the longer record.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is the length of the current save, and a name 200 characters longer pushes the
        // record past it. With the signal ignored, the write returns an error instead of killing
        // the child.
        const rlimit limit{before->size(), before->size()};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Manager().UserData()->SetUsername(std::string(200, 'x'));
        eng::LogCapture log;
        Manager().SaveData(true);
        ::_exit(log.Count(eng::LogLevel::Error, "Failed to save GPUserData: ") == 1 ? 0 : 1);
    }
    int status = 0;
    // The child passes its verdict through the exit status: 0 if exactly one failure was logged, 1
    // otherwise. Its own test assertions would not reach this process.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure is logged";
    // Equal to the byte: the file was neither truncated nor partly overwritten.
    EXPECT_EQ(apptest::ReadText(DataFile(SAVE)), before);
}

TEST_F(GPUserDataManagerTest, PauseWritesTwiceAndResumeNothing) {
    Settle();
    const int before = FileVersion();
    // The version rises by one per save, so before + 2 below means exactly two writes.
    engine().SetPaused(true);
    EXPECT_EQ(FileVersion(), before + 2);
    engine().SetPaused(false);
    EXPECT_EQ(FileVersion(), before + 2);
}

TEST_F(GPUserDataManagerTest, QuitAndDestructionSaveAndTheHubForgetsTheManager) {
    Settle();
    const int before = FileVersion();
    eng::Engine::Quit(); // between frames the quit notice goes out at once
    EXPECT_EQ(FileVersion(), before + 1);

    engine().ResetForTests(); // quitting over; the hub is reachable again
    (void)engine().AddPhaseHook(eng::Phase::Tasks, [] { eng::TaskScheduler::Main().Tick(); });
    const int beforeDestroy = FileVersion();
    // The node goes with the end of the frame, so the step is needed before the final save can be
    // seen.
    eng::Destroy(Manager().node());
    Step();
    EXPECT_EQ(FileVersion(), beforeDestroy + 1);
    // HasInit() only asks; Instance() would create a new manager, and with it possibly another
    // save.
    EXPECT_FALSE(GPUserDataManager::HasInit());
    engine().SetPaused(true); // reaches no freed manager
    StepTime(2.0);            // and no autosave runs on
    EXPECT_EQ(FileVersion(), beforeDestroy + 1);
}

TEST_F(GPUserDataManagerTest, AChangeMadeDuringTheUploadIsStillAutosaved) {
    Settle();
    Manager().SetCoin(5);
    int synced = 0;
    Manager().OnDataSynced.Add([&] { ++synced; });
    const int before = FileVersion();
    // Stops on the first frame whose save reaches the file, while the upload it started is still
    // running. The limit of 120 frames keeps a missing autosave from looping forever; the
    // assertion below then fails.
    for (int frame = 0; frame < 120 && FileVersion() == before; ++frame) {
        Step(); // frame by frame up to the autosave, which starts the upload
    }
    ASSERT_EQ(FileVersion(), before + 1);
    EXPECT_EQ(FileJson(SAVE)["_coin"], 5);
    // Marks the coin field again although the running upload already carries it.
    Manager().AddCoin(1);
    StepTime(0.6);
    ASSERT_EQ(synced, 1);
    // The finished upload clears only the marks it took with it, so the later coin change is still
    // pending.
    EXPECT_TRUE(Manager().UserData()->HasChanges());
    // Time for the next autosave, which writes 5 + 1 = 6.
    StepTime(1.0);
    EXPECT_EQ(FileJson(SAVE)["_coin"], 6);
}

TEST_F(GPUserDataManagerTest, GoldTreeFieldsAloneWakeNoAutosaveAndRideTheNextSave) {
    Settle();
    const int before = FileVersion();
    // The gold-tree setters leave no change mark, so the autosave has nothing to react to for
    // three seconds.
    GPUserDataManager::GPUserData().SetGoldenTreeActPoint(9);
    StepTime(3.0);
    EXPECT_EQ(FileVersion(), before);
    // The coin mark wakes the autosave, which writes the whole record, and the 9 goes to disk with
    // it.
    Manager().AddCoin(1);
    StepTime(1.1);
    EXPECT_EQ(FileJson(SAVE)["_goldenTreeActPoint"], 9);
}

TEST_F(GPUserDataManagerTest, DelayedCoinsArriveAfterTheirScaledTime) {
    Settle();
    // Due after 1.0 second: at 0.9 the balance is still 300, at 1.1 it is 350.
    Manager().DelayAddCoin(50, 1.0f);
    StepTime(0.9);
    EXPECT_EQ(Manager().GetCoin(), 300);
    StepTime(0.2);
    EXPECT_EQ(Manager().GetCoin(), 350);
    EXPECT_EQ(m_keys, (std::vector<std::string>{"coin"}));
}

TEST_F(GPUserDataManagerTest, EveryOperationRaisesItsKeys) {
    using Op = std::function<void(GPUserDataManager&)>;
    struct Case {
        const char* what;
        Op op;
        std::vector<std::string> keys;
    };
    // The rows run in order on one manager. Only the coins are put back to 300 before each, so
    // other state carries over: "items reset" leaves no undos for "too many undos" to use. A price
    // equal to the balance is accepted, 300 out of 300, while 301 is refused without a key.
    const Case cases[] = {
        {"too dear", [](GPUserDataManager& m) { EXPECT_FALSE(m.DelCoin(301)); }, {}},
        {"paid", [](GPUserDataManager& m) { EXPECT_TRUE(m.DelCoin(300)); }, {"coin"}},
        {"hint bought", [](GPUserDataManager& m) { m.BuyHintItemDirectly(100); }, {"coin", "inGameItemHintCnt"}},
        {"hint too dear", [](GPUserDataManager& m) { m.BuyUndoItemDirectly(1000); }, {}},
        {"empty uid", [](GPUserDataManager& m) { m.SetUID(""); }, {"uid"}},
        {"forced group 2", [](GPUserDataManager& m) { m.SetForceABState(2); }, {}},
        {"group 1", [](GPUserDataManager& m) { m.SetUserABState(1); }, {"userABState"}},
        {"items reset",
         [](GPUserDataManager& m) { m.ResetAllItems(); },
         {"inGameItemHintCnt", "inGameItemShuffleCnt", "inGameItemUndoCnt"}},
        {"shop dot", [](GPUserDataManager& m) { m.SetBShopRed(false); }, {""}},
        {"absent record cleared", [](GPUserDataManager& m) { m.ClearLevelRecord(3); }, {}},
        {"record cleared",
         [](GPUserDataManager& m) {
             // The entry gives the clearing something to remove, so both calls raise the key.
             // Clearing a level with no entry, in the row above, raises none.
             m.RecordLevelEntry(3);
             m.ClearLevelRecord(3);
         },
         {"levelPlayRecord", "levelPlayRecord"}},
        {"too many undos", [](GPUserDataManager& m) { EXPECT_FALSE(m.UseUndoItem(4)); }, {}},
        {"award coins", [](GPUserDataManager& m) { m.AddCommonItemData(4, 50); }, {"coin"}},
        {"ad item 2",
         [](GPUserDataManager& m) {
             // Choosing the item raises no key; only handing it out does. Id 2 adds a shuffle.
             m.SetAdAddItemId(2);
             m.AddItemByAd();
         },
         {"inGameItemShuffleCnt"}},
        {"ad item 9",
         [](GPUserDataManager& m) {
             // No item has this id, so the second call changes nothing and raises no key.
             m.SetAdAddItemId(9);
             m.AddItemByAd();
         },
         {}},
        {"a win and a loss",
         [](GPUserDataManager& m) {
             // Each call changes both streak fields in the record, but the manager raises a single
             // key for it.
             m.IncrementWinCount();
             m.IncrementFailCount();
         },
         {"continusWinCnt", "continusFailCnt"}},
        {"no ads", [](GPUserDataManager& m) { m.EnableNoAd(); }, {"noAd"}},
        {"level-pass points",
         [](GPUserDataManager& m) {
             m.IncrementLevelPassPoint(2.5f);
             m.ResetLevelPassPoint();
         },
         {"levelPassActivityPoint", "levelPassActivityPoint"}},
        {"reset", [](GPUserDataManager& m) { m.ResetData(); }, {"reset"}},
    };
    Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting the coins raises a key itself whenever the balance differs, so the list is
        // cleared after it and not before.
        Manager().SetCoin(300);
        m_keys.clear();
        c.op(Manager());
        EXPECT_EQ(m_keys, c.keys);
    }
    // "group 1" had set this to 1; the final "reset" row brought it back to 0.
    EXPECT_EQ(Manager().GetUserABState(), 0);
}

TEST_F(GPUserDataManagerTest, LevelProgressRunsIntoTheEndlessSequence) {
    Settle();
    GPUserDataManager& m = Manager();
    // One step before the end of the numbered levels: the next increase reaches 1100 and also
    // starts the endless count, from -1 to 0.
    m.SetLevelNum(1099);
    m_keys.clear();
    m.InceaseLevelNum();
    EXPECT_EQ(m_keys, (std::vector<std::string>{"infinitLevelNum", "levelNum"}));
    EXPECT_EQ(m.GetLevelNum(), 1100);
    EXPECT_EQ(m.GetInfinitLevelNum(), 0);
    EXPECT_TRUE(m.GetBInfinitMode());
    // From here on the level number stays at 1100 and only the endless count grows.
    m.InceaseLevelNum();
    EXPECT_EQ(m.GetLevelNum(), 1100);
    EXPECT_EQ(m.GetInfinitLevelNum(), 1);
    EXPECT_EQ(m.GetShowLevelNum(), 1);
    // Levels passed add both counts: 1100 + 1.
    EXPECT_EQ(m.GetPassLevelCnt(), 1101);

    struct Case {
        int levelNum;
        int infinitLevelNum;
        int finalLevel;
    };
    // A negative level is held at 0 and an ordinary one maps to itself. At 1100 an endless count
    // of -1 gives the same level as 0.
    const Case cases[] = {{-3, -1, 0}, {5, -1, 5}, {1100, -1, 48}, {1100, 0, 48}, {1100, 4, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelNum << "/" << c.infinitLevelNum);
        // Written straight to the record, which allows pairs that normal play does not reach, such
        // as 1100 with -1.
        m.UserData()->SetLevelNum(c.levelNum);
        m.UserData()->SetInfinitLevelNum(c.infinitLevelNum);
        EXPECT_EQ(m.GetFinalLevelNum(), c.finalLevel);
    }
}

TEST_F(GPUserDataManagerTest, ResetDeletesBothCopiesAndKeepsTheIdentity) {
    Settle();
    Manager().UserData()->SetUsername("Mei");
    Manager().SetCoin(5);
    // Puts a copy in the preferences too, so that the reset has two stores to clear.
    eng::PlayerPrefs::SetString("Mahjong001", "{}");
    eng::LogCapture log;
    Manager().ResetData();
    EXPECT_TRUE(log.Contains("Deleted save file: "));
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("Mahjong001"));
    EXPECT_EQ(FileJson(SAVE)["_coin"], 300);
    EXPECT_EQ(FileJson(SAVE)["_username"], "Mei");
    // The new record is written at once and counts from 1 again, not on from the old version.
    EXPECT_EQ(FileJson(SAVE)["_version"], 1);
}

TEST_F(GPUserDataManagerTest, LevelPassStageIsHeldAtTheLastStageOfTheTable) {
    Settle();
    // Only the asset root moves to the shipped tables; the save stays in the test's folder.
    eng::Paths::SetAssetsRoot(cfgtest::ShippedAssetsRoot());
    ASSERT_TRUE(ConfigHelper::Initialize().ok());
    // Read from the table, so adding stages does not break the test.
    int lastStage = 0;
    for (const auto& row : ConfigHelper::Tables()->TbLevelPassCfg().DataList()) {
        lastStage = std::max(lastStage, row->Id());
    }
    // One stage below the last: the first increase reaches it and the second is held there.
    Manager().UserData()->SetLevelPassActivityStage(lastStage - 1);
    Manager().IncrementLevelPassStage();
    Manager().IncrementLevelPassStage();
    EXPECT_EQ(Manager().UserData()->levelPassActivityStage(), lastStage);
    // The held increase still raises its key, although the stage did not move.
    EXPECT_EQ(m_keys, (std::vector<std::string>{"levelPassActivityStage", "levelPassActivityStage"}));
}

TEST_F(GPUserDataManagerTest, SummariesOfRecordsAndData) {
    Settle();
    // The text for an empty record: "no level records".
    EXPECT_EQ(Manager().GetLevelRecordsSummary(), "无关卡记录");
    Manager().RecordLevelEntry(4);
    Manager().RecordLevelEntry(4);
    Manager().RecordLevelEntry(9);
    // One entry per level with its number of plays: level 4 twice, level 9 once.
    EXPECT_EQ(Manager().GetLevelRecordsSummary(), "关卡记录: 关卡4:2次, 关卡9:1次");
    Manager().SetUID("u1");
    // The figure shown as Score is the coin balance, here the default 300. The changes made since
    // Settle() are still unsaved, hence True.
    EXPECT_EQ(Manager().GetDataSummary(), "Level: 0, Score: 300, Time: 0, UID: u1, userABState: 0, Hint: 3, "
                                          "Shuffle: 3, Undo: 3, HasChanges: True\n");
}

TEST_F(GPUserDataManagerTest, TheStoredGameVersionIsTheSettingsVersion) {
    eng::LogCapture log;
    // No settings module exists yet, so the call logs one error and returns an empty text.
    EXPECT_EQ(GPUserDataManager::SaveLocalGameVersion(), "");
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "SaveLocalGameVersion"), 1);
    EXPECT_EQ(GPUserDataManager::GetLocalGameVersion(), "");

    // Built outside the scene, so the settings are complete before the node joins it.
    std::unique_ptr<eng::Node> host = eng::Node::CreateDetached("Host");
    auto* setting = host->AddComponent<BrineFramework::SettingModule>();
    setting->settings = std::make_shared<BrineFramework::GameSettings>();
    setting->settings->major = 1;
    setting->settings->minor = 2;
    setting->settings->build = 3;
    host->AddComponent<BrineFramework::GameModule>();
    eng::SceneManager::GetActiveScene().AddRoot(std::move(host));
    EXPECT_EQ(GPUserDataManager::SaveLocalGameVersion(), "1.2.3");
    EXPECT_EQ(GPUserDataManager::GetLocalGameVersion(), "1.2.3");
}

TEST_F(GPUserDataManagerTest, MediaSourceStaysWithoutTheRewardOfferNetwork) {
    Settle();
    eng::Node::Create("Sdk")->AddComponent<GPSDKMgr>();
    eng::LogCapture log;
    Manager().CheckSetMediaSourceType();
    EXPECT_TRUE(log.Contains("networkya   unknown"));
    // Without a recognised network the stored source keeps its default.
    EXPECT_EQ(Manager().UserData()->adsourceType(), 0);
}
