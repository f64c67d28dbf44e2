// The bot's screenshots: the flag, the panel classes and one picture per view, taken once it has been drawn.
#include "game/flow/AutoPlayerShots.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/EngineFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/flow/CompleteFixture.h"
#include "game/flow/GameController.h"
#include "game/flow/GameFlowFixture.h"
#include "game/flow/UIComplete.h"
#include "game/flow/UIGame.h"
#include "engine/scene/Transform.h"
#include "game/flow/UICompleteAdAward.h"
#include "engine/data/TestFolder.h"

using flow::GameController;
using flow::UIComplete;
using flow::UIGame;

using flow::AutoPlayerShots;

namespace {

/// A saver that only runs `onShot` when the file saved is named `fileName`.
AutoPlayerShots::Saver OnShotOf(std::string fileName, std::function<void()> onShot) {
    // Both arguments are moved into the lambda, which therefore stays valid after this function
    // returns. It writes no file; returning true reports the picture as saved. As onShot runs
    // inside the save call, what it reads is the state at the moment of the shot.
    return [fileName = std::move(fileName), onShot = std::move(onShot)](const std::string& file, std::string&) {
        if (std::filesystem::path(file).filename() == fileName) {
            onShot();
        }
        return true;
    };
}

// Swaps the picture writer for one that notes file names, so the tests can check which shots were
// taken, and in what order, without image files.
class AutoPlayerShotsTest : public engtest::EngineFixture {
protected:
    void TearDown() override {
        m_shots.reset(); // unhooked before the engine is reset
        EngineFixture::TearDown();
    }
    /// The shots into a scratch folder, the file names saved kept in m_files.
    AutoPlayerShots& Shots() {
        auto record = [this](const std::string& file, std::string&) {
            m_files.push_back(std::filesystem::path(file).filename().string());
            return true;
        };
        m_shots = std::make_unique<AutoPlayerShots>(m_folder.Path(),
                                                    record);
        return *m_shots;
    }

    // Bare file names in the order of saving. Tests compare the whole list, so an extra or
    // repeated picture fails too.
    std::vector<std::string> m_files;

private:
    eng::test::TestFolder m_folder;
    std::unique_ptr<AutoPlayerShots> m_shots;
};

} // namespace

TEST(AutoPlayerShots, TakesItsFlagInBothFormsAndLeavesTheRest) {
    struct Case {
        std::vector<std::string_view> args;
        std::string dir;
        std::string error;
        std::size_t rest;
    };
    // The flag and its folder are taken out and the other arguments handed back: four arguments
    // leave "--headless" and "--autoplay", so 2. A following word that starts with "--" is not
    // accepted as the folder. "--screenshot" is a different flag, so the match must be on the full
    // name.
    const Case cases[] = {{{"--headless", "--screenshot-dir", "D", "--autoplay"}, "D", "", 2},
                          {{"--screenshot-dir=E"}, "E", "", 0},
                          {{"--screenshot-dir"}, "", "--screenshot-dir needs a folder", 0},
                          {{"--screenshot-dir", "--autoplay"}, "", "--screenshot-dir needs a folder", 0},
                          {{"--screenshot", "F.png"}, "", "", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "" : std::string(c.args.front()));
        std::string dir;
        std::string error;
        const std::vector<std::string_view> rest = AutoPlayerShots::TakeFlag(c.args, dir, error);
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(error, c.error);
        // After an error the remaining arguments are not compared, so the 0 in those rows carries
        // no meaning.
        if (c.error.empty()) {
            EXPECT_EQ(rest.size(), c.rest);
        }
    }
}

// Digits at the end are cut off, so "AlertDlg3" gives "AlertDlg". A name made only of digits is
// kept whole instead of becoming empty.
TEST(AutoPlayerShots, APanelOpenedAgainIsNamedAfterItsClass) {
    EXPECT_EQ(AutoPlayerShots::PanelClass("AlertDlg3"), "AlertDlg");
    EXPECT_EQ(AutoPlayerShots::PanelClass("UIShopMain"), "UIShopMain");
    EXPECT_EQ(AutoPlayerShots::PanelClass("42"), "42");
}

TEST_F(AutoPlayerShotsTest, EachViewIsPicturedOnceAfterItHasBeenDrawn) {
    AutoPlayerShots& shots = Shots();
    shots.Notice("UIGame");
    EXPECT_TRUE(AutoPlayerShots::AnyPending()) << "the bot holds its taps";
    // This is enough frames but not enough seconds, which shows that the frame count alone does
    // not release the picture.
    Step(AutoPlayerShots::SETTLE_FRAMES + 1);
    EXPECT_TRUE(m_files.empty()) << "not before its pop-in has landed";
    StepTime(AutoPlayerShots::SETTLE_SECONDS);
    EXPECT_EQ(m_files, (std::vector<std::string>{"UIGame.png"}));
    // UIGame has been saved already, so this second notice must add nothing; only UIComplete joins
    // the list.
    shots.Notice("UIGame");
    shots.Notice("UIComplete");
    StepTime(AutoPlayerShots::SETTLE_SECONDS + 0.1);
    EXPECT_FALSE(AutoPlayerShots::AnyPending());
    EXPECT_EQ(m_files, (std::vector<std::string>{"UIGame.png", "UIComplete.png"}));
    EXPECT_EQ(shots.Saved(), (std::vector<std::string>{"UIGame", "UIComplete"}));
}

// UIGame is noticed first and still has to settle, yet the cover is saved after a single frame.
// The cover skips the settling time and does not wait behind earlier views.
TEST_F(AutoPlayerShotsTest, TheSceneCoverIsPicturedInTheFrameItIsFirstShown) {
    AutoPlayerShots& shots = Shots();
    shots.Notice("UIGame");
    shots.Notice(AutoPlayerShots::SCENE_COVER);
    Step(1);
    EXPECT_EQ(m_files, (std::vector<std::string>{"LoadingUI.png"})) << "before the next scene is drawn beneath it";
}

namespace {

class AutoPlayerShotsCompleteTest : public flowtest::CompleteFixture {};

} // namespace

TEST_F(AutoPlayerShotsCompleteTest, TheCompletePageIsPicturedOnceItsControlsAreInAndTakeTaps) {
    // A negative time means that no shot has been taken yet.
    double shownAt = -1.0;
    double takenAt = -1.0;
    bool settledAtShot = false;
    // The folder and the variables above are declared before the shots, so they outlive the saver
    // that refers to them.
    const eng::test::TestFolder folder;
    AutoPlayerShots shots(folder.Path(),
                          OnShotOf("UIComplete.png", [&] {
                              takenAt = eng::Time::time();
                              // Read inside the save call, because by the end of the test the page
                              // would have settled anyway and the check would prove nothing.
                              settledAtShot = Page()->NextButton()->node()->activeInHierarchy() &&
                                              !Page()->Page()->TouchCover()->activeInHierarchy() &&
                                              !Page()->AdAward()->IsAnimating();
                          }));
    Boot(true, 10);
    ShowAfterWin(4);
    shownAt = eng::Time::time();
    Advance(UIComplete::CONTROLS_AT);
    EXPECT_LT(takenAt, 0.0) << "not while the controls are still arriving";
    Advance(UIComplete::PICK_COVER + AutoPlayerShots::SETTLE_SECONDS + 5.0); // the reel spins some 4.5 s
    ASSERT_GE(takenAt, 0.0);
    // The earliest allowed moment is the arrival of the controls plus the time the cover blocks
    // taps.
    EXPECT_GE(takenAt - shownAt, UIComplete::CONTROLS_AT + UIComplete::PICK_COVER);
    EXPECT_TRUE(settledAtShot) << "the next button in, taps taken and the reel stopped on its pick";
}

namespace {

class AutoPlayerShotsGuideTest : public flowtest::GameFlowFixture {};

} // namespace

TEST_F(AutoPlayerShotsGuideTest, TheFirstPlayGuideIsPicturedOnceItHasPoppedIn) {
    double takenAt = -1.0;
    float scaleAtShot = 0.0f;
    const eng::test::TestFolder folder;
    AutoPlayerShots shots(folder.Path(),
                          OnShotOf("UIGameGuide.png", [&] {
                              takenAt = eng::Time::time();
                              const UIGame* page = kit::PageManager::GetPage<UIGame>();
                              // The scale at the shot tells whether the pop-in was over; read
                              // later it would say nothing about the picture.
                              scaleAtShot = page->Part(UIGame::Element::Guide)->transform().localScale().x;
                          }));
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    // Marks the guide as not yet shown, so that CheckShowGuide has one to open.
    GameController::SetHasShowGuide(false);
    UIGame* page = kit::PageManager::GetPage<UIGame>();
    ASSERT_TRUE(page->CheckShowGuide());
    const double shownAt = eng::Time::time();
    StepTime(0.3);
    EXPECT_LT(takenAt, 0.0) << "not while it pops in";
    // Together with the 0.3 s above this makes 1.5 s, so the shot has to fall between 0.6 s and
    // 1.5 s after the guide opened.
    StepTime(1.2);
    ASSERT_GE(takenAt, 0.0);
    EXPECT_GE(takenAt - shownAt, 0.6);
    EXPECT_FLOAT_EQ(scaleAtShot, 1.0f);
}
