/*
 * Tests the order, placement and reuse of what the scene renderer draws. The first group renders
 * into a recording renderer and checks names, bounds and clears as numbers. The other two groups
 * draw each scene twice, once through a renderer that keeps copies of earlier frames and once
 * through one with keeping switched off, and demand identical pixels. Counters on the keeping
 * renderer then tell whether a frame was copied whole, copied in part or drawn. A copy is made on
 * the second equal frame and used from the third, which explains the runs of still frames.
 */
#include "engine/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/camera/Camera.h"
#include "engine/render/RenderFakes.h"
#include "engine/camera/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/RenderSetup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

// Draws go to a 720 x 1560 recording target, so world (0, 0) lands on pixel (360, 780) in the
// default view, and the bounds expected below are worked out from there.
class SceneRendererTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Screen::Reset();
    }

    /// A 1 x 1 unit sprite renderer named name.
    eng::SpriteRenderer* Sprite(const std::string& name, eng::Node* parent = nullptr, int order = 0, int layer = 0,
                                float z = 0) {
        eng::Node* n = eng::Node::Create(name, parent);
        // With the default view a larger z is farther away, so it is drawn earlier among sprites
        // of equal layer and order.
        n->transform().SetLocalPosition({0, 0, z});
        auto* r = n->AddComponent<eng::SpriteRenderer>();
        r->SetSprite(m_sprite);
        r->SetSortingOrder(order);
        r->SetSortingLayer(layer);
        return r;
    }
    static eng::Node* Group(const std::string& name, int order, eng::Node* parent = nullptr) {
        eng::Node* n = eng::Node::Create(name, parent);
        n->AddComponent<eng::SortingGroup>()->SetSortingOrder(order);
        return n;
    }

    // Renders once and names the renderers in drawing order. With several cameras the names cover
    // the last camera alone, while m_renderer.draws holds the draws of them all. Only draws is
    // emptied here; clears keeps growing, so a test that counts clears should call this once.
    std::vector<std::string> DrawnNames() {
        m_renderer.draws.clear();
        m_scene.Render(m_renderer);
        std::vector<std::string> names;
        for (const auto* r : m_scene.lastDrawn()) {
            names.push_back(r->node()->name());
        }
        return names;
    }

    std::shared_ptr<const eng::Sprite> m_sprite =
        eng::Sprite::FromTexture(eng::Texture::Solid(100, 100, {255, 255, 255, 255}, "white"));
    // Must stay declared before m_renderer, which is handed a reference to it on construction;
    // members are built in the order of declaration.
    FixedFontMetrics m_fonts;
    RecordingRenderer m_renderer{m_fonts};
    eng::SceneRenderer m_scene;
};

// The keys apply in turn. Layer 1 puts "front layer" last in spite of its order of -100. Among the
// four sprites of order 0, z = 3 comes first and z = -1 last, and the two at z = 0 keep the order
// they were made in.
TEST_F(SceneRendererTest, LayersThenOrdersThenTheFartherFirstThenHierarchyOrder) {
    Sprite("front layer", nullptr, -100, 1);
    Sprite("order 5", nullptr, 5);
    Sprite("near", nullptr, 0, 0, -1);
    Sprite("far", nullptr, 0, 0, 3);
    Sprite("first made");
    Sprite("second made");
    Sprite("order -5", nullptr, -5);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"order -5", "far", "first made", "second made", "near", "order 5",
                                                      "front layer"}));
}

// From outside, the whole tile counts as order 10, between "below" at 9 and "above" at 11. The
// orders inside it are compared only with each other: the inner group at -50 goes before the back
// at 1 and the face at 2, and the 99 of its sprite never leaves that group.
TEST_F(SceneRendererTest, ASortingGroupSortsItsRenderersAsOneItemAtItsOrder) {
    eng::Node* tile = Group("tile", 10);
    Sprite("tile face", tile, 2);
    Sprite("tile back", tile, 1);
    eng::Node* inner = Group("inner", -50, tile);
    Sprite("inner sprite", inner, 99);
    Sprite("below", nullptr, 9);
    Sprite("above", nullptr, 11);
    Sprite("high order outside", nullptr, 500);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"below", "inner sprite", "tile back", "tile face", "above",
                                                      "high order outside"}));
}

TEST_F(SceneRendererTest, InactiveNodesDisabledRenderersAndEmptySpritesAreLeftOut) {
    Sprite("shown");
    Sprite("inactive")->node()->SetActive(false);
    Sprite("disabled")->SetEnabled(false);
    Sprite("no sprite")->SetSprite(nullptr);
    // The child is active itself; it is the parent's state that must keep it out.
    eng::Node* parent = eng::Node::Create("parent");
    Sprite("under inactive", parent);
    parent->SetActive(false);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"shown"}));
}

TEST_F(SceneRendererTest, WithoutACameraTheDefaultViewShowsOneHundredPixelsPerUnit) {
    Sprite("centre");
    Sprite("moved")->node()->transform().SetPosition({2, 3, 0});
    DrawnNames();
    ASSERT_EQ(m_renderer.draws.size(), 2u);
    // The sprite is 100 pixels wide and centred on (360, 780), so its corner is at 360 - 50 = 310
    // and 780 - 50 = 730.
    EXPECT_EQ(m_renderer.draws[0].bounds, (eng::RectF{310, 730, 100, 100}));
    // Screen y runs downwards while world y runs upwards: the centre moves to 360 + 200 = 560 and
    // 780 - 300 = 480, less 50 each for the corner.
    EXPECT_EQ(m_renderer.draws[1].bounds, (eng::RectF{510, 430, 100, 100}));
    ASSERT_EQ(m_renderer.clears.size(), 1u);
    EXPECT_EQ(m_renderer.clears[0], eng::Color::Black());
}

TEST_F(SceneRendererTest, CamerasDrawByDepthWithTheirClearsCullingMasksAndViews) {
    eng::Node* back = eng::Node::Create("back camera");
    back->transform().SetPosition({1, 0, -10});
    auto* backCamera = back->AddComponent<eng::Camera>();
    // The size is half the view's height in units, so 1560 / (2 x 7.8) gives 100 pixels per unit.
    backCamera->SetOrthographicSize(7.8f);
    backCamera->SetDepth(0);
    backCamera->SetClearFlags(eng::CameraClearFlags::SolidColor);
    backCamera->SetBackgroundColor({0, 0, 1, 1});
    backCamera->SetCullingMask(1 << 0);
    eng::Node* front = eng::Node::Create("front camera");
    front->transform().SetPosition({0, 0, -10});
    auto* frontCamera = front->AddComponent<eng::Camera>();
    frontCamera->SetOrthographicSize(3.9f); // twice the zoom
    frontCamera->SetDepth(1);
    // This flag leaves the colours already drawn in place, so just the back camera's clear is
    // recorded.
    frontCamera->SetClearFlags(eng::CameraClearFlags::Depth);
    frontCamera->SetCullingMask(1 << 5);
    // Enabled in the other order: depth decides.
    back->SetActive(false);
    back->SetActive(true);

    Sprite("world");
    Sprite("ui")->node()->SetLayer(5);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"ui"})) << "the last camera's sprites";
    ASSERT_EQ(m_renderer.draws.size(), 2u);
    EXPECT_EQ(m_renderer.clears, (std::vector<eng::Color>{{0, 0, 1, 1}}));
    // With the camera at x = 1 the world's origin shifts 100 pixels left, to x = 260, and the
    // sprite's corner to 210.
    EXPECT_EQ(m_renderer.draws[0].bounds, (eng::RectF{210, 730, 100, 100})) << "the back camera looks 1 unit right";
    // At 200 pixels per unit the sprite is 200 wide, and its corner is at 360 - 100 = 260 and 780
    // - 100 = 680.
    EXPECT_EQ(m_renderer.draws[1].bounds, (eng::RectF{260, 680, 200, 200}));
}

// There are no sprites, so the single draw is the second camera's clear, made as a quad over the
// whole target. Its alpha of 0.5 has to become 1, or the first camera's picture would show
// through.
TEST_F(SceneRendererTest, ASecondCameraThatClearsPaintsOverWhatCameBefore) {
    for (int i = 0; i < 2; ++i) {
        eng::Node* n = eng::Node::Create("camera");
        auto* camera = n->AddComponent<eng::Camera>();
        camera->SetDepth(static_cast<float>(i));
        camera->SetClearFlags(eng::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0.5f, 0, 0, 0.5f});
    }
    DrawnNames();
    ASSERT_EQ(m_renderer.draws.size(), 1u);
    EXPECT_EQ(m_renderer.draws[0].bounds, (eng::RectF{0, 0, 720, 1560}));
    EXPECT_EQ(m_renderer.draws[0].color, (eng::Color{0.5f, 0, 0, 1})) << "opaque";
}

TEST_F(SceneRendererTest, FlipsMirrorAboutThePivotAndRotationsTurnTheQuad) {
    auto* turned = Sprite("turned");
    turned->node()->transform().SetLocalEulerAngles({0, 0, 90});
    // Scaled to 200 x 100 pixels and then turned by 90 degrees, the quad is 100 wide and 200 high
    // around (360, 780). The rotation brings rounding with it, hence the tolerance in the checks.
    turned->node()->transform().SetLocalScale({2, 1, 1});
    auto* flipped = Sprite("flipped", nullptr, 1);
    // Pivot at the bottom-left corner: unflipped it would cover x 360..460, y 680..780.
    flipped->SetSprite(std::make_shared<eng::Sprite>(m_sprite->texture(), eng::RectF{0, 0, 100, 100}, eng::Vec2{0, 0}));
    // Mirroring about the pivot at (360, 780) moves the quad to the other side on both axes: x
    // 260..360 and y 780..880.
    flipped->SetFlipX(true);
    flipped->SetFlipY(true);
    DrawnNames();
    ASSERT_EQ(m_renderer.draws.size(), 2u);
    const eng::RectF b = m_renderer.draws[0].bounds;
    EXPECT_NEAR(b.width, 100, 1e-3);
    EXPECT_NEAR(b.height, 200, 1e-3);
    EXPECT_NEAR(b.x, 310, 1e-3);
    EXPECT_NEAR(b.y, 680, 1e-3);
    EXPECT_EQ(m_renderer.draws[1].bounds, (eng::RectF{260, 780, 100, 100}));
}

} // namespace
} // namespace engtest

namespace engtest {
namespace {

/// One frame of scene drawn on target, read back.
eng::PixelImage RenderedFrame(eng::SceneRenderer& scene, eng::OffscreenTarget& target) {
    scene.Render(target.renderer());
    eng::PixelImage image;
    // A non-fatal check, because gtest's fatal assertions can't be used in a function that returns
    // a value.
    EXPECT_TRUE(target.renderer().ReadPixels(image));
    return image;
}

/// The world kept as one copy on the software renderer, against a renderer that draws it sprite by sprite.
class SceneRendererKeptWorldTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Screen::Reset();
        std::string error;
        m_kept = eng::OffscreenTarget::Create(360, 780, error);
        m_fresh = eng::OffscreenTarget::Create(360, 780, error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // targets without checking for null.
        ASSERT_NE(m_kept, nullptr) << error;
        ASSERT_NE(m_fresh, nullptr) << error;
        // This renderer draws every frame in full and is the reference for the other one.
        m_freshScene.SetWorldKept(false);
    }

    eng::SpriteRenderer* Tile(const std::string& name, eng::Vec3 position, int order, eng::Color color) {
        eng::Node* n = eng::Node::Create(name);
        n->transform().SetPosition(position);
        auto* r = n->AddComponent<eng::SpriteRenderer>();
        r->SetSprite(m_face);
        r->SetSortingOrder(order);
        r->SetColor(color);
        return r;
    }
    /// The kept renderer's frame equals a fresh drawing of the same scene.
    void ExpectSameAsFresh() {
        // Each scene renderer stays with its own target through the whole test, so the copies it
        // keeps belong to that target. The comparison is byte for byte, with no tolerance, so a
        // copy that differs by one step in one channel fails.
        const eng::PixelImage kept = RenderedFrame(m_keptScene, *m_kept);
        const eng::PixelImage fresh = RenderedFrame(m_freshScene, *m_fresh);
        EXPECT_TRUE(kept.rgba == fresh.rgba);
    }

    std::shared_ptr<const eng::Sprite> m_face =
        eng::Sprite::FromTexture(eng::Texture::Solid(100, 140, {230, 220, 190, 255}, "face"));
    // The same size as m_face but another colour and partly transparent, so a change of face also
    // alters how what lies beneath shows through.
    std::shared_ptr<const eng::Sprite> m_other =
        eng::Sprite::FromTexture(eng::Texture::Solid(100, 140, {40, 160, 90, 200}, "other face"));
    std::unique_ptr<eng::OffscreenTarget> m_kept;
    std::unique_ptr<eng::OffscreenTarget> m_fresh;
    eng::SceneRenderer m_keptScene;
    eng::SceneRenderer m_freshScene;
};

// The counter rises only when a frame is taken from the copy: frame 1 is drawn, frame 2 is drawn
// and copied, and frames 3 and 4 come from the copy, which gives 2. The translucent upper tile
// makes a copy blended twice show up in the pixels.
TEST_F(SceneRendererKeptWorldTest, AWorldThatLooksTheSameTwiceIsCopiedBackAsItWas) {
    Tile("below", {0, 0, 0}, 0, eng::Color::White());
    Tile("above", {0.4f, 0.3f, 0}, 1, {1, 1, 1, 0.6f});
    ExpectSameAsFresh();
    EXPECT_EQ(m_keptScene.keptWorldFrames(), 0u);
    ExpectSameAsFresh();
    EXPECT_EQ(m_keptScene.keptWorldFrames(), 0u) << "kept on the second equal frame, drawn that frame";
    ExpectSameAsFresh();
    ExpectSameAsFresh();
    EXPECT_EQ(m_keptScene.keptWorldFrames(), 2u);
    EXPECT_EQ(m_freshScene.keptWorldFrames(), 0u);
}

TEST_F(SceneRendererKeptWorldTest, AnyChangeToATileDrawsTheWorldAgain) {
    struct Case {
        const char* what;
        std::function<void(eng::SpriteRenderer&)> change;
        /// What is left is what lay under the tile in the last frame: kept whole at once.
        bool leavesWhatWasUnder = false;
    };
    const std::vector<Case> cases = {
        {"moves", [](eng::SpriteRenderer& t) { t.transform().SetPosition({0.5f, -0.2f, 0}); }},
        {"turns", [](eng::SpriteRenderer& t) { t.transform().SetEulerAngles({0, 0, 30}); }},
        {"grows", [](eng::SpriteRenderer& t) { t.transform().SetLocalScale({1.2f, 1.2f, 1}); }},
        {"is tinted as blocked", [](eng::SpriteRenderer& t) { t.SetColor({0.6f, 0.6f, 0.6f, 1}); }},
        {"fades", [](eng::SpriteRenderer& t) { t.SetColor({1, 1, 1, 0.3f}); }},
        {"changes face", [this](eng::SpriteRenderer& t) { t.SetSprite(m_other); }},
        {"goes below", [](eng::SpriteRenderer& t) { t.SetSortingOrder(-1); }},
        {"is hidden", [](eng::SpriteRenderer& t) { t.node()->SetActive(false); }, true},
        {"is switched off", [](eng::SpriteRenderer& t) { t.SetEnabled(false); }, true},
        {"is flipped", [](eng::SpriteRenderer& t) { t.SetFlipX(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::SpriteRenderer* below = Tile("below", {0, 0, 0}, 0, eng::Color::White());
        eng::SpriteRenderer* tile = Tile("tile", {0.4f, 0.3f, 0}, 1, {1, 1, 1, 0.8f});
        // Three equal frames, so that a whole copy exists and has been used once before the
        // change.
        for (int i = 0; i < 3; ++i) {
            ExpectSameAsFresh();
        }
        // The renderer lives through all the cases and its counter runs on, so each case measures
        // from its own starting value.
        const std::uint64_t kept = m_keptScene.keptWorldFrames();
        ASSERT_GT(kept, 0u);
        c.change(*tile);
        ExpectSameAsFresh();
        EXPECT_EQ(m_keptScene.keptWorldFrames(), kept) << "drawn, not copied back";
        ExpectSameAsFresh();
        ExpectSameAsFresh();
        // Usually the first of the two still frames makes the copy and the second uses it, which
        // adds 1. When the tile vanishes, the remaining picture was already copied as the part
        // beneath it, so both frames use it and add 2.
        EXPECT_EQ(m_keptScene.keptWorldFrames(), kept + (c.leavesWhatWasUnder ? 2 : 1)) << "kept again once still";
        eng::Destroy(below->node());
        eng::Destroy(tile->node());
        // Lets the destroyed tiles go, so that the next case starts with its own two tiles only.
        Step();
    }
}

TEST_F(SceneRendererKeptWorldTest, ANewTileOrAnotherClearColourDrawsTheWorldAgain) {
    Tile("below", {0, 0, 0}, 0, eng::Color::White());
    for (int i = 0; i < 3; ++i) {
        ExpectSameAsFresh();
    }
    const std::uint64_t kept = m_keptScene.keptWorldFrames();
    Tile("new", {-0.5f, 0.5f, 0}, 3, eng::Color::White());
    ExpectSameAsFresh();
    EXPECT_EQ(m_keptScene.keptWorldFrames(), kept);
    eng::WorldView view = m_keptScene.defaultView();
    view.background = {0.2f, 0.1f, 0.4f, 1};
    m_keptScene.SetDefaultView(view);
    // Each renderer holds its own default view, so both must be given the new background or the
    // frames would differ for that reason alone.
    m_freshScene.SetDefaultView(view);
    ExpectSameAsFresh();
    EXPECT_EQ(m_keptScene.keptWorldFrames(), kept);
}

TEST_F(SceneRendererKeptWorldTest, ATileMovingOverTheBoardDrawsItOverTheKeptBoardUnderIt) {
    std::vector<eng::SpriteRenderer*> board;
    for (int i = 0; i < 8; ++i) {
        board.push_back(Tile("tile " + std::to_string(i), {-1.2f + 0.3f * i, 0.2f * (i % 3), 0}, i,
                             i % 2 == 0 ? eng::Color::White() : eng::Color{0.7f, 0.7f, 0.7f, 1}));
    }
    // Order 20 puts it above the board, whose orders run from 0 to 7, so the whole board can be
    // kept as the part beneath it.
    eng::SpriteRenderer* flying = Tile("flying", {-1.5f, -1, 0}, 20, eng::Color::White());
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        flying->transform().SetPosition({-1.5f + 0.25f * frame, -0.6f + 0.1f * frame, 0});
        ExpectSameAsFresh();
    }
    EXPECT_EQ(m_keptScene.keptWorldFrames(), 0u) << "the world moved every frame";
    // Of the 12 frames, two are allowed for drawing in full until the copy of the board exists.
    EXPECT_GE(m_keptScene.partlyKeptWorldFrames(), 10u) << "the board under the flight came from the copy";
    EXPECT_EQ(m_keptScene.lastWorldDraws(), 1u) << "only the flying tile was drawn";
    EXPECT_EQ(m_freshScene.partlyKeptWorldFrames(), 0u);
}

TEST_F(SceneRendererKeptWorldTest, AChangeUnderTheKeptPartDrawsFromThereAndIsKeptAgainOnceStill) {
    struct Case {
        const char* what;
        /// Changes the board; a tile it adds joins the board.
        std::function<void(std::vector<eng::SpriteRenderer*>&)> change;
    };
    const std::vector<Case> cases = {
        {"a tile leaves",
         [](auto& b) {
             eng::Destroy(b[3]->node());
             // The pointer has to leave the board as well: the node is gone after the next Step,
             // and the loop at the end of the case destroys whatever the board still holds.
             b.erase(b.begin() + 3);
         }},
        {"a tile is hidden", [](auto& b) { b[2]->node()->SetActive(false); }},
        {"a tile becomes free", [](auto& b) { b[4]->SetColor(eng::Color::White()); }},
        {"a tile becomes blocked", [](auto& b) { b[1]->SetColor({0.7f, 0.7f, 0.7f, 1}); }},
        {"a tile changes face", [this](auto& b) { b[5]->SetSprite(m_other); }},
        {"a tile is added under the others",
         [this](auto& b) { b.push_back(Tile("new", {0.2f, -0.3f, 0}, -5, {1, 1, 1, 0.9f})); }},
        {"the board moves",
         [](auto& b) {
             for (eng::SpriteRenderer* t : b) {
                 t->transform().SetPosition(t->transform().position() + eng::Vec3{0.05f, 0, 0});
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<eng::SpriteRenderer*> board;
        for (int i = 0; i < 7; ++i) {
            board.push_back(Tile("tile " + std::to_string(i), {-1.0f + 0.3f * i, 0.15f * (i % 2), 0}, i,
                                 {0.7f, 0.7f, 0.7f, 1}));
        }
        eng::SpriteRenderer* flying = Tile("flying", {-1, -1, 0}, 20, eng::Color::White());
        // One tile flies throughout; the change lands while the board under it is kept.
        int frame = 0;
        // The frame count is captured by reference and runs on across the change, so the flight
        // never pauses and no two frames in a row are equal while it lasts.
        const auto fly = [&] {
            flying->transform().SetPosition({-1.0f + 0.2f * frame, -0.8f, 0});
            ++frame;
            ExpectSameAsFresh();
        };
        for (int i = 0; i < 4; ++i) {
            fly();
        }
        const std::uint64_t partly = m_keptScene.partlyKeptWorldFrames();
        ASSERT_GT(partly, 0u);
        c.change(board);
        Step(); // a destroyed tile goes at the end of the frame
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            fly();
        }
        // More than one of the four frames after the change must have used a copy of the board
        // again.
        EXPECT_GT(m_keptScene.partlyKeptWorldFrames(), partly + 1) << "kept again under the flight";
        const std::uint64_t whole = m_keptScene.keptWorldFrames();
        for (int i = 0; i < 3; ++i) {
            ExpectSameAsFresh();
        }
        // The first still frame equals the last one flown, so the whole copy is made there and the
        // next two frames use it.
        EXPECT_EQ(m_keptScene.keptWorldFrames(), whole + 2) << "kept whole once the flight ends";
        for (eng::SpriteRenderer* t : board) {
            eng::Destroy(t->node());
        }
        eng::Destroy(flying->node());
        Step();
    }
}

TEST_F(SceneRendererKeptWorldTest, ASpriteMovingUnderAnotherCamerasClearKeepsTheFirstCamerasWorld) {
    eng::Node* back = eng::Node::Create("back camera");
    back->transform().SetPosition({0, 0, -10});
    auto* backCamera = back->AddComponent<eng::Camera>();
    backCamera->SetOrthographicSize(3.9f);
    backCamera->SetDepth(0);
    backCamera->SetClearFlags(eng::CameraClearFlags::SolidColor);
    backCamera->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1});
    backCamera->SetCullingMask(1 << 0);
    eng::Node* front = eng::Node::Create("front camera");
    front->transform().SetPosition({0, 0, -10});
    auto* frontCamera = front->AddComponent<eng::Camera>();
    frontCamera->SetOrthographicSize(3.9f);
    frontCamera->SetDepth(1);
    frontCamera->SetClearFlags(eng::CameraClearFlags::Depth);
    frontCamera->SetCullingMask(1 << 5);
    Tile("back tile", {0, 0, 0}, 0, eng::Color::White());
    eng::SpriteRenderer* moving = Tile("front tile", {0, 0, 0}, 0, {1, 1, 1, 0.7f});
    // Layer 5 matches the front camera's mask of 1 << 5, while the back tile stays on a layer seen
    // by the back camera.
    moving->node()->SetLayer(5);
    eng::SpriteRenderer* still = Tile("front tile above", {0.5f, 0.5f, 0}, 1, {0.4f, 0.9f, 0.4f, 1});
    still->node()->SetLayer(5);
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        moving->transform().SetPosition({0.2f * frame, -0.1f * frame, 0});
        ExpectSameAsFresh();
    }
    // Six frames are drawn, and again the first two may be needed to build the copy.
    EXPECT_GE(m_keptScene.partlyKeptWorldFrames(), 4u);
    EXPECT_EQ(m_keptScene.lastWorldDraws(), 2u) << "the moving tile and the one over it";
    // From here the front camera paints over the back camera's picture. The pixels must still
    // match when what was kept beneath it is no longer visible.
    frontCamera->SetClearFlags(eng::CameraClearFlags::SolidColor);
    frontCamera->SetBackgroundColor({0.5f, 0, 0, 1});
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        ExpectSameAsFresh();
    }
}


/// Canvases kept with the world: a graphic that changes is drawn over the copy of what lies under it.
class SceneRendererKeptCanvasTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        eng::InstallRendering();
        std::string error;
        m_kept = eng::OffscreenTarget::Create(720, 1560, error);
        m_fresh = eng::OffscreenTarget::Create(720, 1560, error);
        ASSERT_NE(m_kept, nullptr) << error;
        ASSERT_NE(m_fresh, nullptr) << error;
        m_freshScene.SetWorldKept(false);
    }
    void TearDown() override {
        eng::UninstallRendering();
        UiFixture::TearDown();
    }
    void ExpectSameAsFresh() {
        // One step serves both drawings, so the two renderers see the canvas in the same state.
        Step();
        const eng::PixelImage kept = RenderedFrame(m_keptScene, *m_kept);
        const eng::PixelImage fresh = RenderedFrame(m_freshScene, *m_fresh);
        EXPECT_TRUE(kept.rgba == fresh.rgba);
    }

    std::unique_ptr<eng::OffscreenTarget> m_kept;
    std::unique_ptr<eng::OffscreenTarget> m_fresh;
    eng::SceneRenderer m_keptScene;
    eng::SceneRenderer m_freshScene;
};

// The graphics are drawn in the order they are made: background, logo, quote, bar, frame. What
// comes before the first changed one can be copied, and everything from it on must be drawn again,
// because later graphics may overlap it.
TEST_F(SceneRendererKeptCanvasTest, AMovingGraphicIsDrawnOverTheKeptGraphicsUnderItAndTheRestAfterIt) {
    eng::Node* page = MakeCanvas("Page", 0);
    MakeImage(page, "Background", {0, 0}, {720, 1560})->SetColor({0.2f, 0.3f, 0.5f, 1});
    MakeImage(page, "Logo", {0, 500}, {300, 200})->SetColor({0.9f, 0.7f, 0.2f, 0.8f});
    eng::Text* quote = MakeRect(page, "Quote", {0, 100}, {600, 120})->AddComponent<eng::Text>();
    quote->SetText("To know what you know");
    quote->SetFontSize(32);
    eng::Image* bar = MakeImage(page, "Bar", {-200, -500}, {40, 30});
    MakeImage(page, "Frame", {0, -500}, {500, 50})->SetColor({1, 1, 1, 0.3f});
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        // The width grows from 40 to 390 over the eight frames, so the bar differs in each one.
        bar->rectTransform()->SetSizeDelta({40.0f + 50.0f * frame, 30});
        ExpectSameAsFresh();
    }
    EXPECT_EQ(m_keptScene.lastCanvasDraws(), 2u) << "the bar and the frame over it, over the kept page";
    EXPECT_EQ(m_freshScene.lastCanvasDraws(), 5u);

    // The quote is third of the five, so it, the bar and the frame are drawn: 3. The next frame is
    // equal and makes the whole copy, and the one after that needs no draws.
    quote->SetText("and what you do not know");
    ExpectSameAsFresh();
    EXPECT_EQ(m_keptScene.lastCanvasDraws(), 3u) << "drawn from the changed label on";
    ExpectSameAsFresh();
    ExpectSameAsFresh();
    EXPECT_EQ(m_keptScene.lastCanvasDraws(), 0u) << "a still page comes whole from the copy";
}

} // namespace
} // namespace engtest
