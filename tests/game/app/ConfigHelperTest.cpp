// Publishing the configuration tables, and the game's loader over the asset store.
#include "game/app/ConfigHelper.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Paths.h"
#include "framework/modules/resource/AssetBundleLoader.h"
#include "game/app/config/ConfigFiles.h"
#include "game/app/config/ConfigTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

using app::ConfigHelper;

namespace {

/// Points the asset store at a copy of the shipped tables under a fresh folder.
class CopiedAssets {
public:
    // Copies each shipped table into a folder of its own, so a test may break or replace files
    // without touching the shipped ones. The store is reset before its root moves, so texts held
    // from an earlier root are not served for the new one.
    CopiedAssets() {
        m_configs = m_folder.Path() / "GameRes" / "Configs";
        std::filesystem::create_directories(m_configs);
        for (const auto& entry : std::filesystem::directory_iterator(cfgtest::ShippedConfigFolder())) {
            std::filesystem::copy_file(entry.path(), m_configs / entry.path().filename());
        }
        eng::Assets::Reset();
        eng::Paths::SetAssetsRoot(m_folder.Path());
    }
    // The body runs before m_folder is destroyed, so the asset root no longer points at the folder
    // when it goes.
    ~CopiedAssets() {
        eng::Assets::Reset();
        eng::Paths::Reset();
    }
    // The destructor resets process-wide state, so destroying a copy would pull the asset root
    // from under the object still in use.
    CopiedAssets(const CopiedAssets&) = delete;
    CopiedAssets& operator=(const CopiedAssets&) = delete;

    // Takes the table name without its extension: "game_tbshopcfg" gives
    // GameRes/Configs/game_tbshopcfg.json under the temporary folder.
    [[nodiscard]] std::filesystem::path File(const std::string& fileName) const {
        return m_configs / (fileName + ".json");
    }
    /// A place outside the configuration folder.
    [[nodiscard]] std::filesystem::path Aside() const { return m_folder.Path() / "aside.json"; }

private:
    cfgtest::TempFolder m_folder;
    std::filesystem::path m_configs;
};

// Runs a load that is expected to fail and returns its error text. A load that succeeds by
// surprise gives "no failure", which then shows up in the failed comparison.
std::string InitializeFailure() {
    const eng::Status status = ConfigHelper::Initialize();
    return status.ok() ? "no failure" : status.error();
}

} // namespace

TEST(ConfigHelper, TheShippedTablesLoadThroughTheAssetStore) {
    // Must be a named local: a temporary would be destroyed at the semicolon and take the asset
    // root with it before the load.
    const CopiedAssets assets;
    ASSERT_TRUE(ConfigHelper::Initialize().ok());
    EXPECT_EQ(ConfigHelper::Tables()->TbPayProductCfg().Get(1001).ProductIdGoogle(), "noadsmahjong");
    EXPECT_EQ(eng::Assets::CachedCount(), 0u) << "the table texts are not kept once parsed";
}

TEST(ConfigHelper, TheTablesLoadThroughTheResourceModuleAndKeepNoHandle) {
    const CopiedAssets assets;
    BrineFramework::AssetBundleLoader::SetCurrent(nullptr); // a fresh loader nobody has started
    ASSERT_TRUE(ConfigHelper::Initialize().ok());
    BrineFramework::AssetBundleLoader& loader = BrineFramework::AssetBundleLoader::Current();
    EXPECT_TRUE(loader.IsInitialized()) << "the tables were read through the resource module's loader";
    EXPECT_EQ(loader.LoadedCount(), 0) << "every table's handle is released once parsed";
    // Drops the loader started here, so a later test in the same process does not meet it.
    BrineFramework::AssetBundleLoader::SetCurrent(nullptr);
}

TEST(ConfigHelper, ASecondLoadReplacesThePublishedTables) {
    const CopiedAssets assets;
    ASSERT_TRUE(ConfigHelper::Initialize().ok());
    // This shared pointer keeps the first tables alive over the second load; oldRow below is a
    // plain reference into them and depends on it.
    const std::shared_ptr<const cfg::Tables> first = ConfigHelper::Tables();
    const cfg::Game::CSVLevelAdReward& oldRow = first->TbLevelAdReward().Get(1);

    cfgtest::TempFolder scratch;
    std::filesystem::copy_file(assets.File("game_tbleveladreward"), scratch.Path() / "reel.json");
    // Replaces the copied table with three rows, in a scratch folder first. Row 1 gets "4,77"
    // where the shipped row has "4,40", so the two loads can be told apart.
    scratch.Write("reel",
                  R"([{"id": 1, "award": ["4,77"]}, {"id": 2, "award": ["3,1"]}, {"id": 3, "award": ["1,1"]}])");
    // Without overwrite_existing the copy would throw, since the shipped table is already there.
    std::filesystem::copy_file(scratch.Path() / "reel.json", assets.File("game_tbleveladreward"),
                               std::filesystem::copy_options::overwrite_existing);

    ASSERT_TRUE(ConfigHelper::Initialize().ok());
    // The old tables are still held, so the new ones cannot have been given the same address and
    // the comparison means something.
    EXPECT_NE(ConfigHelper::Tables(), first);
    EXPECT_EQ(ConfigHelper::Tables()->TbLevelAdReward().Get(1).Award().front(), "4,77") << "the file is read again";
    EXPECT_EQ(oldRow.Award().front(), "4,40") << "rows of the replaced tables stay valid while they are held";
}

TEST(ConfigHelper, AFailedLoadIsReportedAndKeepsThePublishedTables) {
    const CopiedAssets assets;
    ASSERT_TRUE(ConfigHelper::Initialize().ok());
    const auto published = ConfigHelper::Tables();
    struct Case {
        const char* what;
        const char* fileName;
        const char* text; ///< nullptr: the file is removed
        // Only the start of the expected error; details after it are left open.
        std::string message;
        // An extra info line expected in the log; empty means none is checked.
        std::string logLine;
    };
    const Case cases[] = {
        {"missing file", "game_tbleveladreward", nullptr, "config table game_tbleveladreward: the file is missing",
         "game_tbleveladreward missing."},
        {"not JSON", "game_tbgamebgshow", "[{", "config table game_tbgamebgshow: not valid JSON", ""},
        {"bad row", "game_tbshopcfg", R"([{"id": 1}])",
         "config table game_tbshopcfg, row 1: field shopCellType is missing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = assets.File(c.fileName);
        const std::filesystem::path aside = assets.Aside();
        // Moves the good table out of the configuration folder, so each case damages one file and
        // can put it back.
        std::filesystem::rename(file, aside);
        if (c.text != nullptr) {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the load reads it.
            std::ofstream(file) << c.text;
        }
        eng::LogCapture log;
        const std::string message = InitializeFailure();
        // Compares only as many characters as the case gives, for example up to "not valid JSON",
        // and prints the whole message on a mismatch.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
        EXPECT_EQ(log.Count(eng::LogLevel::Error, message), 1);
        if (!c.logLine.empty()) {
            EXPECT_EQ(log.Count(eng::LogLevel::Info, c.logLine), 1);
        }
        // Compares pointers: the very same tables stay published, not an equal set built again.
        EXPECT_EQ(ConfigHelper::Tables(), published);
        // In the missing-file case there is nothing to remove, and remove then just returns false.
        // The rename after it restores the good table; otherwise the next case would run with two
        // broken tables.
        std::filesystem::remove(file);
        std::filesystem::rename(aside, file);
    }
}

TEST(ConfigHelper, AFileOfRawBytesIsQuotedEscapedInTheLog) {
    const CopiedAssets assets;
    // Starts with an escape character and ends with two bytes that never occur in valid UTF-8.
    std::ofstream(assets.File("game_tbgamebgshow"), std::ios::binary | std::ios::trunc) << "\x1b[2J\xff\xfe";
    eng::LogCapture log;
    EXPECT_NE(InitializeFailure().find("game_tbgamebgshow"), std::string::npos);
    // Asserted, because with no captured line the loop below would pass without checking anything.
    ASSERT_EQ(log.Count(eng::LogLevel::Error, "game_tbgamebgshow"), 1);
    for (const auto& [level, line] : log.Lines()) {
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << "no raw bytes of the file reach the log";
        EXPECT_EQ(line.find('\xff'), std::string::npos);
    }
}

TEST(ConfigHelper, AnErrorOutsideTheTablesIsReportedToo) {
    // The loader handed in takes the place of the asset store, so no copied folder is needed. The
    // return type is spelled out because a body that only throws would be deduced as void.
    const eng::Status status = ConfigHelper::Initialize(
        [](const std::string&) -> std::optional<cfg::Json> { throw std::runtime_error("disk unplugged"); });
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.error(), "config tables: disk unplugged");
}
