// The level background: its table lookups, its placement and size before the camera, and its picture per level.
#include "game/board/BackgroundBehavior.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Paths.h"
#include "engine/camera/Camera.h"
#include "engine/render/RenderFakes.h"
#include "engine/render/SceneRenderer.h"
#include "engine/camera/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/app/data/DataFixture.h"
#include "game/board/BoardTestUtil.h"
#include "game/board/LevelController.h"
#include "game/board/LevelDatabase.h"

using board::BackgroundBehavior;
using board::LevelController;

using app::GameData;

namespace {

using cfg::Json;

constexpr const char* TEMPLATE_1 = "Assets/GameRes/Prefabs/Backgrounds/LevelBackground_1";
constexpr const char* TEMPLATE_2 = "Assets/GameRes/Prefabs/Backgrounds/LevelBackground_2";
constexpr const char* TEMPLATE_3 = "Assets/GameRes/Prefabs/Backgrounds/LevelBackground_3";

std::string Picture(const std::string& bgPath) {
    return "Assets/GameRes/Sprites/SceneBg/bg_" + bgPath + ".jpg";
}

// Both level bounds are inclusive and count from 1, so a row of 1 to 10 serves level indices 0 to
// 9.
Json Row(int id, const char* path, int start, int end) {
    return Json{{"id", id},        {"name", "n"},   {"name2", "n2"},
                {"desc", "d"},     {"path", path},  {"startLevel", start},
                {"endLevel", end}, {"category", 1}, {"countryName", "c"}};
}

/// The asset path of the sprite a renderer shows (the template's by path, a loaded picture by its texture).
std::string Shown(const eng::SpriteRenderer& renderer) {
    if (renderer.sprite() == nullptr) {
        return {};
    }
    return renderer.spritePath().empty() ? renderer.sprite()->texture()->name() : renderer.spritePath();
}

void ExpectNear(eng::Vec3 actual, eng::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Shipped tables (or edited ones) and assets, a portrait screen and a main camera like the game scene's.
class BackgroundBehaviorTest : public datatest::DataFixture {
protected:
    // Assets, component types and screen size must be in place before a test makes a background,
    // because it takes its size and position from the screen and main camera at creation. With
    // orthographic size 7.8 the view is 15.6 units high, and at 720 by 1560 it is 7.2 wide.
    void SetUp() override {
        DataFixture::SetUp();
        eng::Paths::SetAssetsRoot(boardtest::ShippedAssetsRoot());
        ASSERT_TRUE(eng::SpriteRenderer::Register());
        BackgroundBehavior::Register();
        eng::Screen::SetSize(720, 1560);
        // Both are static and outlive a test, so they are cleared here and in TearDown; a
        // left-over pointer would name a background of an earlier scene.
        LevelController::Background = nullptr;
        LevelController::LoadedLevelIndex = 0;
        eng::Node* cameraNode = eng::Node::Create("Main Camera");
        cameraNode->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraNode->AddComponent<eng::Camera>();
        camera->SetOrthographicSize(7.8f);
        camera->SetMain(true);
    }
    void TearDown() override {
        LevelController::Background = nullptr;
        LevelController::LoadedLevelIndex = 0;
        eng::Screen::Reset();
        DataFixture::TearDown();
        eng::Assets::Reset();
    }

    /// Tables with these background rows, the modules registered and the full-game flag set.
    static void FullGame(const Json& rows) {
        // The rows are loaded before the modules register, and the flag comes last. With it set
        // RefreshBg swaps the picture; without it the template's stays.
        datatest::LoadTables({{"game_tbgamebgshow", rows}});
        Register();
        GameData::SetBFromStartScene(true);
    }

    // Loads the template's JSON and instantiates it. Failures are recorded with EXPECT, since
    // gtest's ASSERT macros need a void function, and null is returned, so callers must assert on
    // the result before using it.
    static BackgroundBehavior* Make(const std::string& assetPath) {
        eng::Result<eng::json::Json> doc = eng::Assets::LoadJson(assetPath + ".json");
        EXPECT_TRUE(doc.ok()) << assetPath << ": " << doc.error();
        if (!doc.ok()) {
            return nullptr;
        }
        eng::Node* made = eng::InstantiateFromJson(doc.value(), nullptr, assetPath);
        EXPECT_NE(made, nullptr) << assetPath;
        return made != nullptr ? made->GetComponent<BackgroundBehavior>() : nullptr;
    }

    // RefreshBg takes no argument and reads the level from the static LoadedLevelIndex, so the
    // index has to be stored first.
    static void Refresh(BackgroundBehavior& bg, int levelIndex) {
        LevelController::LoadedLevelIndex = levelIndex;
        bg.RefreshBg();
    }

    // The scale a refresh leaves on x and y is 1.5234375 * 1.01 = 1.5386719, whatever the level or
    // picture, and z becomes 0. Some tests overwrite the scale beforehand to prove that the
    // refresh sets it again and does not multiply what is there.
    static void ExpectRefreshedScale(const BackgroundBehavior& bg) {
        const eng::Vec3 scale = bg.transform().localScale();
        EXPECT_FLOAT_EQ(scale.x, 1.5234375f * 1.01f);
        EXPECT_FLOAT_EQ(scale.y, 1.5234375f * 1.01f);
        EXPECT_FLOAT_EQ(scale.z, 0.0f);
        EXPECT_NEAR(scale.x, 1.5386719f, 1e-6f);
    }

    eng::Camera* camera = nullptr;
};

// Instantiates each template the shipped database names, in database order. The ordered picture
// list at the end also catches two templates whose pictures were swapped.
TEST_F(BackgroundBehaviorTest, EveryShippedTemplateHoldsABackgroundWithItsOwnPicture) {
    const std::shared_ptr<board::LevelDatabase> shipped = boardtest::ShippedDatabase();
    ASSERT_NE(shipped, nullptr);
    ASSERT_EQ(shipped->BackgroundDatas().size(), 3U);
    std::vector<std::string> pictures;
    for (const board::BackgroundData& data : shipped->BackgroundDatas()) {
        SCOPED_TRACE(data.BackgroundTemplate());
        BackgroundBehavior* bg = Make(data.BackgroundTemplate());
        ASSERT_NE(bg, nullptr);
        ASSERT_NE(bg->spriteRenderer.Get(), nullptr);
        ASSERT_NE(bg->spriteRenderer.Get()->sprite(), nullptr);
        EXPECT_FALSE(bg->spriteRenderer.Get()->sprite()->isPlaceholder());
        EXPECT_TRUE(eng::Assets::Resolve(bg->spriteRenderer.Get()->spritePath()).has_value());
        EXPECT_LT(bg->spriteRenderer.Get()->sortingLayer(), 0) << "behind the board's default layer";
        pictures.push_back(bg->spriteRenderer.Get()->spritePath());
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{Picture("1_1"), Picture("2_1"), Picture("3_1")}));
}

// The lookup compares levelIndex + 1 with each row's range and returns the row's id, or 1 when no
// row holds it. In the shipped table index 1099 is level 1100 and gives 55, while index 1100
// already falls back to 1.
TEST_F(BackgroundBehaviorTest, GetBgIdTakesTheFirstRowHoldingTheLevelNumber) {
    const std::pair<int, int> shipped[] = {{0, 1}, {9, 1}, {10, 2}, {1099, 55}, {1100, 1}, {-1, 1}};
    for (const auto& [levelIndex, id] : shipped) {
        SCOPED_TRACE("shipped, level index " + std::to_string(levelIndex));
        EXPECT_EQ(BackgroundBehavior::GetBgId(levelIndex), id);
    }
    // No row has id 1 here, so a result of 1 can only be the fallback. Index 9 is level 10, held
    // by 1 to 10 and by 8 to 20; the first in the file, 7, wins although 3 is the smaller id.
    // Index 20 is level 21, between the ranges ending at 20 and starting at 30.
    datatest::LoadTables(
        {{"game_tbgamebgshow", Json::array({Row(7, "a", 1, 10), Row(3, "b", 8, 20), Row(9, "c", 30, 40)})}});
    const std::pair<int, int> edited[] = {
        {0, 7}, {9, 7} /* both 7 and 3 hold it */, {10, 3}, {19, 3}, {20, 1} /* the gap */, {29, 9}, {39, 9}, {40, 1}};
    for (const auto& [levelIndex, id] : edited) {
        SCOPED_TRACE("edited, level index " + std::to_string(levelIndex));
        EXPECT_EQ(BackgroundBehavior::GetBgId(levelIndex), id);
    }
}

// The camera is posed first and the background made afterwards, because the position is computed
// at creation: camera position + forward * (far clip - 0.01). For the first case that is z = -10 +
// 999.99 = 989.99. The small gap keeps it inside the visible depth; past the far plane it would be
// clipped.
TEST_F(BackgroundBehaviorTest, CreationPlacesItJustBeforeTheFarPlaneFacingAlongTheCamera) {
    struct Case {
        const char* name;
        eng::Vec3 position;
        eng::Vec3 euler;
        float farClip;
    };
    const Case cases[] = {
        {"the game's camera", {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, 1000.0f},
        {"moved, short range", {2.0f, -3.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, 50.0f},
        {"rolled and turned", {1.0f, 1.0f, 1.0f}, {0.0f, 30.0f, 15.0f}, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->transform().SetPosition(c.position);
        camera->transform().SetEulerAngles(c.euler);
        camera->SetFarClipPlane(c.farClip);
        BackgroundBehavior* bg = Make(TEMPLATE_1);
        ASSERT_NE(bg, nullptr);
        const eng::Transform& view = camera->transform();
        ExpectNear(bg->transform().position(), view.position() + view.forward() * (c.farClip - 0.01f));
        ExpectNear(bg->transform().forward(), view.forward(), 1e-4f);
        ExpectNear(bg->transform().up(), view.up(), 1e-4f);
        const eng::Vec3 local = view.InverseTransformPoint(bg->transform().position());
        EXPECT_NEAR(local.z, c.farClip - 0.01f, 1e-3f) << "inside the far plane";
        eng::Destroy(bg->node());
        Step();
    }
}

TEST_F(BackgroundBehaviorTest, ThePictureCoversTheViewKeepingItsProportions) {
    // The shipped pictures are 720 x 1560 (r = 0.4615); the view is 15.6 units high.
    struct Case {
        const char* name;
        int screenWidth;
        int screenHeight;
        eng::Vec2 size;
    };
    const Case cases[] = {
        {"the picture's own proportions", 720, 1560, {7.2f, 15.6f}},
        {"a wider view (a > r): the view's width, a taller picture", 1080, 1560, {10.8f, 23.4f}},
        {"a narrower view: the view's height, cut at the sides", 720, 2000, {15.6f * 720.0f / 1560.0f, 15.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Screen::SetSize(c.screenWidth, c.screenHeight);
        BackgroundBehavior* bg = Make(TEMPLATE_2);
        ASSERT_NE(bg, nullptr);
        const eng::SpriteRenderer& renderer = *bg->spriteRenderer.Get();
        EXPECT_NEAR(renderer.DrawnSize().x, c.size.x, 1e-3f);
        EXPECT_NEAR(renderer.DrawnSize().y, c.size.y, 1e-3f);
        EXPECT_GE(renderer.DrawnSize().x, 2.0f * camera->orthographicSize() * camera->aspect() - 1e-3f);
        EXPECT_GE(renderer.DrawnSize().y, 2.0f * camera->orthographicSize() - 1e-3f);
        eng::Destroy(bg->node());
        Step();
    }
    // Direct calls with round numbers: ratio 1 before a view 10 high and 20 wide gives 20 x 20,
    // led by the width; ratio 2 before a view 10 high and 5 wide gives 20 x 10, led by the height.
    const eng::Vec2 wide = BackgroundBehavior::CoverSize(1.0f, 10.0f, 2.0f);
    EXPECT_FLOAT_EQ(wide.x, 20.0f);
    EXPECT_FLOAT_EQ(wide.y, 20.0f);
    const eng::Vec2 tall = BackgroundBehavior::CoverSize(2.0f, 10.0f, 0.5f);
    EXPECT_FLOAT_EQ(tall.x, 20.0f);
    EXPECT_FLOAT_EQ(tall.y, 10.0f);
}

TEST_F(BackgroundBehaviorTest, ASimpleRendererIsStretchedToTheCoveringSize) {
    // The node is built detached so the picture is set and the draw mode read before the behavior
    // is added and enters the scene. AddRoot moves ownership to the scene; the raw renderer
    // pointer stays valid because the node object itself does not move.
    std::unique_ptr<eng::Node> detached = eng::Node::CreateDetached("Bare");
    eng::SpriteRenderer* renderer = detached->AddComponent<eng::SpriteRenderer>();
    renderer->SetSpritePath(Picture("1_1"));
    ASSERT_EQ(renderer->drawMode(), eng::SpriteRenderer::DrawMode::Simple);
    detached->AddComponent<BackgroundBehavior>();
    eng::SceneManager::GetActiveScene().AddRoot(std::move(detached));
    EXPECT_NE(renderer->drawMode(), eng::SpriteRenderer::DrawMode::Simple);
    EXPECT_NEAR(renderer->DrawnSize().y, 15.6f, 1e-3f);
}

TEST_F(BackgroundBehaviorTest, ItDrawsBehindTheBoardAndFillsTheScreen) {
    BackgroundBehavior* bg = Make(TEMPLATE_1);
    ASSERT_NE(bg, nullptr);
    bg->RefreshBg();
    eng::Node* tileNode = eng::Node::Create("Tile");
    eng::SpriteRenderer* tile = tileNode->AddComponent<eng::SpriteRenderer>();
    tile->SetSprite(bg->spriteRenderer.Get()->sprite());
    tile->SetSortingOrder(-4000); // below any board tile's order
    engtest::FixedFontMetrics fonts;
    engtest::RecordingRenderer target(fonts, 720, 1560);
    eng::SceneRenderer scene;
    scene.Render(target);
    ASSERT_EQ(scene.lastDrawn().size(), 2U);
    EXPECT_EQ(scene.lastDrawn().front(), bg->spriteRenderer.Get());
    ASSERT_FALSE(target.draws.empty());
    // The bounds are in screen pixels, and the drawn rectangle must reach from 0 or less to at
    // least 720 and 1560, so no edge of the target is left bare.
    const eng::RectF drawn = target.draws.front().bounds;
    EXPECT_LE(drawn.x, 0.0f);
    EXPECT_LE(drawn.y, 0.0f);
    EXPECT_GE(drawn.x + drawn.width, 720.0f);
    EXPECT_GE(drawn.y + drawn.height, 1560.0f);
}

TEST_F(BackgroundBehaviorTest, TheFullGameShowsThePictureOfTheLevelsRow) {
    FullGame(Json::array({Row(1, "1_1", 1, 10), Row(2, "1_2", 11, 20)}));
    BackgroundBehavior* bg = Make(TEMPLATE_3);
    ASSERT_NE(bg, nullptr);
    // Creation alone keeps the template's picture; RefreshBg puts the level's picture in its
    // place.
    ASSERT_EQ(Shown(*bg->spriteRenderer.Get()), Picture("3_1"));
    struct Case {
        int levelIndex;
        const char* bgPath;
    };
    const Case cases[] = {{0, "1_1"}, {10, "1_2"}, {19, "1_2"}, {20, "1_1"} /* beyond every row */, {-1, "1_1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        bg->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        Refresh(*bg, c.levelIndex);
        EXPECT_EQ(Shown(*bg->spriteRenderer.Get()), Picture(c.bgPath));
        ExpectRefreshedScale(*bg);
    }
    EXPECT_EQ(bg->LoadedPictureCount(), 2U) << "each picture loaded once";
}

TEST_F(BackgroundBehaviorTest, TwoLevelsOfOneRowKeepThePictureAndSetTheScaleAgain) {
    FullGame(Json::array({Row(1, "1_1", 1, 10)}));
    BackgroundBehavior* bg = Make(TEMPLATE_2);
    ASSERT_NE(bg, nullptr);
    // Indices 2 and 7 are levels 3 and 8, both in the row 1 to 10. The second refresh must leave
    // the very same sprite object, compared by pointer, yet overwrite the scale of 2.
    Refresh(*bg, 2);
    const std::shared_ptr<const eng::Sprite> first = bg->spriteRenderer.Get()->sprite();
    EXPECT_EQ(Shown(*bg->spriteRenderer.Get()), Picture("1_1"));
    ExpectRefreshedScale(*bg);
    bg->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    Refresh(*bg, 7);
    EXPECT_EQ(bg->spriteRenderer.Get()->sprite(), first);
    ExpectRefreshedScale(*bg);
    EXPECT_EQ(bg->LoadedPictureCount(), 1U);
}

TEST_F(BackgroundBehaviorTest, AnEmptyPathOrAMissingPictureKeepsTheCurrentOne) {
    FullGame(Json::array({Row(1, "", 1, 10), Row(2, "no_such", 11, 20), Row(3, "1_2", 21, 30)}));
    BackgroundBehavior* bg = Make(TEMPLATE_1);
    ASSERT_NE(bg, nullptr);
    // What stays is the picture shown last, not the template's: index 5 is level 6 with the empty
    // path, and after index 20 put up 1_2 it keeps 1_2. The scale is set even when no picture
    // changes.
    const std::pair<int, const char*> cases[] = {
        {0, "1_1"} /* the template's */, {10, "1_1"}, {20, "1_2"}, {5, "1_2"}, {15, "1_2"}};
    for (const auto& [levelIndex, bgPath] : cases) {
        SCOPED_TRACE(levelIndex);
        Refresh(*bg, levelIndex);
        EXPECT_EQ(Shown(*bg->spriteRenderer.Get()), Picture(bgPath));
        ExpectRefreshedScale(*bg);
    }
}

TEST_F(BackgroundBehaviorTest, ADevelopmentRunKeepsTheTemplatesPicture) {
    datatest::LoadTables({{"game_tbgamebgshow", Json::array({Row(1, "1_2", 1, 100)})}});
    Register();
    GameData::SetBFromStartScene(false);
    BackgroundBehavior* bg = Make(TEMPLATE_2);
    ASSERT_NE(bg, nullptr);
    // Indices 0 and 50 fall in the row that names 1_2 and 500 in none, and in each case the table
    // is passed over: the picture stays 2_1 and none is loaded.
    for (const int levelIndex : {0, 50, 500}) {
        SCOPED_TRACE(levelIndex);
        Refresh(*bg, levelIndex);
        EXPECT_EQ(bg->spriteRenderer.Get()->spritePath(), Picture("2_1"));
        ExpectRefreshedScale(*bg);
    }
    EXPECT_EQ(bg->LoadedPictureCount(), 0U);
}

TEST_F(BackgroundBehaviorTest, DestroyingItReleasesThePicturesItLoaded) {
    FullGame(Json::array({Row(1, "1_3", 1, 10)}));
    BackgroundBehavior* bg = Make(TEMPLATE_3);
    ASSERT_NE(bg, nullptr);
    // Counted after the template is made, so its own texture is in the number and the refresh
    // alone accounts for the extra one.
    const std::size_t before = eng::TextureCache::CachedCount();
    Refresh(*bg, 0);
    ASSERT_EQ(eng::TextureCache::CachedCount(), before + 1);
    // A weak pointer watches the texture without keeping it alive; a shared one would make the
    // last check fail.
    const std::weak_ptr<const eng::Texture> texture = bg->spriteRenderer.Get()->sprite()->texture();
    eng::Destroy(bg->node());
    Step();
    EXPECT_EQ(eng::TextureCache::CachedCount(), before);
    EXPECT_TRUE(texture.expired()) << "nothing else holds the level's picture";
}

/// The level controller over a database whose background entries name the shipped templates.
class BackgroundBehaviorControllerTest : public BackgroundBehaviorTest {
protected:
    // Builds a one-level database with four kinds and the given background entries, then a
    // controller on it. The database must be assigned before Init, which creates the background
    // when there is a third entry.
    LevelController* MakeController(std::vector<board::BackgroundData> backgrounds) {
        m_db = board::LevelDatabase::Create({boardtest::MakeLevel({boardtest::Block(2, 2)})}, boardtest::Kinds({4}), {},
                                            std::move(backgrounds));
        LevelController* controller = eng::Node::Create("LevelController")->AddComponent<LevelController>();
        controller->database = m_db;
        controller->Init();
        return controller;
    }
    static std::size_t BackgroundCount() {
        return eng::SceneManager::FindObjectsOfType<BackgroundBehavior>(true).size();
    }

private:
    std::shared_ptr<board::LevelDatabase> m_db;
};

TEST_F(BackgroundBehaviorControllerTest, TheControllerCreatesTheThirdEntrysBackgroundOnceAndRefreshesIt) {
    FullGame(Json::array({Row(1, "1_2", 1, 10)}));
    struct Case {
        const char* name;
        std::string third;
    };
    const Case cases[] = {{"without the extension", TEMPLATE_3}, {"with it", std::string(TEMPLATE_3) + ".json"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, since an existing background is only refreshed and the second
        // case would then not create its own.
        LevelController::Background = nullptr;
        LevelController::LoadedLevelIndex = 0; // a destroyed controller leaves -1
        LevelController* controller = MakeController({{TEMPLATE_1, 0, 1}, {TEMPLATE_2, 100, 2}, {c.third, 200, 3}});
        BackgroundBehavior* bg = LevelController::Background.Get();
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->node()->name(), "LevelBackground_3(Clone)");
        EXPECT_EQ(Shown(*bg->spriteRenderer.Get()), Picture("1_2")) << "refreshed at creation";
        ExpectRefreshedScale(*bg);
        EXPECT_NEAR(bg->transform().position().z, -10.0f + 1000.0f - 0.01f, 1e-3f);
        // Changing the scale first shows that the second LoadBackground refreshes: the same object
        // stays, the count remains 1 and the scale is back.
        bg->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        controller->LoadBackground(nullptr);
        EXPECT_EQ(LevelController::Background.Get(), bg);
        EXPECT_EQ(BackgroundCount(), 1U);
        ExpectRefreshedScale(*bg);
        eng::Destroy(controller->node());
        eng::Destroy(bg->node());
        Step();
    }
}

// The controller takes the entry at the third place, so a list of one gives it nothing to create
// and the static pointer stays null.
TEST_F(BackgroundBehaviorControllerTest, NoEntryToTakeMeansNoBackground) {
    MakeController({{TEMPLATE_1, 0, 1}});
    EXPECT_EQ(LevelController::Background.Get(), nullptr);
    EXPECT_EQ(BackgroundCount(), 0U);
}

} // namespace
