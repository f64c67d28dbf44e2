// The rating prompt: stars, its two pages, the store link and the postpone key.
#include "game/meta/UIRatesDlg.h"

#include <gtest/gtest.h>

#include "engine/data/PlayerPrefs.h"
#include "engine/platform/SystemServices.h"
#include "engine/ui/InputField.h"
#include "game/meta/MetaFixture.h"

using meta::UIRatesDlg;

using app::GameData;

namespace {

// Every test starts with the prompt already open, and anything sent to the platform launcher is
// recorded instead of started.
class UIRatesDlgTest : public metatest::MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // The launcher keeps the last argument of each command, which is the address to open, and
        // reports success. It captures the fixture, so TearDown has to reset it before the fixture
        // goes away.
        eng::SystemServices::SetLauncher([this](const std::vector<std::string>& argv) {
            m_opened.push_back(argv.back());
            return true;
        });
        m_dlg = UI().OpenPanel<UIRatesDlg>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // dialog without checking it again.
        ASSERT_NE(m_dlg, nullptr);
        StepTime(0.3);
    }
    void TearDown() override {
        // The fixture's own reference is dropped first, so it does not keep the dialog alive while
        // the base class tears the UI down.
        m_dlg.reset();
        eng::SystemServices::Reset();
        MetaFixture::TearDown();
    }
    eng::Node* Node(const std::string& path) const { return m_dlg->viewNode()->Find(path); }
    void Tap(const std::string& path) { Press(Part<eng::Button>(*m_dlg, path)); }
    [[nodiscard]] bool Open() const { return UI().ExistPanel<UIRatesDlg>(); }

    std::shared_ptr<UIRatesDlg> m_dlg;
    std::vector<std::string> m_opened;
};

} // namespace

TEST_F(UIRatesDlgTest, AStarShowsTheStarsUpToItAndOnlyItsLabel) {
    EXPECT_EQ(m_dlg->mStar(), 0);
    EXPECT_FALSE(Part<eng::Button>(*m_dlg, "Frame/node1/yesBtn")->interactable()) << "no star chosen yet";
    Tap("Frame/node1/starBtn3");
    EXPECT_EQ(m_dlg->mStar(), 3);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        // The stars fill up to the chosen one while the labels are exclusive: a tap on 3 lights
        // stars 1 to 3 but shows label 3 alone.
        EXPECT_EQ(Node("Frame/node1/star" + std::to_string(i))->activeSelf(), i <= 3);
        EXPECT_EQ(Node("Frame/node1/rateLb" + std::to_string(i))->activeSelf(), i == 3);
    }
    EXPECT_TRUE(Part<eng::Button>(*m_dlg, "Frame/node1/yesBtn")->interactable());
}

TEST_F(UIRatesDlgTest, FewerThanFiveStarsLeadToTheFeedbackPageWhichNeedsAText) {
    Tap("Frame/node1/starBtn3");
    Tap("Frame/node1/yesBtn");
    EXPECT_FALSE(Node("Frame/node1")->activeSelf());
    EXPECT_TRUE(Node("Frame/node2")->activeSelf());
    EXPECT_TRUE(Open());
    Tap("Frame/node2/submitBtn");
    EXPECT_TRUE(Open()) << "an empty text submits nothing";
    Part<eng::InputField>(*m_dlg, "Frame/node2/inputField")->SetText("more levels");
    Tap("Frame/node2/submitBtn");
    EXPECT_FALSE(Open());
    // A low rating ends with the feedback page, so nothing may have reached the launcher.
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(UIRatesDlgTest, FiveStarsOpenTheStorePageAndClose) {
    Tap("Frame/node1/starBtn5");
    Tap("Frame/node1/yesBtn");
    EXPECT_FALSE(Open());
    ASSERT_EQ(m_opened.size(), 1U);
    EXPECT_EQ(m_opened[0], GameData::AppUrl());
}

TEST_F(UIRatesDlgTest, LaterStoresTheKeyAndCloseStoresNothing) {
    Tap("Frame/closeBtn");
    EXPECT_FALSE(Open());
    EXPECT_EQ(eng::PlayerPrefs::GetInt(UIRatesDlg::LATER_KEY, 0), 0);
    // A closed prompt is not reused through the old pointer: the new one replaces it, and Tap and
    // Node look up their paths in it.
    m_dlg = UI().OpenPanel<UIRatesDlg>();
    StepTime(0.3);
    EXPECT_EQ(m_dlg->mStar(), 0) << "every open starts with no star";
    Tap("Frame/node1/noBtn");
    EXPECT_FALSE(Open());
    EXPECT_EQ(eng::PlayerPrefs::GetInt(UIRatesDlg::LATER_KEY, 0), 1);
}
