// The settings button family: set-up at creation, what a click opens and sounds, and how selection moves focus.
#include "game/flow/UISettingsButtons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/SystemServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/GameFlowFixture.h"
#include "game/flow/UISettings.h"
#include "kit/audio/AudioController.h"

using flow::SettingsButtonBase;
using flow::SettingsLinkButton;
using flow::SettingsPanelButton;
using flow::SettingsPrivacyButton;
using flow::SettingsRestoreButton;
using flow::SettingsTermsButton;
using flow::UISettings;
using flow::UISettingsView;

using app::GameData;

namespace {

// A recorder takes the place of the system launcher, so a click that would open an address leaves
// it in m_opened instead. Make builds single buttons outside the settings page, while the last
// test presses the page's own. Sounds are checked through the null audio backend, whose play
// counts keep growing, so the tests compare a count taken before a click with one taken after.
class SettingsButtonBaseTest : public flowtest::GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        eng::SystemServices::SetLauncher([this](const std::vector<std::string>& argv) {
            // The address is the last argument of the launch command; whatever comes before it is
            // ignored. Returning true reports the launch as successful.
            m_opened.push_back(argv.back());
            return true;
        });
        Boot(true, 3);
    }
    void TearDown() override {
        // The launcher's lambda holds this fixture's pointer, so it has to be removed before the
        // fixture is destroyed.
        eng::SystemServices::Reset();
        GameFlowFixture::TearDown();
    }
    /// A button node with the component T, its url set before it wakes.
    template <class T> static T* Make(const std::string& url = {}) {
        eng::Node* node = eng::Node::Create("Btn");
        // Kept inactive while it is put together, so that T wakes only when the eng::Button and
        // the url are both in place.
        node->SetActive(false);
        node->AddComponent<eng::Button>();
        T* button = node->AddComponent<T>();
        // Compiled in only for a T that has a url field; for the others the argument is dropped,
        // so one helper serves the whole family.
        if constexpr (requires { button->url; }) {
            button->url = url;
        }
        node->SetActive(true);
        return button;
    }
    static int Plays(const char* which) {
        const kit::GameSounds& s = kit::AudioController::Sounds();
        // Any name other than "spread" counts the ordinary button sound.
        const auto& clip = std::string(which) == "spread" ? s.buttonSoundSpread : s.buttonSound;
        return eng::Audio::NullBackend()->PlayCount(clip->name());
    }

    // Addresses in the order they were opened, which the comparisons rely on.
    std::vector<std::string> m_opened;
};

} // namespace

TEST_F(SettingsButtonBaseTest, CreationBindsTheClickAndThePolicyButtonsHideThemselves) {
    auto* link = Make<SettingsLinkButton>("https://example.org/help");
    auto* privacy = Make<SettingsPrivacyButton>();
    auto* restore = Make<SettingsRestoreButton>();
    auto* terms = Make<SettingsTermsButton>();
    // The element type is spelled out because the four pointers differ in type, and a bare braced
    // list could not deduce a common one.
    for (SettingsButtonBase* b : std::vector<SettingsButtonBase*>{link, privacy, restore, terms}) {
        EXPECT_NE(b->Button(), nullptr);
        EXPECT_FALSE(b->IsSelected());
    }
    EXPECT_TRUE(link->node()->activeSelf());
    EXPECT_FALSE(privacy->node()->activeSelf());
    EXPECT_FALSE(restore->node()->activeSelf());
    EXPECT_FALSE(terms->node()->activeSelf());
}

TEST_F(SettingsButtonBaseTest, ClicksOpenTheirAddressWithTheButtonSoundAndAnEmptyAddressDoesNothing) {
    struct Case {
        const char* name;
        SettingsButtonBase* button;
        std::vector<std::string> opened;
        int sounds;
    };
    // All six buttons exist before the first click. A link without an address still sounds though
    // it opens nothing, while the policy buttons without one stay silent as well.
    const Case cases[] = {
        {"link", Make<SettingsLinkButton>("https://example.org/help"), {"https://example.org/help"}, 1},
        {"link without address", Make<SettingsLinkButton>(), {}, 1},
        {"privacy with address", Make<SettingsPrivacyButton>("https://example.org/p"), {"https://example.org/p"}, 1},
        {"privacy without address", Make<SettingsPrivacyButton>(), {}, 0},
        {"terms without address", Make<SettingsTermsButton>(), {}, 0},
        {"restore", Make<SettingsRestoreButton>(), {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_opened.clear();
        const int before = Plays("button");
        // The handler is called directly, not through a press, so the buttons that hid themselves
        // for lack of an address are exercised too.
        c.button->OnClick();
        EXPECT_EQ(m_opened, c.opened);
        EXPECT_EQ(Plays("button") - before, c.sounds);
    }
}

TEST_F(SettingsButtonBaseTest, SelectingAPolicyButtonTakesTheFocusAndDeselectingClearsIt) {
    auto* privacy = Make<SettingsPrivacyButton>();
    auto* other = Make<SettingsLinkButton>();
    // The focus starts on another button, so the check after Select proves that it moved and not
    // merely that it was set.
    eng::EventSystem::Main().SetSelected(other->node());
    privacy->Select();
    EXPECT_TRUE(privacy->IsSelected());
    EXPECT_EQ(eng::EventSystem::Main().currentSelected(), privacy->node());
    privacy->Deselect();
    EXPECT_FALSE(privacy->IsSelected());
    // Deselecting leaves no focus at all; it does not go back to the button that had it before.
    EXPECT_EQ(eng::EventSystem::Main().currentSelected(), nullptr);
}

TEST_F(SettingsButtonBaseTest, APanelButtonShowsTheSettingsPageWithTheButtonSound) {
    eng::Node* node = eng::Node::Create("Gear");
    node->SetActive(false);
    auto* button = node->AddComponent<eng::Button>();
    node->AddComponent<SettingsPanelButton>();
    node->SetActive(true);
    const int before = Plays("button");
    button->Press();
    Step();
    EXPECT_TRUE(kit::PageManager::IsPageDisplayed<UISettings>());
    EXPECT_EQ(Plays("button") - before, 1);
}

TEST_F(SettingsButtonBaseTest, ThePagesPolicyButtonsOpenTheGamesAddressesWithTheSpreadSound) {
    kit::PageManager::ShowPage<UISettings>();
    Step();
    UISettingsView* view = kit::PageManager::GetPage<UISettings>()->View();
    ASSERT_NE(view, nullptr);
    // Read once the page is up, so a sound made while opening it would not be counted.
    const int before = Plays("spread");
    view->PrivacyButton()->Press();
    view->ServiceButton()->Press();
    // The order matters: privacy was pressed first. The expected addresses come from GameData, so
    // the test follows the game's configuration.
    EXPECT_EQ(m_opened, (std::vector<std::string>{GameData::PrivacyUrl(), GameData::ServiceUrl()}));
    EXPECT_EQ(Plays("spread") - before, 2);
}
