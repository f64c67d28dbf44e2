// The power-up purchase panel on the in-level page: its fields from the settings, a purchase that closes it, one
// that fails and keeps it, and the two close buttons.
#include "game/flow/PUUIPurchasePanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationStore.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/flow/GameFlowFixture.h"
#include "game/flow/PUBehavior.h"
#include "game/flow/PUController.h"
#include "game/flow/UIGame.h"

using flow::PUBehavior;
using flow::PUController;
using flow::PUHintSettings;
using flow::PUSettings;
using flow::PUType;
using flow::PUUIPurchasePanel;
using flow::PUUIPurchasePanelView;
using flow::UIGame;

namespace {

// Each test gets a playable level and drives the in-level page's own purchase panel: Show fills
// and opens it, and the view's buttons are pressed directly. Results are read from three sides:
// the panel's open flag, PageManager's popup state and the amount in the settings. SettingsOf
// hands out the settings that the registered behaviour holds, so a test that edits them must do so
// before Show copies them into texts.
class PUUIPurchasePanelTest : public flowtest::GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        Boot(false);
        // When one of these fatal checks fails, gtest skips the test body, so the tests can use
        // m_panel and its view without checking them again.
        ASSERT_TRUE(WaitPlayable());
        const UIGame* page = kit::PageManager::GetPage<UIGame>();
        ASSERT_NE(page, nullptr);
        m_panel = page->PurchasePanel();
        ASSERT_NE(m_panel, nullptr);
        ASSERT_NE(m_panel->View(), nullptr);
    }
    // Answers null, instead of reading through a missing behaviour, when the controller has none
    // for the type.
    static std::shared_ptr<PUSettings> SettingsOf(PUType type) {
        const PUBehavior* behaviour = PUController::GetPowerUpBehavior(type);
        return behaviour != nullptr ? behaviour->Settings() : nullptr;
    }
    // Borrowed from the page and never deleted here.
    PUUIPurchasePanel* m_panel = nullptr;
};

} // namespace

TEST_F(PUUIPurchasePanelTest, ShowFillsThePreviewTheDescriptionThePriceAndTheAmountAndOpensAPopUp) {
    EXPECT_FALSE(m_panel->IsOpened()) << "it starts hidden";
    // Nothing hides the panel between rounds, so the second and third types also prove that Show
    // replaces the fields of a panel that is already open.
    for (const PUType type : {PUType::Hint, PUType::Shuffle, PUType::Undo}) {
        SCOPED_TRACE(PUTypeName(type));
        std::shared_ptr<PUSettings> settings = SettingsOf(type);
        ASSERT_NE(settings, nullptr);
        // Fixed by hand so that the expected "x3" does not depend on the configured amount.
        settings->purchaseAmount = 3;
        m_panel->Show(settings);
        const PUUIPurchasePanelView* view = m_panel->View();
        EXPECT_EQ(view->Icon->sprite(), settings->icon);
        EXPECT_EQ(view->Description->text(), BrineFramework::LocalizeMgr::GetString(settings->description));
        EXPECT_EQ(view->Price->text(), std::to_string(settings->price));
        EXPECT_EQ(view->Amount->text(), "x3");
        EXPECT_TRUE(m_panel->IsOpened());
        EXPECT_TRUE(kit::PageManager::IsPopupOpened());
    }
}

TEST_F(PUUIPurchasePanelTest, TheDescriptionReadsTheTranslationOfItsPowerUp) {
    // Steps until a translation source has loaded; the limit of 300 steps keeps a source that
    // never arrives from hanging the test.
    for (int i = 0; i < 300 && BrineFramework::LocalizationStore::SourceCount() == 0; ++i) {
        Step();
    }
    // The expected text below is literal English, so the language is set before Show looks the
    // description up.
    BrineFramework::LocalizationStore::SetCurrentLanguage("English");
    m_panel->Show(SettingsOf(PUType::Hint));
    EXPECT_EQ(m_panel->View()->Description->text(), "Moves a matching set of tiles into the tray.");
}

TEST_F(PUUIPurchasePanelTest, ABuyThatGoesThroughAddsTheAmountAndCloses) {
    std::shared_ptr<PUSettings> settings = SettingsOf(PUType::Shuffle);
    settings->purchaseAmount = 2;
    const int before = settings->Amount();
    m_panel->Show(settings);
    m_panel->View()->BuyBtn->Press();
    // Compared with the stock read before the press, so the starting amount doesn't matter: 5 in
    // stock must become 7. No step runs in between, so the purchase and the close both have to
    // happen within the press.
    EXPECT_EQ(settings->Amount(), before + 2);
    EXPECT_FALSE(m_panel->IsOpened());
    EXPECT_FALSE(kit::PageManager::IsPopupOpened());
}

TEST_F(PUUIPurchasePanelTest, ABuyThatFailsKeepsThePanelOpen) {
    auto unregistered = std::make_shared<PUHintSettings>();
    unregistered->type = static_cast<PUType>(9); // no power-up of this kind is registered
    m_panel->Show(unregistered);
    // The console is muted for the failing press alone and switched on again before the checks, so
    // their output and that of later tests still shows.
    eng::Log::SetConsole(false);
    m_panel->View()->BuyBtn->Press();
    eng::Log::SetConsole(true);
    EXPECT_TRUE(m_panel->IsOpened());
    EXPECT_TRUE(kit::PageManager::IsPopupOpened());
}

TEST_F(PUUIPurchasePanelTest, EitherCloseButtonHidesThePanelAndReportsItClosed) {
    // The lambdas capture nothing and so convert to plain function pointers; each one fetches its
    // button from the live view after Show.
    struct Case {
        const char* name;
        eng::Button* (*button)(PUUIPurchasePanelView&);
    };
    const Case cases[] = {{"close", [](PUUIPurchasePanelView& v) { return v.CloseBtn.Get(); }},
                          {"backdrop", [](PUUIPurchasePanelView& v) { return v.Backdrop.Get(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<PUSettings> settings = SettingsOf(PUType::Undo);
        const int before = settings->Amount();
        // The second round starts from the panel the first one closed, so Show must also be able
        // to open it again.
        m_panel->Show(settings);
        eng::Button* button = c.button(*m_panel->View());
        ASSERT_NE(button, nullptr);
        button->Press();
        EXPECT_FALSE(m_panel->IsOpened());
        EXPECT_FALSE(kit::PageManager::IsPopupOpened());
        EXPECT_EQ(settings->Amount(), before) << "nothing bought";
    }
}
