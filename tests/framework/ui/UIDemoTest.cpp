// The shipped demo scene: a popup with the dimmed background over the full-screen menu.
#include "framework/ui/demo/UIDemo.h"

#include "engine/app/SceneFiles.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIFixture.h"
#include "framework/ui/demo/UIDemoPanels.h"

using BrineFramework::GameModule;
using BrineFramework::UIDemoMain;
using BrineFramework::UIDemoPopup;

namespace {

class UIDemoTest : public fwtest::ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        fwtest::ResetUiState();
        BrineFramework::FrameworkComponents::Register();
        BrineFramework::UIDemo::Register();
        // Both caches are static; emptying them makes the demo load its own assets rather than
        // reuse those of an earlier test.
        BrineFramework::UIView::cacheAssets().Clear();
        BrineFramework::UILoadHelper::cacheAssets().Clear();
        const std::filesystem::path shipped = std::filesystem::path(MAHJONG_SOURCE_DIR) / "assets";
        // Comes after the base set-up, so that the shipped folder is the root in force; the asset
        // state is then reset and scenes are read from the same folder.
        eng::Paths::SetAssetsRoot(shipped);
        eng::Assets::Reset();
        eng::SceneManager::SetSceneSource(eng::SceneFiles::Source(shipped));
    }
    void TearDown() override {
        // Tweens and timers are dropped first, before the caches and the module fixture they may
        // still depend on go away.
        eng::Tweens::Main().Reset();
        BrineFramework::Timer::TimerManager::Instance().Reset();
        BrineFramework::UIView::cacheAssets().Clear();
        BrineFramework::UILoadHelper::cacheAssets().Clear();
        ModuleFixture::TearDown();
        fwtest::ResetUiState();
    }
};

TEST_F(UIDemoTest, ThePopupOpensOverTheMenuWithTheDimmedBackground) {
    std::string error;
    // Loads the scene at once; on failure the error text is put into the test's message.
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("UIDemo", &error)) << error;
    // One second is enough for the scene to open both panels and for the popup's opening animation
    // to end, which the scale check below relies on.
    StepTime(1.0);
    EXPECT_TRUE(m_log.Contains("UIDemo: the popup is open over the menu"));
    EXPECT_EQ(m_log.Count(eng::LogLevel::Error, ""), 0);
    BrineFramework::UIModule* ui = GameModule::UI();
    ASSERT_NE(ui, nullptr);
    auto menu = ui->GetPanel<UIDemoMain>();
    auto popup = ui->GetPanel<UIDemoPopup>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(menu->showState(), BrineFramework::UIPanelShowState::Idle) << "a popup leaves the menu shown";
    // The higher order is what draws the popup over a menu that stays shown.
    EXPECT_GT(popup->sortingOrder(), menu->sortingOrder());

    auto* blocker = BrineFramework::UIBlocker::Existing();
    ASSERT_NE(blocker, nullptr);
    // The shade hangs inside the popup's own view, so it belongs to the popup and not to the menu
    // beneath.
    EXPECT_EQ(blocker->node()->parent(), popup->viewNode());
    EXPECT_EQ(blocker->rawImage()->color().a, 0.7f);
    eng::Node* frame = popup->viewNode()->Find("Frame");
    EXPECT_EQ(frame->transform().localScale(), (eng::Vec3{1.0f, 1.0f, 1.0f})) << "the open animation is over";
    EXPECT_EQ(frame->Find("Title")->GetComponent<eng::Text>()->text(), "恭喜过关");
    const auto* fill = frame->Find("ProgressBar/Fill")->GetComponent<eng::Image>();
    EXPECT_EQ(fill->type(), eng::ImageType::Filled);
    // The bar shows its value through the fill amount, which only has an effect with the Filled
    // type checked above.
    EXPECT_FLOAT_EQ(fill->fillAmount(), UIDemoPopup::PROGRESS);

    // Tap also steps three frames, so the click has been routed and the popup closed by the next
    // line.
    fwtest::Tap(fwtest::CentreOf(frame->Find("BtnOk")));
    EXPECT_FALSE(ui->ExistPanel<UIDemoPopup>()) << "OK closes the popup";
    // The blocker is switched off rather than destroyed with the popup, which is why the pointer
    // taken earlier can still be used here.
    EXPECT_FALSE(blocker->node()->activeSelf());
}

} // namespace
