// The settings page, the debug tools and the account picker ship their view assets, built by the view loader.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/Assets.h"
#include "framework/modules/resource/ViewAsset.h"
#include "game/flow/GameFlowFixture.h"
#include "game/views/ViewBindingCatalog.h"

namespace {

// Runs each listed view through the asset loader and the view builder inside the game flow
// fixture, and fails on any log line above or below Info level.
class SettingsViewAssets : public flowtest::GameFlowFixture {};

} // namespace

TEST_F(SettingsViewAssets, EachViewShipsAnAssetThatBuildsWithoutWarnings) {
    const char* classes[] = {"UISettingsViewBase", "GPLevelChooseDlgBase", "GMDlgBase",
                             "GMCellBase",         "AccountUIBase",        "AccountCellBase"};
    for (const char* name : classes) {
        SCOPED_TRACE(name);
        const ViewBinding* b = FindViewBinding(name);
        ASSERT_NE(b, nullptr);
        // The capture is made anew for each view and before loading, so it covers both the load
        // and the build and holds no lines of the view before.
        eng::LogCapture log;
        eng::Result<eng::json::Json> json = eng::Assets::LoadJson(b->viewAssetPath);
        ASSERT_TRUE(json.ok()) << json.error();
        eng::Node* built = BrineFramework::ViewAsset(json.value()).Instantiate(nullptr);
        ASSERT_NE(built, nullptr);
        for (const auto& [level, line] : log.Lines()) {
            EXPECT_EQ(level, eng::LogLevel::Info) << line;
        }
        // The built tree is destroyed so that it does not stay around while the next view is
        // built.
        eng::Destroy(built);
    }
}
