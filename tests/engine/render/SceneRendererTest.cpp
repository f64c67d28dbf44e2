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

namespace engtest {
namespace {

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
    FixedFontMetrics m_fonts;
    RecordingRenderer m_renderer{m_fonts};
    eng::SceneRenderer m_scene;
};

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
    EXPECT_EQ(m_renderer.draws[0].bounds, (eng::RectF{310, 730, 100, 100}));
    EXPECT_EQ(m_renderer.draws[1].bounds, (eng::RectF{510, 430, 100, 100}));
    ASSERT_EQ(m_renderer.clears.size(), 1u);
    EXPECT_EQ(m_renderer.clears[0], eng::Color::Black());
}

TEST_F(SceneRendererTest, CamerasDrawByDepthWithTheirClearsCullingMasksAndViews) {
    eng::Node* back = eng::Node::Create("back camera");
    back->transform().SetPosition({1, 0, -10});
    auto* backCamera = back->AddComponent<eng::Camera>();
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
    EXPECT_EQ(m_renderer.draws[0].bounds, (eng::RectF{210, 730, 100, 100})) << "the back camera looks 1 unit right";
    EXPECT_EQ(m_renderer.draws[1].bounds, (eng::RectF{260, 680, 200, 200}));
}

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
    turned->node()->transform().SetLocalScale({2, 1, 1});
    auto* flipped = Sprite("flipped", nullptr, 1);
    // Pivot at the bottom-left corner: unflipped it would cover x 360..460, y 680..780.
    flipped->SetSprite(std::make_shared<eng::Sprite>(m_sprite->texture(), eng::RectF{0, 0, 100, 100}, eng::Vec2{0, 0}));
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

/// The world kept as one copy on the software renderer, against a renderer that draws it sprite by sprite.
class SceneRendererKeptWorldTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Screen::Reset();
        std::string error;
        m_kept = eng::OffscreenTarget::Create(360, 780, error);
        m_fresh = eng::OffscreenTarget::Create(360, 780, error);
        ASSERT_NE(m_kept, nullptr) << error;
        ASSERT_NE(m_fresh, nullptr) << error;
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
    static eng::PixelImage Frame(eng::SceneRenderer& scene, eng::OffscreenTarget& target) {
        scene.Render(target.renderer());
        eng::PixelImage image;
        EXPECT_TRUE(target.renderer().ReadPixels(image));
        return image;
    }
    /// The kept renderer's frame equals a fresh drawing of the same scene.
    void ExpectSameAsFresh() {
        const eng::PixelImage kept = Frame(m_keptScene, *m_kept);
        const eng::PixelImage fresh = Frame(m_freshScene, *m_fresh);
        EXPECT_TRUE(kept.rgba == fresh.rgba);
    }

    std::shared_ptr<const eng::Sprite> m_face =
        eng::Sprite::FromTexture(eng::Texture::Solid(100, 140, {230, 220, 190, 255}, "face"));
    std::shared_ptr<const eng::Sprite> m_other =
        eng::Sprite::FromTexture(eng::Texture::Solid(100, 140, {40, 160, 90, 200}, "other face"));
    std::unique_ptr<eng::OffscreenTarget> m_kept;
    std::unique_ptr<eng::OffscreenTarget> m_fresh;
    eng::SceneRenderer m_keptScene;
    eng::SceneRenderer m_freshScene;
};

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
    };
    const std::vector<Case> cases = {
        {"moves", [](eng::SpriteRenderer& t) { t.transform().SetPosition({0.5f, -0.2f, 0}); }},
        {"turns", [](eng::SpriteRenderer& t) { t.transform().SetEulerAngles({0, 0, 30}); }},
        {"grows", [](eng::SpriteRenderer& t) { t.transform().SetLocalScale({1.2f, 1.2f, 1}); }},
        {"is tinted as blocked", [](eng::SpriteRenderer& t) { t.SetColor({0.6f, 0.6f, 0.6f, 1}); }},
        {"fades", [](eng::SpriteRenderer& t) { t.SetColor({1, 1, 1, 0.3f}); }},
        {"changes face", [this](eng::SpriteRenderer& t) { t.SetSprite(m_other); }},
        {"goes below", [](eng::SpriteRenderer& t) { t.SetSortingOrder(-1); }},
        {"is hidden", [](eng::SpriteRenderer& t) { t.node()->SetActive(false); }},
        {"is switched off", [](eng::SpriteRenderer& t) { t.SetEnabled(false); }},
        {"is flipped", [](eng::SpriteRenderer& t) { t.SetFlipX(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::SpriteRenderer* below = Tile("below", {0, 0, 0}, 0, eng::Color::White());
        eng::SpriteRenderer* tile = Tile("tile", {0.4f, 0.3f, 0}, 1, {1, 1, 1, 0.8f});
        for (int i = 0; i < 3; ++i) {
            ExpectSameAsFresh();
        }
        const std::uint64_t kept = m_keptScene.keptWorldFrames();
        ASSERT_GT(kept, 0u);
        c.change(*tile);
        ExpectSameAsFresh();
        EXPECT_EQ(m_keptScene.keptWorldFrames(), kept) << "drawn, not copied back";
        ExpectSameAsFresh();
        ExpectSameAsFresh();
        EXPECT_EQ(m_keptScene.keptWorldFrames(), kept + 1) << "kept again once still";
        eng::Destroy(below->node());
        eng::Destroy(tile->node());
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
    m_freshScene.SetDefaultView(view);
    ExpectSameAsFresh();
    EXPECT_EQ(m_keptScene.keptWorldFrames(), kept);
}

} // namespace
} // namespace engtest
