/*
 * Checks how asset paths under Assets/GameRes become files, and how their contents are loaded as
 * text, bytes or JSON, at once or asynchronously. Each test works in its own temporary folder,
 * which the fixture fills with small files whose contents name their path. Synchronous text loads
 * go through a cache, while byte loads read the disk each time. Asynchronous requests finish
 * inside Assets::Tick, and a task awaiting one resumes later, when the task scheduler ticks.
 * Assets, Paths and the main scheduler hold static state, so the fixtures reset them around each
 * test.
 */
#include "engine/data/Assets.h"

#include "engine/data/Files.h"
#include "engine/data/Paths.h"
#include "engine/data/TestFolder.h"
#include "engine/task/Tasks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using eng::Assets;

// Builds a small asset tree that holds the awkward cases on purpose: files with .meta companions,
// two files of one stem, a name with a dot in its stem, a file without extension, and a folder
// that has only a .meta beside it.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Paths::SetAssetsRoot(m_dir / "assets");
        // The cache is static, and several tests count its entries from zero, so nothing may be
        // left over from an earlier test.
        Assets::Reset();
        for (const char* file : {"Configs/game_cfg.json", "Configs/game_cfg.json.meta", "Configs/dup.json",
                                 "Configs/dup.txt", "Sprites/icon.png", "Sprites/icon.png.meta", "Levels/level.1.json",
                                 "Prefabs/Main/UIRoot.prefab", "Prefabs/Main.meta", "Audio/click"}) {
            Write(file, std::string("contents of ") + file);
        }
        // These two files really exist outside GameRes, one beside the assets folder and one
        // inside it. A path that climbed out with ".." would find them, so a refusal cannot be
        // mistaken for a missing file.
        ASSERT_TRUE(eng::files::WriteAtomic(m_dir / "secret.json", "outside"));
        ASSERT_TRUE(eng::files::WriteAtomic(m_dir / "assets" / "secret.json", "outside GameRes"));
    }
    // Runs before m_dir is destroyed, so the static state stops pointing at the folder while it
    // still exists.
    void TearDown() override {
        Assets::Reset();
        eng::Paths::Reset();
    }

    // Takes a path relative to GameRes and creates its folders first. Writing a file again
    // replaces its contents, which the cache tests use to change an asset behind the loader's
    // back.
    void Write(const std::string& relative, const std::string& contents) {
        fs::path path = m_dir / "assets" / "GameRes" / relative;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(eng::files::WriteAtomic(path, contents));
    }

    eng::test::TestFolder m_dir;
};

} // namespace

TEST_F(AssetsTest, ResolvesWithOrWithoutExtension) {
    struct Case {
        const char* path;
        const char* file; ///< under GameRes, or nullptr for none
    };
    // An exact file name wins; otherwise a file whose name without its last extension matches is
    // taken, and .meta files do not count. So "Sprites/icon" finds icon.png despite icon.png.meta,
    // "Levels/level.1" is not mistaken for a name with the extension ".1", and "Prefabs/Main"
    // finds nothing, since only a folder and a .meta bear that name.
    const Case cases[] = {
        {"Assets/GameRes/Configs/game_cfg.json", "Configs/game_cfg.json"},
        {"Assets/GameRes/Configs/game_cfg", "Configs/game_cfg.json"},
        {"Assets/GameRes/Sprites/icon", "Sprites/icon.png"},
        {"Assets/GameRes/Levels/level.1", "Levels/level.1.json"},
        {"Assets/GameRes/Prefabs/Main/UIRoot", "Prefabs/Main/UIRoot.prefab"},
        {"Assets/GameRes/Audio/click", "Audio/click"},
        {"Assets/GameRes/Prefabs/Main", nullptr},
        {"Assets/GameRes/Configs/missing", nullptr},
        {"Assets/GameRes/Nowhere/x", nullptr},
        {"Assets/GameRes/Configs/game_cfg.txt", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto resolved = Assets::Resolve(c.path);
        if (c.file == nullptr) {
            // The streamed *resolved is evaluated only when the check fails, which is when a value
            // is present.
            EXPECT_FALSE(resolved.has_value()) << *resolved;
        } else {
            ASSERT_TRUE(resolved.has_value());
            EXPECT_EQ(*resolved, m_dir / "assets" / "GameRes" / c.file);
        }
    }
}

// Refusal depends on the form of the path, not on where it would lead: doubled slashes, "."
// segments and a trailing slash are refused even though they would stay inside the root. The
// prefix is case-sensitive.
TEST_F(AssetsTest, RefusesPathsOutsideTheRoot) {
    for (const char* path : {"Assets/GameRes/../secret", "Assets/GameRes/../../secret.json",
                             "Assets/GameRes/Configs/../../secret", "/etc/passwd", "Configs/game_cfg",
                             "assets/gameres/Configs/game_cfg", "Assets/GameRes/", "Assets/GameRes//Configs/game_cfg",
                             "Assets/GameRes/./Configs/game_cfg", "Assets/GameRes/Configs/game_cfg/", ""}) {
        SCOPED_TRACE(path);
        // Created anew for each path, so a message from an earlier path cannot satisfy the check.
        eng::test::QuietLog log;
        EXPECT_FALSE(Assets::Resolve(path).has_value());
        EXPECT_TRUE(log.Contains("refused asset path")) << "a refusal is logged";
        EXPECT_FALSE(Assets::LoadText(path).has_value());
    }
}

TEST_F(AssetsTest, TwoFilesOfOneStemAreAnErrorNamingBoth) {
    eng::test::QuietLog log;
    EXPECT_FALSE(Assets::Resolve("Assets/GameRes/Configs/dup").has_value());
    EXPECT_TRUE(log.Contains("Assets/GameRes/Configs/dup is ambiguous: dup.json and dup.txt"));
    // Locate returns the reason in its result, where Resolve gives an empty optional and logs. The
    // full name dup.txt below is still unambiguous and loads.
    auto located = Assets::Locate("Assets/GameRes/Configs/dup");
    ASSERT_FALSE(located.ok());
    EXPECT_NE(located.error().find("dup.json and dup.txt"), std::string::npos);
    EXPECT_EQ(Assets::LoadText("Assets/GameRes/Configs/dup.txt"), "contents of Configs/dup.txt");
}

TEST_F(AssetsTest, TextIsCachedUntilReleasedUnderAnySpelling) {
    EXPECT_EQ(Assets::LoadText("Assets/GameRes/Configs/game_cfg"), "contents of Configs/game_cfg.json");
    // Changes the file on disk after the first load. The old text that follows proves the second
    // spelling was served from the cache, which holds one entry per file and not per spelling.
    Write("Configs/game_cfg.json", "changed");
    EXPECT_EQ(Assets::LoadText("Assets/GameRes/Configs/game_cfg.json"), "contents of Configs/game_cfg.json")
        << "both spellings share one cached read";
    EXPECT_EQ(Assets::CachedCount(), 1u);
    // The text was first loaded without the extension and is released with it; both must lead to
    // the same entry.
    Assets::Release("Assets/GameRes/Configs/game_cfg.json");
    EXPECT_EQ(Assets::CachedCount(), 0u);
    EXPECT_EQ(Assets::LoadText("Assets/GameRes/Configs/game_cfg"), "changed");

    EXPECT_TRUE(Assets::LoadText("Assets/GameRes/Sprites/icon").has_value());
    // The two entries are the reloaded game_cfg and the icon.
    EXPECT_EQ(Assets::CachedCount(), 2u);
    Assets::ReleaseAll();
    EXPECT_EQ(Assets::CachedCount(), 0u);
}

TEST_F(AssetsTest, CacheFollowsTheAssetsRoot) {
    EXPECT_EQ(Assets::LoadText("Assets/GameRes/Audio/click"), "contents of Audio/click");
    eng::test::TestFolder other;
    fs::create_directories(other / "GameRes/Audio");
    ASSERT_TRUE(eng::files::WriteAtomic(other / "GameRes/Audio/click", "other click"));
    // Nothing is released by hand here: the same asset path must give the new root's file, not the
    // text cached under the old one.
    eng::Paths::SetAssetsRoot(other.Path());
    EXPECT_EQ(Assets::LoadText("Assets/GameRes/Audio/click"), "other click");
}

TEST_F(AssetsTest, BytesAreReadEveryTime) {
    // The length is passed because the data starts with a zero byte, at which a plain C string
    // would end.
    Write("Audio/blob.bin", std::string("\0\x01\xFF", 3));
    EXPECT_EQ(Assets::LoadBytes("Assets/GameRes/Audio/blob"), std::string("\0\x01\xFF", 3));
    Write("Audio/blob.bin", "new");
    EXPECT_EQ(Assets::LoadBytes("Assets/GameRes/Audio/blob"), "new");
    EXPECT_EQ(Assets::CachedCount(), 0u);
}

TEST_F(AssetsTest, LoadJsonNamesTheAssetAndThePlaceOfAParseError) {
    Write("Configs/good.json", R"({"rows":[1,2]})");
    Write("Configs/bad.json", "{\n  \"rows\": [1,\n}");
    auto good = Assets::LoadJson("Assets/GameRes/Configs/good");
    ASSERT_TRUE(good.ok()) << good.error();
    EXPECT_EQ(good.value()["rows"].size(), 2u);

    auto bad = Assets::LoadJson("Assets/GameRes/Configs/bad");
    ASSERT_FALSE(bad.ok());
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the asset path as it was requested.
    EXPECT_EQ(bad.error().rfind("Assets/GameRes/Configs/bad: ", 0), 0u) << bad.error();
    EXPECT_NE(bad.error().find("line 3, column 1"), std::string::npos) << bad.error();

    auto missing = Assets::LoadJson("Assets/GameRes/Configs/none");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("not found: Assets/GameRes/Configs/none"), std::string::npos);
}

// Until a Tick the request reports progress 0 and an error as its result, even though the file is
// there. Callbacks run inside Tick, never inside OnCompleted, so a caller can finish its own setup
// first.
TEST_F(AssetsTest, AsyncLoadCompletesOnALaterTick) {
    std::vector<std::string> seen;
    auto request = Assets::LoadTextAsync("Assets/GameRes/Configs/game_cfg");
    request->OnCompleted([&](const eng::AssetRequest& r) { seen.push_back(r.result().value()); });
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->progress(), 0.0f);
    EXPECT_FALSE(request->result().ok());
    EXPECT_TRUE(seen.empty());

    Assets::Tick();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(seen, std::vector<std::string>{"contents of Configs/game_cfg.json"});

    request->OnCompleted([&](const eng::AssetRequest&) { seen.push_back("late"); });
    EXPECT_EQ(seen.size(), 1u) << "a callback added after completion still waits for a Tick";
    Assets::Tick();
    EXPECT_EQ(seen.back(), "late");
    Assets::Tick();
    EXPECT_EQ(seen.size(), 2u) << "each callback runs once";
}

// Three requests share one Tick: a missing file, a cancelled load and one whose first callback
// throws. The expected two calls come from the missing file's callback and from the second
// callback of the throwing request, so an exception is logged and does not stop the callbacks
// after it.
TEST_F(AssetsTest, AsyncFailuresCancelsAndCallbackErrors) {
    eng::test::QuietLog log;
    int calls = 0;
    auto missing = Assets::LoadBytesAsync("Assets/GameRes/Nothing/here");
    missing->OnCompleted([&](const eng::AssetRequest& r) {
        ++calls;
        EXPECT_NE(r.result().error().find("not found"), std::string::npos);
    });
    auto cancelled = Assets::LoadTextAsync("Assets/GameRes/Audio/click");
    cancelled->OnCompleted([&](const eng::AssetRequest&) { ADD_FAILURE() << "cancelled callback ran"; });
    cancelled->Cancel();
    auto throwing = Assets::LoadTextAsync("Assets/GameRes/Sprites/icon");
    throwing->OnCompleted([](const eng::AssetRequest&) { throw std::runtime_error("boom"); });
    throwing->OnCompleted([&](const eng::AssetRequest&) { ++calls; });

    Assets::Tick();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->result().ok());
    EXPECT_TRUE(log.Contains("completion callback for Assets/GameRes/Sprites/icon threw: boom"));
}

// A Tick handles only the requests that were waiting when it began. Otherwise a callback that
// keeps starting new loads could hold a single Tick forever.
TEST_F(AssetsTest, LoadsStartedFromACallbackWaitForTheNextTick) {
    eng::AssetHandle second;
    auto first = Assets::LoadTextAsync("Assets/GameRes/Audio/click");
    first->OnCompleted(
        [&](const eng::AssetRequest&) { second = Assets::LoadTextAsync("Assets/GameRes/Sprites/icon"); });
    Assets::Tick();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->IsDone());
    EXPECT_EQ(Assets::PendingCount(), 1u);
    Assets::Tick();
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(Assets::PendingCount(), 0u);
}

namespace {

// The handle is taken by value, so the coroutine keeps its own copy while suspended. Callers pass
// temporaries, and a reference to one would dangle after the first suspension.
eng::Task<eng::Result<std::string>> AwaitLoad(eng::AssetHandle handle) {
    co_return co_await handle;
}

/// One frame of the loop as far as loads go: assets first, then the task phase.
void Frame() {
    // The order matters: the load finishes here and the scheduler then resumes the waiting task in
    // the same frame. Swapped, the task would wait one frame more.
    Assets::Tick();
    eng::TaskScheduler::Main().Tick();
}

// Adds a clean main scheduler to the asset tree. Teardown goes in reverse, dropping waiting tasks
// before the assets they wait on.
class AssetsTaskTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        eng::TaskScheduler::Main().Reset();
    }
    void TearDown() override {
        eng::TaskScheduler::Main().Reset();
        AssetsTest::TearDown();
    }
};

} // namespace

TEST_F(AssetsTaskTest, TaskResumesInTheTaskPhaseAfterTheLoad) {
    eng::Task<eng::Result<std::string>> task = AwaitLoad(Assets::LoadTextAsync("Assets/GameRes/Configs/game_cfg"));
    EXPECT_FALSE(task.IsCompleted());
    Assets::Tick();
    EXPECT_FALSE(task.IsCompleted()) << "resumed by the task scheduler, not inside Assets::Tick";
    eng::TaskScheduler::Main().Tick();
    // A failed load is still a finished task: the state is Succeeded in both halves of this test,
    // and the failure is found in the Result that the task returns.
    ASSERT_EQ(task.State(), eng::TaskState::Succeeded);
    EXPECT_EQ(task.Result().value(), "contents of Configs/game_cfg.json");

    eng::Task<eng::Result<std::string>> again = AwaitLoad(Assets::LoadTextAsync("Assets/GameRes/Nope/none"));
    Frame();
    ASSERT_EQ(again.State(), eng::TaskState::Succeeded);
    EXPECT_NE(again.Result().error().find("not found"), std::string::npos);
}

TEST_F(AssetsTaskTest, DoneOrCancelledLoadsStillResumeTheirTasks) {
    eng::AssetHandle done = Assets::LoadTextAsync("Assets/GameRes/Audio/click");
    Assets::Tick();
    // Tasks start running as soon as they are created, so with a finished load this one reaches
    // its end inside the call, without any Tick.
    eng::Task<eng::Result<std::string>> late = AwaitLoad(done);
    ASSERT_TRUE(late.IsCompleted()) << "a finished load is awaited without suspending";
    EXPECT_EQ(late.Result().value(), "contents of Audio/click");

    eng::AssetHandle cancelled = Assets::LoadTextAsync("Assets/GameRes/Sprites/icon");
    eng::Task<eng::Result<std::string>> waiting = AwaitLoad(cancelled);
    // Cancel silences completion callbacks but must not strand a waiting coroutine. The load still
    // completes in the next frame, and the task receives its contents.
    cancelled->Cancel();
    Frame();
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_TRUE(waiting.Result().ok());
}

TEST_F(AssetsTaskTest, TaskDestroyedWhileWaitingIsNeverResumed) {
    // The handle outlives the task, so the load completes after the suspended coroutine is gone.
    // Destroying the task must withdraw its pending resume, or the scheduler would touch a freed
    // coroutine frame.
    eng::AssetHandle handle = Assets::LoadTextAsync("Assets/GameRes/Audio/click");
    { eng::Task<eng::Result<std::string>> dropped = AwaitLoad(handle); }
    Frame();
    // The second frame would catch a resume that was queued late.
    Frame();
    EXPECT_TRUE(handle->IsDone());
    EXPECT_EQ(eng::TaskScheduler::Main().PendingCount(), 0);
}
