/*
 * Checks a cache that sits on the bundle loader and keeps the handle of each asset it has loaded,
 * keyed by path. A hit returns the kept asset if it is of the asked type, and a failed load leaves
 * no entry. The loader's LoadedCount shows whether dropping an entry also gives up the asset
 * behind it.
 */
#include "framework/modules/resource/PathAssetCache.h"

#include "framework/modules/ModuleFixture.h"
#include "framework/modules/resource/TextAsset.h"
#include "framework/modules/resource/UILoadHelper.h"
#include "framework/modules/resource/ViewAsset.h"

using BrineFramework::PathAssetCache;
using BrineFramework::TextAsset;
using BrineFramework::ViewAsset;

namespace {

constexpr const char* ROOT = "Assets/GameRes/Prefabs/Main/UIRoot.json";
constexpr const char* NOTE = "Assets/GameRes/Configs/note.txt";

class PathAssetCacheTest : public fwtest::ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        WriteAsset("Prefabs/Main/UIRoot.json", R"({"name": "UIRoot"})");
        WriteAsset("Configs/note.txt", "plain text");
        InitLoader();
    }
};

} // namespace

TEST_F(PathAssetCacheTest, APathIsLoadedOnceAndItsHandleKept) {
    PathAssetCache cache;
    std::shared_ptr<ViewAsset> first = cache.LoadAsset<ViewAsset>(ROOT);
    ASSERT_NE(first, nullptr);
    // The file changes after the first load, but the same object has to come back: new content is
    // not picked up while the entry lives.
    WriteAsset("Prefabs/Main/UIRoot.json", R"({"name": "Other"})");
    EXPECT_EQ(cache.LoadAsset<ViewAsset>(ROOT), first);
    EXPECT_EQ(cache.Count(), 1);
    // The loader would give a text here, since it tells assets apart by path and type; the cache
    // goes by path only.
    EXPECT_EQ(cache.LoadAsset<TextAsset>(ROOT), nullptr) << "cached as a view, so not a text";
}

TEST_F(PathAssetCacheTest, MissesAreNotCachedAndAssetsOfAnotherKindStayCached) {
    PathAssetCache cache;
    EXPECT_EQ(cache.LoadAsset<TextAsset>("Assets/GameRes/Prefabs/none.json"), nullptr);
    EXPECT_FALSE(cache.Contains("Assets/GameRes/Prefabs/none.json"));
    EXPECT_EQ(cache.LoadAsset<ViewAsset>(NOTE), nullptr) << "not JSON: the load fails";
    EXPECT_FALSE(cache.Contains(NOTE));
    // The failed view load left no entry, so the path is still free to be cached as a text.
    EXPECT_NE(cache.LoadAsset<TextAsset>(NOTE), nullptr);
    EXPECT_TRUE(cache.Contains(NOTE));
}

TEST_F(PathAssetCacheTest, RemoveAndReleaseUnloadButClearOnlyForgets) {
    PathAssetCache cache;
    (void)cache.LoadAsset<ViewAsset>(ROOT);
    (void)cache.LoadAsset<TextAsset>(NOTE);
    EXPECT_EQ(Loader().LoadedCount(), 2);
    cache.RemoveAsset(ROOT);
    // Removing a path that was never loaded does nothing, so the count falls from 2 to 1 for the
    // view alone.
    cache.RemoveAsset("Assets/GameRes/never.json");
    EXPECT_FALSE(cache.Contains(ROOT));
    EXPECT_EQ(Loader().LoadedCount(), 1);
    cache.ReleaseAll();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(Loader().LoadedCount(), 0);

    (void)cache.LoadAsset<TextAsset>(NOTE);
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(Loader().LoadedCount(), 1) << "forgotten, not released";
}

TEST_F(PathAssetCacheTest, TheUiCacheIsOneSharedCache) {
    // The cache outlives a single test, so entries left by an earlier one in the same process
    // could otherwise be found here.
    BrineFramework::UILoadHelper::cacheAssets().Clear();
    std::shared_ptr<ViewAsset> root = BrineFramework::UILoadHelper::LoadAsset<ViewAsset>(ROOT);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(BrineFramework::UILoadHelper::cacheAssets().Contains(ROOT));
    BrineFramework::UILoadHelper::RemoveAsset(ROOT);
    EXPECT_FALSE(BrineFramework::UILoadHelper::cacheAssets().Contains(ROOT));
    EXPECT_EQ(Loader().LoadedCount(), 0);
}
