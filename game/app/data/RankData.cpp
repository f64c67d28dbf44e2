// The league board: board ids, joining, the messages to and from the backend and the board shown.
#include "game/app/data/RankData.h"

#include <algorithm>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Json.h"
#include "framework/core/GameEvent.h"
#include "framework/core/Utility.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/DataTables.h"
#include "game/app/data/GameData.h"
#include "game/sdk/GPSDKMgr.h"

using Marrowlight::GameSDK::GPSDKMgr;

namespace app {

using BrineFramework::GameEvent;

namespace {

// Runs the player's part in a daily league and builds the list that is shown. Joining saves
// today's board id and submits a zero score; the submit reply supplies the group id, which is
// needed before the board can be requested, and the board reply is then kept for display. Each
// query for the list rebuilds it from generated robots, the stored server rows and the player's
// current points. The save record carries the board id, group id and points between these steps,
// so their order matters.
constexpr std::int64_t SECONDS_PER_DAY = 86400;

GPUserData& Record() {
    return GPUserDataManager::GPUserData();
}

/// Highest score first; equal scores keep their order.
void SortByScore(std::vector<RankData::Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RankData::Entry& a, const RankData::Entry& b) { return a->score > b->score; });
}

template <class T> std::optional<T> ParseMessage(std::string_view json, std::string_view what) {
    T message;
    // A message that fails strict parsing is dropped whole, so callers never see a partly filled
    // one.
    const eng::Status status = eng::json::FromJsonText(json, message, eng::json::Mode::Strict);
    if (!status.ok()) {
        eng::Log::Warning("RankData: " + std::string(what) + " rejected: " + status.error());
        return std::nullopt;
    }
    return message;
}

} // namespace

std::string RankData::OneUserData::ToJson() const {
    return eng::json::ToJsonText(*this);
}

std::optional<RankData::OneUserData> RankData::OneUserData::FromJson(std::string_view json) {
    return ParseMessage<OneUserData>(json, "league entry");
}

std::string RankData::ReqBoardData::ToJson() const {
    return eng::json::ToJsonText(*this);
}

std::optional<RankData::RankBoardData> RankData::RankBoardData::FromJson(std::string_view json) {
    return ParseMessage<RankBoardData>(json, "board reply");
}

void RankData::OnInit() {
    // Every listener added here needs its counterpart in OnRemove, with the same event and
    // handler. The registration holds this object, which GameData::Clear frees right after
    // OnRemove.
    GameEvent::AddEventListener(EventId(EventNameDef::GetLeaderBoardSuc), this, &RankData::CbGetLeaderBoardSuc);
    GameEvent::AddEventListener(EventId(EventNameDef::GetLeaderBoardFail), this, &RankData::CbGetLeaderBoardFail);
    GameEvent::AddEventListener(EventId(EventNameDef::SubmitScoreToBoardSuc), this,
                                &RankData::CbSubmitScoreToBoardSuc);
    GameEvent::AddEventListener(EventId(EventNameDef::SubmitScoreToBoardFail), this,
                                &RankData::CbSubmitScoreToBoardFail);
    rankShowList.clear();
}

void RankData::OnRemove() {
    GameEvent::RemoveEventListener(EventId(EventNameDef::GetLeaderBoardSuc), this, &RankData::CbGetLeaderBoardSuc);
    GameEvent::RemoveEventListener(EventId(EventNameDef::GetLeaderBoardFail), this, &RankData::CbGetLeaderBoardFail);
    GameEvent::RemoveEventListener(EventId(EventNameDef::SubmitScoreToBoardSuc), this,
                                   &RankData::CbSubmitScoreToBoardSuc);
    GameEvent::RemoveEventListener(EventId(EventNameDef::SubmitScoreToBoardFail), this,
                                   &RankData::CbSubmitScoreToBoardFail);
}

void RankData::CbGetLeaderBoardSuc(const std::string& /*msg*/) {}
void RankData::CbGetLeaderBoardFail(const std::string& /*msg*/) {}
void RankData::CbSubmitScoreToBoardSuc(const std::string& /*msg*/) {}
void RankData::CbSubmitScoreToBoardFail(const std::string& /*msg*/) {}

void RankData::SetBoardId() {
    // Day 0 starts at midnight UTC, so whole days since it are whole UTC calendar days.
    const std::int64_t elapsed = eng::DateTime::UtcNow().ToUnixSeconds() - sinceTimeStamp;
    // A clock set before day 0 gives the base id. Part days are cut off: 129600 seconds is 1.5
    // days and yields BOARD_ID_BASE + 1.
    const std::int64_t days = elapsed <= 0 ? 0 : elapsed / SECONDS_PER_DAY;
    // The limit on days keeps a far-future clock from pushing the sum past what the cast to 32
    // bits can hold.
    mLeaderBoardId = static_cast<std::int32_t>(BOARD_ID_BASE + std::min<std::int64_t>(days, 1'000'000'000));
}

int RankData::GetCurrentBoardId() {
    SetBoardId();
    return mLeaderBoardId;
}

void RankData::SaveCurrentBoard() {
    SetBoardId();
    GPUserData& record = Record();
    record.SetGoldenTreeActPoint(0);
    record.SetGoldenTreeActOpen(true);
    // The board id must be in the record before the submit below, which reads it from there and
    // sends nothing while it is -1.
    record.SetGoldenTreeBoardId(mLeaderBoardId);
    record.SetGoldenTreeLastRank(std::min(RankListMax - 3, 30));
    ReqSubmitBoardScore(0);
    eng::Log::Info("gold tree board id = " + std::to_string(record.goldenTreeBoardId()));
}

void RankData::ReqSubmitBoardScore(int score) {
    GPUserData& record = Record();
    const int boardId = record.goldenTreeBoardId();
    std::int64_t points = 0;
    // -1 asks for the points saved in the record; the 0 passed on joining sends a zero score.
    if (score == -1) {
        points = record.goldenTreeActPoint();
        if (points > POINTS_CAP) {
            const int replaced = 150 + eng::Random::Range(0, 10);
            // The replacement is written back, so the list shown later uses the same total as the
            // submission. This happens before the check for sending, and so also applies when no
            // request goes out.
            record.SetGoldenTreeActPoint(replaced);
            points = replaced;
        }
    }
    if (boardId == -1 || GameData::BHideNewFunc()) {
        return;
    }
    OneUserData submit;
    submit.playerId = record.uid();
    submit.playerName = record.username();
    submit.score = points;
    submit.pictureUrl = AvatarId();
    submit.leaderboardId = std::to_string(boardId);
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->SubmitPlayerScoreByJson(submit.ToJson());
    }
}

void RankData::ReqGetLeaderBoard() {
    const GPUserData& record = Record();
    // The group id comes from a submit reply, so a board cannot be fetched until one has been
    // saved.
    if (GameData::BHideNewFunc() || record.goldenTreeBoardId() == -1 || record.goldenTreeGroupId().empty()) {
        return;
    }
    ReqBoardData request;
    request.leaderBoardId = std::to_string(record.goldenTreeBoardId());
    request.groupId = record.goldenTreeGroupId();
    request.maxResults = 30;
    request.timestamp = 10;
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->GetLeaderBoardByJson(request.ToJson());
    }
}

void RankData::SaveSubmitBoardScoreData(const std::string& jsonStr) {
    eng::Log::Info("SaveSubmitBoardScoreData == " + jsonStr);
    std::optional<RankBoardData> reply = RankBoardData::FromJson(jsonStr);
    if (!reply) {
        return;
    }
    // A reply without rows leaves the earlier group id in place, and the board is still requested
    // with it.
    if (!reply->boardlist.empty()) {
        myServerBoardData = std::make_shared<OneUserData>(reply->boardlist.front());
        Record().SetGoldenTreeGroupId(myServerBoardData->groupId);
    }
    ReqGetLeaderBoard();
}

void RankData::SaveGetLeaderBoardData(const std::string& jsonStr) {
    std::optional<RankBoardData> reply = RankBoardData::FromJson(jsonStr);
    if (!reply) {
        return;
    }
    std::vector<Entry> board;
    board.reserve(reply->boardlist.size());
    for (OneUserData& entry : reply->boardlist) {
        board.push_back(std::make_shared<OneUserData>(std::move(entry)));
    }
    // The stored board is replaced only after the whole reply has parsed, so a rejected reply
    // leaves the previous one on show. A valid reply with no rows still counts as a server board,
    // which MakeRankShowList treats differently from having none.
    serverBoardData = std::move(board);
}

std::string RankData::AvatarId() {
    return std::to_string(Record().userhead());
}

RankData::OneUserData RankData::GetMyMakeRankData() const {
    const GPUserData& record = Record();
    OneUserData mine;
    mine.playerId = record.uid();
    mine.pictureUrl = AvatarId();
    mine.playerName = record.username();
    // MakeRankShowList renumbers every row after sorting, so this rank does not survive into the
    // list shown.
    mine.rank = 13;
    mine.score = record.goldenTreeActPoint();
    return mine;
}

void RankData::MakeRobotCfg() {
    // Clearing comes before the early returns, so robots of a previous board do not linger when
    // there is no board or no table.
    robotRankData.clear();
    const int seed = Record().goldenTreeBoardId();
    if (seed <= 0) {
        return;
    }
    const cfg::Tables* tables = datatables::Find("MakeRobotCfg");
    if (tables == nullptr) {
        return;
    }
    const auto& names = tables->TbCSVRobotNameCfg().DataList();
    // The saved board id seeds the name order, tying the robots' names to the board instead of to
    // each rebuild.
    const std::vector<int> order =
        BrineFramework::Utility::GetRandomSequence(static_cast<int>(names.size()), seed);
    const auto& robots = tables->TbGoldMahjongRobotCfg().DataList();
    for (size_t i = 0; i < robots.size(); ++i) {
        const auto& row = *robots[i];
        auto robot = std::make_shared<OneUserData>();
        robot->playerId = std::to_string(row.Id());
        robot->rank = row.Rank();
        robot->score = row.Score();
        robot->pictureUrl = row.PictureUrl();
        // A robot table longer than the names table leaves the extra robots unnamed.
        const int position = i < order.size() ? order[i] - 1 : -1;
        robot->playerName = position >= 0 && position < static_cast<int>(names.size())
                                ? names[static_cast<size_t>(position)]->PlayerName()
                                : std::string("error");
        robotRankData.push_back(std::move(robot));
    }
}

void RankData::MakeRankShowList() {
    MakeRobotCfg();
    std::vector<Entry> board = robotRankData;
    SortByScore(board);
    if (serverBoardData) {
        const size_t n = serverBoardData->size();
        // Server rows take precedence and robots fill what is left: if RankListMax were 30, 12
        // server rows would leave room for 18 robots. The comparison comes first because the
        // subtraction is unsigned and would wrap with more rows than the maximum.
        const size_t keep = n >= static_cast<size_t>(std::max(RankListMax, 0)) ? 0 : RankListMax - n;
        // The robots are already sorted, so shrinking drops the lowest scores.
        board.resize(std::min(board.size(), keep));
        board.insert(board.end(), serverBoardData->begin(), serverBoardData->end());
    } else {
        // Without a server board the player takes the place of the lowest robot, which keeps the
        // length unchanged; with no robots the player stands alone.
        if (!board.empty()) {
            board.pop_back();
        }
        board.push_back(std::make_shared<OneUserData>(GetMyMakeRankData()));
    }
    const GPUserData& record = Record();
    // The rows are shared pointers, so the score and rank written from here on also change the
    // rows held in serverBoardData.
    const auto mine =
        std::find_if(board.begin(), board.end(), [&](const Entry& entry) { return entry->playerId == record.uid(); });
    if (mine != board.end()) {
        (*mine)->score = record.goldenTreeActPoint();
    } else if (!board.empty()) {
        // When the player is not among the rows, the last one takes on the player's identity, so a
        // list with rows always contains the player without growing.
        board.back()->playerId = record.uid();
        board.back()->playerName = record.username();
        board.back()->pictureUrl = AvatarId();
    }
    // The player's current points may have moved the row, so the list is sorted again before ranks
    // are given out from 1 by position.
    SortByScore(board);
    for (size_t i = 0; i < board.size(); ++i) {
        board[i]->rank = static_cast<std::int64_t>(i) + 1;
    }
    rankShowList = std::move(board);
}

std::vector<RankData::Entry> RankData::GetRankList() {
    MakeRankShowList();
    // Server rows alone can exceed RankListMax, so the cut is made here, on the returned copy; the
    // stored list keeps its full length.
    const size_t count = std::min(rankShowList.size(), static_cast<size_t>(std::max(RankListMax, 0)));
    return {rankShowList.begin(), rankShowList.begin() + static_cast<std::ptrdiff_t>(count)};
}

RankData::Entry RankData::GetMyRankData() {
    MakeRankShowList();
    const std::string uid = Record().uid();
    // This searches the uncut list, so a player placed below the rows that GetRankList returns is
    // still found with the right rank.
    for (const Entry& entry : rankShowList) {
        if (entry->playerId == uid) {
            return entry;
        }
    }
    return nullptr;
}

} // namespace app
