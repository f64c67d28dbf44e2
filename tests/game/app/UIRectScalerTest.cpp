// The cover fit: a background keeps its aspect ratio and covers the root canvas.
#include "game/app/UIRectScaler.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/camera/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using app::UIRectScaler;

namespace {

// Activates a background that carries a UIRectScaler, with and without a canvas above it, and
// compares its size and position afterwards. The size is set while the node is inactive, so the
// scaler finds it ready on activation. The screen size is global, so TearDown resets it for the
// tests that follow.
class UIRectScalerTest : public engtest::EngineFixture {
protected:
    void TearDown() override {
        eng::Screen::Reset();
        EngineFixture::TearDown();
    }
};

} // namespace

TEST_F(UIRectScalerTest, TheBackgroundCoversTheCanvasOnOneAxis) {
    struct Case {
        float w, h;
        float expectW, expectH;
    };
    // The canvas is 720 by 1560 and the larger of the two axis ratios wins. For 1000 by 500 the
    // ratios are 0.72 and 3.12, giving 3120 by 1560; for 500 by 2000 they are 1.44 and 0.78,
    // giving 720 by 2880. For 360 by 780 both are 2.
    const Case cases[] = {{1000, 500, 3120, 1560}, {500, 2000, 720, 2880}, {360, 780, 720, 1560}};
    eng::Screen::SetSize(720, 1560);
    eng::Node* root = eng::Node::Create("Canvas");
    root->AddComponent<eng::RectTransform>();
    root->AddComponent<eng::Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        eng::Node* background = eng::Node::Create("Bg", root);
        background->SetActive(false);
        auto* rect = background->AddComponent<eng::RectTransform>();
        rect->SetSizeDelta({c.w, c.h});
        // Starting off centre shows that the scaler also moves the background back to zero.
        rect->SetAnchoredPosition({40.0f, -12.0f});
        background->AddComponent<UIRectScaler>();
        background->SetActive(true);
        EXPECT_FLOAT_EQ(rect->sizeDelta().x, c.expectW);
        EXPECT_FLOAT_EQ(rect->sizeDelta().y, c.expectH);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.0f);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0.0f);
    }
}

TEST_F(UIRectScalerTest, OutsideACanvasNothingChanges) {
    eng::Node* loose = eng::Node::Create("Bg");
    loose->SetActive(false);
    auto* rect = loose->AddComponent<eng::RectTransform>();
    rect->SetSizeDelta({10.0f, 20.0f});
    loose->AddComponent<UIRectScaler>();
    loose->SetActive(true);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 10.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 20.0f);
}
