/*
 * Runs the save store against a real folder, covering start, change, save and restart. The store
 * hands out live objects by name, and callers change them in place and then mark a save as
 * required or force one. Writing may happen on another thread, so tests wait for writes before
 * they look at the file. A file that cannot be read is moved aside at start so that later saves
 * cannot replace it. The store is static, which is why the fixture resets it around every test.
 */
#include "kit/save/SaveStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/EngineFixture.h"
#include "engine/app/Engine.h"
#include "engine/data/Files.h"
#include "engine/data/Paths.h"
#include "engine/data/TestFolder.h"
#include "engine/time/Time.h"
#include "kit/save/LevelSave.h"
#include "kit/save/SaveFileFormat.h"
#include "kit/save/SaveNameHash.h"

namespace {

namespace fs = std::filesystem;
using kit::LevelSave;
using kit::SaveStore;

// A small save object that shows both what is stored and how often the store called it.
struct Counter final : kit::ISaveObject {
    int Value = 0;
    int flushes = 0; ///< not a field of the record
    // The store calls this before it writes, giving an object the chance to bring its fields up to
    // date.
    void Flush() override { ++flushes; }
    // Names the stored fields; with Value at 8 the text is {"Value":8}, and flushes stays out of
    // it.
    template <class V> void Visit(V& v) { v("Value", Value); }
};

class SaveStoreTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Set before any Init, so the store reads and writes in this test's own folder.
        eng::Paths::SetPersistentDataPath(m_dir.Path());
        SaveStore::Reset();
    }
    void TearDown() override {
        // The store goes first, while the path still points into the test's folder.
        SaveStore::Reset();
        eng::Paths::Reset();
        EngineFixture::TearDown();
    }

    /// Drops the store's memory and starts it again from the file, as a new run would.
    static void Restart(float autosave = 0.0f) {
        SaveStore::Reset();
        SaveStore::Init(autosave, false);
    }
    [[nodiscard]] bool FileExists() const { return eng::files::Exists(m_dir / "save"); }
    // Reads the disk, not the store, so wait for background writes before calling it. A missing or
    // bad file fails the test but still gives an empty record, which lets the caller go on.
    [[nodiscard]] kit::SaveFileRecord FileRecord() const {
        auto bytes = eng::files::ReadAll(m_dir / "save");
        EXPECT_TRUE(bytes.has_value());
        auto decoded = kit::SaveFileFormat::Decode(bytes.value_or(""));
        EXPECT_TRUE(decoded.ok()) << decoded.error();
        return decoded.ok() ? decoded.value() : kit::SaveFileRecord{};
    }
    // Call it before Init, since the store takes in the file at its start. A failed ASSERT leaves
    // just this helper, not the test that called it.
    void WriteFile(const kit::SaveFileRecord& record) const {
        ASSERT_TRUE(eng::files::WriteAtomic(m_dir / "save", kit::SaveFileFormat::Encode(record)));
    }

    eng::test::TestFolder m_dir;
    eng::test::QuietLog m_log;
};

} // namespace

TEST_F(SaveStoreTest, FirstStartGivesDefaultsAndWritesNothingUntilASaveIsDue) {
    SaveStore::Init();
    EXPECT_TRUE(m_log.Contains("[Save Controller]: Save is loaded!"));
    LevelSave* level = SaveStore::GetSaveObject<LevelSave>("level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LastPlayerLevelIndex, -1);
    EXPECT_EQ(level->MaxReachedLevelIndex, 0);
    EXPECT_FALSE(level->IsPlayingRandomLevel);
    // Callers may keep the pointer, as a second request gives no new copy.
    EXPECT_EQ(SaveStore::GetSaveObject<LevelSave>("level"), level) << "the same live object every time";

    level->DisplayLevelIndex = 4; // changed, but nobody marked a save
    // Neither forced nor marked as required, so this writes nothing even though a value has
    // changed. The store does not look for changes itself.
    SaveStore::Save(false, false);
    engine().SetFocus(false);
    // Without the wait, a write still under way could be missed and the check would pass by luck.
    SaveStore::WaitForWrites();
    EXPECT_FALSE(FileExists());

    // Focus comes back first so that losing it again is a new event, this time with a save
    // required.
    engine().SetFocus(true);
    SaveStore::MarkAsSaveIsRequired();
    engine().SetFocus(false);
    SaveStore::WaitForWrites();
    ASSERT_TRUE(FileExists());
    EXPECT_FALSE(SaveStore::IsSaveRequired());
    EXPECT_TRUE(m_log.Contains("[Save Controller]: Game is saved!"));
}

TEST_F(SaveStoreTest, ReloadingAWrittenFileGivesTheChangedValues) {
    SaveStore::Init();
    LevelSave* level = SaveStore::GetSaveObject<LevelSave>("level");
    level->MaxReachedLevelIndex = 3;
    level->RealLevelIndex = 3;
    level->DisplayLevelIndex = 3;
    level->LastPlayerLevelIndex = 3;
    SaveStore::GetSaveObject<Counter>("counter")->Value = 9;
    // The first argument forces the save without a mark, and the second lets the write run off the
    // calling thread.
    SaveStore::Save(true, true);
    SaveStore::WaitForWrites();

    const kit::SaveFileRecord file = FileRecord();
    ASSERT_EQ(file.saveObjects.size(), 2u);
    // Containers are in the order of first request, so "level" comes before "counter"; the number
    // is the stored key of "level".
    EXPECT_EQ(file.saveObjects[0].hash, 1594891052);
    EXPECT_EQ(file.saveObjects[0].json, R"({"MaxReachedLevelIndex":3,"RealLevelIndex":3,"DisplayLevelIndex":3,)"
                                        R"("IsPlayingRandomLevel":false,"LastPlayerLevelIndex":3})");

    // From here the values can come from the file alone, as the objects above are gone.
    Restart();
    LevelSave* again = SaveStore::GetSaveObject<LevelSave>("level");
    EXPECT_EQ(again->DisplayLevelIndex, 3);
    EXPECT_EQ(again->LastPlayerLevelIndex, 3);
    EXPECT_EQ(SaveStore::GetSaveObject<Counter>("counter")->Value, 9);
}

TEST_F(SaveStoreTest, EverySaveRunsTheFlushHooksFirst) {
    SaveStore::Init();
    Counter* counter = SaveStore::GetSaveObject<Counter>("counter");
    SaveStore::Save(true, false);
    // Nothing changed since the first save, yet a forced save still runs the hook.
    SaveStore::Save(true, false);
    EXPECT_EQ(counter->flushes, 2);
}

TEST_F(SaveStoreTest, AnObjectNeverRequestedKeepsItsTextThroughSaves) {
    kit::SaveFileRecord old;
    // The shape of this text matches no type here, and the store must carry it along without
    // understanding it.
    old.saveObjects.push_back({kit::SaveNameHash("other"), std::string(R"({"kept":[1,2]})"), true});
    WriteFile(old);
    SaveStore::Init();
    SaveStore::GetSaveObject<Counter>("counter")->Value = 1;
    // Saving on the calling thread means the file can be read at once.
    SaveStore::Save(true, false);

    const kit::SaveFileRecord file = FileRecord();
    ASSERT_EQ(file.saveObjects.size(), 2u);
    EXPECT_EQ(file.saveObjects[0].json, R"({"kept":[1,2]})");
    // The flag was true in the old file but is written as false, because nobody asked for this
    // object in the present run. The counter was asked for and gets true.
    EXPECT_FALSE(file.saveObjects[0].restored);
    EXPECT_TRUE(file.saveObjects[1].restored);
}

TEST_F(SaveStoreTest, NamesOfOneKeyShareTheFirstContainer) {
    kit::SaveFileRecord old;
    const std::int32_t key = kit::SaveNameHash("counter");
    // Two containers with the same key; the lookup must stop at this one and give 1, not 2.
    old.saveObjects.push_back({key, std::string(R"({"Value":1})"), false});
    old.saveObjects.push_back({key, std::string(R"({"Value":2})"), false});
    WriteFile(old);
    SaveStore::Init();
    EXPECT_EQ(SaveStore::GetSaveObject<Counter>("counter")->Value, 1);
}

TEST_F(SaveStoreTest, RequestsBeforeTheStartAndOfAnotherTypeAnswerNone) {
    EXPECT_EQ(SaveStore::GetSaveObject<LevelSave>("level"), nullptr);
    EXPECT_TRUE(m_log.Contains("Save controller has not been initialized"));

    SaveStore::Init();
    // This first request settles the type held under the name.
    ASSERT_NE(SaveStore::GetSaveObject<LevelSave>("level"), nullptr);
    // The answer is null rather than a pointer to an object of the wrong type.
    EXPECT_EQ(SaveStore::GetSaveObject<Counter>("level"), nullptr);
    EXPECT_TRUE(m_log.Contains("save object 'level' is held as another type"));
}

TEST_F(SaveStoreTest, CorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    const std::string garbage = "\x00\x01garbage that is no save";
    ASSERT_TRUE(eng::files::WriteAtomic(m_dir / "save", garbage));
    SaveStore::Init();
    // The failure is logged as an error, once, and the store carries on.
    EXPECT_EQ(m_log.Count(eng::LogLevel::Error, "[Save Controller]: the save file cannot be read"), 1);
    EXPECT_EQ(SaveStore::GetSaveObject<LevelSave>("level")->LastPlayerLevelIndex, -1);

    int asideCount = 0;
    for (const auto& entry : fs::directory_iterator(m_dir.Path())) {
        // Just the start of the name is fixed, so the folder is searched instead of opening a
        // known path.
        if (entry.path().filename().string().starts_with("save.corrupt-")) {
            ++asideCount;
            EXPECT_EQ(eng::files::ReadAll(entry.path()), garbage) << "the bad file is kept as it was";
        }
    }
    EXPECT_EQ(asideCount, 1);

    SaveStore::Save(true, false);
    // The one object is the level requested above; saving works as usual after the bad start.
    EXPECT_EQ(FileRecord().saveObjects.size(), 1u);
}

TEST_F(SaveStoreTest, AFileThatCannotBeReadIsSetAsideBeforeTheNextSave) {
    // Reading /proc/self/mem from its start fails with an I/O error, whoever runs the test.
    if (!fs::exists("/proc/self/mem")) {
        GTEST_SKIP() << "no /proc";
    }
    // The save exists but cannot be read, which must not be taken for a missing file.
    fs::create_symlink("/proc/self/mem", m_dir / "save");
    SaveStore::Init();
    EXPECT_EQ(m_log.Count(eng::LogLevel::Error, "[Save Controller]: the save file cannot be read"), 1);
    EXPECT_EQ(SaveStore::GetSaveObject<LevelSave>("level")->LastPlayerLevelIndex, -1);
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(m_dir.Path())) {
        if (entry.path().filename().string().starts_with("save.corrupt-")) {
            ++aside;
            // The status of the link itself is asked for, without following it, to show that the
            // entry was moved and not copied.
            EXPECT_TRUE(fs::is_symlink(entry.symlink_status())) << "the unreadable file itself is kept";
        }
    }
    EXPECT_EQ(aside, 1);
    SaveStore::Save(true, false);
    // The name was free again, so this is an ordinary new file.
    EXPECT_EQ(FileRecord().saveObjects.size(), 1u);
}

TEST_F(SaveStoreTest, UnreadableObjectTextStartsFromDefaultsWithALogLine) {
    kit::SaveFileRecord old;
    // The file as a whole is valid and one object's text is not, so the damage stays with that
    // object and no file is set aside.
    old.saveObjects.push_back({kit::SaveNameHash("level"), std::string("{not json"), false});
    WriteFile(old);
    SaveStore::Init();
    EXPECT_EQ(SaveStore::GetSaveObject<LevelSave>("level")->LastPlayerLevelIndex, -1);
    EXPECT_TRUE(m_log.Contains("save object 'level' cannot be read"));
}

TEST_F(SaveStoreTest, CleanStartIgnoresTheFileUntilItIsReplaced) {
    SaveStore::Init();
    SaveStore::GetSaveObject<Counter>("counter")->Value = 5;
    SaveStore::Save(true, false);

    SaveStore::Reset();
    // The second argument starts the store empty even though a readable file is there.
    SaveStore::Init(0.0f, true);
    EXPECT_TRUE(m_log.Contains("[Save Controller]: Created clear save!"));
    EXPECT_EQ(SaveStore::GetSaveObject<Counter>("counter")->Value, 0);
    // Init alone must not touch the disk; a player's old save is lost only when something new is
    // written.
    EXPECT_EQ(FileRecord().saveObjects.size(), 1u) << "the file stays until the next save";
}

TEST_F(SaveStoreTest, AutosaveFollowsTheScaledClock) {
    SaveStore::Init(2.0f);
    SaveStore::MarkAsSaveIsRequired();
    // 1.9 s is short of the 2 s interval, and the next step brings the total to 2.1 s.
    StepTime(1.9);
    SaveStore::WaitForWrites();
    EXPECT_FALSE(FileExists());
    StepTime(0.2);
    SaveStore::WaitForWrites();
    EXPECT_TRUE(FileExists());

    // Removing the file makes a later save visible, as it would have to create it again.
    ASSERT_TRUE(eng::files::Remove(m_dir / "save"));
    SaveStore::MarkAsSaveIsRequired();
    eng::Time::SetTimeScale(0.0f);
    // More than two intervals of real time pass, but none of it counts.
    StepTime(5.0);
    SaveStore::WaitForWrites();
    EXPECT_FALSE(FileExists()) << "no scaled time passes at time scale 0";
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(SaveStoreTest, FailedWriteKeepsTheSaveRequired) {
    SaveStore::Init();
    SaveStore::GetSaveObject<Counter>("counter")->Value = 3;
    fs::create_directory(m_dir / "save"); // nothing can be renamed over a folder
    SaveStore::Save(true, true);
    SaveStore::WaitForWrites();
    // The mark has to outlast the failed write, or the change would be lost without another try.
    EXPECT_TRUE(SaveStore::IsSaveRequired());
    EXPECT_FALSE(m_log.Contains("Game is saved!"));

    // With the folder gone, the unforced save below goes through just because the mark is still
    // set.
    fs::remove(m_dir / "save");
    SaveStore::Save(false, false);
    EXPECT_FALSE(SaveStore::IsSaveRequired());
    EXPECT_EQ(FileRecord().saveObjects.size(), 1u);
}

TEST_F(SaveStoreTest, QuittingWritesARequiredSave) {
    SaveStore::Init();
    SaveStore::GetSaveObject<Counter>("counter")->Value = 8;
    SaveStore::MarkAsSaveIsRequired();
    eng::Engine::Quit();
    // No wait comes before this, so quitting must finish the write before it returns.
    ASSERT_TRUE(FileExists());
    EXPECT_EQ(FileRecord().saveObjects[0].json, R"({"Value":8})");
}

TEST_F(SaveStoreTest, GameTimeKeepsTheValueItWasLoadedWith) {
    kit::SaveFileRecord old;
    old.gameTime = 42.5f;
    WriteFile(old);
    // Moves the clock before the load, to show that time passed earlier is not mixed into the
    // loaded value.
    StepTime(2.0);
    SaveStore::Init();
    // Adding these 5 s to the loaded time would give 47.5 and fail the check.
    StepTime(5.0);
    SaveStore::Save(true, false);
    EXPECT_FLOAT_EQ(FileRecord().gameTime, 42.5f) << "the store's clock is only read at load";

    Restart();
    StepTime(3.0);
    SaveStore::Save(true, false);
    EXPECT_FLOAT_EQ(FileRecord().gameTime, 42.5f);
    // The exit time is filled in by saving; the record written by hand left it alone.
    EXPECT_GT(FileRecord().lastExitTicks, 0);
}

// A second thread reads the file all through 400 saves, so a half-written file would have a chance
// to be seen. Saves mix both threads, and an older write must not land on top of a newer one.
TEST_F(SaveStoreTest, SavesInQuickSuccessionLeaveTheLastOneWhole) {
    SaveStore::Init();
    Counter* counter = SaveStore::GetSaveObject<Counter>("counter");
    // Atomics, because the reader thread and the test share these without a lock.
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> broken{0};
    std::thread reader([&] {
        while (!done) {
            // Before the first write there is no file, and such a read is not counted.
            if (auto bytes = eng::files::ReadAll(m_dir / "save")) {
                ++reads;
                if (!kit::SaveFileFormat::Decode(*bytes).ok()) {
                    ++broken;
                }
            }
        }
    });
    for (int i = 1; i <= 400; ++i) {
        counter->Value = i;
        SaveStore::Save(true, i % 7 != 0); // every seventh on the calling thread
    }
    // 400 is not a multiple of 7, so the last save went to the background and must be waited for.
    SaveStore::WaitForWrites();
    // Set before the join, as the reader loops until it sees this.
    done = true;
    reader.join();
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    EXPECT_EQ(FileRecord().saveObjects[0].json, R"({"Value":400})");
}
