/*
 * Tests truth values kept as integer preferences: true is written as 1, false as 0, and a stored
 * number other than 0 reads as true. The fixture points the data path at a test folder of its own.
 */
#include "framework/core/PreferenceExtensions.h"

#include <gtest/gtest.h>

#include "engine/data/Paths.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TestFolder.h"

using BrineFramework::PreferenceExtensions;

namespace {

class PreferenceExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Paths::SetPersistentDataPath(m_dir.Path());
        // Must follow the path change, so that the values held in memory come from the test
        // folder.
        eng::PlayerPrefs::Reload();
    }
    void TearDown() override { eng::Paths::Reset(); }

    eng::test::TestFolder m_dir;
};

} // namespace

TEST_F(PreferenceExtensionsTest, TruthValuesAreKeptAsOneAndZeroAndSurviveASave) {
    PreferenceExtensions::SetBool("music", true);
    PreferenceExtensions::SetBool("sound", false);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("music", -1), 1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("sound", -1), 0);
    ASSERT_TRUE(eng::PlayerPrefs::Save());
    // Forces the reads below to use what was saved. Each passes the opposite of the stored value
    // as default, so a lost key would fail.
    eng::PlayerPrefs::Reload();
    EXPECT_TRUE(PreferenceExtensions::GetBool("music", false));
    EXPECT_FALSE(PreferenceExtensions::GetBool("sound", true));
}

TEST_F(PreferenceExtensionsTest, AMissingKeyAnswersTheDefaultAndAnyNonZeroIntIsTrue) {
    EXPECT_TRUE(PreferenceExtensions::GetBool("missing", true));
    EXPECT_FALSE(PreferenceExtensions::GetBool("missing", false));
    eng::PlayerPrefs::SetInt("legacy", 7);
    EXPECT_TRUE(PreferenceExtensions::GetBool("legacy", false));
}
