/*
 * Checks a key-value store that lives in memory and is kept in prefs.json inside the data folder.
 * Values change in memory first, Save writes them out, and Reload replaces the memory with what
 * the file holds. A file that cannot be read as an object is set aside and the store starts empty,
 * while single values of an unsupported kind are dropped on their own. The store is shared by the
 * whole process, so each test points it at a fresh folder and reloads.
 */
#include "engine/data/PlayerPrefs.h"

#include "engine/data/Files.h"
#include "engine/data/Paths.h"
#include "engine/data/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using eng::PlayerPrefs;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path must be set before the reload, which then finds no file in the new folder and
        // drops the values of the test before.
        eng::Paths::SetPersistentDataPath(m_dir.Path());
        PlayerPrefs::Reload();
    }
    void TearDown() override { eng::Paths::Reset(); }

    // A missing file reads as an empty string, which differs from the "{}" written for an empty
    // store.
    [[nodiscard]] std::string FileText() const { return eng::files::ReadAll(m_dir / "prefs.json").value_or(""); }
    [[nodiscard]] int CountFiles() const {
        return static_cast<int>(std::distance(fs::directory_iterator(m_dir.Path()), fs::directory_iterator()));
    }

    eng::test::TestFolder m_dir;
};

} // namespace

// A key remembers the kind it was set with, and a getter of another kind answers its default
// without converting, even from int to float. Setting the key again with another kind replaces
// both the value and the kind.
TEST_F(PlayerPrefsTest, EachKeyHoldsOneKind) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");

    PlayerPrefs::SetInt("n", 3);
    PlayerPrefs::SetFloat("f", 0.25f);
    PlayerPrefs::SetString("s", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("n", -1.0f), -1.0f) << "another kind answers the default";
    EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);

    PlayerPrefs::SetString("n", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("n", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("n"), "now text");
    EXPECT_TRUE(PlayerPrefs::HasKey("n"));
    PlayerPrefs::DeleteKey("n");
    EXPECT_FALSE(PlayerPrefs::HasKey("n"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
}

// The file lists keys in the order they were first set. Deleting a key gives up its place, and a
// new key goes to the end.
TEST_F(PlayerPrefsTest, SaveWritesInsertionOrderAndReloadReadsItBack) {
    PlayerPrefs::SetString("zeta", "first \xE4\xB8\xAD");
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int cannot
    // be spelled directly as one.
    PlayerPrefs::SetInt("alpha", -2147483647 - 1);
    PlayerPrefs::SetFloat("volume", 0.1f);
    // The ".0" in the file is what keeps this a float: written as 1, it would come back as an int
    // and GetFloat would answer its default.
    PlayerPrefs::SetFloat("whole", 1.0f);
    PlayerPrefs::SetInt("zeta", 1); // a new kind keeps the key's place
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(FileText(), "{\n  \"zeta\": 1,\n  \"alpha\": -2147483648,\n  \"volume\": 0.1,\n  \"whole\": 1.0\n}");

    PlayerPrefs::SetInt("unsaved", 1);
    // Reload drops changes that were not saved, so the key set just above is gone while the saved
    // ones return.
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("zeta"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("alpha"), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1) << "a float stays a float through the file";

    PlayerPrefs::DeleteKey("alpha");
    PlayerPrefs::SetString("last", "x");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(FileText(), "{\n  \"zeta\": 1,\n  \"volume\": 0.1,\n  \"whole\": 1.0,\n  \"last\": \"x\"\n}");
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(FileText(), "{}");
}

// The texts are an unfinished object, a valid document that is not an object, an empty file and
// bytes that are not UTF-8. All four count as corrupt.
TEST_F(PlayerPrefsTest, CorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    for (const char* text : {"{\"a\": 1", "[1, 2]", "", "\xFF\xFE"}) {
        SCOPED_TRACE(text);
        eng::test::QuietLog log;
        // A folder of its own for each round means that the one entry found below is this round's
        // set-aside file.
        eng::test::TestFolder dir;
        eng::Paths::SetPersistentDataPath(dir.Path());
        ASSERT_TRUE(eng::files::WriteAtomic(dir / "prefs.json", text));
        PlayerPrefs::Reload();
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_TRUE(log.Contains("PlayerPrefs: " + (dir / "prefs.json").string() + " is corrupt"));
        EXPECT_FALSE(eng::files::Exists(dir / "prefs.json"));
        fs::path aside;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            aside = entry.path();
        }
        EXPECT_EQ(eng::files::ReadAll(aside), text) << "the corrupt file is kept as it was";

        // The store must be usable straight away, and the free name lets the new file be saved.
        PlayerPrefs::SetInt("fresh", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    }
}

// The document itself is valid, so each member is judged alone. A bool and a list have no matching
// kind, and 5000000000 does not fit an int. The 3.4e38 is kept because it is just under the
// largest float, while 1e39 is past it.
TEST_F(PlayerPrefsTest, MembersOfUnknownKindsAreDroppedOthersKept) {
    eng::test::QuietLog log;
    ASSERT_TRUE(eng::files::WriteAtomic(m_dir / "prefs.json",
                                        R"({"flag":true,"big":5000000000,"list":[1],"keep":4,"name":"n",)"
                                        R"("huge":1e39,"hugeInt":144444444444444444444444444444444444444444444,"tiny":-1e39,"max":3.4e38})"));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("keep"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "n");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("max"), 3.4e38f);
    // Numbers past a float's range would save as null and be lost: they are dropped when read.
    for (const char* key : {"flag", "big", "list", "huge", "hugeInt", "tiny"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(PlayerPrefs::HasKey(key));
        EXPECT_TRUE(log.Contains(std::string("key ") + key + " holds"));
    }
    EXPECT_EQ(CountFiles(), 1) << "a readable file is not set aside";
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsChangesForTheNextSave) {
    eng::test::QuietLog log;
    // A folder in the file's place makes the save fail. It is made after the set-up has loaded the
    // store, so loading is not affected.
    fs::create_directory(m_dir / "prefs.json");
    PlayerPrefs::SetInt("coins", 5);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("PlayerPrefs: could not save"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
    fs::remove(m_dir / "prefs.json");
    // No value is set between the two saves, so the store has to remember that the change is still
    // unsaved. The reload then shows that 5 came from the file and not from memory.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
}
