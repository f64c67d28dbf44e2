// The UI root, its layers and the sorting orders of new panels.
#include "framework/ui/UIModule.h"

#include <functional>

#include "engine/camera/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/modules/resource/ViewAsset.h"
#include "framework/ui/UIBlock.h"
#include "framework/ui/UIFixture.h"

using BrineFramework::PanelLayer;
using BrineFramework::PanelOpenType;
using BrineFramework::UIModule;

namespace {

class UIModuleTest : public fwtest::UIFixture {};

// Walks the JSON tree depth first and edits it in place, so the nodes and their other components
// stay as they were. A node without components or children is passed over.
void StripCanvases(fwtest::Json& node) {
    if (node.contains("components")) {
        auto& components = node["components"];
        // The index runs down because erase moves the later elements one place to the left, and a
        // rising index would then skip the one after an erased element. The test comes before the
        // decrement, so the unsigned index never wraps inside the body and an empty array gives no
        // rounds.
        for (std::size_t i = components.size(); i-- > 0;) {
            if (components[i]["type"] == "Canvas") {
                components.erase(i);
            }
        }
    }
    if (node.contains("children")) {
        for (auto& child : node["children"]) {
            StripCanvases(child);
        }
    }
}

TEST_F(UIModuleTest, InitRootBuildsTheSevenLayersFromTheShippedRoot) {
    InitRoot();
    UIModule& ui = UI();
    ASSERT_NE(ui.UIRoot(), nullptr);
    EXPECT_EQ(ui.UIRoot()->name(), "UIRoot") << "the copy's suffix is taken off";
    EXPECT_EQ(ui.UIRoot()->scene(), &eng::SceneManager::KeptScene());
    ASSERT_NE(ui.UICanvas(), nullptr);
    EXPECT_EQ(ui.UICanvas()->node(), ui.UICanvasRoot());
    EXPECT_EQ(ui.UICanvas()->renderMode(), eng::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(ui.UICanvas()->worldCamera(), ui.UICamera());
    // The shift gives 32, a mask with bit 5 as its only set bit, so a camera drawing one more
    // layer would fail here.
    EXPECT_EQ(ui.UICamera()->cullingMask(), 1 << 5) << "the UI layer only: the world is the main camera's";
    const auto* scaler = ui.UICanvasRoot()->GetComponent<eng::CanvasScaler>();
    EXPECT_EQ(scaler->uiScaleMode(), eng::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution(), (eng::Vec2{720.0f, 1560.0f}));
    ASSERT_NE(ui.UILayerRoot(), nullptr);
    EXPECT_EQ(ui.UILayerRoot()->node()->parent(), ui.UICanvasRoot());

    struct Case {
        PanelLayer layer;
        const char* node;
        int start;
    };
    // The starts lie 1000 apart and a record ends at its start plus 999, so neighbouring ranges
    // touch without overlapping. Tips covers 2000 to 2999 and Guide begins at 3000. A higher start
    // draws in front, which puts Block above the rest and Panel at the back.
    const Case cases[] = {
        {PanelLayer::Block, "Layer0-Block", 6000}, {PanelLayer::BlackBorder, "Layer1-BlackBorder", 5000},
        {PanelLayer::Top, "Layer2-Top", 4000},     {PanelLayer::Guide, "Layer3-Guide", 3000},
        {PanelLayer::Tips, "Layer4-Tips", 2000},   {PanelLayer::GM, "Layer5-GM", 1000},
        {PanelLayer::Panel, "Layer6-Panel", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        EXPECT_EQ(BrineFramework::PanelLayerNodeName(c.layer), c.node);
        eng::RectTransform* rect = ui.GetLayerRect(c.layer);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->node()->name(), c.node);
        EXPECT_EQ(rect->node()->parent(), ui.UILayerRoot()->node());
        // Anchors in opposite corners with a zero size delta make the rect follow its parent's
        // size, so a layer covers the whole layer root at whatever resolution.
        EXPECT_EQ(rect->anchorMin(), (eng::Vec2{0.0f, 0.0f}));
        EXPECT_EQ(rect->anchorMax(), (eng::Vec2{1.0f, 1.0f}));
        EXPECT_EQ(rect->sizeDelta(), (eng::Vec2{0.0f, 0.0f}));
        const auto* canvas = rect->node()->GetComponent<eng::Canvas>();
        EXPECT_TRUE(canvas->overrideSorting());
        EXPECT_EQ(canvas->sortingOrder(), c.start);
        EXPECT_EQ(canvas->sortingLayerName(), "UI");
        const auto* record = ui.GetLayerRecord(c.layer);
        EXPECT_EQ(record->startOrder, c.start);
        EXPECT_EQ(record->endOrder, c.start + 999);
    }
    EXPECT_EQ(ui.panelTransform(), ui.GetLayerRect(PanelLayer::Panel));

    eng::Node* block = ui.layerBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->name(), "LayerBlock");
    EXPECT_EQ(block->parent(), ui.GetLayerRect(PanelLayer::Block)->node());
    // The block is built together with the root but starts switched off.
    EXPECT_FALSE(block->activeSelf());
    EXPECT_NE(block->GetComponent<BrineFramework::UIBlock>(), nullptr);

    eng::Camera* camera = ui.UICamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->node()->transform().localPosition(), (eng::Vec3{0.0f, 0.0f, -1000.0f}));
    EXPECT_EQ(camera->clearFlags(), eng::CameraClearFlags::Depth);
    EXPECT_TRUE(camera->orthographic());
}

TEST_F(UIModuleTest, PoolParkingAndTheBlackBorderGoToTheirLayers) {
    InitRoot();
    eng::Node* pooled = eng::Node::Create("Pooled");
    auto* rect = pooled->AddComponent<eng::RectTransform>();
    // The scale is set away from one on purpose: the check below then proves that parking resets
    // it, which a fresh node could not show.
    pooled->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    UI().SetPoolObectToPanel(rect);
    EXPECT_EQ(pooled->parent(), UI().panelTransform()->node());
    EXPECT_EQ(pooled->transform().localScale(), (eng::Vec3{1.0f, 1.0f, 1.0f}));
    // Parking hides the node by distance: -3500 lies far to the left of the 720 units of the
    // reference width.
    EXPECT_EQ(rect->anchoredPosition(), (eng::Vec2{-3500.0f, 0.0f}));

    UI().InitBlackBorder();
    eng::Node* border = UI().blackBorder();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->parent(), UI().GetLayerRect(PanelLayer::BlackBorder)->node());
    EXPECT_NE(border->Find("lBlackImage"), nullptr);
    EXPECT_NE(border->Find("rBlackImage"), nullptr);
}

// A canvas in camera space is positioned from its camera. Were the camera a child of that canvas,
// placing the canvas would move the camera too, and both would drift a little further with every
// frame. Thirty more steps would make such a drift visible.
TEST_F(UIModuleTest, TheCanvasStaysPutInFrontOfItsCamera) {
    InitRoot();
    // The position is read only after two steps, when the canvas has been placed in front of its
    // camera.
    Step(2);
    const eng::Vec3 placed = UI().UICanvasRoot()->transform().position();
    Step(30);
    EXPECT_EQ(UI().UICanvasRoot()->transform().position(), placed) << "the camera is not moved by the canvas it places";
    EXPECT_FALSE(UI().UICamera()->node()->IsChildOf(UI().UICanvasRoot()));
}

TEST_F(UIModuleTest, ARootInTheSceneIsUsedAsItIs) {
    auto asset = BrineFramework::UILoadHelper::LoadAsset<BrineFramework::ViewAsset>(UIModule::UIRootResPath);
    ASSERT_NE(asset, nullptr);
    eng::Node* placed = asset->Instantiate(nullptr);
    // The root is looked up by name, and a copy carries a suffix after instantiation, so the plain
    // name has to be set before InitRoot runs.
    placed->SetName("UIRoot");
    InitRoot();
    EXPECT_EQ(UI().UIRoot(), placed);
    int roots = 0;
    // Both scenes are searched because InitRoot moves a root it builds into the kept scene. The
    // prefix match also counts a second copy that still has its suffix.
    for (eng::Scene* scene : {&eng::SceneManager::GetActiveScene(), &eng::SceneManager::KeptScene()}) {
        for (int i = 0; i < scene->rootCount(); ++i) {
            roots += scene->GetRoot(i)->name().starts_with("UIRoot") ? 1 : 0;
        }
    }
    EXPECT_EQ(roots, 1);
}

// Each case breaks one part of an otherwise complete root. InitRoot then has to return false and
// log the message for exactly that part once, so a message for another part or a repeated one
// fails the case.
TEST_F(UIModuleTest, AMissingPartOfTheRootStopsInitRootWithItsName) {
    struct Case {
        const char* name;
        std::function<void(fwtest::Json&)> edit; ///< null: no root asset at all
        const char* error;
    };
    // The explicit reference return type matters: without it the lambda would return a copy of the
    // JSON, and the edits would be lost. The positions rely on the shipped asset, where the canvas
    // is the first child of the root and the layer root is the second child of the canvas.
    auto canvasNode = [](fwtest::Json& root) -> fwtest::Json& { return root["children"][0]; };
    auto layerRoot = [&](fwtest::Json& root) -> fwtest::Json& { return canvasNode(root)["children"][1]; };
    // The erase positions depend on the order in the shipped asset. The scaler is component 2 of
    // the canvas node, and the layer nodes are stored from Panel upwards, so child 0 is Layer6 and
    // child 2 is Layer4. Reordering the asset means changing these numbers.
    const Case cases[] = {
        {"no root asset", nullptr, "初始化错误 没有找到UIRoot"},
        {"no canvas anywhere", [&](fwtest::Json& r) { StripCanvases(r); }, "初始化错误 没有找到Canvas"},
        {"no layer root", [&](fwtest::Json& r) { layerRoot(r)["name"] = "Layers"; }, "初始化错误 没有找到UILayerRoot"},
        {"no camera", [&](fwtest::Json& r) { canvasNode(r)["children"][0]["components"].clear(); },
         "初始化错误 没有找到UICamera"},
        {"no scaler", [&](fwtest::Json& r) { canvasNode(r)["components"].erase(2); },
         "初始化错误 没有找到UICanvasRoot - CanvasScaler"},
        {"no layer node", [&](fwtest::Json& r) { layerRoot(r)["children"].erase(2); },
         "初始化错误 没有找到Layer4-Tips"},
        {"a layer without canvas", [&](fwtest::Json& r) { layerRoot(r)["children"][0]["components"].erase(1); },
         "初始化错误 没有找到Layer6-Panel - Canvas"},
    };
    // The text is copied before the loop because the cases overwrite or delete the file, and each
    // of them must start from the unbroken root.
    const std::string shipped = *eng::Assets::LoadText(UIModule::UIRootResPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Roots left by the fixture or the previous case have to go first. InitRoot uses a root it
        // finds in the scene as it is, and would then never read the edited asset.
        for (const char* name : {"UIRoot", "UIRoot(Clone)", "Host", "[GameModule]"}) {
            eng::DestroyImmediate(eng::SceneManager::FindRoot(name));
        }
        // Assets loaded earlier are dropped, so the next load reads the changed file and not the
        // cached one.
        BrineFramework::UILoadHelper::cacheAssets().ReleaseAll();
        // An empty function is false here and selects the case in which the asset is removed
        // altogether.
        if (c.edit) {
            fwtest::Json root = fwtest::Json::parse(shipped);
            c.edit(root);
            WriteAsset("Prefabs/Main/UIRoot.json", root.dump());
        } else {
            std::filesystem::remove(dir() / "assets" / "GameRes" / "Prefabs" / "Main" / "UIRoot.json");
            // Deleting the file alone would not be enough while the engine still holds the loaded
            // asset under this path.
            eng::Assets::Release(UIModule::UIRootResPath);
        }
        BuildHost();
        // The log is cleared after the host is built, so messages from the setup do not enter the
        // count.
        m_log.Clear();
        EXPECT_FALSE(UI().InitRoot());
        EXPECT_EQ(m_log.Count(c.error), 1);
    }
}

// InitRoot is left out on purpose, so no layer has a record. The rect lookup and the order lookup
// log one message each, which makes two, and opening a panel gives null.
TEST_F(UIModuleTest, LayersWithoutARecordAreNotFound) {
    EXPECT_EQ(UI().GetLayerRect(PanelLayer::Top), nullptr);
    EXPECT_FALSE(UI().GetIncrementedSortingOrder(PanelLayer::Panel).has_value());
    EXPECT_EQ(m_log.Count("not found"), 2);
    EXPECT_EQ(UI().OpenPanel<fwtest::FullA>(), nullptr);
}

// A new panel gets the order of the topmost panel in its layer plus that panel's thickness plus 1.
// An empty layer gives its start order instead.
TEST_F(UIModuleTest, NewPanelsTakeTheirOrderFromTheStackTopOrTheirLayer) {
    InitRoot();
    WritePanel<fwtest::FullA>({.thickness = 10});
    WritePanel<fwtest::PopupA>({.type = 1, .thickness = 20});
    WritePanel<fwtest::Toast>({.type = 2, .thickness = 5});
    UIModule& ui = UI();

    auto first = ui.OpenPanel<fwtest::FullA>();
    EXPECT_EQ(first->sortingOrder(), 0);
    auto second = ui.OpenPanel<fwtest::PopupA>();
    EXPECT_EQ(second->sortingOrder(), 11) << "top order 0 + thickness 10 + 1";
    // The popup is now on top: 11 + 20 + 1 = 32.
    EXPECT_EQ(*ui.GetIncrementedSortingOrder(PanelLayer::Panel), 32);

    auto toast1 = ui.OpenPanel<fwtest::Toast>(PanelLayer::Top, PanelOpenType::Multiple);
    auto toast2 = ui.OpenPanel<fwtest::Toast>(PanelLayer::Top, PanelOpenType::Multiple);
    EXPECT_EQ(toast1->sortingOrder(), 4000);
    // The first toast has order 4000 and thickness 5, so the next free order is 4006.
    EXPECT_EQ(toast2->sortingOrder(), 4006);
    ASSERT_TRUE(ui.ClosePanel(toast2->panelId()).ok());
    ASSERT_TRUE(ui.ClosePanel(toast1->panelId()).ok());
    auto toast3 = ui.OpenPanel<fwtest::Toast>(PanelLayer::Top, PanelOpenType::Multiple);
    EXPECT_EQ(toast3->sortingOrder(), 4000) << "the layer starts again once empty";
    // No panel was opened in Guide, so it still offers its start order: the panels in Panel and
    // Top do not affect it.
    EXPECT_EQ(*ui.GetIncrementedSortingOrder(PanelLayer::Guide), 3000);
}

TEST_F(UIModuleTest, MultipleIdsCountAcrossClassesAndWrapBeforeTheMaximum) {
    InitRoot();
    WritePanel<fwtest::Toast>();
    WritePanel<fwtest::PopupA>({.type = 1});
    UIModule& ui = UI();
    auto t0 = ui.OpenPanel<fwtest::Toast>(PanelLayer::Top, PanelOpenType::Multiple);
    auto p1 = ui.OpenPanel<fwtest::PopupA>(PanelLayer::Panel, PanelOpenType::Multiple);
    auto t2 = ui.OpenPanel<fwtest::Toast>(PanelLayer::Top, PanelOpenType::Multiple);
    // An id is the class name followed by a number from one counter, which both classes and both
    // layers share. The popup takes 1, so the second toast is Toast2 and not Toast1.
    EXPECT_EQ(t0->panelId(), "Toast0");
    EXPECT_EQ(p1->panelId(), "PopupA1");
    EXPECT_EQ(t2->panelId(), "Toast2");
    EXPECT_TRUE(ui.ExistPanel("Toast2"));
    EXPECT_FALSE(ui.ExistPanel<fwtest::Toast>()) << "the class forms address the Single panel";
    EXPECT_EQ(ui.GetPanel<fwtest::Toast>("Toast0"), t0);
    EXPECT_EQ(ui.GetPanel<fwtest::PopupA>("Toast0"), nullptr) << "not a PopupA";

    // The start value is two below the largest 32-bit number, 4294967295. It is handed out once
    // and the counter then goes back to 0, so 4294967294 and 4294967295 are never used. Two more
    // calls give 0 and 1 and leave the counter at 2.
    std::uint32_t counter = 4294967293U;
    EXPECT_EQ(UIModule::TakeNameIndex(counter), 4294967293U);
    EXPECT_EQ(UIModule::TakeNameIndex(counter), 0U);
    EXPECT_EQ(UIModule::TakeNameIndex(counter), 1U);
    EXPECT_EQ(counter, 2U);
}

TEST_F(UIModuleTest, TearingTheScenesDownWithPanelsOpenIsQuiet) {
    InitRoot();
    // A background and an animation node give the teardown more to take apart than a bare panel
    // would.
    WritePanel<fwtest::FullA>({.hasBg = true});
    WritePanel<fwtest::PopupA>({.type = 1, .animNode = true});
    auto full = UI().OpenPanel<fwtest::FullA>();
    auto popup = UI().OpenPanel<fwtest::PopupA>();
    Step(2);
    m_log.Clear();
    // The scenes go without ClosePanel being called, so the panels learn of it only through the
    // destruction of their nodes. The steps afterwards give late work a chance to log something.
    eng::SceneManager::UnloadAll();
    Step(2);
    EXPECT_EQ(m_log.Count(eng::LogLevel::Error, ""), 0);
    EXPECT_EQ(m_log.Count(eng::LogLevel::Warning, ""), 0);
    EXPECT_TRUE(full->IsDestroyed());
    EXPECT_TRUE(popup->IsDestroyed());
}

} // namespace
