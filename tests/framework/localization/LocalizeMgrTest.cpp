/*
 * Tests the bridge component through which the localisation store loads its sources from the
 * resource module. An update on the bridge makes the store load through it, and the bridge keeps
 * the loaded handles in cacheAssets. Once a source has been found the bridge is no longer among
 * the store's resource managers, but when none is found it stays there and serves the next update.
 * The store and the asset loader are static state, so the fixture resets the first and initialises
 * the second before each test.
 */
#include "framework/localization/LocalizeMgr.h"

#include <string>

#include "engine/scene/SceneManager.h"
#include "framework/localization/LocalizationFixture.h"

using BrineFramework::LocalizationStore;
using BrineFramework::LocalizeMgr;

namespace {

constexpr const char* SOURCE = LocalizationStore::DEFAULT_SOURCE;

class LocalizeMgrTest : public fwtest::LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        // This comes after the base SetUp, which sets the assets root and clears the current
        // loader; a loader initialised earlier would be dropped there.
        InitLoader();
    }
};

} // namespace

TEST_F(LocalizeMgrTest, GetStringTranslatesInTheCurrentLanguageElseGivesTheTermBack) {
    LocalizeMgr::Instance()->UpdateSources();
    LocalizeMgr::SetLanguage("English");
    EXPECT_EQ(LocalizeMgr::GetLanguage(), "English");
    struct Case {
        const char* term;
        const char* english;
        const char* chinese;
    };
    // A missing translation gives the term itself: "OnlyChinese" has no English value and "Empty"
    // has none in either language, so they come back just like the unknown "NoSuchKey".
    const Case cases[] = {
        {"UI_Finished", "Finished", "已结束"},
        {"OnlyChinese", "OnlyChinese", "只有中文"},
        {"Empty", "Empty", "Empty"},
        {"NoSuchKey", "NoSuchKey", "NoSuchKey"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        LocalizeMgr::SetLanguage("English");
        EXPECT_EQ(LocalizeMgr::GetString(c.term), c.english);
        LocalizeMgr::SetLanguage("Simplified Chinese");
        EXPECT_EQ(LocalizeMgr::GetString(c.term), c.chinese);
    }
}

TEST_F(LocalizeMgrTest, AnUpdateLoadsThroughTheResourceModuleThenLeavesTheStoresLoaders) {
    LocalizeMgr* bridge = LocalizeMgr::Instance();
    bridge->UpdateSources();
    EXPECT_EQ(LocalizationStore::SourceCount(), 1);
    ASSERT_TRUE(bridge->cacheAssets().Contains(SOURCE));
    EXPECT_TRUE((*bridge->cacheAssets().Find(SOURCE))->IsValid());
    EXPECT_EQ(Loader().LoadedCount(), 1);
    EXPECT_FALSE(LocalizationStore::HasResourceManager(bridge));
    EXPECT_TRUE(m_log.Contains("path ----- Assets/GameRes/Localization/LanguageSource.json -- TextAsset"));
}

TEST_F(LocalizeMgrTest, ASecondUpdateReleasesTheFirstLoadsHandlesBeforeLoadingAgain) {
    LocalizeMgr* bridge = LocalizeMgr::Instance();
    bridge->UpdateSources();
    // This shared pointer keeps the first handle alive after the bridge lets go of it, so its
    // validity can still be asked and its address cannot be reused by the second handle.
    const std::shared_ptr<BrineFramework::ResourceHandle> first = *bridge->cacheAssets().Find(SOURCE);
    WriteAsset("Localization/LanguageSource.json",
               R"({"languages": [{"name": "English"}, {"name": "Simplified Chinese"}],
                   "terms": {"UI_Finished": ["Done", "完成"]}})");
    bridge->UpdateSources();
    EXPECT_FALSE(first->IsValid());
    ASSERT_EQ(bridge->cacheAssets().Size(), 1U);
    EXPECT_NE(*bridge->cacheAssets().Find(SOURCE), first);
    EXPECT_EQ(Loader().LoadedCount(), 1) << "only the second load's asset is held";
    LocalizeMgr::SetLanguage("English");
    EXPECT_EQ(LocalizeMgr::GetString("UI_Finished"), "Done") << "read again, not served from a cache";
}

TEST_F(LocalizeMgrTest, WithoutASourceTheBridgeStaysAndServesTheNextLoad) {
    // SetUp has already written the default source, so it has to be removed for the update to find
    // nothing.
    std::filesystem::remove(dir() / "assets" / "GameRes" / "Localization" / "LanguageSource.json");
    LocalizeMgr* bridge = LocalizeMgr::Instance();
    bridge->UpdateSources();
    EXPECT_EQ(LocalizationStore::SourceCount(), 0);
    EXPECT_TRUE(LocalizationStore::HasResourceManager(bridge));
    EXPECT_EQ(LocalizeMgr::GetString("UI_Finished"), "UI_Finished");

    WriteAsset("Localization/LanguageSource.json", fwtest::TWO_LANGUAGES);
    EXPECT_TRUE(LocalizationStore::UpdateSources());
    EXPECT_TRUE(bridge->cacheAssets().Contains(SOURCE)) << "the store's own update came through the bridge";
}

TEST_F(LocalizeMgrTest, WhenTheResourceModuleCannotLoadTheStoreReadsItsBuiltInAssets) {
    BrineFramework::AssetBundleLoader::SetCurrent(nullptr); // not initialised: every load is refused
    LocalizeMgr* bridge = LocalizeMgr::Instance();
    bridge->UpdateSources();
    EXPECT_EQ(LocalizationStore::SourceCount(), 1);
    // The store has its source although the bridge holds no handle, so the text did not come
    // through the bridge.
    EXPECT_EQ(bridge->cacheAssets().Size(), 0U);
    EXPECT_FALSE(LocalizationStore::HasResourceManager(bridge));
}

TEST_F(LocalizeMgrTest, TheBridgeOutlivesSceneLoadsAndLeavesTheStoreWhenDestroyed) {
    LocalizeMgr* bridge = LocalizeMgr::Instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->node()->name(), "[LocalizeMgr]");
    EXPECT_EQ(bridge->node()->scene(), &eng::SceneManager::KeptScene());
    EXPECT_EQ(LocalizeMgr::Instance(), bridge);

    // With no source to find, the bridge stays registered with the store. That is the state in
    // which its destruction matters, since the update at the end would otherwise still call it.
    std::filesystem::remove(dir() / "assets" / "GameRes" / "Localization" / "LanguageSource.json");
    bridge->UpdateSources();
    ASSERT_TRUE(LocalizationStore::HasResourceManager(bridge));
    eng::DestroyImmediate(bridge->node());
    EXPECT_EQ(LocalizationStore::SourceCount(), 0);
    EXPECT_FALSE(LocalizationStore::UpdateSources()) << "no call reaches the freed bridge";
}
