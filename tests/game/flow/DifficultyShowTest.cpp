// The difficulty badge: hidden for ordinary levels and in a development run, coloured and named for hard ones.
#include "game/flow/DifficultyShow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/app/ConfigHelper.h"
#include "game/app/config/TbGameLeveConfig.h"
#include "game/flow/CoinPanelFixture.h"

using flow::DifficultyShow;

using app::ConfigHelper;

namespace {

// Places the shipped badge asset through the coin panel fixture and drives it with RefreshUI,
// passing 0-based level indexes that LevelWith finds by scanning the loaded table. After each
// refresh the cases compare the node's active state with the row's difficulty, and for shown
// badges the frame colour and label too. The badge instance is kept between refreshes, so what one
// call leaves behind is the starting point of the next.
constexpr const char* ASSET = "Assets/GameRes/Prefabs/Game/DifficultyShow.json";

class DifficultyShowTest : public flowtest::CoinPanelFixture {
protected:
    /// The 0-based index of the first level with that difficulty in the loaded table.
    static std::optional<int> LevelWith(int difficulty) {
        // The scan follows table order and stops at the first match. Row ids count from 1 and
        // level indexes from 0, so a row with id 12 comes back as 11.
        for (const auto& row : ConfigHelper::Tables()->TbGameLeveConfig().DataList()) {
            if (row->Difficulty() == difficulty) {
                return row->Id() - 1;
            }
        }
        return std::nullopt;
    }
    static void ExpectColour(const eng::Color& actual, int r, int g, int b) {
        // One step of an 8-bit channel is about 0.0039, so this tolerance forgives rounding but
        // still tells neighbouring values apart.
        EXPECT_NEAR(actual.r, r / 255.0f, 1e-4f);
        EXPECT_NEAR(actual.g, g / 255.0f, 1e-4f);
        EXPECT_NEAR(actual.b, b / 255.0f, 1e-4f);
        EXPECT_FLOAT_EQ(actual.a, 1.0f);
    }
};

} // namespace

TEST_F(DifficultyShowTest, TheBadgeFollowsTheLevelsDifficulty) {
    DifficultyShow* badge = Place<DifficultyShow>(ASSET, true);
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badge->FrameImage(), nullptr);
    ASSERT_NE(badge->HardText(), nullptr);
    struct Case {
        int difficulty;
        bool shown;
        int r, g, b;
    };
    // The hidden case sits between two shown ones, so the same badge must disappear and then come
    // back with a new colour.
    const Case cases[] = {{1, true, 242, 78, 78}, {0, false, 0, 0, 0}, {2, true, 173, 29, 221}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        const std::optional<int> level = LevelWith(c.difficulty);
        ASSERT_TRUE(level.has_value());
        badge->RefreshUI(*level);
        EXPECT_EQ(badge->node()->activeSelf(), c.shown);
        if (c.shown) {
            ExpectColour(badge->FrameImage()->color(), c.r, c.g, c.b);
            EXPECT_EQ(badge->HardText()->text(),
                      BrineFramework::LocalizeMgr::GetString("DifficultyName" + std::to_string(c.difficulty)));
            EXPECT_FALSE(badge->HardText()->text().empty());
        }
    }
    // The loop ends with the badge shown for difficulty 2, so only this call can have hidden it.
    badge->RefreshUI(100000);
    EXPECT_FALSE(badge->node()->activeSelf()) << "a level with no row";
}

TEST_F(DifficultyShowTest, ADevelopmentRunKeepsTheBadgeHidden) {
    DifficultyShow* badge = Place<DifficultyShow>(ASSET, false);
    ASSERT_NE(badge, nullptr);
    // Difficulty 1 shows the badge in the full game, which leaves the false passed to Place as the
    // reason it stays hidden.
    const std::optional<int> hard = LevelWith(1);
    ASSERT_TRUE(hard.has_value());
    badge->RefreshUI(*hard);
    EXPECT_FALSE(badge->node()->activeSelf());
}

TEST_F(DifficultyShowTest, AnUnknownDifficultyShowsTheBadgeWithItsPreviousLook) {
    // Looked up before the tables are replaced; the index stays usable as long as the row found is
    // not the first one, which is changed below.
    const std::optional<int> veryHard = LevelWith(2);
    ASSERT_TRUE(veryHard.has_value());
    cfg::Json doc = cfg::Json::parse(std::ifstream(cfgtest::ShippedConfigFolder() / "game_tbgameleveconfig.json"));
    doc[0]["Difficulty"] = 3;
    datatest::LoadTables({{std::string(cfg::Game::TbGameLeveConfig::FILE_NAME), doc}});
    DifficultyShow* badge = Place<DifficultyShow>(ASSET, true);
    ASSERT_NE(badge, nullptr);
    // A known difficulty comes first so that there is a colour and a text for the unknown one to
    // leave in place.
    badge->RefreshUI(*veryHard);
    const std::string text = badge->HardText()->text();
    badge->RefreshUI(doc[0]["id"].get<int>() - 1);
    EXPECT_TRUE(badge->node()->activeSelf());
    ExpectColour(badge->FrameImage()->color(), 173, 29, 221);
    EXPECT_EQ(badge->HardText()->text(), text);
    EXPECT_EQ(DifficultyShow::FrameColor(3), nullptr);
}
