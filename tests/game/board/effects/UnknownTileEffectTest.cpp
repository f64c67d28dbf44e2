// The hidden face: a question mark until the tile is taken, the face back whenever the effect goes.
#include "game/board/effects/UnknownTileEffect.h"

#include "game/board/effects/EffectSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using board::PebblorBehavior;
using board::TileEffect;

using board::TileEffectType;

namespace {

using boardtest::MakeLevel;

// The Unknown effect swaps the sprite of the tile's own icon for this one and must put the face
// back however it ends. Unlike ice, it adds no overlay, so the tests compare the icon's sprite
// path before, during and after the effect. LayRow() gives the kinds distinct faces first, because
// a restored face can be told from a wrong one only if they differ.
constexpr const char* QUESTION = "Assets/GameRes/Sprites/Effects/unknown.png";

// Kinds count from 0 and files from 1: kind 1 has tile_2.png.
std::string Face(int kind) {
    return "Assets/GameRes/Sprites/Tiles/tile_" + std::to_string(kind + 1) + ".png";
}

class UnknownTileEffectTest : public effecttest::EffectSceneFixture {
protected:
    // Calls Build itself because BuildWith offers no way to set faces. The lower row is ABCD,
    // kinds 0 to 3, so the tile at x there shows Face(x).
    void LayRow() {
        std::vector<board::TileData> kinds = boardtest::Kinds({4});
        for (size_t i = 0; i < kinds.size(); ++i) {
            kinds[i].face = Face(static_cast<int>(i));
        }
        Build({MakeLevel({{"x..."}, {"xxxx"}})}, std::move(kinds), effecttest::ShippedTemplates());
        controller->effectFactory = board::effects::MakeEffect;
        Lay(0, {{"A"}, {"ABCD"}});
    }
    [[nodiscard]] static std::string Shown(const PebblorBehavior* tile) {
        return tile->IconSpriteRenderer()->spritePath();
    }
};

} // namespace

TEST_F(UnknownTileEffectTest, TheFaceIsHiddenUntilTheTileIsTakenAndShowsAsItFlies) {
    LayRow();
    PebblorBehavior* tile = TileAt(1, 0, 1);
    ASSERT_EQ(Shown(tile), Face(1));
    ASSERT_NE(Apply(TileEffectType::Unknown, tile), nullptr);
    EXPECT_EQ(Shown(tile), QUESTION);

    Take(TileAt(2, 0, 1));
    EXPECT_EQ(Shown(tile), QUESTION) << "other submits leave it hidden";
    // The effect goes as part of the submit, so the face is back at once, with no time stepped.
    tile->OnObjectReleased();
    EXPECT_TRUE(tile->IsSubmitted()) << "a hidden face is taken like a plain tile";
    EXPECT_EQ(tile->effect.Get(), nullptr);
    EXPECT_EQ(Shown(tile), Face(1));
}

TEST_F(UnknownTileEffectTest, EveryWayTheEffectGoesPutsTheFaceBack) {
    struct Case {
        const char* name;
        int x;
        void (*takeOff)(PebblorBehavior&);
    };
    // Each case has its own tile, so one laid row serves all three. In the replacement case the
    // ice draws on its own renderer, which leaves the icon free to show the face again.
    const Case cases[] = {
        {"taken off", 1, [](PebblorBehavior& t) { t.DisableEffect(); }},
        {"replaced by another effect", 2, [](PebblorBehavior& t) { (void)Apply(TileEffectType::Ice, &t); }},
        {"tile back to its pool", 3, [](PebblorBehavior& t) { t.Clear(); }},
    };
    LayRow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PebblorBehavior* tile = TileAt(c.x, 0, 1);
        ASSERT_NE(Apply(TileEffectType::Unknown, tile), nullptr);
        ASSERT_EQ(Shown(tile), QUESTION);
        c.takeOff(*tile);
        EXPECT_EQ(Shown(tile), Face(c.x));
    }
}

TEST_F(UnknownTileEffectTest, TheSnapshotTextIsFixedAndNothingIsRead) {
    LayRow();
    TileEffect* effect = Apply(TileEffectType::Unknown, TileAt(1, 0, 1));
    ASSERT_NE(effect, nullptr);
    // The exact spelling is part of the snapshot text and must not be altered here alone.
    EXPECT_EQ(effect->GetEffectData(), "unknow");
    // Accepted without effect: the question mark stays.
    effect->SetEffectData("anything");
    EXPECT_EQ(Shown(TileAt(1, 0, 1)), QUESTION);
}
