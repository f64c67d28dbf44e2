// The level-complete page's level-pass node: one dot per level of the stage, a bar that fills to the won
// level, the levels-left tip and the chest that opens when the stage is complete.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "game/app/config/TbLevelPassCfg.h"
#include "game/views/UICompletePerNodeBase.h"

namespace flow {

class UICompletePerNode final : public UICompletePerNodeBase {
public:
    static constexpr float FILL_SECONDS = 1.0f;
    static constexpr int TIP_SHOWN_BELOW = 4; ///< the tip shows while fewer levels than this are left
    static constexpr const char* TIP_MANY = "UIActivityLevelPassRewardTips1";
    static constexpr const char* TIP_READY = "UIActivityLevelPassRewardTips2";
    static constexpr const char* TIP_ONE = "UIActivityLevelPassRewardTips3";
    static constexpr const char* LEFT_FORMAT = "<color=#56ff11>{0}</color>";
    static constexpr int COIN_ID = 4;

    /// Starts the node for the won level (full game only); act runs once it has settled. A level that no
    /// level-pass stage holds hides the node and runs act at once.
    void SetInitBar(std::function<void()> act);
    /// Shows the won level's place cur (1-based) in the stage: dots, award preview, the bar's fill and the tip.
    void ShowStage(std::shared_ptr<const cfg::Game::LevelPassCfg> cfg, int cur);
    /// The chest flies to a world position, backing off first, and shrinks to 1 % of its size.
    void MoveSkeletonToDstPosition(eng::Vec3 dstPosition);
    /// The stage of the loaded level, or none.
    [[nodiscard]] std::shared_ptr<const cfg::Game::LevelPassCfg> GetCurLevelPassCfg() const;
    void InitRewardsData();
    /// The chest opens: a non-coin award is granted now; coins wait for the page's next button.
    void PlayGetReward();
    void PlayGetAwardAnim();
    /// The node's button: shows the award preview, or hides it when shown.
    void OnAwardBtnClick();
    void HidePreviewDlg();
    void SaveInitPlacement();
    void ResetSkeletonInitTrans();

    [[nodiscard]] bool GetBGetBoxAward() const { return bGetBoxAward; }
    [[nodiscard]] int AwardID() const { return m_awardId; }
    [[nodiscard]] int AwardNum() const { return m_awardNum; }
    [[nodiscard]] const std::vector<eng::Ref<eng::Node>>& DotNodeList() const { return dotNodeList; }
    [[nodiscard]] eng::Image* BarComp() const { return barComp.Get(); }
    [[nodiscard]] eng::Text* ProgressUILb() const { return progressUILb.Get(); }
    [[nodiscard]] eng::Node* ChestNode() const;
    [[nodiscard]] eng::Node* BtnNode() const { return btnNode.Get() != nullptr ? btnNode->node() : nullptr; }
    [[nodiscard]] eng::Node* TouchCover() const { return touchCover.Get() != nullptr ? touchCover->node() : nullptr; }
    [[nodiscard]] eng::Node* PreviewDlg() const { return previewDlg.Get() != nullptr ? previewDlg->node() : nullptr; }
    [[nodiscard]] eng::Vec3 InitLocalScale() const { return initLocalScale; }

protected:
    void OnCreating() override;
    void OnDestroying() override;
    void OnClicked(eng::Button* button) override;

private:
    void LayDots(int max);
    void SetTip(int left);
    void OnFilled(bool complete);
    void Track(eng::Tween tween);
    [[nodiscard]] std::function<bool()> Alive() const;

    std::vector<eng::Ref<eng::Node>> dotNodeList;
    eng::Vec3 initLocalScale = eng::Vec3::One();
    eng::Vec2 initPosition{}; ///< the chest graphic's layout position
    bool bSavedSkeletonTran = false;
    bool bGetBoxAward = false;
    int m_awardId = 0;
    int m_awardNum = 0;
    std::string m_awardStr;
    std::shared_ptr<const cfg::Game::LevelPassCfg> m_cfg;
    std::function<void()> mShowAfectAct;
    std::vector<eng::Tween> m_tweens; ///< fills, delays and the chest's flight, killed with the node
};

} // namespace flow
