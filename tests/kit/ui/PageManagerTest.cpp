/*
 * Exercises showing, hiding, back key routing and popup tracking through the static PageManager
 * calls. A page's show or hide hook must report back through OnPageOpened or OnPageClosed; that
 * report raises the notice and then runs the continuation given to ShowPage or HidePage. The test
 * pages and the notice handlers write to one log, so the order of hooks, notices and continuations
 * can be compared directly. The notices are static and outlive a test, so the fixture resets them
 * on both sides.
 */
#include "kit/ui/PageManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/TestFolder.h"
#include "engine/ui/Canvas.h"
#include "kit/KitFixture.h"
#include "kit/tween/KitTweens.h"

namespace {

using kit::PageManager;
using kit::UIPage;

// Points at the running fixture's log. Page hooks use it without a check, so it must be set before
// any page is shown or hidden.
std::vector<std::string>* g_log = nullptr;

/// A page whose hide takes `hideTime` seconds (0: it reports closed inside its hide hook).
class TestPage : public UIPage {
public:
    float hideTime = 0.0f;
    bool takesBackKey = false;
    int inits = 0;
    std::string tag = "page";

    void Init() override { ++inits; }
    // Reports opened inside the hook, so the opened notice and the ShowPage continuation run
    // before ShowPage returns.
    void PlayShowAnimation() override {
        g_log->push_back(tag + " show");
        PageManager::OnPageOpened(this);
    }
    void PlayHideAnimation() override {
        g_log->push_back(tag + " hide");
        if (hideTime <= 0.0f) {
            PageManager::OnPageClosed(this);
        } else {
            // The call runs hideTime seconds later, when the page may already be destroyed, so it
            // holds a Ref and not a raw pointer.
            const eng::Ref<TestPage> self(this);
            (void)kit::KitTweens::DelayedCall(hideTime, [self] { PageManager::OnPageClosed(self.Get()); });
        }
    }
    bool OnEscButtonPressed() override {
        g_log->push_back(tag + " back");
        return takesBackKey;
    }
};
// Pages are looked up by type, so each needs a class of its own even with nothing to add.
class MenuPage final : public TestPage {};
class GamePage final : public TestPage {};
class SettingsPage final : public TestPage {};
class FailedPage final : public UIPage { // keeps the default back key handler
public:
    void PlayShowAnimation() override { PageManager::OnPageOpened(this); }
    void PlayHideAnimation() override { PageManager::OnPageClosed(this); }
};

// It claims to be open at all times, so in these tests its state can end only through
// OnPopupWindowClosed or its destruction.
class Popup final : public eng::Component, public kit::IPopupWindow {
public:
    [[nodiscard]] bool IsOpened() const override { return true; }
};

class PageManagerTest : public kittest::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        g_log = &m_log;
        PageManager::ResetNotices();
        eng::Node* root = eng::Node::Create("UI");
        m_manager = root->AddComponent<PageManager>();
        m_menu = AddPage<MenuPage>(root, "menu");
        m_game = AddPage<GamePage>(root, "game");
        m_settings = AddPage<SettingsPage>(root, "settings");
        eng::Node::Create("failed", root)->AddComponent<FailedPage>();
        // The pages are already under the root here, so Init and InitPages can find them. The
        // notice handlers are added afterwards and log nothing from the setup.
        m_manager->Init();
        m_manager->InitPages();
        PageManager::PageOpened += [this](UIPage* p) { m_log.push_back("opened " + Tag(p)); };
        PageManager::PageClosed += [this](UIPage* p) { m_log.push_back("closed " + Tag(p)); };
    }
    void TearDown() override {
        // The handlers added in SetUp capture this fixture and would be left dangling if they
        // stayed subscribed after it is gone.
        PageManager::ResetNotices();
        g_log = nullptr;
        KitFixture::TearDown();
    }
    template <class T> static T* AddPage(eng::Node* root, const char* tag) {
        eng::Node* node = eng::Node::Create(tag, root);
        node->AddComponent<eng::Canvas>();
        T* page = node->AddComponent<T>();
        page->tag = tag;
        return page;
    }
    // FailedPage does not derive from TestPage and carries no tag, so the failed cast is what
    // names it.
    static std::string Tag(UIPage* p) {
        auto* t = dynamic_cast<TestPage*>(p);
        return t != nullptr ? t->tag : "failed";
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { m_log.push_back(what); };
    }

    std::vector<std::string> m_log;
    PageManager* m_manager = nullptr;
    MenuPage* m_menu = nullptr;
    GamePage* m_game = nullptr;
    SettingsPage* m_settings = nullptr;
    eng::test::QuietLog m_quiet;
};

} // namespace

TEST_F(PageManagerTest, PagesStartHiddenAndTheirInitRunsOnce) {
    // SetUp has already called this once, so the count of 1 below shows that a second pass does
    // not initialise pages again.
    m_manager->InitPages();
    EXPECT_EQ(m_menu->inits, 1);
    EXPECT_FALSE(m_menu->IsPageDisplayed());
    EXPECT_FALSE(m_menu->IsDrawn());
    EXPECT_EQ(PageManager::GetPage<GamePage>(), m_game);

    PageManager::ShowPage<MenuPage>(Note("menu ready"));
    EXPECT_TRUE(PageManager::IsPageDisplayed<MenuPage>());
    EXPECT_TRUE(m_menu->IsDrawn());
    EXPECT_EQ(m_log, (std::vector<std::string>{"menu show", "opened menu", "menu ready"}));
}

TEST_F(PageManagerTest, HidingAPageThatIsNotShownRunsTheContinuationAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
    };
    // A page can be hidden because it was never shown or because it was closed again; both must
    // behave alike.
    const Case cases[] = {
        {"never shown", [] {}},
        {"shown and hidden again",
         [] {
             PageManager::ShowPage<MenuPage>();
             PageManager::HidePage<MenuPage>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // Preparing the second case logs a "menu hide" of its own, which would spoil the count
        // below.
        m_log.clear();
        bool ran = false;
        PageManager::HidePage<MenuPage>([&] { ran = true; });
        EXPECT_TRUE(ran);
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "menu hide"), 0) << "no hide hook for a hidden page";
    }
    bool ran = false;
    PageManager::HidePage<TestPage>([&] { ran = true; }); // finds the first page of that kind: hidden
    EXPECT_TRUE(ran);
}

TEST_F(PageManagerTest, HideContinuationWaitsForTheHideAnimation) {
    m_game->hideTime = 0.3f;
    PageManager::ShowPage<GamePage>();
    m_log.clear();
    PageManager::HidePage<GamePage>(Note("continue"));
    // Arrives while the first hide is still playing: it must not start the hook again, only queue
    // its continuation behind the first.
    PageManager::HidePage<GamePage>(Note("continue too"));
    EXPECT_EQ(m_log, std::vector<std::string>{"game hide"}) << "one hide hook, nothing continues yet";
    StepTime(0.2);
    // At 0.2 s of 0.3 s the page still counts as displayed; that ends with OnPageClosed, not with
    // the HidePage call.
    EXPECT_TRUE(m_game->IsPageDisplayed());
    StepTime(0.2);
    EXPECT_EQ(m_log, (std::vector<std::string>{"game hide", "closed game", "continue", "continue too"}));
    EXPECT_FALSE(m_game->IsPageDisplayed());
    EXPECT_FALSE(m_game->IsDrawn()) << "the default unload stops drawing it";
}

TEST_F(PageManagerTest, PageThatClosesInItsHideHookContinuesInsideTheCall) {
    PageManager::ShowPage<MenuPage>();
    bool entered = false;
    // hideTime is 0, so the page reports closed from inside its hook and the continuation has run
    // by the time HidePage returns, with no step needed.
    PageManager::HidePage<MenuPage>([&] { entered = true; });
    EXPECT_TRUE(entered);
}

TEST_F(PageManagerTest, ShowingAPageWhileItHidesReleasesTheWaitingContinuation) {
    m_game->hideTime = 0.5f;
    PageManager::ShowPage<GamePage>();
    bool continued = false;
    PageManager::HidePage<GamePage>([&] { continued = true; });
    // No time has passed, so the 0.5 s hide is still under way. Showing the page must release the
    // waiting continuation at once, or its caller would stay stuck behind a hide that was called
    // off.
    PageManager::ShowPage<GamePage>();
    EXPECT_TRUE(continued);
    EXPECT_TRUE(m_game->IsPageDisplayed());
}

TEST_F(PageManagerTest, BackKeyGoesToTheShownPagesFromTheTopDownUntilOneTakesIt) {
    m_menu->takesBackKey = true;
    m_game->takesBackKey = true;
    PageManager::ShowPage<MenuPage>();
    PageManager::ShowPage<GamePage>();
    PageManager::ShowPage<SettingsPage>(); // declines
    m_log.clear();
    EXPECT_TRUE(PageManager::HandleBackKey());
    // Settings is on top and declines, then game takes the key. Menu would take it too but must
    // not be asked.
    EXPECT_EQ(m_log, (std::vector<std::string>{"settings back", "game back"}));

    m_log.clear();
    PageManager::ShowPage<MenuPage>(); // shown again: on top
    m_log.clear();
    EXPECT_TRUE(PageManager::HandleBackKey());
    EXPECT_EQ(m_log, std::vector<std::string>{"menu back"});

    // Menu and game have a hideTime of 0 and close at once, while settings stays in its hide for 1
    // s. No page is left to ask, so the key goes unhandled.
    m_settings->hideTime = 1.0f;
    PageManager::HidePage<MenuPage>();
    PageManager::HidePage<GamePage>();
    PageManager::HidePage<SettingsPage>(); // still hiding: not asked
    m_log.clear();
    EXPECT_FALSE(PageManager::HandleBackKey());
    EXPECT_TRUE(m_log.empty());

    PageManager::ShowPage<FailedPage>();
    EXPECT_TRUE(PageManager::HandleBackKey()) << "the default handler takes the key and does nothing";
    EXPECT_TRUE(PageManager::IsPageDisplayed<FailedPage>());
}

TEST_F(PageManagerTest, PopupStateFollowsEveryOpenPopupAndItsNotices) {
    auto* a = eng::Node::Create("a")->AddComponent<Popup>();
    eng::Node* bNode = eng::Node::Create("b");
    auto* b = bNode->AddComponent<Popup>();
    int opened = 0;
    int closed = 0;
    PageManager::PopupOpened += [&](kit::IPopupWindow*) { ++opened; };
    PageManager::PopupClosed += [&](kit::IPopupWindow*) { ++closed; };

    EXPECT_FALSE(PageManager::IsPopupOpened());
    PageManager::OnPopupWindowOpened(a);
    // Reporting the same popup twice raises a second notice, which makes three with b, but does
    // not count it as open twice: one close is enough to remove it.
    PageManager::OnPopupWindowOpened(a);
    PageManager::OnPopupWindowOpened(b);
    EXPECT_EQ(opened, 3);
    PageManager::OnPopupWindowClosed(a);
    EXPECT_TRUE(PageManager::IsPopupOpened()) << "b is still open";
    PageManager::OnPopupWindowClosed(a); // not open any more: no notice
    EXPECT_EQ(closed, 1);

    eng::Destroy(bNode); // gone without reporting: it must not block input for ever
    Step();
    EXPECT_FALSE(PageManager::IsPopupOpened());
}
