// Publishing the configuration tables: a failed load keeps what was published before.
#include "game/app/ConfigHelper.h"

#include "engine/core/Log.h"
#include "game/app/config/ConfigFiles.h"
#include "game/app/config/ConfigTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

TEST(ConfigHelper, ASecondLoadReplacesThePublishedTables) {
    const auto shipped = cfg::FolderLoader(cfgtest::ShippedConfigFolder());
    ASSERT_TRUE(ConfigHelper::Initialize(shipped).ok());
    const std::shared_ptr<const cfg::Tables> first = ConfigHelper::Tables();
    ASSERT_NE(first, nullptr);
    const cfg::Game::CSVLevelAdReward& oldRow = first->TbLevelAdReward().Get(1);

    ASSERT_TRUE(ConfigHelper::Initialize(shipped).ok());
    EXPECT_NE(ConfigHelper::Tables(), first) << "a second load builds a new registry";
    EXPECT_EQ(ConfigHelper::Tables()->TbLevelAdReward().Get(1).ToString(), oldRow.ToString());
    EXPECT_EQ(oldRow.Id(), 1) << "rows of the replaced registry stay valid while it is held";
}

TEST(ConfigHelper, AFailedLoadIsReportedAndKeepsThePublishedTables) {
    ASSERT_TRUE(ConfigHelper::Initialize(cfg::FolderLoader(cfgtest::ShippedConfigFolder())).ok());
    const auto published = ConfigHelper::Tables();

    const cfgtest::TempFolder folder;
    folder.CopyShipped();
    folder.Write("game_tbshopcfg", R"([{"id": 1}])");
    eng::LogCapture log;
    const eng::Status status = ConfigHelper::Initialize(cfg::FolderLoader(folder.Path()));
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.error(), "config table game_tbshopcfg, row 1: field shopCellType is missing");
    EXPECT_EQ(log.Count(eng::LogLevel::Error, status.error()), 1);
    EXPECT_EQ(ConfigHelper::Tables(), published);
}

TEST(ConfigHelper, AnErrorOutsideTheTablesIsReportedToo) {
    const eng::Status status = ConfigHelper::Initialize(
        [](const std::string&) -> std::optional<cfg::Json> { throw std::runtime_error("disk unplugged"); });
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.error(), "config tables: disk unplugged");
}

TEST(ConfigHelper, TheDefaultLoaderReadsTheShippedFiles) {
    std::filesystem::current_path(cfgtest::ShippedConfigFolder().parent_path().parent_path().parent_path());
    ASSERT_TRUE(ConfigHelper::Initialize().ok());
    EXPECT_EQ(ConfigHelper::Tables()->TbPayProductCfg().Get(1001).ProductIdGoogle(), "noadsmahjong");
    eng::LogCapture log;
    EXPECT_FALSE(ConfigHelper::Loader("game_tbnosuchtable"));
    EXPECT_EQ(log.Count(eng::LogLevel::Info, "game_tbnosuchtable missing."), 1);
}
