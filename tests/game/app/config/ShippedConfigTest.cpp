// Walks every shipped configuration row through the real loader and checks the rules its readers rely on.
#include "engine/core/Utf16.h"
#include "engine/data/Paths.h"
#include "game/app/ConfigHelper.h"
#include "game/app/config/ConfigTestUtil.h"
#include "game/app/config/Tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using app::ConfigHelper;

namespace {

using cfg::Json;

// The level tests below assume that ids run from 1 to this number without gaps.
constexpr int LEVEL_COUNT = 1100;     // numbered levels
// Used as an exclusive upper limit: ordinary kinds have the indexes 0 to 33, and kind counts must
// stay below 34 too.
constexpr int GOLDEN_TILE_INDEX = 34; // the gold-tree kind; the level database has at least 35 kinds
constexpr int RANK_LIST_MAX = 30;     // rows of a league board
constexpr int WHEEL_SPINS = 5;        // spins in one wheel cycle
constexpr int AVATAR_COUNT = 12;
constexpr int AWARD_CELLS_SHOWN = 4; // the purchase result dialog shows four awards

// Loads the tables once for the whole suite. The tests share them read-only through T(), so none
// of them depends on the order in which they run.
class ShippedConfig : public ::testing::Test {
protected:
    // The shipped files through the game's own loader and the asset store.
    static void SetUpTestSuite() {
        // The root has to be set before Initialize, so that the loader looks in the shipped assets
        // folder.
        eng::Paths::SetAssetsRoot(cfgtest::ShippedAssetsRoot());
        const eng::Status status = ConfigHelper::Initialize();
        ASSERT_TRUE(status.ok()) << status.error();
    }
    // The assets root is shared by the whole process, so it is reset once the last test of this
    // suite has ended.
    static void TearDownTestSuite() { eng::Paths::Reset(); }
    // A fatal failure in SetUp skips the test body, which keeps T() from dereferencing a null
    // pointer there.
    void SetUp() override { ASSERT_NE(ConfigHelper::Tables(), nullptr); }
    static const cfg::Tables& T() { return *ConfigHelper::Tables(); }
};

// Accepts a text only if all of it is one decimal int. A leading minus is allowed, but a plus
// sign, blanks, an empty text and values outside the int range are refused.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters: for "12x" the conversion succeeds with 12 but
    // stops at the x.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Keeps empty pieces, so n separators always give n + 1 parts: "a,,b" gives "a", "" and "b", and
// an empty text gives one empty part. Callers that allow gaps must skip the empty parts
// themselves.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// Removes spaces and tabs at both ends only. In " 12 " the first kept position is 1 and the last
// is 2, so the length is 2 - 1 + 1 = 2. A text of blanks alone has no first position and gives an
// empty text.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The zero defaults match no valid item, so an empty Award can stand for a text that did not
// parse.
struct Award {
    int item = 0;
    int count = 0;
};

/// An award text "item,count": item 1 hints, 2 shuffles, 3 undos, 4 coins; a positive count.
std::optional<Award> ParseAward(const std::string& text) {
    // The format is strict: "4,100" gives item 4 and count 100, while "4, 100" fails on the blank
    // and "4,100,1" on its third part.
    const auto parts = Split(text, ',');
    if (parts.size() != 2) {
        return std::nullopt;
    }
    const auto item = ParseInt(parts[0]);
    const auto count = ParseInt(parts[1]);
    // Both optionals are tested before they are dereferenced, so the order of these conditions
    // matters.
    if (!item || !count || *item < 1 || *item > 4 || *count <= 0) {
        return std::nullopt;
    }
    return Award{*item, *count};
}

// Checks the number of awards, both limits included, and the form of each text. The checks are not
// fatal, so all bad texts are reported, but a caller that goes on to use front() still needs its
// own assertion that the list is not empty.
void ExpectAwards(const std::vector<std::string>& awards, size_t minCount, size_t maxCount) {
    EXPECT_GE(awards.size(), minCount);
    EXPECT_LE(awards.size(), maxCount);
    for (const std::string& award : awards) {
        EXPECT_TRUE(ParseAward(award)) << "award text " << award;
    }
}

/// A placement strategy text: layer parts split at ",", entries at "|", each "sameColorCnt_cnt".
bool IsStrategyText(const std::string& text) {
    // Counts the entries over all layers. For "3_2|2_1,2_2" the result is 3: two in the first
    // layer and one in the second.
    int entries = 0;
    for (const std::string& part : Split(text, ',')) {
        // A layer may be left empty, but an empty entry inside a layer may not: "3_2|" fails
        // because its second entry does not split into two pieces.
        if (part.empty()) {
            continue;
        }
        for (const std::string& entry : Split(part, '|')) {
            const auto pieces = Split(entry, '_');
            if (pieces.size() != 2) {
                return false;
            }
            const auto same = ParseInt(pieces[0]);
            const auto count = ParseInt(pieces[1]);
            // The first number of an entry must be 2 to 6 and the second 1 to 10, limits included.
            if (!same || !count || *same < 2 || *same > 6 || *count < 1 || *count > 10) {
                return false;
            }
            ++entries;
        }
    }
    // A text of nothing but empty layers, or an empty text, places nothing and is refused.
    return entries > 0;
}

/// The kind count a generation text asks for, when the text is well formed; messages otherwise.
struct Generation {
    // Filled exactly when fault is empty, so callers may test either one.
    std::optional<int> kinds;
    std::string fault;
};

// Reads both forms of a generation text. In the short form "8,0,3" stands for 8 kinds, easy/hard
// value 0 and colour group 3, and the last two may be left out. The limits of the kind count are
// not checked here, since the level test compares it with its own bounds.
Generation ParseGeneration(const std::string& text, const cfg::Game::TbGameLevelTilesCfg& groups) {
    if (text.find("number") != std::string::npos) {
        // With exceptions switched off, broken JSON gives a discarded value that is no object, so
        // it ends in the fault below instead of a throw.
        const Json record = Json::parse(text, nullptr, false);
        if (!record.is_object() || !record.contains("number") || !record["number"].is_number_integer()) {
            return {std::nullopt, "record form without an integer number"};
        }
        // An absent easyHardValue counts as 0 and passes; only a present value that is not an
        // integer is a fault.
        if (!record.value("easyHardValue", Json(0)).is_number_integer()) {
            return {std::nullopt, "record form with a bad easyHardValue"};
        }
        // An absent sameColorStr becomes an empty text, which IsStrategyText refuses, so this key
        // is required in practice despite the default.
        const Json strategy = record.value("sameColorStr", Json(""));
        if (!strategy.is_string() || !IsStrategyText(strategy.get<std::string>())) {
            return {std::nullopt, "record form with a bad sameColorStr"};
        }
        return {record["number"].get<int>(), ""};
    }
    std::vector<std::string> fields;
    // Blank fields are dropped before positions are assigned, so later ones move forward. "8,0,"
    // reads as two fields, but in "8,,3" the 3 lands in the easy/hard place and is refused.
    for (const std::string& field : Split(text, ',')) {
        if (!Trim(field).empty()) {
            fields.push_back(Trim(field));
        }
    }
    if (fields.empty() || fields.size() > 3) {
        return {std::nullopt, "not one to three fields"};
    }
    std::vector<int> values;
    for (const std::string& field : fields) {
        const auto value = ParseInt(field);
        if (!value) {
            return {std::nullopt, "field " + field + " is no integer"};
        }
        values.push_back(*value);
    }
    if (values.size() > 1 && values[1] != 0 && values[1] != 1) {
        return {std::nullopt, "easy/hard value is neither 0 nor 1"};
    }
    // The third field is a row id of the colour group table, so removing a group there can break
    // level rows that name it.
    if (values.size() > 2 && groups.GetOrDefault(values[2]) == nullptr) {
        return {std::nullopt, "names no colour group " + std::to_string(values[2])};
    }
    return {values[0], ""};
}

} // namespace

TEST_F(ShippedConfig, EveryNumberedLevelHasARow) {
    const auto& levels = T().TbGameLeveConfig();
    // Together with the loop this also rules out stray ids: with 1100 rows and each of 1 to 1100
    // present, no other id has room.
    EXPECT_EQ(levels.DataList().size(), static_cast<size_t>(LEVEL_COUNT));
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        EXPECT_NE(levels.GetOrDefault(n), nullptr) << "level " << n;
    }
}

TEST_F(ShippedConfig, EveryLevelRowReadsAsTheGeneratorAndScreensExpect) {
    const auto& groups = T().TbGameLevelTilesCfg();
    for (const auto& row : T().TbGameLeveConfig().DataList()) {
        SCOPED_TRACE("level " + std::to_string(row->Id()));
        EXPECT_TRUE(row->Difficulty() >= 0 && row->Difficulty() <= 2);

        // An empty pass rate is allowed. Otherwise "85%" and "85" both read as 85, and the value
        // must lie between 1 and 100.
        if (!row->PassRate().empty()) {
            std::string rate = row->PassRate();
            if (rate.back() == '%') {
                rate.pop_back();
            }
            const auto value = ParseInt(rate);
            EXPECT_TRUE(value && *value > 0 && *value <= 100) << "pass rate " << row->PassRate();
        }

        ASSERT_FALSE(row->DefaultCfg().empty()) << "the default text is every other text's fallback";
        const Generation base = ParseGeneration(row->DefaultCfg(), groups);
        EXPECT_EQ(base.fault, "") << row->DefaultCfg();
        // The kind count is dereferenced from here on, so a row without one has to end the test at
        // this point.
        ASSERT_TRUE(base.kinds);
        EXPECT_TRUE(*base.kinds >= 3 && *base.kinds < GOLDEN_TILE_INDEX);

        // Streaks of wins make a level harder, streaks of losses easier.
        const std::pair<const std::string*, int> streaks[] = {
            {&row->Win1(), 1},   {&row->Win2(), 1},   {&row->Win3(), 1},   {&row->Win4(), 1},       {&row->Fail1(), -1},
            {&row->Fail2(), -1}, {&row->Fail3(), -1}, {&row->Fail4(), -1}, {&row->Nonetwork(), -1},
        };
        for (const auto& [text, direction] : streaks) {
            // An empty text falls back to the default one, which has been checked already.
            if (text->empty()) {
                continue;
            }
            const Generation g = ParseGeneration(*text, groups);
            EXPECT_EQ(g.fault, "") << *text;
            if (g.kinds) {
                EXPECT_TRUE(*g.kinds >= 3 && *g.kinds < GOLDEN_TILE_INDEX) << *text;
                // Multiplying by the direction lets one comparison serve both cases. With a base
                // of 8, a win text of 9 gives 9 >= 8 and a loss text of 7 gives -7 >= -8, so both
                // pass; an equal count passes either way.
                EXPECT_GE(*g.kinds * direction, *base.kinds * direction) << *text;
            }
        }

        std::set<int> included;
        for (int index : row->TileIndexInclude()) {
            EXPECT_TRUE(index >= 0 && index < GOLDEN_TILE_INDEX) << "include " << index;
            EXPECT_TRUE(included.insert(index).second) << "include " << index << " repeats";
        }
        // Each forced tile takes up one of the level's kinds, so a default of 8 kinds has room for
        // at most 8 of them.
        EXPECT_LE(static_cast<int>(included.size()), *base.kinds);
    }
}

TEST_F(ShippedConfig, LevelsGetHarderAndEaseAfterHardOnes) {
    const auto& levels = T().TbGameLeveConfig();
    const auto& groups = T().TbGameLevelTilesCfg();
    auto kinds = [&](int n) { return *ParseGeneration(levels.Get(n).DefaultCfg(), groups).kinds; };
    // Both ends are included, so 401 to 500 divides by 100. The sum is a double, which keeps the
    // fraction that an integer division would lose.
    auto average = [&](int first, int last) {
        double sum = 0;
        for (int n = first; n <= last; ++n) {
            sum += kinds(n);
        }
        return sum / (last - first + 1);
    };
    // Averages over blocks of a hundred levels let single levels go up and down while the overall
    // trend must still rise.
    EXPECT_LT(average(1, 100), average(401, 500));
    EXPECT_LT(average(401, 500), average(1001, 1100));

    int hardLevels = 0;
    // Stops one level early because the body reads level n + 1.
    for (int n = 1; n < LEVEL_COUNT; ++n) {
        if (levels.Get(n).Difficulty() > 0) {
            ++hardLevels;
            // In a run of hard levels only the last one is compared, with the normal level after
            // it, so hard levels next to each other need not get easier.
            if (levels.Get(n + 1).Difficulty() == 0) {
                EXPECT_LT(kinds(n + 1), kinds(n)) << "level " << n + 1 << " follows a hard level";
            }
        }
    }
    // Without a single hard level the loop above would pass without having compared anything.
    EXPECT_GT(hardLevels, 0);
}

TEST_F(ShippedConfig, EveryColourGroupIsAStrategyText) {
    ASSERT_FALSE(T().TbGameLevelTilesCfg().DataList().empty());
    for (const auto& row : T().TbGameLevelTilesCfg().DataList()) {
        SCOPED_TRACE("group " + std::to_string(row->Id()));
        EXPECT_TRUE(IsStrategyText(row->SameColorList())) << row->SameColorList();
    }
}

TEST_F(ShippedConfig, ProductsHaveOneRowPerStoreId) {
    const auto& products = T().TbPayProductCfg();
    // Get raises on an absent id, so the test also fails if product 1001 is removed.
    const auto& noAds = products.Get(1001);
    EXPECT_EQ(noAds.ProductIdGoogle(), "noadsmahjong");

    // One set serves both store columns, so an id may not appear in the other column either, not
    // even within the same row.
    std::set<std::string> storeIds;
    for (const auto& row : products.DataList()) {
        SCOPED_TRACE("product " + std::to_string(row->Id()));
        EXPECT_FALSE(row->ProductIdGoogle().empty());
        EXPECT_FALSE(row->ProductName().empty());
        EXPECT_GT(row->ProductPrice(), 0.0f);
        EXPECT_EQ(row->Currency().size(), 3u);
        // Store ids are matched back to rows in either column, first row wins.
        EXPECT_TRUE(storeIds.insert(row->ProductIdGoogle()).second) << row->ProductIdGoogle();
        // Empty iOS ids are skipped, since two products without one would otherwise count as a
        // repeat.
        if (!row->ProductIdIos().empty()) {
            EXPECT_TRUE(storeIds.insert(row->ProductIdIos()).second) << row->ProductIdIos();
        }
    }
}

TEST_F(ShippedConfig, BackgroundsCoverEveryLevelOnce) {
    const auto& rows = T().TbGameBgShow().DataList();
    // Holds one counter per level; index 0 stays unused so that level numbers serve as indexes.
    std::vector<int> holders(LEVEL_COUNT + 1, 0);
    for (const auto& row : rows) {
        SCOPED_TRACE("background " + std::to_string(row->Id()));
        EXPECT_LE(row->StartLevel(), row->EndLevel());
        EXPECT_FALSE(row->Path().empty());
        EXPECT_FALSE(row->Name().empty());
        EXPECT_FALSE(row->Name2().empty());
        EXPECT_FALSE(row->Desc().empty());
        EXPECT_FALSE(row->CountryName().empty());
        // Cutting the range to 1 to 1100 keeps the index inside holders even for a row that
        // reaches past the last level. A row from 11 to 25 adds one to each of those fifteen
        // counters.
        for (int n = std::max(1, row->StartLevel()); n <= std::min(LEVEL_COUNT, row->EndLevel()); ++n) {
            ++holders[n];
        }
    }
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        // A count of 0 is a gap between backgrounds and a count above 1 an overlap.
        EXPECT_EQ(holders[n], 1) << "level " << n << " is held by " << holders[n] << " backgrounds";
    }
}

TEST_F(ShippedConfig, StoryChaptersAreContiguousAndInIdOrder) {
    // The map walks categories in ascending order, which is the chapter order checked below. The
    // plain pointers stay valid because the tables own the rows and outlive the test.
    std::map<int, std::vector<const cfg::Game::GameBgCfg*>> chapters;
    for (const auto& row : T().TbGameBgShow().DataList()) {
        chapters[row->Category()].push_back(row.get());
    }
    // Carries the expected first level from one chapter to the next: if chapter 1 ends with level
    // 25, chapter 2 has to begin at 26.
    int nextStart = 1;
    for (auto& [category, rows] : chapters) {
        SCOPED_TRACE("chapter " + std::to_string(category));
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->Id() < b->Id(); });
        EXPECT_EQ(rows.front()->StartLevel(), nextStart) << "chapters follow each other in level order";
        for (size_t i = 1; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->StartLevel(), rows[i - 1]->EndLevel() + 1) << "pictures follow each other by Id";
            EXPECT_EQ(rows[i]->CountryName(), rows.front()->CountryName());
        }
        nextStart = rows.back()->EndLevel() + 1;
    }
}

TEST_F(ShippedConfig, LevelPassStagesCoverEveryLevel) {
    std::vector<const cfg::Game::LevelPassCfg*> stages;
    for (const auto& row : T().TbLevelPassCfg().DataList()) {
        stages.push_back(row.get());
    }
    std::sort(stages.begin(), stages.end(), [](auto* a, auto* b) { return a->Id() < b->Id(); });
    int covered = 0;
    for (const auto* stage : stages) {
        SCOPED_TRACE("stage " + std::to_string(stage->Id()));
        EXPECT_GE(stage->ProgressValue(), 1);
        EXPECT_GE(stage->AddValue(), 0);
        // Fatal, because the next line reads the first award.
        ASSERT_FALSE(stage->Award().empty());
        EXPECT_TRUE(ParseAward(stage->Award().front())) << stage->Award().front();
        // Each stage spans ProgressValue levels, so stages of 5 levels each would need 220 rows to
        // reach 1100.
        covered += stage->ProgressValue();
    }
    EXPECT_GE(covered, LEVEL_COUNT) << "level indexes 0 to 1099 each need a stage";
}

TEST_F(ShippedConfig, ShopCellsSellExistingProductsOnceEach) {
    const auto& products = T().TbPayProductCfg();
    std::set<int> sold;
    int noAdsCells = 0;
    int shortList = 0;
    for (const auto& cell : T().TbShopCfg().DataList()) {
        SCOPED_TRACE("shop cell " + std::to_string(cell->Id()));
        EXPECT_NE(products.GetOrDefault(cell->PayDicIdGP()), nullptr) << "product " << cell->PayDicIdGP();
        // A purchase is matched back to the first cell selling its product.
        EXPECT_TRUE(sold.insert(cell->PayDicIdGP()).second) << "product " << cell->PayDicIdGP() << " sold twice";
        EXPECT_TRUE(cell->Discount() >= 0 && cell->Discount() <= 100);
        // Counts the cells marked 0, so that the check at the end can require at least one of
        // them.
        shortList += cell->BSpreadShow() == 0 ? 1 : 0;
        switch (cell->ShopCellType()) {
        case 1:
            EXPECT_TRUE(cell->Id() >= 1 && cell->Id() <= 4) << "a big cell's id picks its look";
            ExpectAwards(cell->Award(), 1, AWARD_CELLS_SHOWN);
            break;
        // The single no-ads cell is tied to product 1001, and its award list is not checked.
        case 2:
            ++noAdsCells;
            EXPECT_EQ(cell->PayDicIdGP(), 1001);
            break;
        // Every type other than 1 and 2 is held to the coin cell rules, so a new cell type needs
        // its own case if its first award is not coins.
        default:
            ExpectAwards(cell->Award(), 1, AWARD_CELLS_SHOWN);
            // The checks in ExpectAwards do not stop the test, so an empty list has to be caught
            // before front().
            ASSERT_FALSE(cell->Award().empty());
            // A text that does not parse gives an Award with item 0, so it fails the comparison
            // with 4 instead of dereferencing an empty optional.
            EXPECT_EQ(ParseAward(cell->Award().front()).value_or(Award{}).item, 4) << "a coin cell shows coins";
            EXPECT_NE(cell->PayDicIdGP(), 1001);
        }
    }
    EXPECT_EQ(noAdsCells, 1);
    EXPECT_GT(shortList, 0);
}

TEST_F(ShippedConfig, CoinIconRangesFollowEachOtherFromZero) {
    std::vector<const cfg::Game::ShopCoinShowCfg*> ranges;
    for (const auto& row : T().TbShopCoinShowCfg().DataList()) {
        ranges.push_back(row.get());
    }
    ASSERT_FALSE(ranges.empty());
    std::sort(ranges.begin(), ranges.end(), [](auto* a, auto* b) { return a->Id() < b->Id(); });
    // Each range must begin right after the previous one: after 100 to 499 the next has to start
    // at 500. A gap would leave some coin amounts without an icon, and an overlap would give them
    // two.
    int next = 0;
    for (const auto* range : ranges) {
        SCOPED_TRACE("coin range " + std::to_string(range->Id()));
        EXPECT_EQ(range->StartNum(), next);
        EXPECT_LE(range->StartNum(), range->EndNum());
        EXPECT_FALSE(range->Icon().empty());
        next = range->EndNum() + 1;
    }
}

TEST_F(ShippedConfig, TheWheelHasSixSlotsAndAPrizeForEverySpin) {
    const auto& wheel = T().TbActivityCircleAwardCfg();
    // With six rows and each of the ids 1 to 6 found below, the wheel can have no other slot.
    ASSERT_EQ(wheel.DataList().size(), 6u);
    std::set<int> ruleOrders;
    int rateSum = 0;
    for (int id = 1; id <= 6; ++id) {
        SCOPED_TRACE("slot " + std::to_string(id));
        const auto* prize = wheel.GetOrDefault(id);
        ASSERT_NE(prize, nullptr);
        EXPECT_GE(prize->Rate(), 0);
        rateSum += prize->Rate();
        EXPECT_TRUE(ruleOrders.insert(prize->RuleOrder()).second) << "rule order repeats";
        ASSERT_FALSE(prize->Award().empty());
        EXPECT_TRUE(ParseAward(prize->Award().front())) << prize->Award().front();
        for (int flag : prize->PoolArr()) {
            EXPECT_TRUE(flag == 0 || flag == 1);
        }
    }
    EXPECT_EQ(rateSum, 100) << "rates are shown as percentages";
    // The spin number is the index into PoolArr, and a prize takes part only where its flag is 1.
    // With rate 15 and pool [1, 0, 1] a prize adds 15 to spins 0 and 2 and nothing to the other
    // three.
    for (int spin = 0; spin < WHEEL_SPINS; ++spin) {
        int weight = 0;
        for (const auto& prize : wheel.DataList()) {
            const auto& pool = prize->PoolArr();
            // The size is tested first, so a pool shorter than five entries simply leaves the
            // prize out of the later spins.
            if (static_cast<int>(pool.size()) > spin && pool[spin] == 1) {
                // A negative rate counts as 0 here, so it cannot cancel the weight of other
                // prizes.
                weight += std::max(prize->Rate(), 0);
            }
        }
        EXPECT_GT(weight, 0) << "spin " << spin << " has no prize to draw";
    }
}

TEST_F(ShippedConfig, LeagueAwardsCoverEveryRankWithoutDeadRows) {
    const auto& rows = T().TbGoldMahjongRankAwardCfg().DataList();
    // Gathers the rows that win at least one rank. A row [3, 5] placed after [1, 5] would never
    // get in, because the earlier row takes all its ranks.
    std::set<int> usedRows;
    for (int rank = 1; rank <= RANK_LIST_MAX; ++rank) {
        // The first row in file order that holds the rank gives its reward.
        const auto match = std::find_if(rows.begin(), rows.end(), [rank](const auto& row) {
            const auto& r = row->Rank();
            // One number means exactly that rank, and two numbers are a range with both ends
            // included, so [4, 10] holds ranks 4 to 10.
            return (r.size() == 1 && r[0] == rank) || (r.size() >= 2 && r[0] <= rank && r[1] >= rank);
        });
        // Fatal, because the iterator is dereferenced on the next line.
        ASSERT_NE(match, rows.end()) << "rank " << rank << " has no award";
        usedRows.insert((*match)->Id());
    }
    for (const auto& row : rows) {
        SCOPED_TRACE("award row " + std::to_string(row->Id()));
        EXPECT_TRUE(row->Rank().size() == 1 || row->Rank().size() == 2);
        if (row->Rank().size() == 2) {
            EXPECT_LE(row->Rank()[0], row->Rank()[1]);
        }
        EXPECT_TRUE(usedRows.count(row->Id())) << "no rank reaches this row";
        ExpectAwards(row->Award(), 1, AWARD_CELLS_SHOWN);
    }
}

TEST_F(ShippedConfig, RobotsFillABoardAndHaveEnoughNames) {
    const auto& robots = T().TbGoldMahjongRobotCfg().DataList();
    const auto& names = T().TbCSVRobotNameCfg().DataList();
    // Without a backend board the last robot gives way to the player.
    EXPECT_GE(robots.size(), static_cast<size_t>(RANK_LIST_MAX));
    EXPECT_GE(names.size(), robots.size()) << "every robot draws a name by position";
    std::set<int> ranks;
    for (const auto& robot : robots) {
        SCOPED_TRACE("robot " + std::to_string(robot->Id()));
        EXPECT_GT(robot->Id(), 0);
        EXPECT_GE(robot->Score(), 0);
        EXPECT_TRUE(ranks.insert(robot->Rank()).second) << "rank repeats";
        // The picture field holds an avatar number written as text, such as "3", not an address.
        const auto avatar = ParseInt(robot->PictureUrl());
        EXPECT_TRUE(avatar && *avatar >= 1 && *avatar <= AVATAR_COUNT) << robot->PictureUrl();
    }
}

TEST_F(ShippedConfig, RobotNamesAreUniqueAndFitAPlayerName) {
    std::set<std::string> seen;
    for (const auto& row : T().TbCSVRobotNameCfg().DataList()) {
        SCOPED_TRACE("name " + std::to_string(row->Id()) + " " + row->PlayerName());
        // Length is counted in UTF-16 units, not bytes: 王小明 takes nine bytes in UTF-8 but has
        // length 3 and just meets the minimum.
        const int length = eng::Utf16Length(row->PlayerName());
        EXPECT_TRUE(length >= 3 && length <= 12) << "player names have 3 to 12 characters";
        // Trimming must change nothing, so a name may not begin or end with a space or a tab.
        EXPECT_EQ(Trim(row->PlayerName()), row->PlayerName());
        EXPECT_TRUE(seen.insert(row->PlayerName()).second) << "repeated name";
    }
}

TEST_F(ShippedConfig, TheAdRewardReelHasItsThreeCells) {
    // Looks the cells up by id, so their order in the file is free and further rows would not fail
    // the test. Only the first award of each cell has to parse.
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE("reel cell " + std::to_string(id));
        const auto* cell = T().TbLevelAdReward().GetOrDefault(id);
        ASSERT_NE(cell, nullptr);
        ASSERT_FALSE(cell->Award().empty());
        EXPECT_TRUE(ParseAward(cell->Award().front())) << cell->Award().front();
    }
}
