/*
 * Checks where the program looks for its data, cache and assets folders, and that the data and
 * cache folders are created when first asked for. A path set by hand comes first, then environment
 * variables, then a built-in rule. Paths keeps its answers in state shared by the whole process,
 * so the tests reset it whenever the environment changes.
 */
#include "engine/data/Paths.h"

#include "engine/data/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Resetting on both sides keeps a path set in one test from reaching the next, and also clears
// anything left by tests outside this fixture.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Paths::Reset(); }
    void TearDown() override { eng::Paths::Reset(); }

    eng::test::TestFolder m_dir;
};

/// Runs in another current folder and comes back.
class ScopedCurrentPath {
public:
    // The old folder is stored in the initialiser, before the body changes it. The current folder
    // belongs to the whole process, so the destructor must put it back even when an assertion ends
    // the test early.
    explicit ScopedCurrentPath(const fs::path& dir) : m_old(fs::current_path()) { fs::current_path(dir); }
    ~ScopedCurrentPath() { fs::current_path(m_old); }

private:
    fs::path m_old;
};

} // namespace

TEST_F(PathsTest, DataFolderSetByHandIsCreatedOnFirstUse) {
    const fs::path dir = m_dir / "nested/data";
    eng::Paths::SetPersistentDataPath(dir);
    // Setting the path creates nothing; the folder appears when the path is asked for. With no
    // cache path of its own, the cache goes under the data folder.
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_EQ(eng::Paths::PersistentDataPath(), dir);
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(eng::Paths::TemporaryCachePath(), dir / "cache");
    EXPECT_TRUE(fs::is_directory(dir / "cache"));
}

// A variable that is unset or holds a relative path falls back to the folders under HOME, so
// "rel/data" gives the same result as no value at all.
TEST_F(PathsTest, DefaultFoldersFollowTheXdgRules) {
    struct Case {
        const char* name;
        std::optional<std::string> dataHome;
        std::optional<std::string> cacheHome;
        fs::path data;
        fs::path cache;
    };
    const Case cases[] = {
        {"xdg set", (m_dir / "xdata").string(), (m_dir / "xcache").string(), m_dir / "xdata/mahjong",
         m_dir / "xcache/mahjong"},
        {"xdg unset", std::nullopt, std::nullopt, m_dir / "home/.local/share/mahjong", m_dir / "home/.cache/mahjong"},
        {"xdg relative is ignored", "rel/data", "rel/cache", m_dir / "home/.local/share/mahjong",
         m_dir / "home/.cache/mahjong"},
    };
    eng::test::ScopedEnv home("HOME", (m_dir / "home").string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        eng::test::ScopedEnv cache("XDG_CACHE_HOME", c.cacheHome);
        // Comes after the variables are set, so that the paths are worked out afresh for this row
        // and not kept from the one before.
        eng::Paths::Reset();
        EXPECT_EQ(eng::Paths::PersistentDataPath(), c.data);
        EXPECT_TRUE(fs::is_directory(c.data));
        EXPECT_EQ(eng::Paths::TemporaryCachePath(), c.cache);
        EXPECT_TRUE(fs::is_directory(c.cache));
    }
}

// Walks the order of preference from the weakest rule to the strongest. The search starts in
// build/tests/deep and has to climb three folders to find assets in repo.
TEST_F(PathsTest, AssetsRootIsSetByHandThenByEnvironmentThenFoundUpward) {
    fs::create_directories(m_dir / "repo/assets/GameRes");
    fs::create_directories(m_dir / "repo/build/tests/deep");
    ScopedCurrentPath cwd(m_dir / "repo/build/tests/deep");
    {
        // The variable is cleared for this block, because a value from the developer's own
        // environment would win over the upward search.
        eng::test::ScopedEnv env("MAHJONG_ASSETS", std::nullopt);
        eng::Paths::Reset();
        EXPECT_EQ(eng::Paths::AssetsRoot(), m_dir / "repo/assets");
    }
    eng::test::ScopedEnv env("MAHJONG_ASSETS", (m_dir / "other").string());
    eng::Paths::Reset();
    EXPECT_EQ(eng::Paths::AssetsRoot(), m_dir / "other");
    // No reset is needed here: a path set by hand must win even after the variable's value has
    // been returned.
    eng::Paths::SetAssetsRoot(m_dir / "chosen");
    EXPECT_EQ(eng::Paths::AssetsRoot(), m_dir / "chosen");
}

// Without the second call the cache would be data/cache, as the first test shows. The chosen
// folder is likewise created on use.
TEST_F(PathsTest, CacheFolderSetByHandWins) {
    eng::Paths::SetPersistentDataPath(m_dir / "data");
    eng::Paths::SetTemporaryCachePath(m_dir / "tmp");
    EXPECT_EQ(eng::Paths::TemporaryCachePath(), m_dir / "tmp");
    EXPECT_TRUE(fs::is_directory(m_dir / "tmp"));
}
