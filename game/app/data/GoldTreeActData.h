// The gold-tree event's rules: open, entry button, the daily closed window, board end, rank awards, results.
#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <memory>

#include "game/app/config/TbGoldMahjongRankAwardCfg.h"
#include "game/app/data/BaseData.h"

namespace app {

/// Times are Unix seconds on UTC days from GameData::GetServerTime. While GameData::BHideNewFunc is on every
/// question answers "hidden": the closed window holds, the event is not open, no button, no result.
class GoldTreeActData final : public BaseData {
public:
    using AwardCfgPtr = std::shared_ptr<const cfg::Game::GoldMahjongRankAwardCfg>;

    static constexpr int UNLOCK_LEVEL = 14;       ///< levelNum needed to take part
    static constexpr int RESULT_LEVEL = 12;       ///< levelNum must be above it for the result check
    static constexpr int BUTTON_WIN_COUNT = 3;    ///< wins today that show the entry button
    static constexpr int CLOSED_UNTIL_HOUR = 4;   ///< closed from 00:00:00 to 04:00:00 UTC, end excluded
    static constexpr int BOARD_END_SECOND = 1;    ///< a board ends at 00:00:01 UTC
    static constexpr int NEXT_OPEN_HOUR = 5;      ///< the next opening, 05:00:00 UTC

    GoldTreeActData() = default;
    void OnInit() override {}
    void OnReset() override {}
    void OnRemove() override {}

    /// Inside the daily closed window (or hidden).
    [[nodiscard]] bool GetBNoInActivityTime() const;
    /// The event runs for the player: unlocked, outside the window and joined.
    [[nodiscard]] bool GetBActOpen() const;
    /// The main menu shows the event's button: unlocked and joined, or three wins today outside the window.
    [[nodiscard]] bool GetBShowActBtn() const;
    [[nodiscard]] int GetTodayWinCnt() const;
    void AddTodayWinCnt();
    /// One more win today, only while the event is not open.
    void IncreaseTodayWinCnt();
    void ClearTodayWinCnt();
    /// Clears the record's event fields and today's wins.
    void ClearAllActivityData();
    /// The end of the current board: the next 00:00:01 UTC after the server time; remembered.
    [[nodiscard]] std::int64_t GetEndTime();
    [[nodiscard]] std::int64_t GetActEndTime() const { return mEndTime; }
    /// The next 05:00:00 UTC after the server time.
    [[nodiscard]] std::int64_t GetNextOpenTime() const;
    /// The first award row whose Rank is [rank] or a range [lo, hi, ...] holding rank; null when none.
    [[nodiscard]] AwardCfgPtr GetAwardCfgByRank(int rank) const;
    /// Shows the last board's result when the stored board is older than today's; true when shown.
    [[nodiscard]] bool CheckCanShowAwardDlg();
    /// Asks for the league board view in its season-result mode: raises ActivityResultRequested (the
    /// views connect to it at start-up, so this data module opens no view itself).
    void ShowActivityResult();
    static inline eng::Event<> ActivityResultRequested;

private:
    std::int64_t mEndTime = 0; ///< Unix seconds, the last GetEndTime
};

} // namespace app
