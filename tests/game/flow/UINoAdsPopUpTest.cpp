// The no-ads pop-up window: hidden after Init, fades and scales in on Show, out on a close button.
#include "game/flow/UINoAdsPopUp.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "kit/ui/PageManager.h"

using flow::UINoAdsPopUp;

namespace {

// Runs the no-ads window on a hand-built node tree: Show opens it, a close button closes it, and
// time is stepped past each animation to read alpha, scale and button state. The page manager
// keeps its own record of an open pop-up, so that is checked beside the window.
class UINoAdsPopUpTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engtest::RunTweensEachFrame();
        // The pop-up record is static; clearing it here and in TearDown keeps tests apart.
        kit::PageManager::ResetNotices();
        eng::Node* root = eng::Node::Create("NoAdsPopUp");
        root->AddComponent<eng::RectTransform>();
        m_panel = eng::Node::Create(UINoAdsPopUp::PANEL, root);
        m_panel->AddComponent<eng::RectTransform>();
        m_big = eng::Node::Create("BigCloseButton", m_panel)->AddComponent<eng::Button>();
        m_small = eng::Node::Create("SmallCloseButton", m_panel)->AddComponent<eng::Button>();
        m_popup = root->AddComponent<UINoAdsPopUp>();
        // Called last, when the panel and both buttons are already in the tree.
        m_popup->Init();
    }
    void TearDown() override {
        kit::PageManager::ResetNotices();
        EngineFixture::TearDown();
    }
    // SetUp adds no CanvasGroup to the root, so the one read here comes from the window itself.
    [[nodiscard]] float Alpha() const { return m_popup->node()->GetComponent<eng::CanvasGroup>()->alpha(); }
    [[nodiscard]] float PanelScale() const { return m_panel->transform().localScale().x; }

    UINoAdsPopUp* m_popup = nullptr;
    eng::Node* m_panel = nullptr;
    eng::Button* m_big = nullptr;
    eng::Button* m_small = nullptr;
};

TEST_F(UINoAdsPopUpTest, ShowFadesTheBackdropThenScalesThePanelInAndTellsThePageManager) {
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
    m_popup->Show();
    EXPECT_TRUE(m_popup->IsOpened());
    EXPECT_TRUE(kit::PageManager::IsPopupOpened());
    StepTime(UINoAdsPopUp::FADE_SECONDS + 0.02);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_LT(PanelScale(), 1.2f);
    StepTime(UINoAdsPopUp::SCALE_IN_SECONDS + 0.05);
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
    EXPECT_TRUE(m_big->interactable());
}

TEST_F(UINoAdsPopUpTest, EitherCloseButtonFadesAndScalesItOutThenHidesItsNode) {
    // Both passes use the same window, so the second also shows that it can be opened again.
    for (eng::Button* close : {m_big, m_small}) {
        SCOPED_TRACE(close->node()->name());
        m_popup->Show();
        StepTime(0.6);
        close->onClick.Invoke();
        // Checked before any time passes: either button disables both at once, so a second tap
        // cannot start another close.
        EXPECT_FALSE(m_big->interactable());
        EXPECT_FALSE(m_small->interactable());
        // The manager is told at the start of the closing, while the window is still shrinking.
        EXPECT_FALSE(kit::PageManager::IsPopupOpened());
        StepTime(UINoAdsPopUp::SCALE_OUT_SECONDS + 0.05);
        EXPECT_FALSE(m_popup->IsOpened());
        EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    }
}

} // namespace
