// The league board: three top cells, rows for places 4 to 30, the player's own row and the count-down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "framework/core/Timer.h"
#include "game/app/config/TbGoldMahjongRankAwardCfg.h"
#include "game/app/data/RankData.h"
#include "game/meta/Fwd.h"
#include "game/views/UIRankViewBase.h"

namespace meta {

/// Closing moves the board off screen and keeps it open; the next OpenRankView shows it again.
class UIRankView : public UIRankViewBase {
public:
    using AwardCfgPtr = std::shared_ptr<const cfg::Game::GoldMahjongRankAwardCfg>;

    static constexpr float UNBLOCK_DELAY = 1.0f;     ///< seconds, scaled
    static constexpr float RESULT_DELAY = 0.5f;      ///< seconds, scaled
    static constexpr float PARKED_X = -3500.0f;
    static constexpr int TOP_CELLS = 3;

    /// The live view, or none.
    [[nodiscard]] static UIRankView* Instance();
    /// A new board opened through the UI module; none without one.
    static UIRankView* OpenNew();

    /// Shows the board again and refills it.
    void ShowMe();
    void Show() { ShowMe(); }
    /// Off screen, the count-down stopped; still open.
    void HideMe();
    /// Season over: buttons blocked for 1 s, "Finished", then the result hand-off after 0.5 s.
    void ShowGetResultAward();
    void OnCellAwardClick(IRankCell& cell);
    void UpdateCount(float tm);

    [[nodiscard]] bool ButtonsBlocked() const { return mForbidTouch; }
    [[nodiscard]] const std::string& CountDownText() const { return m_countDownText; }
    [[nodiscard]] bool CountDownRunning() const { return !mSeasonOver && countTimer != nullptr; }
    [[nodiscard]] bool parked() const { return m_parked; }
    [[nodiscard]] int CellCount() const { return static_cast<int>(mAllCellList.size()); }
    [[nodiscard]] IRankCell* CellAt(int index) const;
    [[nodiscard]] UINormalRankCell* MyCell() const { return myCell.get(); }

    /// Raised when the season result opens: the player's rank (0 when off the board) and its award row.
    eng::Event<int, AwardCfgPtr> ResultPanelOpened;

protected:
    void OnOpen() override;
    eng::Task<void> OnClickedAsync(eng::Button* button) override;
    void OnVisibleChanged(bool visible) override;
    bool OnEscButtonPressed() override;
    void OnDestroyed() override;

private:
    void FillRows();
    void CreateRow(int place);
    void OpenResultPanel();

    std::vector<std::shared_ptr<IRankCell>> mAllCellList;
    std::vector<app::RankData::Entry> mRankData;
    std::shared_ptr<UINormalRankCell> myCell;
    std::shared_ptr<BrineFramework::Timer> countTimer;
    bool mSeasonOver = false;
    bool mForbidTouch = false;
    bool m_parked = false;
    bool m_built = false;
    std::string m_countDownText;
};

} // namespace meta
