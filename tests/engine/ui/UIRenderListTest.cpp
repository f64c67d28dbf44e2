/*
 * Builds small canvas trees and checks the draw items the render list makes of them. The checks
 * cover the drawing order, screen corners and colours, which graphics are left out, how masks
 * clip, and what a text item carries. The helpers build the list again on each call, so a test can
 * change the tree freely and then ask. No frames are stepped here: the list has to reflect the
 * tree as it stands when built.
 */
#include "engine/ui/UIRenderList.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

using eng::UIDrawItem;
using eng::UIRenderList;
using eng::Vec2;

class UIRenderListTest : public UiFixture {
protected:
    // Returns the node names in drawing order, the first drawn first.
    std::vector<std::string> Names() {
        list.Build();
        std::vector<std::string> out;
        for (const UIDrawItem& item : list.items()) {
            out.push_back(item.graphic->node()->name());
        }
        return out;
    }
    // Returns the first item whose node has this name, or null if nothing is drawn for it. The
    // pointer leads into the list's own items, so do not keep it across another call of Find or
    // Names, which builds the list again.
    const UIDrawItem* Find(const std::string& name) {
        list.Build();
        for (const UIDrawItem& item : list.items()) {
            if (item.graphic->node()->name() == name) {
                return &item;
            }
        }
        return nullptr;
    }
    UIRenderList list;
};

TEST_F(UIRenderListTest, CanvasesDrawBySortingOrderThenHierarchy) {
    // The canvas drawn last is created first, so creation order alone would give the wrong result.
    eng::Node* top = MakeCanvas("Top", 10);
    eng::Node* base = MakeCanvas("Base", 0);
    MakeImage(top, "T1", {}, {10, 10});
    MakeImage(base, "B1", {}, {10, 10});
    eng::Image* b2 = MakeImage(base, "B2", {}, {10, 10});
    MakeImage(b2->node(), "B2child", {}, {10, 10});
    // A nested canvas made with a parent overrides sorting. With order 5 its image comes after all
    // of Base, even after B3, which follows it in the hierarchy, and before Top with 10.
    eng::Node* popup = MakeCanvas("Popup", 5, base);
    MakeImage(popup, "P1", {}, {10, 10});
    MakeImage(base, "B3", {}, {10, 10});
    const std::vector<std::string> expected = {"B1", "B2", "B2child", "B3", "P1", "T1"};
    EXPECT_EQ(Names(), expected);
}

TEST_F(UIRenderListTest, ItemsCarryScreenCornersColourAndImageFields) {
    // Twice the usual 720 x 1560 in both directions, so the scaler ends up with two pixels per UI
    // unit.
    eng::Screen::SetSize(1440, 3120);
    eng::Node* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
    scaler->SetUiScaleMode(eng::ScaleMode::ScaleWithScreenSize);
    // Applies the scaler at once, as no frame runs in this test.
    eng::Canvas::ForceUpdateCanvases();
    eng::Node* panel = MakeRect(canvas, "Panel", {}, {400, 400});
    panel->AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
    eng::Image* bar = MakeImage(panel, "Bar", {100, 0}, {200, 20});
    bar->SetColor({1, 0, 0, 0.8f});
    bar->SetSprite("Assets/GameRes/Sprites/Common/bar.png");
    bar->SetType(eng::ImageType::Filled);
    bar->SetFillMethod(eng::FillMethod::Horizontal);
    bar->SetFillAmount(0.3f);

    const UIDrawItem* item = Find("Bar");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, eng::GraphicKind::Image);
    // The screen centre is (720, 1560) and the offset of 100 units is 200 pixels, so the bar's
    // centre is (920, 1560). Its half size of 100 x 10 units becomes 200 x 20 pixels. Corners 0
    // and 2 lie diagonally opposite.
    EXPECT_TRUE(eng::NearlyEqual(item->corners[0], {920 - 200, 1560 - 20}, 1e-2f));
    EXPECT_TRUE(eng::NearlyEqual(item->corners[2], {920 + 200, 1560 + 20}, 1e-2f));
    EXPECT_NEAR(item->pixelScale, 2.0f, 1e-4f);
    // The image's own alpha times that of the group above it: 0.8 x 0.5.
    EXPECT_NEAR(item->color.a, 0.4f, 1e-6f);
    EXPECT_EQ(item->sprite, "Assets/GameRes/Sprites/Common/bar.png");
    EXPECT_EQ(item->imageType, eng::ImageType::Filled);
    EXPECT_FLOAT_EQ(item->fillAmount, 0.3f);
    EXPECT_FALSE(item->clipped);
}

TEST_F(UIRenderListTest, InvisibleGraphicsAreLeftOut) {
    eng::Node* canvas = MakeCanvas();
    MakeImage(canvas, "Shown", {}, {10, 10});
    MakeImage(canvas, "Transparent", {}, {10, 10})->SetColor({1, 1, 1, 0});
    eng::Node* hidden = MakeRect(canvas, "HiddenPanel", {}, {10, 10});
    hidden->AddComponent<eng::CanvasGroup>()->SetAlpha(0.0f);
    MakeImage(hidden, "InHiddenPanel", {}, {10, 10});
    eng::Image* empty = MakeImage(canvas, "EmptyFill", {}, {10, 10});
    empty->SetType(eng::ImageType::Filled);
    // A filled image with nothing filled has nothing to draw.
    empty->SetFillAmount(0.0f);
    MakeRect(canvas, "EmptyLabel", {}, {10, 10})->AddComponent<eng::Text>();
    eng::Image* maskImage = MakeImage(canvas, "MaskGraphic", {}, {50, 50});
    // Hides the mask's own image but keeps its effect: the children are still clipped to its
    // rectangle.
    maskImage->node()->AddComponent<eng::Mask>()->SetShowMaskGraphic(false);
    MakeImage(maskImage->node(), "Masked", {0, 0}, {10, 10});
    // Spans x 555..565, while the mask ends at 385, so it is dropped rather than listed with
    // nothing visible.
    MakeImage(maskImage->node(), "OutsideMask", {200, 0}, {10, 10});
    MakeImage(canvas, "Disabled", {}, {10, 10})->SetEnabled(false);
    MakeImage(canvas, "Inactive", {}, {10, 10})->node()->SetActive(false);
    const std::vector<std::string> expected = {"Shown", "Masked"};
    EXPECT_EQ(Names(), expected);
    const UIDrawItem* masked = Find("Masked");
    ASSERT_NE(masked, nullptr);
    EXPECT_TRUE(masked->clipped);
    EXPECT_TRUE(masked->stencil);
    // The 50 x 50 mask around the screen centre (360, 780) starts 25 to the left and 25 below it.
    EXPECT_EQ(masked->clipRect, eng::Rect(335, 755, 50, 50));
}

TEST_F(UIRenderListTest, NestedRectMasksIntersect) {
    eng::Node* canvas = MakeCanvas();
    eng::Node* outer = MakeRect(canvas, "Outer", {}, {100, 100});
    outer->AddComponent<eng::RectMask2D>();
    eng::Node* inner = MakeRect(outer, "Inner", {50, 0}, {100, 40});
    // The first padding value is the left side, as the expected rectangle shows.
    inner->AddComponent<eng::RectMask2D>()->SetPadding({10, 0, 0, 0});
    // Larger than both masks, so the clip rectangle comes from the masks alone.
    MakeImage(inner, "Item", {}, {500, 500});
    const UIDrawItem* item = Find("Item");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->stencil);
    // Outer spans x 310..410, inner 360..460 less 10 on the left.
    EXPECT_EQ(item->clipRect, eng::Rect(370, 760, 40, 40));
}

TEST_F(UIRenderListTest, TextItemsCarryTheFittedSizeAndRuns) {
    eng::Node* canvas = MakeCanvas();
    auto* label = MakeRect(canvas, "Label", {}, {100, 30})->AddComponent<eng::Text>();
    label->SetText("<color=#FFFF00>abcdef</color>");
    label->SetFontSize(50);
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMinSize(10);
    label->SetResizeTextMaxSize(50);
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    const UIDrawItem* item = Find("Label");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, eng::GraphicKind::Text);
    // The text keeps its tags, while the parsed colour is found in the runs.
    EXPECT_EQ(item->text, "<color=#FFFF00>abcdef</color>");
    ASSERT_NE(item->runs, nullptr);
    ASSERT_EQ(item->runs->size(), 1u);
    EXPECT_TRUE((*item->runs)[0].hasColor);
    // The fitted size replaces the font size of 50: one line of 25 x 1.2 = 30 just fills the
    // height.
    EXPECT_FLOAT_EQ(item->fontSize, 25.0f);
    EXPECT_EQ(item->alignment, eng::TextAnchor::MiddleCenter);
}

TEST_F(UIRenderListTest, SelectableTintIsPartOfTheColour) {
    eng::Node* canvas = MakeCanvas();
    eng::Button* b = MakeButton(canvas, "Button", {}, {100, 100});
    b->SetInteractable(false);
    const UIDrawItem* item = Find("Button");
    ASSERT_NE(item, nullptr);
    // The image colour was left at its default, so these numbers show the tint of a button that is
    // not interactable. It applies without a frame being run.
    EXPECT_NEAR(item->color.r, 0.784f, 1e-3f);
    EXPECT_NEAR(item->color.a, 0.502f, 1e-3f);
}

} // namespace
} // namespace engtest
