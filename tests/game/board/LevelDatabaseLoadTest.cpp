// Loading the database file and its layouts: the shipped content, and errors that name the file.
#include "game/board/LevelDatabase.h"

#include "game/board/BoardTestUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

using board::LevelDatabase;

namespace {

// Checks that a database is loaded together with the layouts it lists. Most tests keep the files
// in a map from path to text, and Load asks for each through a reader function, so a path left out
// of the map acts as an unreadable file. A load gives either a database or an error that starts
// with the path of the file at fault. The remaining test runs over the shipped assets and checks
// that their content fits together.
const std::string DB = "Assets/GameRes/Levels/LevelDatabase.json";
const std::string L0 = "Assets/GameRes/Levels/Layouts/L0.json";
// A small valid layout, with two layers of 1 and 2 filled cells, so a level loaded from it counts
// 3.
const std::string GOOD_LAYOUT = R"({"layers":[{"rows":["0"]},{"rows":["00"]}]})";

// Only the tiles part can be replaced, so a case can break it while the rest stays valid. The
// single level listed is L0, whose text the caller must supply for the load to succeed.
std::string Database(const std::string& tiles = R"([{"template":"t","face":"f","collectionID":0}])") {
    return R"({"tiles":)" + tiles + R"(,"tileEffects":[{"effectType":3,"template":"ice"}],"backgroundData":[],)" +
           R"("levels":[")" + L0 + R"("]})";
}

// The reader holds the map by reference, so the map must live until Load returns; a temporary
// passed by a test does. The found text is wrapped in an optional explicitly because the two
// branches of the conditional need a common type.
eng::Result<std::unique_ptr<LevelDatabase>> LoadFrom(const std::map<std::string, std::string>& files) {
    return LevelDatabase::Load([&](const std::string& path) -> std::optional<std::string> {
        const auto it = files.find(path);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
}

} // namespace

TEST(LevelDatabaseLoad, ReadsKindsEffectsAndLayouts) {
    const auto loaded = LoadFrom({{DB, Database()}, {L0, GOOD_LAYOUT}});
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // The database is owned by the result, so this reference is valid only as long as loaded is.
    const LevelDatabase& db = *loaded.value();
    ASSERT_EQ(db.Tiles().size(), 1u);
    EXPECT_EQ(db.Tiles()[0].face, "f");
    // The JSON gives no index; the expected 0 is the kind's place in the list.
    EXPECT_EQ(db.Tiles()[0].index, 0);
    ASSERT_NE(db.GetTileEffect(board::TileEffectType::Ice), nullptr);
    EXPECT_EQ(db.GetTileEffect(board::TileEffectType::Ice)->templatePath, "ice");
    EXPECT_EQ(db.AmountOfLevels(), 1);
    EXPECT_EQ(db.GetLevel(0)->GetAmountOfFilledCells(), 3);
}

// The database cases fail on its own path, the layout cases on the path of L0 although the
// database itself is valid. The broken JSON case expects only the path and separator, which leaves
// the parser's wording free.
TEST(LevelDatabaseLoad, FailuresNameTheFileAndThePlace) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        std::string reason;
    };
    const Case cases[] = {
        {"no database file", {}, DB + ": the file cannot be read"},
        {"database is no JSON", {{DB, "{"}}, DB + ": "},
        {"a kind of the wrong kind",
         {{DB, Database(R"([{"collectionID":"x"}])")}, {L0, GOOD_LAYOUT}},
         DB + ": tiles[0]: field collectionID is not an integer"},
        {"tiles is no list", {{DB, Database("{}")}, {L0, GOOD_LAYOUT}}, DB + ": field tiles is not a list"},
        {"a missing layout", {{DB, Database()}}, L0 + ": the file cannot be read"},
        {"a bad layout",
         {{DB, Database()}, {L0, R"({"layers":[{"rows":["0"]}]})"}},
         L0 + ": a layout needs at least two layers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto loaded = LoadFrom(c.files);
        ASSERT_FALSE(loaded.ok());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the path must come first in the error.
        EXPECT_EQ(loaded.error().rfind(c.reason, 0), 0u) << loaded.error();
    }
}

TEST(LevelDatabaseLoad, ShippedDatabaseHoldsTheLevelsKindsEffectsAndBackgrounds) {
    const auto db = boardtest::ShippedDatabase();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->AmountOfLevels(), 1100);
    ASSERT_GE(db->Tiles().size(), 35u);
    EXPECT_EQ(db->GetTile(board::TileData::GoldenActivityTileIdx)->collectionID, board::TileData::GoldenCollectionID);
    for (const board::TileData& tile : db->Tiles()) {
        SCOPED_TRACE(tile.index);
        // Comparing the two conditions checks both directions: the event kind must be in the
        // collection, and no other kind may be.
        EXPECT_EQ(tile.collectionID == board::TileData::GoldenCollectionID,
                  tile.index == board::TileData::GoldenActivityTileIdx)
            << "only the event kind is in the event's collection";
        EXPECT_EQ(tile.face.rfind("Assets/GameRes/Sprites/Tiles/", 0), 0u);
        EXPECT_FALSE(tile.templatePath.empty());
    }
    for (int type = 1; type <= 5; ++type) {
        EXPECT_NE(db->GetTileEffect(static_cast<board::TileEffectType>(type)), nullptr) << type;
    }
    EXPECT_NE(db->GetLastAvailableBackgroundData(), nullptr);
}

TEST(LevelDatabaseLoad, AmongManyLayoutsTheFirstFailureInTheDatabasesOrderIsReported) {
    // Enough layouts to be parsed on several threads; the failure reported must not depend on which ends first.
    constexpr int COUNT = 600;
    const auto layout = [](int i) { return "Assets/GameRes/Levels/Layouts/M" + std::to_string(i) + ".json"; };
    std::string levels;
    // The map sorts paths as text, with M10 before M2, so the order that decides which failure is
    // reported comes from the levels list, not from the map.
    std::map<std::string, std::string> files;
    for (int i = 0; i < COUNT; ++i) {
        levels += (i > 0 ? ",\"" : "\"") + layout(i) + "\"";
        files[layout(i)] = GOOD_LAYOUT;
    }
    files[DB] = R"({"tiles":[],"tileEffects":[],"backgroundData":[],"levels":[)" + levels + "]}";
    const auto good = LoadFrom(files);
    ASSERT_TRUE(good.ok()) << good.error();
    EXPECT_EQ(good.value()->AmountOfLevels(), COUNT);
    EXPECT_EQ(good.value()->GetLevel(COUNT - 1)->GetAmountOfFilledCells(), 3);

    struct Case {
        const char* name;
        std::map<int, std::optional<std::string>> changed; ///< layout index to its text; none: unreadable
        std::string reason;
    };
    const std::string oneLayer = R"({"layers":[{"rows":["0"]}]})";
    // Each case breaks two layouts and expects the one with the lower index. Mixing bad and
    // unreadable files in both orders shows that neither kind of failure takes precedence: 300
    // wins over 400, and 10 over 20.
    const Case cases[] = {
        {"two bad layouts", {{70, "{"}, {590, oneLayer}}, layout(70) + ": "},
        {"a bad layout before an unreadable one", {{300, oneLayer}, {400, std::nullopt}},
         layout(300) + ": a layout needs at least two layers"},
        {"an unreadable layout before a bad one", {{10, std::nullopt}, {20, "{"}}, layout(10) + ": the file cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes its own copy of the good files, so the breakage of one case doesn't
        // carry over into the next.
        std::map<std::string, std::string> broken = files;
        for (const auto& [index, text] : c.changed) {
            if (text) {
                broken[layout(index)] = *text;
            } else {
                // With its entry gone, the path is still listed in the database but the reader
                // finds no text for it.
                broken.erase(layout(index));
            }
        }
        const auto loaded = LoadFrom(broken);
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().rfind(c.reason, 0), 0u) << loaded.error();
    }
}
