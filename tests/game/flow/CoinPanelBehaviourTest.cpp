// The coin panel: its label and badge follow the player record, the shop button, the burst and the fly-in credit.
#include "game/flow/CoinPanelBehaviour.h"

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEvent.h"
#include "framework/ui/standins/UISkeletonView.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/meta/UIShopMain.h"
#include "game/flow/CoinPanelFixture.h"

using flow::CoinPanelBehaviour;

using meta::UIShopMain;

using app::EventNameDef;
using app::GPUserDataManager;

namespace {

// Places the coin panel from its view asset and drives it through the player record, game events
// and the clock. Changes to the record redraw the label and badge, the free-coin event plays the
// burst without touching the coins, and AddCoinCommonAnim flies a coin in, plays the burst and
// credits the amount later. The record is shared by the panels in a test, so credits are compared
// with an amount read beforehand. The timed checks add up their StepTime calls from the start of
// the animation.
constexpr const char* ASSET = "Assets/GameRes/Prefabs/Game/CoinPanel.json";

class CoinPanelBehaviourTest : public flowtest::CoinPanelFixture {
protected:
    CoinPanelBehaviour* Panel(bool fullGame = true) { return Place<CoinPanelBehaviour>(ASSET, fullGame); }
    static GPUserDataManager& Save() { return *GPUserDataManager::Instance(); }
    static std::string Label(const CoinPanelBehaviour& panel) {
        return panel.Label() != nullptr ? panel.Label()->text() : "<none>";
    }
    /// A coin image to fly, beside the panel.
    eng::Node* FlyingCoin() {
        eng::Node* coin = m_holder->AddChild(eng::Node::CreateDetached("FlyingCoin"));
        coin->AddComponent<eng::Image>();
        return coin;
    }
};

} // namespace

TEST_F(CoinPanelBehaviourTest, TheViewAssetBindsEveryPart) {
    CoinPanelBehaviour* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->Label(), nullptr);
    EXPECT_NE(panel->RedObj(), nullptr);
    EXPECT_NE(panel->Skeleton(), nullptr);
    EXPECT_NE(panel->FlyStartNode(), nullptr);
    EXPECT_NE(panel->ShopButton(), nullptr);
    EXPECT_FALSE(panel->Skeleton()->node()->activeSelf()) << "the burst starts hidden";
}

TEST_F(CoinPanelBehaviourTest, TheLabelShowsTheCoinsInTheFullGameAndZeroInADevelopmentRun) {
    // Both panels see the same 1234 coins, so the 0 of the second comes from the development run
    // alone.
    Save().SetCoin(1234);
    CoinPanelBehaviour* full = Panel(true);
    ASSERT_NE(full, nullptr);
    full->Init();
    EXPECT_EQ(Label(*full), "1234");
    CoinPanelBehaviour* dev = Panel(false);
    ASSERT_NE(dev, nullptr);
    dev->Init();
    EXPECT_EQ(Label(*dev), "0");
    Save().SetCoin(99);
    EXPECT_EQ(Label(*dev), "0") << "a development run follows no changes";
}

TEST_F(CoinPanelBehaviourTest, AnyChangeNoticeRedrawsTheLabelAndTheBadgeAlsoWhileHidden) {
    CoinPanelBehaviour* panel = Panel();
    ASSERT_NE(panel, nullptr);
    panel->Init();
    // Hidden before the first change, so each row also proves that a hidden panel keeps listening.
    panel->Hide();
    struct Case {
        const char* what;
        std::function<void()> change;
        int coins;
        bool red;
    };
    // The rows build on each other and their order counts: 40 coins stay for the second row and
    // the mark stays off for the third. There the coins are set on the record itself and the level
    // number is what gives notice, yet the label must show 77. The first row expects the shop mark
    // to be on from the start.
    const Case cases[] = {
        {"coins", [] { Save().SetCoin(40); }, 40, true},
        {"shop mark off", [] { Save().SetBShopRed(false); }, 40, false},
        {"another key", [] { GPUserDataManager::GPUserData().SetCoin(77); Save().SetLevelNum(3); }, 77, false},
        {"shop mark on", [] { Save().SetBShopRed(true); }, 77, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(Label(*panel), std::to_string(c.coins));
        EXPECT_EQ(panel->RedObj()->activeSelf(), c.red);
    }
}

TEST_F(CoinPanelBehaviourTest, ActivateShowsThePanelWithTheShopMarkAndTheShopButtonCanBeTurnedOff) {
    CoinPanelBehaviour* panel = Panel();
    ASSERT_NE(panel, nullptr);
    panel->Hide();
    EXPECT_FALSE(panel->node()->activeSelf());
    Save().SetBShopRed(false);
    panel->Activate();
    EXPECT_TRUE(panel->node()->activeInHierarchy());
    EXPECT_FALSE(panel->RedObj()->activeSelf());
    panel->SetShopBtnShow(false);
    EXPECT_FALSE(panel->ShopButton()->interactable());
    panel->SetShopBtnShow(true);
    EXPECT_TRUE(panel->ShopButton()->interactable());
}

TEST_F(CoinPanelBehaviourTest, TheShopButtonClearsTheShopMarkAndOpensTheShopWithThePanelsInGameFlag) {
    for (bool inGame : {false, true}) {
        SCOPED_TRACE(inGame);
        CoinPanelBehaviour* panel = Panel();
        ASSERT_NE(panel, nullptr);
        panel->SetBInGame(inGame);
        // The mark is switched on first, so finding it off after the press can only be the
        // button's work.
        Save().SetBShopRed(true);
        panel->ShopButton()->Press();
        EXPECT_FALSE(Save().BShopRed());
        EXPECT_FALSE(panel->RedObj()->activeSelf());
        Step(5);
        std::shared_ptr<UIShopMain> shop = UI().GetPanel<UIShopMain>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->BInGame(), inGame);
        // Without this the second round could find the shop of the first, opened with the flag
        // false.
        UI().DestroyPanel<UIShopMain>();
        Step();
    }
}

TEST_F(CoinPanelBehaviourTest, TheFreeCoinEventPlaysTheBurstOnAShownPanelWithoutCrediting) {
    CoinPanelBehaviour* panel = Panel();
    ASSERT_NE(panel, nullptr);
    const int coins = Save().GetCoin();
    BrineFramework::UISkeletonView* burst = panel->Skeleton();
    BrineFramework::GameEvent::Send(EventNameDef::ShopFreeCoinPanelAnimPlay);
    EXPECT_TRUE(burst->node()->activeSelf());
    EXPECT_EQ(burst->AnimationName(0), CoinPanelBehaviour::BURST);
    EXPECT_FALSE(burst->Loops(0));
    // The second burst starts at 0.8 s, and the check after it is at 0.8 + 0.85 = 1.65 s. The hide
    // set by the first burst at 1.6 s has then run, though the second burst is only 0.85 s old.
    StepTime(0.8);
    BrineFramework::GameEvent::Send(EventNameDef::ShopFreeCoinPanelAnimPlay);
    EXPECT_EQ(burst->StartCount(), 2) << "the second burst restarts the animation";
    EXPECT_EQ(burst->SetupPoseCount(), 2);
    StepTime(0.85);
    EXPECT_FALSE(burst->node()->activeSelf()) << "the first burst's hide still runs 1.6 s after it";
    EXPECT_EQ(Save().GetCoin(), coins);

    panel->Hide();
    BrineFramework::GameEvent::Send(EventNameDef::ShopFreeCoinPanelAnimPlay);
    EXPECT_EQ(burst->StartCount(), 2) << "a hidden panel ignores the burst";
    // The event is sent once more after the panel is gone; a listener that outlived it would act
    // on a destroyed node.
    eng::Destroy(panel->node());
    Step();
    BrineFramework::GameEvent::Send(EventNameDef::ShopFreeCoinPanelAnimPlay); // no listener left behind
}

// The credit belongs to the player and must not depend on the panel surviving the flight. A panel
// hidden beforehand skips the flight and credits within the call; in the other rows the coins
// arrive between 1.6 s and 1.8 s, exactly once.
TEST_F(CoinPanelBehaviourTest, TheFlyInCreditsTheCoinsAndRunsTheActionWhetherShownHiddenOrGone) {
    enum class When { Shown, HiddenBefore, HiddenDuring, DestroyedDuring };
    struct Case {
        const char* what;
        When when;
        bool creditedAtOnce;
    };
    const Case cases[] = {
        {"shown", When::Shown, false},
        {"hidden before the call: no animation, credited at once", When::HiddenBefore, true},
        {"hidden during the flight", When::HiddenDuring, false},
        {"destroyed during the flight", When::DestroyedDuring, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoinPanelBehaviour* panel = Panel();
        ASSERT_NE(panel, nullptr);
        eng::Node* coin = FlyingCoin();
        // Read anew in each row, because the row before has added 25 coins.
        const int before = Save().GetCoin();
        int actions = 0;
        if (c.when == When::HiddenBefore) {
            panel->Hide();
        }
        panel->AddCoinCommonAnim(25, coin, [&actions] { ++actions; });
        EXPECT_EQ(Save().GetCoin(), c.creditedAtOnce ? before + 25 : before);
        EXPECT_EQ(actions, c.creditedAtOnce ? 1 : 0);
        if (c.creditedAtOnce) {
            EXPECT_FALSE(coin->activeSelf());
            // Waits well past the 1.8 s at which a flight would have paid out, so a second credit
            // would be seen.
            StepTime(2.5);
            EXPECT_EQ(Save().GetCoin(), before + 25) << "credited once";
            EXPECT_EQ(panel->Skeleton()->StartCount(), 0);
            continue;
        }
        StepTime(0.3);
        if (c.when == When::HiddenDuring) {
            panel->Hide();
        } else if (c.when == When::DestroyedDuring) {
            // The panel pointer is not used after this; the remaining checks read the save, the
            // counter and the coin, which hangs beside the panel and not under it.
            eng::Destroy(panel->node());
        }
        StepTime(1.3); // t = 1.6
        EXPECT_EQ(Save().GetCoin(), before);
        EXPECT_FALSE(coin->activeSelf()) << "the coin image is hidden once it arrived";
        StepTime(0.2); // t = 1.8
        EXPECT_EQ(Save().GetCoin(), before + 25);
        EXPECT_EQ(actions, 1);
        // Another second would reveal a late second credit or a repeated action.
        StepTime(1.0);
        EXPECT_EQ(Save().GetCoin(), before + 25);
        EXPECT_EQ(actions, 1);
    }
}

TEST_F(CoinPanelBehaviourTest, TheFlyInMovesTheCoinIntoThePanelAndPlaysTheBurstBetween) {
    CoinPanelBehaviour* panel = Panel();
    ASSERT_NE(panel, nullptr);
    eng::Node* coin = FlyingCoin();
    // Starts the coin at a set place, so that the position check below measures a real flight.
    coin->transform().SetPosition({300.0f, -400.0f, 0.0f});
    // The action may be null; the flight runs without it.
    panel->AddCoinCommonAnim(5, coin, nullptr);
    BrineFramework::UISkeletonView* burst = panel->Skeleton();
    EXPECT_FALSE(burst->node()->activeSelf());
    StepTime(0.15);
    EXPECT_TRUE(burst->node()->activeSelf());
    EXPECT_EQ(burst->AnimationName(0), CoinPanelBehaviour::BURST);
    StepTime(0.4); // t = 0.55: arrived and hidden
    EXPECT_FALSE(coin->activeSelf());
    const eng::Vec3 target = panel->FlyStartNode()->transform().position();
    // The coin is already inactive here, but its transform keeps the end position of the flight.
    const eng::Vec3 at = coin->transform().position();
    EXPECT_NEAR(at.x, target.x, 1.0f);
    EXPECT_NEAR(at.y, target.y, 1.0f);
    EXPECT_NEAR(coin->transform().localScale().x, CoinPanelBehaviour::FLY_SCALE, 0.02f);
    EXPECT_LT(coin->GetComponent<eng::Image>()->color().a, 0.1f);
    StepTime(1.9); // t = 2.45
    EXPECT_FALSE(burst->node()->activeSelf()) << "the burst is reset and hidden at 2.4 s";
    EXPECT_EQ(burst->SetupPoseCount(), 1);
}

TEST_F(CoinPanelBehaviourTest, TheFlyInWaitsWhileTheGameIsPaused) {
    CoinPanelBehaviour* panel = Panel();
    ASSERT_NE(panel, nullptr);
    const int before = Save().GetCoin();
    eng::Time::SetTimeScale(0.0f);
    panel->AddCoinCommonAnim(10, FlyingCoin(), nullptr);
    // Three seconds of stepping would be more than enough for the credit, but at time scale 0 the
    // flight does not advance.
    StepTime(3.0);
    EXPECT_EQ(Save().GetCoin(), before);
    eng::Time::SetTimeScale(1.0f);
    // The full 1.8 s are needed from here, as the pause has used up none of the flight.
    StepTime(1.8);
    EXPECT_EQ(Save().GetCoin(), before + 10);
}
