// The tile manifest against the database's kind rules, and every sprite it lists against its file.
#include "game/board/SpriteProbe.h"

#include "game/board/BoardTestUtil.h"
#include "game/board/LevelDatabase.h"

#include "engine/data/Assets.h"
#include "engine/data/Paths.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Cross-checks three sources that have to agree: the tile manifest, the image files it names and
// the shipped level database. The fixture loads the manifest afresh for each test and keeps the
// common face size, against which the images are measured. One test checks the manifest's own
// numbering, two decode its faces and effect looks through ProbeSprite, and one compares the
// database with it entry by entry. That comparison looks kinds up by index, so it leans on the
// numbering rule.
constexpr const char* MANIFEST = "Assets/GameRes/Sprites/Tiles/tiles.json";
constexpr int GOLDEN_INDEX = 34;
constexpr int GOLDEN_COLLECTION = 100;

class TileArt : public ::testing::Test {
protected:
    void SetUp() override {
        // The root has to be set before LoadJson, which is given a path relative to it.
        eng::Paths::SetAssetsRoot(test::SourceAssets());
        eng::Result<eng::json::Json> loaded = eng::Assets::LoadJson(MANIFEST);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // manifest and face size without checking them again.
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        m_manifest = loaded.value();
        ASSERT_TRUE(m_manifest.contains("tiles") && m_manifest["tiles"].is_array());
        ASSERT_TRUE(m_manifest.contains("faceSize") && m_manifest["faceSize"].size() == 2);
        m_faceWidth = m_manifest["faceSize"][0].get<int>();
        m_faceHeight = m_manifest["faceSize"][1].get<int>();
    }

    void TearDown() override {
        // The assets root is static and would otherwise carry over into whichever test runs next.
        eng::Assets::Reset();
        eng::Paths::Reset();
    }

    [[nodiscard]] const eng::json::Json& Tiles() const { return m_manifest["tiles"]; }

    eng::json::Json m_manifest;
    int m_faceWidth = 0;
    int m_faceHeight = 0;
};

TEST_F(TileArt, KindsKeepTheDatabaseRules) {
    // At least 35 kinds means that index 34 exists, so the gold-tree check in the loop is really
    // met by an entry.
    ASSERT_GE(Tiles().size(), 35U);
    std::map<int, int> elementIds; // element id -> index
    std::set<std::string> names;
    for (std::size_t i = 0; i < Tiles().size(); ++i) {
        const eng::json::Json& kind = Tiles()[i];
        SCOPED_TRACE(kind.dump());
        const int index = kind.at("index").get<int>();
        const int collection = kind.at("collectionId").get<int>();
        EXPECT_EQ(index, static_cast<int>(i)) << "a kind's index is its position";
        EXPECT_EQ(collection == GOLDEN_COLLECTION, index == GOLDEN_INDEX)
            << "exactly the gold-tree kind belongs to the gold-tree collection";
        // The id is index * (collection + 1), so collection 0 keeps the plain index and the
        // gold-tree kind gets 34 * 101 = 3434. Other collections can collide: index 3 in
        // collection 1 would give 6, the id of index 6 in collection 0. On a clash emplace keeps
        // the earlier entry, which the message then names.
        const auto [where, fresh] = elementIds.emplace(index * (collection + 1), index);
        EXPECT_TRUE(fresh) << "element id shared with kind " << where->second;
        EXPECT_TRUE(names.insert(kind.at("name").get<std::string>()).second) << "name used twice";
        EXPECT_EQ(kind.at("sprite").get<std::string>(),
                  "Assets/GameRes/Sprites/Tiles/tile_" + std::to_string(index) + ".png");
    }
}

TEST_F(TileArt, EveryFaceDecodesAsADistinctTile) {
    std::vector<std::string> sprites;
    for (const eng::json::Json& kind : Tiles()) {
        sprites.push_back(kind.at("sprite").get<std::string>());
    }
    // The tile back joins the faces, so it must have their size and differ from each of them.
    sprites.push_back(m_manifest.at("tileBack").get<std::string>());
    std::map<std::size_t, std::string> seen; // pixel hash -> sprite
    for (const std::string& sprite : sprites) {
        SCOPED_TRACE(sprite);
        std::string error;
        const std::optional<test::SpriteProbe> probe = test::ProbeSprite(sprite, error);
        // Fatal, because the lines after it dereference the probe.
        ASSERT_TRUE(probe.has_value()) << error;
        EXPECT_EQ(probe->width, m_faceWidth);
        EXPECT_EQ(probe->height, m_faceHeight);
        EXPECT_EQ(int{probe->cornerAlpha}, 0) << "rounded corners leave the corner clear";
        EXPECT_EQ(int{probe->centreAlpha}, 255) << "the face is opaque";
        EXPECT_GE(probe->distinctColours, 64U) << "shaded, not one flat colour";
        // Keyed by pixel hash, so two files with different names but identical pixels are caught.
        const auto [where, fresh] = seen.emplace(probe->pixelHash, sprite);
        EXPECT_TRUE(fresh) << "same pixels as " << where->second;
    }
}

TEST_F(TileArt, EveryDatabaseKindShowsItsManifestFace) {
    const auto db = boardtest::ShippedDatabase();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->Tiles().size(), Tiles().size()) << "the database holds the manifest's kinds";
    for (const board::TileData& tile : db->Tiles()) {
        SCOPED_TRACE(tile.face);
        // Works as a lookup because a kind's index is its position in the manifest, and the sizes
        // were found equal above.
        const eng::json::Json& kind = Tiles()[static_cast<std::size_t>(tile.index)];
        EXPECT_EQ(tile.face, kind.at("sprite").get<std::string>());
        EXPECT_EQ(tile.collectionID, kind.at("collectionId").get<int>());
        std::string error;
        EXPECT_TRUE(test::ProbeSprite(tile.face, error).has_value()) << error;
    }
}

TEST_F(TileArt, EveryEffectLookDecodesWithContent) {
    const std::set<std::string> wanted = {"Unknown", "Crate", "Ice", "Link", "GoldenTree"};
    std::set<std::string> found;
    for (const eng::json::Json& look : m_manifest.at("effects")) {
        const std::string type = look.at("type").get<std::string>();
        found.insert(type);
        // Without this an effect with an empty sprite list would pass, since the inner loop would
        // have nothing to check.
        ASSERT_FALSE(look.at("sprites").empty()) << type;
        for (const eng::json::Json& path : look.at("sprites")) {
            const std::string sprite = path.get<std::string>();
            SCOPED_TRACE(sprite);
            std::string error;
            const std::optional<test::SpriteProbe> probe = test::ProbeSprite(sprite, error);
            ASSERT_TRUE(probe.has_value()) << error;
            if (type != "Link") {
                // Every look but the link is drawn over or in place of a whole tile.
                EXPECT_EQ(probe->width, m_faceWidth);
                EXPECT_EQ(probe->height, m_faceHeight);
            }
            // Looser than the face test, which wants a corner alpha of exactly 0: up to 31 of 255,
            // about 12 percent, passes here.
            EXPECT_LT(int{probe->cornerAlpha}, 32) << "looks are clear around their shape, a faint glow at most";
            EXPECT_GT(int{probe->maxAlpha}, 128);
            EXPECT_GE(probe->distinctColours, 16U);
        }
    }
    // Comparing whole sets fails on a missing type as well as on an unexpected one.
    EXPECT_EQ(found, wanted);
}

} // namespace
