// The device number, the screen-to-canvas conversion and the settings loader.
#include "game/app/GameUtility.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/data/Paths.h"
#include "engine/camera/Screen.h"
#include "engine/platform/SystemServices.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/app/config/ConfigTestUtil.h"

using app::GameUtility;

// Covers three unrelated helpers that depend on process-wide engine state in different degrees.
// The device number is a pure function of its text and needs no fixture. The device id, the canvas
// conversion and the settings loader read the paths or the screen size, so their tests set these
// first and the fixture puts them back afterwards.
TEST(GameUtility, TheDeviceNumberIsFixedAndNeverNegative) {
    EXPECT_EQ(GameUtility::DeviceNumberOf("abc"), GameUtility::DeviceNumberOf("abc"));
    EXPECT_NE(GameUtility::DeviceNumberOf("abc"), GameUtility::DeviceNumberOf("abd"));
    for (int i = 0; i < 2000; ++i) {
        const int number = GameUtility::DeviceNumberOf("device-" + std::to_string(i));
        // INT_MIN is let through because its magnitude does not fit in an int, so taking the
        // absolute value cannot give a positive number.
        EXPECT_TRUE(number >= 0 || number == INT_MIN);
    }
}

class GameUtilityTest : public engtest::EngineFixture {
protected:
    void TearDown() override {
        // Screen size and paths are static and outlive the fixture object, so a value left here
        // would reach the next test in the same process.
        eng::Screen::Reset();
        eng::Paths::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(GameUtilityTest, TheDeviceIdIsTheEnginesIdInTheDataFolderNeverTheHostsMachineId) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mahjong-device-" + std::to_string(::getpid()));
    // Process ids are reused, so a leftover folder could already hold a device id, and the test
    // would then read an old one instead of seeing it created.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Has to come before the id is requested, since the id is kept in this folder.
    eng::Paths::SetPersistentDataPath(folder);
    const std::string id = GameUtility::DeviceUniqueIdentifier();
    EXPECT_TRUE(eng::SystemServices::IsDeviceId(id)) << id;
    EXPECT_EQ(id, eng::SystemServices::DeviceId(folder)) << "kept in the data folder, the same on the next run";
    EXPECT_TRUE(std::filesystem::exists(folder / "device_id"));
    EXPECT_EQ(GameUtility::GetDeviceIdHashCode(), GameUtility::DeviceNumberOf(id));
    for (const char* hostId : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(hostId);
        std::string line;
        // A missing or unreadable file is skipped. An empty line is skipped too, because searching
        // for an empty string finds it at position 0 and the check would fail for no reason.
        if (in && std::getline(in, line) && !line.empty()) {
            EXPECT_EQ(id.find(line), std::string::npos) << hostId << " is not read";
        }
    }
    std::filesystem::remove_all(folder);
}

TEST_F(GameUtilityTest, AWorldPointOfAnOverlayCanvasIsItsScreenPointInTheCanvasRectangle) {
    eng::Screen::SetSize(720, 1560);
    eng::Node* root = eng::Node::Create("Canvas");
    root->AddComponent<eng::RectTransform>();
    auto* canvas = root->AddComponent<eng::Canvas>();
    // Canvas positions are measured from the middle of the rectangle: on a 720 by 1560 screen the
    // point (360, 780) becomes (0, 0), and the corner (0, 0) becomes (-360, -780).
    const eng::Vec2 centre = GameUtility::WorldToCanvasPos(canvas, {360.0f, 780.0f, 0.0f});
    EXPECT_NEAR(centre.x, 0.0f, 1e-3);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3);
    const eng::Vec2 corner = GameUtility::WorldToCanvasPos(canvas, {0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(corner.x, -360.0f, 1e-3);
    EXPECT_NEAR(corner.y, -780.0f, 1e-3);
    // A null canvas is accepted and gives the zero vector, whatever the point is.
    const eng::Vec2 none = GameUtility::WorldToCanvasPos(nullptr, {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
}

TEST_F(GameUtilityTest, SettingsComeFromTheAssetElseTheDefaults) {
    eng::Paths::SetAssetsRoot(cfgtest::ShippedAssetsRoot());
    ASSERT_NE(GameUtility::LoadGameSettings(), nullptr);
    cfgtest::TempFolder empty;
    // The same loader is called again with nothing to find, which must give a usable object and
    // not null.
    eng::Paths::SetAssetsRoot(empty.Path());
    const auto defaults = GameUtility::LoadGameSettings();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->appVersion, 1);
}
