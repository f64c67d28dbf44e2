/*
 * Tests how a canvas takes its size from the screen, how nested canvases sort and become roots,
 * and when a frame may skip placing the page. The skipping tests share one page, built in SetUp
 * from fitted layout groups and a free corner, and compare snapshots of its rectangles before and
 * after a change. The static counters of Canvas tell whether a frame placed the page or skipped
 * it. Frames run only through Step, so the number of steps between a change and a check matters.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneChanges.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engtest {
namespace {

using eng::Vec2;
using eng::Vec3;

class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, RootCanvasCoversTheScreenInScaledUnits) {
    eng::Screen::SetSize(1080, 1920);
    eng::Node* n = MakeCanvas();
    auto* scaler = n->AddComponent<eng::CanvasScaler>();
    scaler->SetUiScaleMode(eng::ScaleMode::ScaleWithScreenSize);
    scaler->SetMatchWidthOrHeight(0.0f);
    // Places the canvas at once; no frame is stepped in this test.
    eng::Canvas::ForceUpdateCanvases();

    auto* rt = n->GetComponent<eng::RectTransform>();
    EXPECT_TRUE(eng::NearlyEqual(rt->rect().size(), {720, 1280}, 1e-3f));
    const auto corners = rt->GetWorldCorners();
    EXPECT_TRUE(eng::NearlyEqual(corners[0], Vec3{0, 0, 0}, 1e-2f));
    EXPECT_TRUE(eng::NearlyEqual(corners[2], Vec3{1080, 1920, 0}, 1e-2f));
    EXPECT_FLOAT_EQ(n->GetComponent<eng::Canvas>()->scaleFactor(), 1.5f);
}

TEST_F(CanvasTest, ScreenResizeIsFollowedByTheNextFrame) {
    eng::Node* n = MakeCanvas();
    eng::RectTransform* fill = MakeRect(n, "Fill", {}, {})->GetComponent<eng::RectTransform>();
    fill->Stretch();
    eng::Screen::SetSize(800, 600);
    Step();
    EXPECT_TRUE(eng::NearlyEqual(fill->rect().size(), {800, 600}));
    // The canvas has no scaler, so units equal pixels and the centre of the stretched rect is half
    // of 800 x 600.
    EXPECT_TRUE(eng::NearlyEqual(fill->transform().position().xy(), {400, 300}));
}

TEST_F(CanvasTest, NestedCanvasSortsWithItsParentUnlessItOverrides) {
    eng::Node* root = MakeCanvas("Root", 5);
    eng::Node* inner = eng::Node::Create("Inner", root);
    inner->AddComponent<eng::RectTransform>();
    auto* innerCanvas = inner->AddComponent<eng::Canvas>();
    innerCanvas->SetSortingOrder(40);

    EXPECT_FALSE(innerCanvas->isRootCanvas());
    EXPECT_EQ(innerCanvas->rootCanvas(), root->GetComponent<eng::Canvas>());
    // The inner order of 40 is stored but has no effect until overrideSorting is on; until then
    // the root's 5 counts.
    EXPECT_EQ(innerCanvas->effectiveSortingOrder(), 5);
    innerCanvas->SetOverrideSorting(true);
    EXPECT_EQ(innerCanvas->effectiveSortingOrder(), 40);
}

TEST_F(CanvasTest, DisablingAnOuterCanvasMakesTheInnerOneARoot) {
    eng::Node* root = MakeCanvas("Root");
    eng::Node* inner = MakeCanvas("Inner", 0, root);
    auto* innerCanvas = inner->GetComponent<eng::Canvas>();
    EXPECT_FALSE(innerCanvas->isRootCanvas());
    // The inner canvas is asked again without a Step in between, so its root status must follow
    // the outer canvas's enabled flag directly.
    root->GetComponent<eng::Canvas>()->SetEnabled(false);
    EXPECT_TRUE(innerCanvas->isRootCanvas());
}

/// A page at rest: a fitted column (a label, a row of two cells, an icon) and a badge in a corner.
class CanvasPlacementTest : public UiFixture {
protected:
    // Runs several times on the same object, because tests below call TearDown and SetUp
    // themselves to get a fresh page. The single pointers are simply overwritten, but cells grows
    // by push_back and has to be emptied first, or cells[0] would still point into an earlier
    // page.
    void SetUp() override {
        UiFixture::SetUp();
        cells.clear();
        // Gives sprites a size without loading them: "big" is 200 x 90, any other path 50 x 40.
        // Switching the icon from "small" to "big" therefore changes the size it asks for.
        eng::SpriteSizes::SetProvider([](std::string_view path) -> std::optional<Vec2> {
            return path == "big" ? Vec2{200, 90} : Vec2{50, 40};
        });
        root = MakeCanvas();
        scaler = root->AddComponent<eng::CanvasScaler>();
        eng::Node* panelNode = MakeRect(root, "Panel", {-300, 700}, {10, 10});
        panel = panelNode->GetComponent<eng::RectTransform>();
        // A top left pivot keeps that corner in place, so the fitted panel grows to the right and
        // downwards.
        panel->SetPivot({0, 1});
        column = panelNode->AddComponent<eng::VerticalLayoutGroup>();
        // The column sets its children's sizes from here on, so the 10 x 10 given to the label,
        // row and icon is only a starting value. The row does the same for its cells.
        column->SetChildControlWidth(true);
        column->SetChildControlHeight(true);
        auto* fitter = panelNode->AddComponent<eng::ContentSizeFitter>();
        fitter->SetHorizontalFit(eng::FitMode::PreferredSize);
        fitter->SetVerticalFit(eng::FitMode::PreferredSize);
        label = MakeRect(panelNode, "Label", {}, {10, 10})->AddComponent<eng::Text>();
        label->SetFontSize(30);
        label->SetText("Coins");
        eng::Node* rowNode = MakeRect(panelNode, "Row", {}, {10, 10});
        row = rowNode->AddComponent<eng::HorizontalLayoutGroup>();
        row->SetChildControlWidth(true);
        row->SetChildControlHeight(true);
        rowElement = rowNode->AddComponent<eng::LayoutElement>();
        rowElement->SetPreferredHeight(80);
        for (const char* name : {"A", "B"}) {
            eng::Node* cell = MakeRect(rowNode, name, {}, {10, 10});
            auto* e = cell->AddComponent<eng::LayoutElement>();
            e->SetPreferredWidth(name[0] == 'A' ? 100.0f : 60.0f);
            e->SetPreferredHeight(80);
            cells.push_back(cell);
        }
        icon = MakeImage(panelNode, "Icon", {}, {10, 10});
        icon->SetSprite("small");
        eng::Node* cornerNode = MakeRect(root, "Corner", {-60, -60}, {120, 120});
        corner = cornerNode->GetComponent<eng::RectTransform>();
        // Pinned to the top right of the canvas and outside the column: no layout group rewrites
        // the corner or its badge, so a position set by code stays there, unlike that of a cell.
        corner->SetAnchors({1, 1}, {1, 1});
        badge = MakeRect(cornerNode, "Badge", {20, 20}, {30, 30});
    }

    /// Where every rectangle of the page is and how big.
    std::vector<float> Placement() const {
        std::vector<float> out;
        Walk(*root, out);
        return out;
    }
    // Goes depth first and adds x and y of four corners, eight floats, for each node that has a
    // RectTransform. Nodes without one are still descended into, and inactive ones are not left
    // out. The order follows the hierarchy, so a new sibling order or parent can change the result
    // as well as a move can.
    static void Walk(const eng::Node& n, std::vector<float>& out) {
        if (const auto* rt = n.GetComponent<eng::RectTransform>()) {
            for (const Vec3& c : rt->GetWorldCorners()) {
                out.insert(out.end(), {c.x, c.y});
            }
        }
        for (int i = 0; i < n.childCount(); ++i) {
            Walk(*n.GetChild(i), out);
        }
    }

public:
    // Public because the change functions below reach these through a CanvasPlacementTest
    // reference, which a derived test class may not do with protected members.
    eng::Node* root = nullptr;
    eng::CanvasScaler* scaler = nullptr;
    eng::RectTransform* panel = nullptr;
    eng::VerticalLayoutGroup* column = nullptr;
    eng::Text* label = nullptr;
    eng::HorizontalLayoutGroup* row = nullptr;
    eng::LayoutElement* rowElement = nullptr;
    std::vector<eng::Node*> cells;
    eng::Image* icon = nullptr;
    eng::RectTransform* corner = nullptr;
    eng::Node* badge = nullptr;
};

TEST_F(CanvasPlacementTest, AFrameAtRestSkipsThePlacementAndAChangeIsPlacedAsEveryFrameWould) {
    // What the snapshot must show two frames after the change: Moved expects a difference, PutBack
    // the old values. MovedAtTheEndOfTheFrame expects a difference too, but whether the first
    // frame was skipped is not checked, since Destroy takes effect only when that frame ends.
    enum Shows : int { Moved = 0, PutBack = 1, MovedAtTheEndOfTheFrame = 2 };
    struct Case {
        const char* what;
        std::function<void(CanvasPlacementTest&)> change;
        Shows shows = Moved;
    };
    const std::vector<Case> cases = {
        {"a label's text", [](CanvasPlacementTest& t) { t.label->SetText("Coins and gems"); }},
        {"a label's size", [](CanvasPlacementTest& t) { t.label->SetFontSize(44); }},
        {"an active flag", [](CanvasPlacementTest& t) { t.cells[1]->SetActive(false); }},
        {"a rect's size", [](CanvasPlacementTest& t) { t.corner->SetSizeDelta({200, 90}); }},
        {"a rect's anchors", [](CanvasPlacementTest& t) { t.corner->SetAnchors({0, 0}, {0, 0}); }},
        {"a rect's pivot", [](CanvasPlacementTest& t) { t.panel->SetPivot({0.5f, 0.5f}); }},
        {"the screen size", [](CanvasPlacementTest&) { eng::Screen::SetSize(800, 1200); }},
        {"the canvas scaler", [](CanvasPlacementTest& t) { t.scaler->SetScaleFactor(2); }},
        {"a preferred size", [](CanvasPlacementTest& t) { t.cells[0]->GetComponent<eng::LayoutElement>()->SetPreferredWidth(150); }},
        {"a group's spacing", [](CanvasPlacementTest& t) { t.row->SetSpacing(20); }},
        {"a group's padding", [](CanvasPlacementTest& t) { t.column->SetPadding({5, 6, 7, 8}); }},
        {"the sibling order", [](CanvasPlacementTest& t) { t.cells[1]->SetSiblingIndex(0); }},
        {"a child added", [](CanvasPlacementTest& t) { t.MakeRect(t.row->node(), "C", {}, {40, 40}); }},
        {"a child destroyed", [](CanvasPlacementTest& t) { eng::Destroy(t.cells[0]); }, MovedAtTheEndOfTheFrame},
        {"a layout element switched off",
         [](CanvasPlacementTest& t) { t.cells[0]->GetComponent<eng::LayoutElement>()->SetEnabled(false); }},
        {"a cell moved by code", [](CanvasPlacementTest& t) { t.cells[0]->transform().SetLocalPosition({3, 4, 0}); }, PutBack},
        {"a badge moved by a tween", [](CanvasPlacementTest& t) { t.badge->transform().SetLocalPosition({25, 15, 0}); }},
        {"a cell scaled", [](CanvasPlacementTest& t) { t.cells[1]->transform().SetLocalScale({2, 2, 1}); }},
        {"an image's sprite", [](CanvasPlacementTest& t) { t.icon->SetSprite("big"); }},
        {"a node reparented", [](CanvasPlacementTest& t) { (void)t.badge->SetParent(t.panel->node(), false); }},
    };
    eng::Canvas::SetCheckSkippedPlacement(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new page, so changes don't pile up. The first round replaces the
        // page that the test framework set up, and the framework's own TearDown removes the last
        // one.
        TearDown();
        SetUp();
        eng::Canvas::SetCheckSkippedPlacement(true);
        // Lets the new page settle before the counter is read. The count is kept as a base and
        // compared by difference: three more frames without a change must add exactly three skips.
        Step(3);
        const std::uint64_t atRest = eng::Canvas::skippedPlacements();
        Step(3);
        EXPECT_EQ(eng::Canvas::skippedPlacements(), atRest + 3) << "nothing changed";
        const std::vector<float> before = Placement();
        c.change(*this);
        Step();
        if (c.shows != MovedAtTheEndOfTheFrame) {
            EXPECT_EQ(eng::Canvas::skippedPlacements(), atRest + 3) << "placed in the frame after the change";
        }
        // The second frame gives a destroyed cell time to leave the layout and the row time to
        // close up before the snapshot is compared.
        Step();
        if (c.shows == PutBack) {
            EXPECT_EQ(Placement(), before) << "the group puts it back, as it did every frame";
        } else {
            EXPECT_NE(Placement(), before);
        }
        Step(3);
        EXPECT_GT(eng::Canvas::skippedPlacements(), atRest + 3) << "at rest again";
        // Skipped placements ran anyway: none would have moved anything.
        EXPECT_EQ(eng::Canvas::missedPlacements(), 0u);
    }
    // The switch is static and would otherwise stay on for the tests that run after this one.
    eng::Canvas::SetCheckSkippedPlacement(false);
}

// Compares three ways to the same page: placing only after a text change, placing everything
// again, and building the page anew with that text. Exact equality of the floats is asked for, so
// a size left over from the old text would show.
TEST_F(CanvasPlacementTest, ANewTextAfterRestFitsThePanelAsAFreshPageDoes) {
    Step(4);
    ASSERT_GT(eng::Canvas::skippedPlacements(), 0u);
    label->SetText("Coins and gems");
    Step();
    const std::vector<float> changed = Placement();
    eng::SceneChanges::Note(); // the next frame places everything again
    Step();
    EXPECT_EQ(Placement(), changed);
    // The rebuild replaces label, so the text below goes to the new page's label; a copy of the
    // old pointer would not survive this.
    TearDown();
    SetUp();
    label->SetText("Coins and gems");
    Step(2);
    EXPECT_EQ(Placement(), changed) << "the same as a page that had that text from the start";
}

} // namespace
} // namespace engtest
