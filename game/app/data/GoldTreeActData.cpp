// The gold-tree event's rules over the save record, the server time and the rank-award table.
#include "game/app/data/GoldTreeActData.h"

#include "game/app/GPUserDataManager.h"
#include "game/app/data/DataTables.h"
#include "game/app/data/GameData.h"
#include "game/app/data/RankData.h"

namespace app {

namespace {

// Decides from the saved player record, the server time and the feature switch whether the daily
// event runs, shows its button or has a result to present. Wins, board id and the joined flag live
// in the record; this module itself stores just the last computed board end. Today's wins bring up
// the entry button, and once the joined flag is set, level and hour decide whether the event runs.
// A finished board is announced through an event instead of being opened here.
constexpr std::int64_t SECONDS_PER_DAY = 86400;
constexpr std::int64_t SECONDS_PER_HOUR = 3600;

GPUserData& Record() {
    return GPUserDataManager::GPUserData();
}

/// Seconds since midnight UTC of the instant's day.
std::int64_t SecondOfDay(std::int64_t unixSeconds) {
    const std::int64_t second = unixSeconds % SECONDS_PER_DAY;
    // The remainder takes the sign of the dividend, so an instant before 1970 needs a full day
    // added: -1 becomes 86399.
    return second < 0 ? second + SECONDS_PER_DAY : second;
}

/// The next instant at secondOfDay UTC strictly after now, or today's when now is before it.
std::int64_t NextAt(std::int64_t now, std::int64_t secondOfDay) {
    const std::int64_t today = now - SecondOfDay(now) + secondOfDay;
    // Equality counts as passed: with a target of second 1, 00:00:00 yields one second later,
    // while 00:00:01 yields the following day.
    return now < today ? today : today + SECONDS_PER_DAY;
}

bool InClosedWindow() {
    return SecondOfDay(GameData::GetServerTime()) < GoldTreeActData::CLOSED_UNTIL_HOUR * SECONDS_PER_HOUR;
}

bool Unlocked() {
    return Record().levelNum() >= GoldTreeActData::UNLOCK_LEVEL;
}

} // namespace

bool GoldTreeActData::GetBNoInActivityTime() const {
    return GameData::BHideNewFunc() || InClosedWindow();
}

bool GoldTreeActData::GetBActOpen() const {
    return !GameData::BHideNewFunc() && Unlocked() && !InClosedWindow() && Record().goldenTreeActOpen();
}

bool GoldTreeActData::GetBShowActBtn() const {
    if (GameData::BHideNewFunc() || !Unlocked()) {
        return false;
    }
    // A joined player keeps the button during the closed window; the route through today's wins is
    // blocked there.
    return Record().goldenTreeActOpen() || (GetTodayWinCnt() >= BUTTON_WIN_COUNT && !InClosedWindow());
}

int GoldTreeActData::GetTodayWinCnt() const {
    return Record().goldenTreeTodayWinCnt();
}

void GoldTreeActData::AddTodayWinCnt() {
    Record().SetGoldenTreeTodayWinCnt(GetTodayWinCnt() + 1);
}

void GoldTreeActData::IncreaseTodayWinCnt() {
    // A joined player's wins inside the closed window are counted too, because the event is not
    // open then.
    if (!GetBActOpen()) {
        AddTodayWinCnt();
    }
}

void GoldTreeActData::ClearTodayWinCnt() {
    Record().SetGoldenTreeTodayWinCnt(0);
}

void GoldTreeActData::ClearAllActivityData() {
    Record().ClearAllGoldTreeData();
    ClearTodayWinCnt();
}

std::int64_t GoldTreeActData::GetEndTime() {
    mEndTime = NextAt(GameData::GetServerTime(), BOARD_END_SECOND);
    return mEndTime;
}

std::int64_t GoldTreeActData::GetNextOpenTime() const {
    return NextAt(GameData::GetServerTime(), NEXT_OPEN_HOUR * SECONDS_PER_HOUR);
}

GoldTreeActData::AwardCfgPtr GoldTreeActData::GetAwardCfgByRank(int rank) const {
    const cfg::Tables* tables = datatables::Find("GetAwardCfgByRank");
    if (tables == nullptr) {
        return nullptr;
    }
    for (const AwardCfgPtr& row : tables->TbGoldMahjongRankAwardCfg().DataList()) {
        const std::vector<int>& ranks = row->Rank();
        // A single value must match exactly, while a range includes both ends: [4, 10] holds 4 and
        // 10. An empty Rank matches nothing, and values after the second are ignored.
        if ((ranks.size() == 1 && ranks[0] == rank) || (ranks.size() >= 2 && ranks[0] <= rank && rank <= ranks[1])) {
            return row;
        }
    }
    return nullptr;
}

bool GoldTreeActData::CheckCanShowAwardDlg() {
    RankData* rank = GameData::Rank();
    const GPUserData& record = Record();
    if (GameData::BHideNewFunc() || !GameData::BFromStartScene() || record.goldenTreeBoardId() == -1 ||
        rank == nullptr || rank->GetServerBoardBNull() || record.levelNum() <= RESULT_LEVEL) {
        return false;
    }
    const int storedBoardId = record.goldenTreeBoardId();
    // Recomputes today's id from the clock before the comparison; the id in the record stays
    // untouched, so it still names the board the player joined.
    rank->SetBoardId();
    if (storedBoardId >= rank->LeaderBoardId()) {
        return false;
    }
    ShowActivityResult();
    return true;
}

void GoldTreeActData::ShowActivityResult() {
    ActivityResultRequested.Invoke();
}

} // namespace app
