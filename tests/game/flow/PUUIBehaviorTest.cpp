// The power-up buttons of the in-level bar in the full game: state by level and coins, buying and the idle highlight.
#include "game/flow/PUUIBehavior.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEvent.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/app/EventNameDef.h"
#include "game/flow/GameFlowFixture.h"
#include "game/flow/PUBehavior.h"
#include "game/flow/PUController.h"
#include "game/flow/PUUIController.h"
#include "game/meta/AlertDlg.h"

using flow::PUButtonView;

using flow::enBtnState;
using flow::PUController;
using flow::PUType;
using flow::PUUIBehavior;
using flow::PUUIController;

using board::LevelController;
using meta::AlertDlg;

using app::EventNameDef;
using app::GPUserDataManager;

namespace {

// Tests the buttons of a booted full game. Levels, counts and coins are written directly and the
// buttons then refreshed, so no level has to be played to reach a state.
class PUUIBehaviorTest : public flowtest::GameFlowFixture {
protected:
    // Gives null for a type that has no button in the bar, as the extra slot in the full game, so
    // check the result where that can happen.
    static PUUIBehavior* Button(PUType type) { return PUController::PowerUpsUIController()->GetPanel(type); }
    static GPUserDataManager& Player() { return *GPUserDataManager::Instance(); }
};

} // namespace

TEST_F(PUUIBehaviorTest, EachButtonOpensAtItsLevelAndShowsItsCountOrItsPrice) {
    Boot(true, 0);
    ASSERT_TRUE(WaitPlayable());
    struct Case {
        int level;
        PUType type;
        enBtnState state;
    };
    // Undo opens at level index 1, shuffle at 2 and hint at 3. Undo at level 1 is open yet can't
    // be used, because no tile has been submitted and there is nothing to take back.
    const Case cases[] = {{0, PUType::Undo, enBtnState::NotOpen},     {0, PUType::Hint, enBtnState::NotOpen},
                          {1, PUType::Undo, enBtnState::CantRelease}, {1, PUType::Shuffle, enBtnState::NotOpen},
                          {2, PUType::Shuffle, enBtnState::Default},  {2, PUType::Hint, enBtnState::NotOpen},
                          {3, PUType::Hint, enBtnState::Default}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + PUTypeName(c.type));
        // Only the index changes and no other level is loaded, so RefreshStates has to follow for
        // the buttons to work out their state again.
        LevelController::LoadedLevelIndex = c.level;
        PUController::PowerUpsUIController()->RefreshStates();
        PUUIBehavior* button = Button(c.type);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->BtnState(), c.state);
        EXPECT_EQ(button->IsPartShown(PUUIBehavior::ButtonPart::Lock), c.state == enBtnState::NotOpen);
        // Gray covers both the locked and the unusable state, while the lock above belongs to the
        // locked one alone.
        EXPECT_EQ(button->IsPartShown(PUUIBehavior::ButtonPart::Gray), c.state != enBtnState::Default);
    }
    EXPECT_EQ(Button(PUType::Hint)->PriceCoin(), 200);
    EXPECT_EQ(Button(PUType::Shuffle)->PriceCoin(), 150);
    EXPECT_EQ(Button(PUType::Undo)->PriceCoin(), 100);
    EXPECT_EQ(Button(PUType::ExtraSlot), nullptr) << "the full game's bar has no extra slot";
}

TEST_F(PUUIBehaviorTest, WithNoHintsTwoHundredCoinsBuyOneAndUseItAtOnce) {
    Boot(true, 5);
    ASSERT_TRUE(WaitPlayable());
    LevelController::LoadedLevelIndex = 5;
    Player().SetHintItemCount(0);
    // One coin short of the hint's price of 200, to test the exact limit: at 199 the button offers
    // the ad, at 200 the purchase.
    Player().SetCoin(199);
    PUUIBehavior* hint = Button(PUType::Hint);
    hint->RefreshBtnState();
    // True means the coins can pay and false that the ad is the way to get the item; the ad and
    // coin marks follow the same choice.
    EXPECT_FALSE(hint->BuyOrWatchAd());
    EXPECT_TRUE(hint->IsPartShown(PUUIBehavior::ButtonPart::Purchase));
    EXPECT_FALSE(hint->IsPartShown(PUUIBehavior::ButtonPart::Amount));
    EXPECT_TRUE(hint->IsPartShown(PUUIBehavior::ButtonPart::AdMark));

    Player().SetCoin(200);
    // Run after the coins change, so the mark on the button matches the new balance.
    hint->UpdateBtnStateShow();
    EXPECT_TRUE(hint->BuyOrWatchAd());
    EXPECT_TRUE(hint->IsPartShown(PUUIBehavior::ButtonPart::CoinMark));
    const int tiles = static_cast<int>(LevelController::GetActiveTiles(false).size());
    // One click does both steps: 200 coins less 200 leaves 0, and the bought hint is used at once,
    // so the count ends at 0. The count alone would look the same had nothing been bought, so the
    // three missing tiles prove the use.
    hint->OnButtonClicked();
    EXPECT_EQ(Player().GetCoin(), 0);
    EXPECT_EQ(Player().GetHintItemCount(), 0) << "bought and used";
    EXPECT_EQ(static_cast<int>(LevelController::GetActiveTiles(false).size()), tiles - 3);
}

TEST_F(PUUIBehaviorTest, AnAdGrantedItemIsUsedAtOnce) {
    Boot(true, 5);
    ASSERT_TRUE(WaitPlayable());
    LevelController::LoadedLevelIndex = 5;
    Player().SetShuffleItemCount(0);
    Button(PUType::Shuffle)->RefreshBtnState();
    // The item has to be in the count before the event goes out, because the button answers by
    // using one: 0 plus 1 less 1 is 0.
    Player().AddShuffleItem(1); // what the ad grant adds before it sends its event
    // The handler runs inside Send, which is why the count and the busy flag can be checked with
    // no step in between.
    BrineFramework::GameEvent::Send(static_cast<int>(EventNameDef::PUUIAdGetItem), GPUserDataManager::ITEM_SHUFFLE);
    EXPECT_EQ(Player().GetShuffleItemCount(), 0);
    EXPECT_TRUE(PUController::GetPowerUpBehavior(PUType::Shuffle)->IsBusy());
    StepTime(2.0);
    EXPECT_FALSE(PUController::GetPowerUpBehavior(PUType::Shuffle)->IsBusy());
}

TEST_F(PUUIBehaviorTest, TheIdleHighlightPicksShuffleThenHintThenUndo) {
    Boot(true, 5);
    ASSERT_TRUE(WaitPlayable());
    struct Case {
        int shuffles, hints, undos;
        PUType lit;
    };
    // The order of the types decides, not the size of the stock: with 1 shuffle and 2 hints
    // shuffle is lit, hint is lit only when there are no shuffles, and undo only when both are
    // gone.
    for (const Case& c : {Case{0, 2, 1, PUType::Hint}, Case{1, 2, 1, PUType::Shuffle}, Case{0, 0, 1, PUType::Undo}}) {
        SCOPED_TRACE(PUTypeName(c.lit));
        Player().SetShuffleItemCount(c.shuffles);
        Player().SetHintItemCount(c.hints);
        Player().SetUndoItemCount(c.undos);
        // Called directly rather than by waiting for the player to be idle.
        PUUIController::CheckShowEffect();
        // Checks all three buttons, so a highlight left on from the previous row fails the test as
        // well.
        for (PUType type : {PUType::Shuffle, PUType::Hint, PUType::Undo}) {
            EXPECT_EQ(Button(type)->IsEffectShown(), type == c.lit) << PUTypeName(type);
        }
    }
    PUUIController::HideAllOperEffect();
    EXPECT_FALSE(Button(PUType::Undo)->IsEffectShown());
}

TEST_F(PUUIBehaviorTest, ALockedOrUnusableButtonOnlyShowsItsToast) {
    Boot(true, 5);
    ASSERT_TRUE(WaitPlayable());
    Player().SetUndoItemCount(2);
    struct Case {
        int level;
        const char* term;
    };
    // At level 0 undo is still locked; at level 1 it is open but the dock is empty. Each case has
    // its own message, and neither may touch the two stored undos.
    for (const Case& c : {Case{0, "ItemUnlock1"}, Case{1, "UndoItem1"}}) {
        SCOPED_TRACE(c.term);
        LevelController::LoadedLevelIndex = c.level;
        PUUIBehavior* undo = Button(PUType::Undo);
        // Brings the button's state in line with the index just set before the click is made.
        undo->RefreshBtnState();
        // A new capture for each row, so the previous toast's text can't satisfy the check.
        eng::LogCapture log;
        // Compared as a difference, since toasts from earlier rows may still be counted.
        const int toasts = AlertDlg::haveCount();
        undo->OnButtonClicked();
        EXPECT_EQ(AlertDlg::haveCount(), toasts + 1);
        EXPECT_TRUE(log.Contains(BrineFramework::LocalizeMgr::GetString(c.term)));
        EXPECT_EQ(Player().GetUndoItemCount(), 2) << "nothing used";
        EXPECT_FALSE(PUController::GetPowerUpBehavior(PUType::Undo)->IsBusy());
    }
}

TEST_F(PUUIBehaviorTest, EachButtonBindsEveryPartOfItsTemplateAndShowsItsOwnIcon) {
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    for (const PUType type : {PUType::Hint, PUType::Shuffle, PUType::Undo}) {
        SCOPED_TRACE(PUTypeName(type));
        PUUIBehavior* button = Button(type);
        ASSERT_NE(button, nullptr);
        const PUButtonView* view = button->View();
        ASSERT_NE(view, nullptr) << "bound through its view";
        // Held as plain components so that parts of different types can go through the same two
        // checks.
        const eng::Component* parts[] = {view->Bg.Get(),     view->Icon.Get(),      view->EffIcon.Get(),
                                         view->Effect.Get(), view->Gray.Get(),      view->Lock.Get(),
                                         view->Amount.Get(), view->AmountText.Get(), view->Purchase.Get(),
                                         view->Coin.Get(),   view->PriceText.Get(), view->Ad.Get()};
        for (const eng::Component* part : parts) {
            // Stops the test here on a missing part, since the next line reads through the
            // pointer.
            ASSERT_NE(part, nullptr) << "a part the template no longer names";
            // The buttons share one template and so have parts of the same names; being non-null
            // doesn't show that a part was found under the right button.
            EXPECT_TRUE(part->node()->IsChildOf(button->node())) << "the button's own part, not another copy's";
        }
        EXPECT_EQ(view->Icon->sprite(), button->Settings()->icon);
        EXPECT_EQ(button->AmountLabel(), std::to_string(button->GetAmount()));
    }
}
