// The league's rank-change dialog: the board after a won level, with the level's golden trees added to the
// player and an animation of the player's change of place.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "framework/core/Timer.h"
#include "game/app/data/RankData.h"
#include "game/meta/Fwd.h"
#include "game/views/UIRankChangeDlgBase.h"

namespace meta {

/// Pooled like the board: hiding moves it off screen and keeps it open; the next open shows it again.
class UIRankChangeDlg : public UIRankChangeDlgBase {
public:
    static constexpr float START_DELAY = 0.1f;     ///< seconds, scaled, before the moving row plays
    static constexpr float ARRIVE_DELAY = 0.2f;    ///< seconds, scaled, type 2's wait before the arrival effect
    static constexpr float SETTLE_DELAY = 1.0f;    ///< seconds, scaled, from the arrival to touches back
    static constexpr float TRAVEL_SPEED = 1000.0f; ///< layout units a second
    static constexpr float MAX_TRAVEL = 1.0f;      ///< seconds
    static constexpr float PARKED_X = -3500.0f;
    static constexpr float PARK_ROW_Y = 3000.0f;
    static constexpr int TOP_CELLS = 3;

    enum class AnimType : int { None = -1, Top = 0, Rise = 1, Stay = 2 };

    /// The live dialog, or none.
    [[nodiscard]] static UIRankChangeDlg* Instance();
    /// A new dialog opened through the UI module; none without one.
    static UIRankChangeDlg* OpenNew();
    /// The animation for a current and a previous place (previous -1: none).
    [[nodiscard]] static AnimType ChooseAnim(std::int64_t current, std::int64_t previous);

    /// Run on close and on continue; set by the opener.
    std::function<void()> AfterAct;

    void ShowMe();
    /// Off screen, the count-down stopped, the current place stored as the previous one.
    void HideMe();
    void CheckPlayRankUpAnim();
    void PlayAnimType0(int gain);
    void PlayAnimType1(int gain);
    void PlayAnimType2(int gain);
    /// The content position that brings a place into view.
    [[nodiscard]] eng::Vec2 GetDstAnchoredPos(int place) const;
    void ScrollToRankStatic(int place);
    void PlayScrollViewUpAnim(int place, std::function<void()> action);
    void PlayShowAddNumAnim(IRankCell& cell, int gain, std::function<void()> action);
    void PlayTopAddNumAnim(IRankCell& cell, int gain, std::function<void()> action) {
        PlayShowAddNumAnim(cell, gain, std::move(action));
    }
    void OnCellAwardClick(IRankCell& cell);
    void UpdateCount(float tm);
    void SetTouchEnable(bool b);
    void AnimOver() { SetTouchEnable(true); }
    void ScrollToMyNode();
    void DebugRankInfo(int /*rank*/) {}

    [[nodiscard]] bool TouchEnabled() const { return mTouchEnable; }
    [[nodiscard]] bool parked() const { return m_parked; }
    [[nodiscard]] AnimType LastAnim() const { return m_lastAnim; }
    [[nodiscard]] int MyRank() const { return myRank; }
    [[nodiscard]] int CellCount() const { return static_cast<int>(mAllCellList.size()); }
    [[nodiscard]] IRankCell* CellAt(int index) const;
    [[nodiscard]] UINormalRankCell* AnimCell() const { return mAnimCell.get(); }
    [[nodiscard]] const std::string& CountDownText() const { return m_countDownText; }
    /// The gain the next showing adds; none reads the level's collected trees (the gallery's sample sets it).
    static void SetGainOverride(std::optional<int> gain) { s_gainOverride = gain; }

protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;
    void OnVisibleChanged(bool visible) override;
    bool OnEscButtonPressed() override;
    void OnDestroyed() override;

private:
    void FillRows();
    void CreateRow(int place);
    void HideEffects();
    void PrepareAnimCell();
    /// The moving row stands on the row of a place and plays the +N effect from there.
    void PlayRowFrom(int place, int gain, std::function<void()> action);
    void FinishRow();
    void StoreLastRank() const;
    void CloseAndContinue();
    [[nodiscard]] static int CollectedTrees();

    std::vector<std::shared_ptr<IRankCell>> mAllCellList;
    std::vector<app::RankData::Entry> mRankData;
    std::shared_ptr<UINormalRankCell> mAnimCell;
    app::RankData::Entry mCurRankData;
    app::RankData::OneUserData mLastRankData;
    eng::Ref<eng::RectTransform> m_startRow;
    std::shared_ptr<BrineFramework::Timer> countTimer;
    eng::Tween m_scroll;
    std::string m_countDownText;
    int myRank = -1;
    bool mTouchEnable = true;
    bool m_parked = false;
    bool m_built = false;
    AnimType m_lastAnim = AnimType::None;

    static inline std::optional<int> s_gainOverride;
};

} // namespace meta
