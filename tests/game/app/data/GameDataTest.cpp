// The registry: fixed order, one module per type, exact-type lookups, clearing, the time source and links.
#include "game/app/data/GameData.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "game/app/ConfigHelper.h"
#include "game/app/data/ActivityData.h"
#include "game/app/data/DataFixture.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/app/data/LevelPassData.h"
#include "game/app/data/LoginData.h"
#include "game/app/data/PayData.h"
#include "game/app/data/PlayerData.h"
#include "game/app/data/RankData.h"
#include "game/app/data/ShopData.h"
#include "game/app/data/StoryBookData.h"

using app::ActivityData;
using app::BaseData;
using app::ConfigHelper;
using app::GameData;
using app::GoldTreeActData;
using app::LevelPassData;
using app::LoginData;
using app::PayData;
using app::PlayerData;
using app::RankData;
using app::ShopData;
using app::StoryBookData;

namespace {

using datatest::SetUtc;

// The inherited set-up loads the tables but registers no modules, so each test decides when
// Register runs and can first change the tables or start a log capture.
class GameDataTest : public datatest::DataFixture {};

} // namespace

TEST_F(GameDataTest, RegisterCreatesTheNineModulesAndTheTypedPropertiesFindThem) {
    // The capture has to exist before Register, because the greeting counted below is logged
    // during registration.
    eng::LogCapture log;
    Register();
    EXPECT_NE(GameData::Get<LoginData>(), nullptr);
    EXPECT_EQ(GameData::Player(), GameData::Get<PlayerData>());
    EXPECT_EQ(GameData::Pay(), GameData::Get<PayData>());
    EXPECT_EQ(GameData::StoryBook(), GameData::Get<StoryBookData>());
    EXPECT_EQ(GameData::LevelPass(), GameData::Get<LevelPassData>());
    EXPECT_EQ(GameData::Shop(), GameData::Get<ShopData>());
    EXPECT_EQ(GameData::Activity(), GameData::Get<ActivityData>());
    EXPECT_EQ(GameData::Rank(), GameData::Get<RankData>());
    EXPECT_EQ(GameData::GoldTreeActData(), GameData::Get<GoldTreeActData>());
    // The comparisons above would also hold if both sides were null, so each typed property is
    // checked on its own here. The casts to a common pointer type let one loop handle unrelated
    // classes.
    for (const void* module : {static_cast<const void*>(GameData::Player()), static_cast<const void*>(GameData::Pay()),
                               static_cast<const void*>(GameData::StoryBook()),
                               static_cast<const void*>(GameData::LevelPass()),
                               static_cast<const void*>(GameData::Shop()),
                               static_cast<const void*>(GameData::Activity()),
                               static_cast<const void*>(GameData::Rank()),
                               static_cast<const void*>(GameData::GoldTreeActData())}) {
        EXPECT_NE(module, nullptr);
    }
    // Initialised as they were added: the story book logs its greeting, the shop holds its rows.
    EXPECT_EQ(log.Count("hello ~"), 1);
    EXPECT_FALSE(GameData::Shop()->CfgList().empty());
    EXPECT_EQ(GameData::Get<BaseData>(), nullptr) << "modules are found only under their exact type";
}

TEST_F(GameDataTest, AFailedRegistrationLeavesTheRegistryAsItWas) {
    ConfigHelper::Reset(); // the story book, fourth in order, needs the tables
    eng::LogCapture log;
    const eng::Status status = GameData::RegisterData();
    ASSERT_FALSE(status.ok());
    // The error names the module whose initialisation failed, not just the fact that registration
    // did.
    EXPECT_NE(status.error().find("StoryBookData"), std::string::npos) << status.error();
    // One failing module undoes the whole batch: both the lookup by type and the typed properties
    // must answer null, with no half-filled registry left behind.
    EXPECT_EQ(GameData::Get<LoginData>(), nullptr);
    EXPECT_EQ(GameData::Get<PlayerData>(), nullptr);
    EXPECT_EQ(GameData::Player(), nullptr);
    EXPECT_EQ(GameData::Pay(), nullptr);

    // With the tables back, the same call succeeds, so the failed attempt left nothing that blocks
    // a retry.
    datatest::LoadTables();
    Register();
    EXPECT_NE(GameData::Player(), nullptr) << "a later registration starts from an empty registry";
    EXPECT_NE(GameData::GoldTreeActData(), nullptr);
}

TEST_F(GameDataTest, RegisteringTwiceKeepsTheFirstModulesAndLogsEachType) {
    Register();
    // The addresses are kept to prove identity, since equal contents alone would not show that the
    // first objects survived.
    ShopData* firstShop = GameData::Shop();
    RankData* firstRank = GameData::Rank();
    eng::LogCapture log;
    // Register also asserts an ok status, so a duplicate type is not a failure: it is logged, once
    // for each of the nine modules, and the module already there stays.
    Register();
    EXPECT_EQ(log.Count("is already exist."), 9);
    EXPECT_TRUE(log.Contains("game data type 'ShopData' is already exist."));
    EXPECT_EQ(log.Count("hello ~"), 0) << "the second modules are never initialised";
    EXPECT_EQ(GameData::Shop(), firstShop);
    EXPECT_EQ(GameData::Rank(), firstRank);
}

TEST_F(GameDataTest, ClearEmptiesTheRegistryAndALaterRegisterBuildsNewModules) {
    Register();
    GameData::Clear();
    // Both ways in are checked after the clear, because a typed property that kept its old pointer
    // would refer to a module that has been dropped.
    EXPECT_EQ(GameData::Shop(), nullptr);
    EXPECT_EQ(GameData::GoldTreeActData(), nullptr);
    EXPECT_EQ(GameData::Get<ShopData>(), nullptr);
    EXPECT_EQ(GameData::Get<LoginData>(), nullptr);
    // The log is what proves a real rebuild: no duplicate is reported and the greeting appears
    // once more. Comparing addresses would not do, as new objects may reuse the old memory.
    eng::LogCapture log;
    Register();
    EXPECT_EQ(log.Count("is already exist."), 0);
    EXPECT_EQ(log.Count("hello ~"), 1);
    EXPECT_NE(GameData::Shop(), nullptr);
}

TEST_F(GameDataTest, TheFeatureSwitchIsOnUnlessTurnedOffAndTheStartSceneFlagStartsFalse) {
    // The fixture has already turned the switch off, so both of its states are set explicitly
    // here. The start-scene flag is read before it is set, and the fixture puts it back to false
    // afterwards.
    GameData::SetBHideNewFunc(true);
    EXPECT_TRUE(GameData::BHideNewFunc());
    GameData::SetBHideNewFunc(false);
    EXPECT_FALSE(GameData::BHideNewFunc());
    EXPECT_FALSE(GameData::BFromStartScene());
    GameData::SetBFromStartScene(true);
    EXPECT_TRUE(GameData::BFromStartScene());
}

TEST_F(GameDataTest, ServerTimeIsTheDeviceClockInUnixSecondsWhateverTheTimeZone) {
    SetUtc(2025, 10, 6, 12, 0, 0);
    // The sum is midnight UTC of the day set above plus twelve hours: 1759708800 + 43200 =
    // 1759752000.
    const std::int64_t expected = 1759708800 + 12 * 3600;
    EXPECT_EQ(GameData::GetNowTime(), expected);
    // The order of these checks matters, because GetServerTime has a side effect. With the server
    // time at 0, DeltaTime is the whole clock value; after GetServerTime has been read it is 0,
    // although the overridden clock has not moved.
    GameData::SetServerTime(0);
    EXPECT_EQ(GameData::DeltaTime(), expected);
    EXPECT_EQ(GameData::GetServerTime(), expected);
    EXPECT_EQ(GameData::DeltaTime(), 0);
    {
        // Another local zone must not shift the result, since Unix seconds do not depend on the
        // zone.
        eng::ScopedTimeZone zone("EST5EDT");
        EXPECT_EQ(GameData::GetNowTime(), expected);
    }
}

TEST_F(GameDataTest, LinksJoinTheHostSettingAndTheirPaths) {
    ::setenv("MAHJONG_WEB_HOST", "https://site.test", 1);
    ::setenv("MAHJONG_APP_URL", "https://store.test/app", 1);
    // The two pages share the web host and add their own paths, while the app link is the setting
    // unchanged.
    EXPECT_EQ(GameData::PrivacyUrl(), "https://site.test/privacy-policy.html");
    EXPECT_EQ(GameData::ServiceUrl(), "https://site.test/terms-of-service.html");
    EXPECT_EQ(GameData::AppUrl(), "https://store.test/app");
    ::unsetenv("MAHJONG_WEB_HOST");
    ::unsetenv("MAHJONG_APP_URL");
    // With the variables removed, just the form of the links is checked, so the built-in host can
    // change without breaking the test.
    EXPECT_TRUE(GameData::PrivacyUrl().ends_with("/privacy-policy.html"));
    EXPECT_TRUE(GameData::PrivacyUrl().starts_with("https://"));
    EXPECT_FALSE(GameData::AppUrl().empty());
}
