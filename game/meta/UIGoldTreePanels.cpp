/*
 * Runs the gold-tree event's panels from joining a board to claiming the season's awards. Joining
 * happens only after the invitation has closed and the event time has been checked again. The
 * result panel grants its awards as soon as it receives them and draws the cells shortly after, so
 * the claim button only plays the ending, turns the event off and announces that the rewards are
 * finished. Follow-up actions are copied or moved out of a panel before it closes, because they
 * must outlive it.
 */
#include "game/meta/UIGoldTreePanels.h"

#include "engine/anim/KeyframeAnimation.h"
#include "engine/ui/Text.h"
#include "framework/core/GameEvent.h"
#include "framework/core/MethodExtensions.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/app/data/GoldTreeActData.h"
#include "game/app/data/RankData.h"
#include "game/meta/MetaViewHelpers.h"
#include "kit/audio/AudioController.h"

using app::EventNameDef;
using app::GPUserDataManager;
using app::GameData;
using app::GoldTreeActData;
using app::RankData;

namespace meta {

void UIGoldTreeStart::ExcuteActivity() {
    if (RankData* rank = GameData::Rank()) {
        rank->SaveCurrentBoard();
    }
}

void UIGoldTreeStart::OnClicked(eng::Button* button) {
    UIGoldTreeStartBase::OnClicked(button);
    if (button != startBtn.Get()) {
        return; // the back button has no action of its own
    }
    std::function<void()> action = ClickAction; // the panel is gone when the finish runs
    (void)CloseSelf([action] {
        // The time is checked when the close finishes, not at the click. If the event has ended
        // meanwhile, the player does not join and the action is not run.
        const GoldTreeActData* rules = GameData::GoldTreeActData();
        if (rules == nullptr || rules->GetBNoInActivityTime()) {
            return;
        }
        // The board is saved before the action runs, so the action can rely on the join having
        // been made.
        ExcuteActivity();
        if (action) {
            action();
        }
    });
}

void UIGoldTreeHelp::OnClicked(eng::Button* button) {
    UIGoldTreeHelpBase::OnClicked(button);
    if (button == backBtn.Get()) {
        (void)CloseSelf();
    }
}

void UIGoldTreePerfectCollect::OnClicked(eng::Button* button) {
    UIGoldTreePerfectCollectBase::OnClicked(button);
    if (button == backBtn.Get()) {
        // Moving the action into a local keeps it alive through the close, and clearing the member
        // means a second click cannot run it again.
        std::function<void()> action = std::move(AfterAction);
        AfterAction = nullptr;
        (void)CloseSelf();
        if (action) {
            action();
        }
    }
}

void UIGoldTreePerfectCollect::PlayOpenSound() {
    if (kit::AudioController::HasClips()) {
        kit::AudioController::PlaySound("perfectCollectPanel");
    }
}

void UIGoldTreeResult::OnOpen() {
    UIGoldTreeResultBase::OnOpen();
    // The order matters: the cell at index i shows the award at index i of the row.
    awardObjList = {meta::NodeOf(rankAwardCell1), meta::NodeOf(rankAwardCell2), meta::NodeOf(rankAwardCell3),
                    meta::NodeOf(rankAwardCell4)};
}

void UIGoldTreeResult::ShowRank(long long rank) {
    if (rankLb.Get() != nullptr) {
        rankLb->SetText("#" + std::to_string(rank));
    }
}

void UIGoldTreeResult::ShowAwards(const AwardCfgPtr& awardCfg) {
    mAwardData = awardCfg;
    // The event data is cleared even when there is no award row, so a player without a prize also
    // leaves the season.
    if (GoldTreeActData* rules = GameData::GoldTreeActData()) {
        rules->ClearAllActivityData();
    }
    // Must return before the layout is scheduled, because LayOutCells reads the row without a null
    // check.
    if (awardCfg == nullptr) {
        Delay(SHOW_DELAY, [this] { (void)CloseSelf(); });
        return;
    }
    if (!m_granted) { // a second call on the same result grants nothing again
        m_granted = true;
        using Core::Tools::MethodExtension::MethodExtensions;
        for (const std::string& award : awardCfg->Award()) {
            const std::vector<std::string> parts = meta::Split(award, ',');
            const int id = MethodExtensions::ToInt(parts[0]);
            // An entry is an id and a count split by a comma: "3,2" adds 2 of item 3, while "3"
            // alone gives a count of 0.
            const int count = parts.size() > 1 ? MethodExtensions::ToInt(parts[1]) : 0;
            if (GPUserDataManager* save = GPUserDataManager::Instance()) {
                save->AddCommonItemData(id, count);
            }
        }
    }
    Delay(SHOW_DELAY, [this] { LayOutCells(); });
}

void UIGoldTreeResult::ShowSample(const AwardCfgPtr& awardCfg) {
    mAwardData = awardCfg;
    if (mAwardData != nullptr) {
        LayOutCells();
    }
}

// Needs a non-null mAwardData. With two awards, cells 0 and 1 are shown and cells 2 and 3 hidden;
// a fifth award would be granted by ShowAwards but has no cell to appear in.
void UIGoldTreeResult::LayOutCells() {
    const std::vector<std::string>& awards = mAwardData->Award();
    for (int i = 0; i < AWARD_CELLS && i < static_cast<int>(awardObjList.size()); ++i) {
        const bool shown = i < static_cast<int>(awards.size());
        meta::SetShown(awardObjList[i].Get(), shown);
        if (shown) {
            const std::vector<std::string> parts = meta::Split(awards[i], ',');
            // A missing count falls back to "0", matching the amount ShowAwards grants, so the
            // label reads x0.
            ShowIconsAndNum(awardObjList[i].Get(), parts[0], parts.size() > 1 ? parts[1] : "0");
        }
    }
}

void UIGoldTreeResult::ShowIconsAndNum(eng::Node* cell, const std::string& id, const std::string& count) {
    eng::Node* icon = cell != nullptr ? cell->Find("Icon") : nullptr; // the picture, not the cell's frame
    meta::SetSprite(icon != nullptr ? icon : cell, LoadAtlasSprite("LevelAward", "item_" + id));
    if (auto* text = meta::FirstInChildren<eng::Text>(cell)) {
        text->SetText("x" + count);
    }
}

void UIGoldTreeResult::OnClicked(eng::Button* button) {
    UIGoldTreeResultBase::OnClicked(button);
    if (button == claimBtn.Get()) {
        PlayGetAward();
    }
}

void UIGoldTreeResult::PlayGetAward() {
    if (eng::KeyframeAnimation* anim = Frame_KeyframeAnimation.Get()) {
        anim->SetEnabled(true);
    }
    // Hiding the button during the one-second delay keeps a second click from scheduling another
    // finish.
    meta::SetShown(meta::NodeOf(claimBtn), false);
    kit::AudioController::PlaySound("rewardGet");
    Delay(CLAIM_DELAY, [this] {
        // The event is turned off before the message goes out, so its listeners already see it
        // closed.
        GPUserDataManager::GPUserData().SetGoldenTreeActOpen(false);
        BrineFramework::GameEvent::Send(EventNameDef::GoldTreeRewardedFinish);
        (void)CloseSelf();
    });
}

} // namespace meta
