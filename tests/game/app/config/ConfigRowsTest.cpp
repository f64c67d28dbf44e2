// Every row class against the keys and kinds its table file must have.
#include "game/app/config/Tables.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using cfg::Json;

// Ties one row class to a sample row and to the results expected from it. The function in make
// hides the class behind ConfigRowBase, so a single loop can drive every row class without knowing
// its type.
struct RowCase {
    std::string name;
    int32_t typeId;
    // Must carry every key its row class requires: the field test breaks only the keys it finds
    // here, and a required key left out would make the plain read throw.
    Json sample;
    std::string text; ///< the sample's text form
    std::function<std::shared_ptr<const cfg::ConfigRowBase>(const Json&)> make;
};

// Wraps the constructor of Row that reads a JSON object. The lambda catches nothing, so a
// ConfigFormatError from the constructor reaches the caller, and FailureOf depends on that.
template <class Row> std::function<std::shared_ptr<const cfg::ConfigRowBase>(const Json&)> Maker() {
    return [](const Json& node) { return std::make_shared<const Row>(node); };
}

// Builds a fresh list on each call. The GameLevelConfig case has to stay first, because later
// tests take front() and edit its Difficulty, passRate and TileIndexInclude keys. In the expected
// texts, list elements are joined by plain commas without quotes, so the award ["4,1500", "1,2"]
// prints as [4,1500,1,2].
std::vector<RowCase> Cases() {
    using namespace cfg::Game;
    return {
        {"GameLevelConfig", 43195032,
         Json::parse(R"({"id": 12, "passRate": "85%", "Difficulty": 1, "defaultCfg": "8,0,3", "win1": "9,0,3",
             "win2": "10,1,13", "win3": "11,1,13", "win4": "12,1,23", "fail1": "7,0,3", "fail2": "6,0,3",
             "fail3": "5,0,3", "fail4": "4,0,3", "nonetwork": "7,0,3", "TileIndexInclude": [5, 6]})"),
         "{ Id:12,PassRate:85%,Difficulty:1,DefaultCfg:8,0,3,Win1:9,0,3,Win2:10,1,13,Win3:11,1,13,Win4:12,1,23,"
         "Fail1:7,0,3,Fail2:6,0,3,Fail3:5,0,3,Fail4:4,0,3,Nonetwork:7,0,3,TileIndexInclude:[5,6],}",
         Maker<GameLevelConfig>()},
        {"GameLevelTilesCfg", 1330754677, Json::parse(R"({"id": 3, "sameColorList": "3_2|2_1,2_2"})"),
         "{ Id:3,SameColorList:3_2|2_1,2_2,}", Maker<GameLevelTilesCfg>()},
        {"PayProductCfg", -603857215,
         Json::parse(R"({"id": 1001, "product_id_google": "noadsmahjong", "product_id_ios": "ios_noads",
             "product_name": "No Ads", "product_desc": "d", "product_price": 3.99, "currency": "USD"})"),
         "{ Id:1001,ProductIdGoogle:noadsmahjong,ProductIdIos:ios_noads,ProductName:No Ads,ProductDesc:d,"
         "ProductPrice:3.99,Currency:USD,}",
         Maker<PayProductCfg>()},
        {"GameBgCfg", -1615328751,
         Json::parse(R"({"id": 2, "name": "n", "name2": "n2", "desc": "d", "path": "1_2", "startLevel": 11,
             "endLevel": 25, "category": 1, "countryName": "c"})"),
         "{ Id:2,Name:n,Name2:n2,Desc:d,Path:1_2,StartLevel:11,EndLevel:25,Category:1,CountryName:c,}",
         Maker<GameBgCfg>()},
        {"LevelPassCfg", 950831851, Json::parse(R"({"id": 1, "progressValue": 5, "addValue": 1, "award": ["4,100"]})"),
         "{ Id:1,ProgressValue:5,AddValue:1,Award:[4,100],}", Maker<LevelPassCfg>()},
        {"ShopCfg", -1743456366,
         Json::parse(R"({"id": 1, "shopCellType": 1, "name": "n", "shopIcon": "i", "award": ["4,1500", "1,2"],
             "discount": 50, "bSpreadShow": 0, "payDicIdGP": 1009, "payDicIdIOS": 1009})"),
         "{ Id:1,ShopCellType:1,Name:n,ShopIcon:i,Award:[4,1500,1,2],Discount:50,BSpreadShow:0,PayDicIdGP:1009,"
         "PayDicIdIOS:1009,}",
         Maker<ShopCfg>()},
        {"ShopCoinShowCfg", 444919172, Json::parse(R"({"id": 2, "startNum": 100, "endNum": 499, "icon": "shop_jb_2"})"),
         "{ Id:2,StartNum:100,EndNum:499,Icon:shop_jb_2,}", Maker<ShopCoinShowCfg>()},
        {"ActivityCircleAwardCfg", 2104827938,
         Json::parse(R"({"id": 4, "rate": 15, "award": ["2,1"], "poolArr": [1, 0, 1], "ruleOrder": 5})"),
         "{ Id:4,Rate:15,Award:[2,1],PoolArr:[1,0,1],RuleOrder:5,}", Maker<ActivityCircleAwardCfg>()},
        {"GoldMahjongRankAwardCfg", 1610986697, Json::parse(R"({"id": 4, "rank": [4, 10], "award": ["4,400", "1,1"]})"),
         "{ Id:4,Rank:[4,10],Award:[4,400,1,1],}", Maker<GoldMahjongRankAwardCfg>()},
        {"GoldMahjongRobotCfg", 206648400,
         Json::parse(R"({"id": 880001, "rank": 1, "pictureUrl": "3", "score": 170, "playerName": "Bo"})"),
         "{ Id:880001,Rank:1,PictureUrl:3,Score:170,PlayerName:Bo,}", Maker<GoldMahjongRobotCfg>()},
        {"CSVRobotNameCfg", -941626567, Json::parse(R"({"id": 9, "playerName": "王小明"})"),
         "{ Id:9,PlayerName:王小明,}", Maker<CSVRobotNameCfg>()},
        {"CSVLevelAdReward", -281078036, Json::parse(R"({"id": 1, "award": ["4,40"]})"), "{ Id:1,Award:[4,40],}",
         Maker<CSVLevelAdReward>()},
    };
}

// Turns a refused row into its message. Other exception types pass through and fail the running
// test, so a row rejected for an unexpected reason is not mistaken for a format error.
std::string FailureOf(const RowCase& c, const Json& node) {
    try {
        (void)c.make(node);
    } catch (const cfg::ConfigFormatError& error) {
        return error.what();
    }
    // Differs from every expected message, so a bad row that is accepted shows up as a mismatch in
    // the caller's comparison.
    return "no failure";
}

// Gives a value of another JSON kind than the sample's: 85 becomes "7", "USD" becomes 7 and [5, 6]
// becomes "4,100". Whatever is neither number nor string counts as a list, so a sample with a
// boolean or an object would need its own branch here and in KindName.
Json WrongKind(const Json& value) {
    if (value.is_number()) {
        return "7"; // a number in quotes is a string
    }
    if (value.is_string()) {
        return 7;
    }
    return "4,100"; // a list written as one text
}

// Uses the wording of the reader's messages and the same three-way split as WrongKind, so both
// must change together.
std::string KindName(const Json& value) {
    return value.is_number() ? "a number" : value.is_string() ? "a string" : "a list";
}

} // namespace

TEST(ConfigRows, EverySampleReadsBackInFieldOrder) {
    for (const RowCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto row = c.make(c.sample);
        EXPECT_EQ(row->ToString(), c.text);
        EXPECT_EQ(row->GetTypeId(), c.typeId);
    }
}

// Breaks one field at a time in a fresh copy of the sample, so the message can only be about that
// field. For startNum of ShopCoinShowCfg, removal must give "field startNum is missing", while "7"
// and null must both give "field startNum is not a number".
TEST(ConfigRows, EveryFieldIsRequiredWithItsKind) {
    for (const RowCase& c : Cases()) {
        for (const auto& [key, value] : c.sample.items()) {
            SCOPED_TRACE(c.name + "." + key);
            // Only copies are changed, since erasing from the sample itself would disturb the loop
            // that walks its items.
            Json missing = c.sample;
            missing.erase(key);
            EXPECT_EQ(FailureOf(c, missing), "field " + key + " is missing");

            Json wrong = c.sample;
            wrong[key] = WrongKind(value);
            EXPECT_EQ(FailureOf(c, wrong), "field " + key + " is not " + KindName(value));

            // A null is a present field of the wrong kind, so the message must not say that it is
            // missing.
            Json null = c.sample;
            null[key] = nullptr;
            EXPECT_EQ(FailureOf(c, null), "field " + key + " is not " + KindName(value));
        }
    }
}

TEST(ConfigRows, KeysAreCaseSensitiveAndExtraKeysAreIgnored) {
    // Taken by value because the vector returned by Cases() is gone at the end of this statement,
    // and a pointer into it would dangle.
    const RowCase level = Cases().front();
    Json lower = level.sample;
    lower.erase("Difficulty");
    // The value stays valid and only the letter case of the key differs, so the failure can come
    // from nothing but the name.
    lower["difficulty"] = 1;
    EXPECT_EQ(FailureOf(level, lower), "field Difficulty is missing");

    Json extra = level.sample;
    extra["comment"] = "tuned by hand";
    EXPECT_EQ(level.make(extra)->ToString(), level.text);
}

TEST(ConfigRows, EmptyPassRateAndEmptyListsAreAccepted) {
    Json node = Cases().front().sample;
    node["passRate"] = "";
    // An explicit empty array is needed here: a default Json is null, which is refused as a list.
    node["TileIndexInclude"] = Json::array();
    const cfg::Game::GameLevelConfig row(node);
    EXPECT_EQ(row.PassRate(), "");
    EXPECT_TRUE(row.TileIndexInclude().empty());
}

// Builds the rows from plain values instead of JSON. An empty text leaves nothing between the
// colon and the comma, while an empty list still prints its brackets.
TEST(ConfigRows, TextFormOfAnEmptyTextAndAnEmptyList) {
    EXPECT_EQ(cfg::Game::GameLevelTilesCfg(3, "").ToString(), "{ Id:3,SameColorList:,}");
    EXPECT_EQ(cfg::Game::CSVLevelAdReward(2, {}).ToString(), "{ Id:2,Award:[],}");
}
