/*
 * Loads small files from the fixture's asset folder and checks how the loader shares, unloads,
 * refuses and reports them. Nothing loads before initialisation; after it, handles of one path and
 * type share one asset, which goes when the last of them is released. A synchronous call returns a
 * finished handle, while an asynchronous one ends on a later step and runs its callbacks there. A
 * failed load gives either no handle or one that ends with an error. Scene loads go through the
 * scene manager and report by callback.
 */
#include "framework/modules/resource/AssetBundleLoader.h"

#include <string>
#include <vector>

#include "engine/app/SceneFiles.h"
#include "engine/scene/SceneManager.h"
#include "framework/modules/ModuleFixture.h"
#include "framework/modules/resource/ResourceHandle.h"
#include "framework/modules/resource/TextAsset.h"
#include "framework/modules/resource/ViewAsset.h"

using BrineFramework::AssetType;
using BrineFramework::ResourceHandle;
using BrineFramework::SceneLoadMode;
using BrineFramework::TextAsset;
using BrineFramework::ViewAsset;

namespace {

// The type is part of what identifies a loaded asset, so one file can be held as a text and as a
// view at once.
const AssetType TEXT(typeid(TextAsset));
const AssetType VIEW(typeid(ViewAsset));
constexpr const char* NOTE = "Assets/GameRes/Configs/note.json";

class AssetBundleLoaderTest : public fwtest::ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        WriteAsset("Configs/note.json", R"({"name": "Note"})");
    }
    static std::string TextOf(const std::shared_ptr<ResourceHandle>& handle) {
        auto text = handle ? handle->GetAssetObject<TextAsset>() : nullptr;
        return text ? text->text() : "<none>";
    }
};

} // namespace

TEST_F(AssetBundleLoaderTest, LoadsBeforeInitialisationAreRefused) {
    EXPECT_EQ(Loader().LoadAssetSync(NOTE, TEXT), nullptr);
    EXPECT_EQ(Loader().LoadAssetAsync(NOTE, TEXT), nullptr);
    // The synchronous and the asynchronous call each log the error, hence 2. The refusal leaves
    // nothing behind: the same path loads once the loader has started.
    EXPECT_EQ(m_log.Count(eng::LogLevel::Error, "not initialised"), 2);
    InitLoader();
    EXPECT_EQ(TextOf(Loader().LoadAssetSync(NOTE, TEXT)), R"({"name": "Note"})");
}

TEST_F(AssetBundleLoaderTest, InitialisationNeedsTheGameResFolderAndEndsOnTheNextFrame) {
    eng::Task<eng::Status> started = Loader().InitializeAsync();
    EXPECT_FALSE(started.IsCompleted());
    Step();
    ASSERT_TRUE(started.IsCompleted());
    EXPECT_TRUE(started.Result().ok());
    EXPECT_TRUE(Loader().IsInitialized());

    // The assets root is global, so it is changed only after the fixture's loader has started. The
    // second loader then looks under a folder that does not exist, and its error has to name that
    // folder.
    eng::Paths::SetAssetsRoot(dir() / "nowhere");
    BrineFramework::AssetBundleLoader fresh;
    const eng::Status failed = fresh.InitializeNow();
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.error().find("nowhere"), std::string::npos) << failed.error();
    EXPECT_FALSE(fresh.IsInitialized());
}

TEST_F(AssetBundleLoaderTest, HandlesOfOnePathAndTypeShareOneAssetUntilTheLastIsReleased) {
    InitLoader();
    auto first = Loader().LoadAssetSync(NOTE, TEXT);
    auto second = Loader().LoadAssetSync(NOTE, TEXT);
    // The note is a JSON object, so it is a valid view too. The other type makes it a separate
    // asset: three handles, but a LoadedCount of 2.
    auto asView = Loader().LoadAssetSync(NOTE, VIEW);
    ASSERT_TRUE(first && second && asView);
    EXPECT_EQ(first->AssetObject(), second->AssetObject());
    EXPECT_NE(first->AssetObject(), asView->AssetObject());
    EXPECT_EQ(first->AssetObject()->name(), "note");
    EXPECT_EQ(Loader().LoadedCount(), 2);

    // Changing the file while it is held tells a shared asset from a fresh read: the second handle
    // must still show the old text.
    WriteAsset("Configs/note.json", "changed");
    first->Release();
    first->Release(); // a second release of one handle counts once
    EXPECT_EQ(first->AssetObject(), nullptr);
    // Two handles were taken and one was let go. Had the repeated Release counted, the second
    // handle's share would be gone and the asset with it.
    EXPECT_EQ(TextOf(second), R"({"name": "Note"})") << "still held by the second handle";
    second->Release();
    asView->Release();
    EXPECT_EQ(Loader().LoadedCount(), 0);
    EXPECT_EQ(TextOf(Loader().LoadAssetSync(NOTE, TEXT)), "changed") << "unloaded, so read again";
}

TEST_F(AssetBundleLoaderTest, AFailedLoadGivesNoHandleNamesWhyAndIsTriedAgain) {
    InitLoader();
    // This is valid JSON but an array, so it passes the parser and fails on the rule that a view
    // is one object.
    WriteAsset("Prefabs/list.json", "[1, 2]");
    struct Case {
        const char* path;
        AssetType type;
        const char* logged;
    };
    // Four reasons to refuse: the file is missing, its content has the wrong shape, the type is
    // the base class, which the loader cannot make, or the path lies outside Assets/GameRes.
    const Case cases[] = {
        {"Assets/GameRes/Configs/missing.json", TEXT, "asset not found: Assets/GameRes/Configs/missing.json"},
        {"Assets/GameRes/Prefabs/list.json", VIEW, "Assets/GameRes/Prefabs/list.json: a view asset is one node object"},
        {NOTE, AssetType(typeid(BrineFramework::Asset)), "cannot make a BrineFramework::Asset"},
        {"Config/outside.json", TEXT, "asset not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        m_log.Clear();
        EXPECT_EQ(Loader().LoadAssetSync(c.path, c.type), nullptr);
        EXPECT_TRUE(m_log.Contains(c.logged));
    }
    EXPECT_EQ(Loader().LoadedCount(), 0);
    // The failure is not remembered: once the file holds an object, the same path and type load.
    WriteAsset("Prefabs/list.json", R"({"name": "List"})");
    EXPECT_NE(Loader().LoadAssetSync("Assets/GameRes/Prefabs/list.json", VIEW), nullptr);
}

TEST_F(AssetBundleLoaderTest, AsyncLoadEndsOnALaterTickAndKeepsItsHandleAlive) {
    InitLoader();
    std::vector<std::string> seen;
    {
        auto handle = Loader().LoadAssetAsync(NOTE, TEXT);
        ASSERT_NE(handle, nullptr);
        // shared_from_this needs a living owner. It works here after the caller's pointer is gone
        // only because the handle is kept alive until the load ends.
        handle->Completed([&](ResourceHandle& done) { seen.push_back("first " + TextOf(done.shared_from_this())); });
        EXPECT_FALSE(handle->IsDone());
        EXPECT_EQ(handle->AssetObject(), nullptr);
    } // the caller drops its handle; the load still ends
    EXPECT_TRUE(seen.empty());
    Step();
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0], R"(first {"name": "Note"})");

    auto loaded = Loader().LoadAssetAsync(NOTE, TEXT);
    EXPECT_FALSE(loaded->IsDone()) << "an already loaded asset still ends on a later tick";
    Step();
    loaded->Completed([&](ResourceHandle&) { seen.push_back("after"); });
    EXPECT_EQ(seen.back(), "after") << "added once done, it runs at once";
}

TEST_F(AssetBundleLoaderTest, AsyncFailureEndsTheHandleWithTheReasonAndAThrowingCallbackIsLogged) {
    InitLoader();
    WriteAsset("Prefabs/bad.json", "{ not json");
    auto handle = Loader().LoadAssetAsync("Assets/GameRes/Prefabs/bad.json", VIEW);
    int calls = 0;
    // Added first, so a count of 1 from the next callback shows that the exception is caught and
    // does not cut off the callbacks after it.
    handle->Completed([](ResourceHandle&) { throw std::runtime_error("boom"); });
    handle->Completed([&](ResourceHandle&) { ++calls; });
    Step();
    EXPECT_TRUE(handle->IsDone());
    EXPECT_FALSE(handle->Succeeded());
    EXPECT_NE(handle->error().find("Assets/GameRes/Prefabs/bad.json"), std::string::npos) << handle->error();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(m_log.Contains("threw: boom"));
    // A missing file is noticed within the call and gives null, whereas a file that exists but
    // does not parse gives a handle that ends in failure.
    EXPECT_EQ(Loader().LoadAssetAsync("Assets/GameRes/Configs/none.json", TEXT), nullptr);
}

TEST_F(AssetBundleLoaderTest, SceneLoadReplacesTheSceneThenReportsProgressAndCompletion) {
    InitLoader();
    WriteAsset("Scenes/Login.json", R"({"name": "Login", "nodes": [{"name": "LoginRoot"}]})");
    eng::SceneManager::SetSceneSource(eng::SceneFiles::Source(dir() / "assets"));
    std::vector<std::string> events;
    // The scene path carries no .json although the file does. Progress 0 is reported within the
    // call; 100 and the completion follow on the next step, when the new scene is already active,
    // as its name in the event shows.
    ASSERT_TRUE(Loader().LoadSceneAsync(
        "Assets/GameRes/Scenes/Login", SceneLoadMode::Single,
        [&](float progress) { events.push_back("progress " + std::to_string(static_cast<int>(progress * 100))); },
        [&] { events.push_back("completed in " + eng::SceneManager::GetActiveScene().name()); }));
    EXPECT_EQ(events, std::vector<std::string>({"progress 0"}));
    Step();
    EXPECT_EQ(events, std::vector<std::string>({"progress 0", "progress 100", "completed in Login"}));

    // A scene without a file, the additive mode and a path under Prefabs are all refused in the
    // call itself, so no load may be left pending.
    EXPECT_FALSE(Loader().LoadSceneAsync("Assets/GameRes/Scenes/Nowhere", SceneLoadMode::Single));
    EXPECT_FALSE(Loader().LoadSceneAsync("Assets/GameRes/Scenes/Login", SceneLoadMode::Additive));
    EXPECT_FALSE(Loader().LoadSceneAsync("Assets/GameRes/Prefabs/Login", SceneLoadMode::Single));
    EXPECT_FALSE(eng::SceneManager::HasPendingLoad());
}
