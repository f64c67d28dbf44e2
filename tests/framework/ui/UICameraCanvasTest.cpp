// A scene's own canvas drawn in the UI root's camera space: under every panel, for drawing and for taps.
#include "framework/ui/UICameraCanvas.h"

#include "engine/camera/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UIGraphicOrder.h"
#include "framework/ui/UIFixture.h"

using BrineFramework::UICameraCanvas;

namespace {

/// Counts the clicks of the page's button.
class PageButtonCounter : public eng::Component {
public:
    int clicks = 0;
};

class UICameraCanvasTest : public fwtest::UIFixture {
protected:
    /// A root canvas as the page manager's is (overlay, order -50) with a full-screen button.
    eng::Canvas* BuildPage(bool inCameraSpace) {
        // The whole tree is assembled detached and enters the active scene in the last statement,
        // which hands over its ownership.
        std::unique_ptr<eng::Node> root = eng::Node::CreateDetached("Pages");
        root->AddComponent<eng::RectTransform>();
        auto* canvas = root->AddComponent<eng::Canvas>();
        canvas->SetSortingOrder(-50);
        root->AddComponent<eng::GraphicRaycaster>();
        if (inCameraSpace) {
            root->AddComponent<UICameraCanvas>();
        }
        eng::Node* button = root->AddChild(eng::Node::CreateDetached("PageButton"));
        auto* rect = button->AddComponent<eng::RectTransform>();
        // Anchors from corner to corner with a zero size delta stretch the button over the full
        // canvas, so a tap that nothing above it takes counts as a page click.
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        button->AddComponent<eng::Image>();
        auto* counter = button->AddComponent<PageButtonCounter>();
        // The raw pointer is good for as long as the button, since both components live on the
        // same node.
        button->AddComponent<eng::Button>()->onClick += [counter] { ++counter->clicks; };
        m_pageButton = button;
        return eng::SceneManager::GetActiveScene().AddRoot(std::move(root))->GetComponent<eng::Canvas>();
    }
    [[nodiscard]] int PageClicks() const { return m_pageButton.Get()->GetComponent<PageButtonCounter>()->clicks; }

    // The button of the latest BuildPage call; PageClicks must be read before that page is
    // destroyed.
    eng::Ref<eng::Node> m_pageButton;
};

} // namespace

TEST_F(UICameraCanvasTest, TheCanvasJoinsTheUICameraOnceTheRootIsUp) {
    eng::Canvas* canvas = BuildPage(true);
    // The component must bear a missing UI root: it leaves the canvas alone and attaches in a
    // later frame, after InitRoot.
    Step();
    EXPECT_EQ(canvas->renderMode(), eng::RenderMode::ScreenSpaceOverlay) << "no UI root yet: as the scene made it";
    InitRoot(); // a development run brings the root up after its scene has started
    Step();
    EXPECT_EQ(canvas->renderMode(), eng::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera(), UI().UICamera());
    // Joining the camera changes the render mode and camera but must keep the order, which is what
    // holds the page below the panels.
    EXPECT_EQ(canvas->sortingOrder(), -50) << "its order is the scene's";
    EXPECT_TRUE(canvas->node()->GetComponent<UICameraCanvas>()->attached());
}

TEST_F(UICameraCanvasTest, EveryPanelLayerDrawsAboveThePages) {
    InitRoot();
    const eng::Canvas* pages = BuildPage(true);
    Step();
    // Built after the step, when the page canvas has already moved to the UI camera.
    eng::UIGraphicOrder order;
    order.Build();
    const auto& batches = order.batches();
    // Gives the index of the canvas's first batch in draw order, or -1 if it has none; a larger
    // index is drawn later and so lies on top.
    const auto at = [&](const eng::Canvas* c) {
        for (std::size_t i = 0; i < batches.size(); ++i) {
            if (batches[i].canvas == c) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    const int pageBatch = at(pages);
    // Needed for the comparisons below: with a page batch of at least 0, a layer without a batch
    // gives -1 and fails instead of slipping through.
    ASSERT_GE(pageBatch, 0);
    for (int layer = 0; layer < BrineFramework::PANEL_LAYER_COUNT; ++layer) {
        SCOPED_TRACE(layer);
        const eng::RectTransform* rect = UI().GetLayerRect(static_cast<BrineFramework::PanelLayer>(layer));
        EXPECT_GT(at(rect->node()->GetComponent<eng::Canvas>()), pageBatch);
    }
}

TEST_F(UICameraCanvasTest, ATapOnOrBesideAModalDialogNeverReachesThePageBelow) {
    struct Case {
        const char* name;
        bool inCameraSpace;
        bool onWindow; ///< on the dialog's button, else beside the window, on its shade
        int pageClicks;
        int dialogClicks;
    };
    // Without the camera space an overlay page draws above the dialog and takes the taps: the fault this mends.
    const Case cases[] = {{"on the window", true, true, 0, 1},
                          {"beside the window", true, false, 0, 0},
                          {"overlay page, on the window", false, true, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A shade that takes taps and does nothing with them.
        WritePanel<fwtest::PopupA>({.type = 1, .hasBg = true, .bgClick = 1});
        InitLoader();
        // The root outlives a pass of this loop, so only the first case builds it.
        if (UI().UICamera() == nullptr) {
            InitRoot();
        }
        eng::Canvas* pages = BuildPage(c.inCameraSpace);
        auto dialog = UI().OpenPanel<fwtest::PopupA>();
        ASSERT_NE(dialog, nullptr);
        // Lets the page join the camera and the dialog settle before the button's screen position
        // is measured.
        Step(2);
        const eng::Vec2 onButton = fwtest::CentreOf(dialog->btn()->node());
        // The button sits in the middle of a window 300 units high, so a point 500 away vertically
        // falls on the shade.
        fwtest::Tap(c.onWindow ? onButton : onButton + eng::Vec2{0.0f, 500.0f});
        EXPECT_EQ(PageClicks(), c.pageClicks);
        EXPECT_EQ(dialog->clicks, c.dialogClicks);
        // Each case starts without the last one's dialog and page; the step completes the
        // destruction before a new page is built.
        UI().DestroyAllPanel();
        eng::Destroy(pages->node());
        Step();
    }
}

TEST_F(UICameraCanvasTest, PagesAndPanelsPlaceAPointAlikeOnEveryScreen) {
    InitRoot();
    eng::Canvas* pages = BuildPage(true);
    auto* scaler = pages->node()->AddComponent<eng::CanvasScaler>(); // as the game scene's page canvas has it
    scaler->SetUiScaleMode(eng::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720.0f, 1560.0f});
    // Both nodes get the same offset from their parent, so their screen points can differ only
    // through the canvases' scaling or placement.
    const auto place = [](eng::Node* parent, const char* name) {
        eng::Node* node = parent->AddChild(eng::Node::CreateDetached(name));
        auto* rect = node->AddComponent<eng::RectTransform>();
        rect->SetAnchoredPosition({100.0f, -200.0f});
        return rect;
    };
    const eng::RectTransform* onPage = place(pages->node(), "OnPage");
    const eng::RectTransform* onPanel = place(UI().GetLayerRect(BrineFramework::PanelLayer::Panel)->node(), "OnPanel");
    // The first size equals the reference. The others scale differently by width and height: 1080
    // / 720 is 1.5 but 1920 / 1560 is about 1.23, so a page scaled by another rule than the panels
    // would show up.
    for (const eng::Vec2 size :
         {eng::Vec2{720.0f, 1560.0f}, eng::Vec2{1080.0f, 1920.0f}, eng::Vec2{1440.0f, 1440.0f}}) {
        SCOPED_TRACE(size.x);
        eng::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        // The canvases need a frame to take up the new screen size before points are compared.
        Step();
        const eng::Vec2 a = onPage->LocalPointToScreenPoint({0.0f, 0.0f});
        const eng::Vec2 b = onPanel->LocalPointToScreenPoint({0.0f, 0.0f});
        EXPECT_NEAR(a.x, b.x, 0.5f);
        EXPECT_NEAR(a.y, b.y, 0.5f);
    }
    // The screen size is global state and would otherwise carry over to later tests.
    eng::Screen::Reset();
}
