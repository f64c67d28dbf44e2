// The league board: daily board ids, joining, the board shown (robots, the backend's board, the player)
// and the three JSON messages exchanged with the backend.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/data/BaseData.h"

namespace app {

class RankData final : public BaseData {
public:
    /// One league entry: a score submit, a reply row, a row of the board shown.
    struct OneUserData {
        std::string playerName;
        std::string playerId;      ///< the player's uid or a robot's id
        std::string pictureUrl;    ///< avatar id as decimal text
        std::string groupId;       ///< league group, filled by the backend
        std::string leaderboardId; ///< board id as decimal text
        std::int64_t score = 0;    ///< gold-tree points
        std::int64_t rank = 0;     ///< 1-based place; 0 in a submit

        [[nodiscard]] std::string ToJson() const;
        /// None, logged, for a text that is no entry.
        [[nodiscard]] static std::optional<OneUserData> FromJson(std::string_view json);
        template <class V> void Visit(V& v) {
            v("playerName", playerName);
            v("playerId", playerId);
            v("pictureUrl", pictureUrl);
            v("groupId", groupId);
            v("leaderboardId", leaderboardId);
            v("score", score);
            v("rank", rank);
        }
    };

    /// The board request.
    struct ReqBoardData {
        std::string leaderBoardId;
        std::int32_t maxResults = 30;
        std::int64_t timestamp = 10;
        std::string groupId;

        [[nodiscard]] std::string ToJson() const;
        template <class V> void Visit(V& v) {
            v("leaderBoardId", leaderBoardId);
            v("maxResults", maxResults);
            v("timestamp", timestamp);
            v("groupId", groupId);
        }
    };

    /// The board reply.
    struct RankBoardData {
        std::vector<OneUserData> boardlist;

        /// None, logged, for a text that is no board: not JSON, not an object, or a member of the wrong kind.
        [[nodiscard]] static std::optional<RankBoardData> FromJson(std::string_view json);
        template <class V> void Visit(V& v) { v("boardlist", boardlist); }
    };

    using Entry = std::shared_ptr<OneUserData>;

    static constexpr std::int64_t SINCE_TIMESTAMP = 1759708800; ///< 2025-10-06 00:00:00 UTC, day 0 of the boards
    static constexpr int BOARD_ID_BASE = 120000;
    static constexpr int JOIN_LAST_RANK = 27;
    static constexpr int POINTS_CAP = 1500; ///< submitted points above this are replaced by 150 to 159

    RankData() = default;
    /// Adds the four reply listeners on the event bus and empties the board.
    void OnInit() override;
    void OnReset() override {}
    /// Removes the four listeners.
    void OnRemove() override;

    /// Today's board id, from the device's UTC clock, into LeaderBoardId().
    void SetBoardId();
    [[nodiscard]] int GetCurrentBoardId();
    [[nodiscard]] int LeaderBoardId() const { return mLeaderBoardId; }
    /// True while no board from the backend is held.
    [[nodiscard]] bool GetServerBoardBNull() const { return !serverBoardData.has_value(); }

    /// Joins today's board: points 0, joined, today's id, last rank 27, and a submit of 0.
    void SaveCurrentBoard();
    /// Sends the player's points for -1 (capped first), 0 for any other score; nothing without a board.
    void ReqSubmitBoardScore(int score);
    /// Sends a board request; nothing while the feature switch is on, without a board or without a group.
    void ReqGetLeaderBoard();
    /// The score-submit reply: its first entry is the player's and carries the league group.
    void SaveSubmitBoardScoreData(const std::string& jsonStr);
    /// The board reply; a text that is no board is logged and changes nothing.
    void SaveGetLeaderBoardData(const std::string& jsonStr);

    /// Builds the board and answers its first RankListMax rows.
    [[nodiscard]] std::vector<Entry> GetRankList();
    /// Builds the board and answers the player's row; null when the player is not on it.
    [[nodiscard]] Entry GetMyRankData();
    /// A new entry for the player: rank 13 and the stored points.
    [[nodiscard]] OneUserData GetMyMakeRankData() const;
    void MakeRobotCfg();
    void MakeRankShowList();

    [[nodiscard]] const std::vector<Entry>& RankShowList() const { return rankShowList; }
    [[nodiscard]] const std::vector<Entry>& RobotRankData() const { return robotRankData; }
    /// The backend's board as last received; none before any.
    [[nodiscard]] const std::optional<std::vector<Entry>>& ServerBoardData() const { return serverBoardData; }
    [[nodiscard]] const Entry& MyServerBoardData() const { return myServerBoardData; }

    std::int32_t RankListMax = 30; ///< rows of a board

private:
    void CbGetLeaderBoardSuc(const std::string& msg);
    void CbGetLeaderBoardFail(const std::string& msg);
    void CbSubmitScoreToBoardSuc(const std::string& msg);
    void CbSubmitScoreToBoardFail(const std::string& msg);
    /// The player's avatar id as decimal text.
    [[nodiscard]] static std::string AvatarId();

    std::vector<Entry> rankShowList;                   ///< the board as last built
    std::optional<std::vector<Entry>> serverBoardData; ///< the backend's board; its entries are shown in place
    Entry myServerBoardData;                           ///< the player's entry of the last submit reply
    std::vector<Entry> robotRankData;                  ///< the robots as last built
    std::int64_t sinceTimeStamp = SINCE_TIMESTAMP;
    std::int32_t mLeaderBoardId = -1;
};

} // namespace app
