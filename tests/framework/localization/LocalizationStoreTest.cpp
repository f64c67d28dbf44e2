/*
 * Checks the static localisation store against JSON sources in the test's asset folder: how the
 * current language is chosen, how several sources combine, how cached resources hide a changed
 * file, and how right-to-left text is reordered. The fixture or the test writes the sources first,
 * UpdateSources loads them, and the result is then read through calls such as CurrentLanguage and
 * GetTranslation. What the store reports about bad input is read from the captured log.
 */
#include "framework/localization/LocalizationStore.h"

#include <optional>
#include <string>

#include "framework/localization/LocalizationFixture.h"

using BrineFramework::LocalizationStore;

namespace {

class LocalizationStoreTest : public fwtest::LocalizationFixture {};

} // namespace

TEST_F(LocalizationStoreTest, TheSystemLanguageIsTakenWhenTheCurrentOneIsNotInTheSources) {
    struct Case {
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", "Simplified Chinese"},
        {"en_GB.UTF-8", "English"},
        {"zh_TW", "Simplified Chinese"}, // the nearest language of the sources
        {"fr_FR.UTF-8", "English"},      // none: the first language
        {"C.UTF-8", "English"},
    };
    // By POSIX convention these variables outrank LANG, so they are unset to let LANG alone
    // decide, whatever the machine's own environment holds.
    eng::test::ScopedEnv language("LANGUAGE", std::nullopt);
    eng::test::ScopedEnv all("LC_ALL", std::nullopt);
    eng::test::ScopedEnv messages("LC_MESSAGES", std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        eng::test::ScopedEnv lang("LANG", std::string(c.lang));
        // Drops the language chosen for the previous row, so that Initialize chooses again with
        // the new LANG.
        LocalizationStore::Reset();
        LocalizationStore::Initialize();
        ASSERT_TRUE(LocalizationStore::UpdateSources());
        EXPECT_EQ(LocalizationStore::CurrentLanguage(), c.expected);
    }
}

TEST_F(LocalizationStoreTest, ALanguageTheSourcesLackIsRefusedOnceTheyAreLoaded) {
    LocalizationStore::SetCurrentLanguage("Simplified Chinese"); // kept for the first update
    ASSERT_TRUE(LocalizationStore::UpdateSources());
    EXPECT_EQ(LocalizationStore::CurrentLanguage(), "Simplified Chinese");
    LocalizationStore::SetCurrentLanguage("Klingon");
    EXPECT_EQ(LocalizationStore::CurrentLanguage(), "Simplified Chinese");
    EXPECT_TRUE(m_log.Contains("no source has the language 'Klingon'"));
    EXPECT_EQ(LocalizationStore::Languages(), std::vector<std::string>({"English", "Simplified Chinese"}));
}

TEST_F(LocalizationStoreTest, SourcesAreReadInOrderAndABadOneIsLoggedAndLeftOut) {
    WriteAsset("Localization/Extra.json",
               R"({"languages": [{"name": "English"}], "terms": {"UI_Finished": ["Over"], "Extra": ["More"]}})");
    WriteAsset("Localization/Broken.json", R"({"languages": []})");
    // Broken.json has an empty language list and Missing.json has no file, so two of the four
    // paths give a source.
    LocalizationStore::SetSourcePaths({"Assets/GameRes/Localization/Broken.json", LocalizationStore::DEFAULT_SOURCE,
                                       "Assets/GameRes/Localization/Extra.json",
                                       "Assets/GameRes/Localization/Missing.json"});
    ASSERT_TRUE(LocalizationStore::UpdateSources());
    EXPECT_EQ(LocalizationStore::SourceCount(), 2);
    EXPECT_TRUE(m_log.Contains("Broken.json: a language source needs a non-empty list"));
    EXPECT_TRUE(m_log.Contains("no language source at Assets/GameRes/Localization/Missing.json"));
    LocalizationStore::SetCurrentLanguage("English");
    EXPECT_EQ(LocalizationStore::GetTranslation("UI_Finished"), "Finished") << "the first source wins";
    EXPECT_EQ(LocalizationStore::GetTranslation("Extra"), "More");
    // The English value of this term is "", which counts as no translation and not as an empty
    // text.
    EXPECT_EQ(LocalizationStore::GetTranslation("OnlyChinese"), std::nullopt);
}

TEST_F(LocalizationStoreTest, ItsResourceCacheServesUpdatesUntilCleared) {
    ASSERT_TRUE(LocalizationStore::UpdateSources());
    EXPECT_EQ(LocalizationStore::CachedResourceCount(), 1);
    // WriteAsset also releases the engine's copy of the asset, so the old text seen below can only
    // come from the store's own cache.
    WriteAsset("Localization/LanguageSource.json",
               R"({"languages": [{"name": "English"}], "terms": {"UI_Finished": ["Over"]}})");
    LocalizationStore::SetCurrentLanguage("English");
    ASSERT_TRUE(LocalizationStore::UpdateSources());
    EXPECT_EQ(LocalizationStore::GetTranslation("UI_Finished"), "Finished");
    LocalizationStore::ClearResourceCache();
    ASSERT_TRUE(LocalizationStore::UpdateSources());
    EXPECT_EQ(LocalizationStore::GetTranslation("UI_Finished"), "Over");
}

TEST_F(LocalizationStoreTest, RightToLeftLanguagesAreFixedWithNumbersKept) {
    WriteAsset("Localization/LanguageSource.json",
               R"({"languages": [{"name": "Hebrew", "code": "he", "rightToLeft": true}],
                   "terms": {"Score": ["שלום 123\nעולם"]}})");
    ASSERT_TRUE(LocalizationStore::UpdateSources());
    // Each line is reversed by itself, so the second line stays second, and the digits 123 keep
    // their order.
    EXPECT_EQ(LocalizationStore::GetTranslation("Score"), "123 םולש\nםלוע");
    EXPECT_EQ(LocalizationStore::GetTranslation("Score", false), "שלום 123\nעולם");
    // A plain reversal would give "c 01 ba"; the digits are kept as 10.
    EXPECT_EQ(LocalizationStore::FixRightToLeft("ab 10 c"), "c 10 ba");
    EXPECT_EQ(LocalizationStore::FixRightToLeft(""), "");
}
