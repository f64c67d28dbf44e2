// The gold-tree event's panels: the invitation, the rules, the all-collected praise and the season result.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/app/config/TbGoldMahjongRankAwardCfg.h"
#include "game/views/UIGoldTreeHelpBase.h"
#include "game/views/UIGoldTreePerfectCollectBase.h"
#include "game/views/UIGoldTreeResultBase.h"
#include "game/views/UIGoldTreeStartBase.h"

namespace meta {

class UIGoldTreeStart : public UIGoldTreeStartBase {
public:
    /// Run after the player joined today's board.
    std::function<void()> ClickAction;
    /// Joins today's board.
    static void ExcuteActivity();

protected:
    void OnClicked(eng::Button* button) override;
};

class UIGoldTreeHelp : public UIGoldTreeHelpBase {
protected:
    void OnClicked(eng::Button* button) override;
};

class UIGoldTreePerfectCollect : public UIGoldTreePerfectCollectBase {
public:
    /// Run after the panel has closed.
    std::function<void()> AfterAction;

protected:
    void OnClicked(eng::Button* button) override;
    void PlayOpenSound() override;
};

class UIGoldTreeResult : public UIGoldTreeResultBase {
public:
    using AwardCfgPtr = std::shared_ptr<const cfg::Game::GoldMahjongRankAwardCfg>;
    static constexpr int AWARD_CELLS = 4;
    static constexpr float SHOW_DELAY = 0.1f;  ///< seconds, scaled
    static constexpr float CLAIM_DELAY = 1.0f; ///< seconds, scaled

    void ShowRank(long long rank);
    /// Ends the season for the player and grants the row's awards at once; no row closes the panel.
    void ShowAwards(const AwardCfgPtr& awardCfg);
    void PlayGetAward();
    /// Lays out the row's awards without granting or clearing anything (the gallery's sample).
    void ShowSample(const AwardCfgPtr& awardCfg);

protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;

private:
    void ShowIconsAndNum(eng::Node* cell, const std::string& id, const std::string& count);
    void LayOutCells();

    std::vector<eng::Ref<eng::Node>> awardObjList;
    AwardCfgPtr mAwardData;
    bool m_granted = false;
};

} // namespace meta
