// The league board: board ids by UTC day, joining, the messages, the board shown and hostile replies.
#include "game/app/data/RankData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Json.h"
#include "engine/scene/Node.h"
#include "framework/core/EventDispatcher.h"
#include "game/app/EventNameDef.h"
#include "game/app/data/DataFixture.h"
#include "game/sdk/GPSDKMgr.h"

using Marrowlight::GameSDK::GPSDKMgr;
using app::GPUserDataManager;
using app::GameData;
using app::RankData;

namespace {

using cfg::Json;
using datatest::SetUtc;

// Feeds the league board module with points, replies and robot tables, then reads back the
// messages it sends and the list it shows. Outgoing messages are taken from the log lines of the
// SDK manager, and replies are passed straight to the two Save functions. The player's record
// carries the board id, group and points between calls, so tests set it before they ask for
// anything. The clock and the random generator are shared too and are set where a result depends
// on them.
constexpr const char* SUBMIT = "SubmitPlayerScoreByJson ";
// The trailing space belongs to the prefix: cutting it off leaves bare JSON that can be compared
// whole or parsed.
constexpr const char* REQUEST = "GetLeaderBoardByJson ";

/// The JSON texts handed to the SDK manager after the given prefix.
std::vector<std::string> Sent(const eng::LogCapture& log, const std::string& prefix) {
    std::vector<std::string> sent;
    for (const auto& [level, line] : log.Lines()) {
        if (line.starts_with(prefix)) {
            sent.push_back(line.substr(prefix.size()));
        }
    }
    return sent;
}

// Every entry arrives with rank 0, so any rank seen on a shown board was worked out by the module.
Json Entry(const std::string& id, int score, const std::string& group = "g1") {
    return Json{{"playerName", "p" + id}, {"playerId", id}, {"pictureUrl", "2"}, {"groupId", group},
                {"leaderboardId", "120001"}, {"score", score}, {"rank", 0}};
}

// Scores fall by one per row: Board(30, 100) runs from 100 down to 71. The ids are "srv0", "srv1"
// and so on, so the player is never on such a board.
std::string Board(int count, int firstScore = 1000) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        list.push_back(Entry("srv" + std::to_string(i), firstScore - i));
    }
    return Json{{"boardlist", list}}.dump();
}

class RankDataTest : public datatest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // One whole day after the first board day, so the current board id is 120001, the id most
        // tests use.
        SetUtc(2025, 10, 7, 12);
        eng::Node::Create("Sdk")->AddComponent<GPSDKMgr>();
        Register();
        GPUserDataManager::Instance()->SetUID("player-uid");
    }
    /// Robot and name tables of the given length; robot i scores 100 + i.
    static void UseRobots(int count) {
        Json robots = Json::array();
        Json names = Json::array();
        for (int i = 0; i < count; ++i) {
            // The rank column runs against the scores: rank 1 has the lowest score, 100. A list
            // ordered by score therefore cannot have come from that column. The name in this row
            // must not show up either, as names come from the second table.
            robots.push_back(Json{{"id", 880001 + i}, {"rank", i + 1}, {"pictureUrl", "3"}, {"score", 100 + i},
                                  {"playerName", "unused"}});
            names.push_back(Json{{"id", i + 1}, {"playerName", "name" + std::to_string(i)}});
        }
        // Drops the modules that SetUp registered, so new ones are built on the replaced tables
        // and a board saved earlier is gone. The player's record survives, which is why tests may
        // set the board id before calling this.
        GameData::Clear();
        datatest::LoadTables({{"game_tbgoldmahjongrobotcfg", robots}, {"game_tbcsvrobotnamecfg", names}});
        const eng::Status status = GameData::RegisterData();
        ASSERT_TRUE(status.ok());
    }
    static RankData& Rank() { return *GameData::Rank(); }
    // Robots are told apart by the "88" their ids start with. A robot row that the player has
    // taken over carries the player's id and no longer counts.
    static int CountRobots(const std::vector<RankData::Entry>& board) {
        int robots = 0;
        for (const auto& entry : board) {
            robots += entry->playerId.starts_with("88") ? 1 : 0;
        }
        return robots;
    }
};

} // namespace

TEST_F(RankDataTest, BoardIdsCountWholeUtcDaysFromTheSixthOfOctober2025) {
    struct Case {
        int y, mo, d, h, mi, s;
        int id;
    };
    // Times before the first day stay at 120000 instead of counting down, and 6 October 2026 is
    // 365 days on, giving 120365.
    const Case cases[] = {{2025, 10, 6, 0, 0, 0, 120000},  {2025, 10, 6, 23, 59, 59, 120000},
                          {2025, 10, 7, 0, 0, 0, 120001},  {2025, 10, 5, 12, 0, 0, 120000},
                          {2020, 1, 1, 0, 0, 0, 120000},   {2026, 10, 6, 0, 0, 1, 120365}};
    // In POSIX notation this zone is eight hours ahead of UTC. The case 23:59:59 on 6 October is
    // already 07:59:59 on the 7th locally but must still give 120000.
    eng::ScopedTimeZone zone("CST-8"); // local midnight is not the day change
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi);
        SetUtc(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(Rank().GetCurrentBoardId(), c.id);
    }
}

TEST_F(RankDataTest, JoiningSetsTheRecordAndSubmitsZero) {
    // Starts above zero so that the reset by joining can be seen.
    Record().SetGoldenTreeActPoint(40);
    eng::LogCapture log;
    Rank().SaveCurrentBoard();
    EXPECT_EQ(Record().goldenTreeActPoint(), 0);
    EXPECT_TRUE(Record().goldenTreeActOpen());
    EXPECT_EQ(Record().goldenTreeBoardId(), 120001);
    EXPECT_EQ(Record().goldenTreeLastRank(), 27);
    EXPECT_TRUE(log.Contains("gold tree board id = 120001"));
    const std::vector<std::string> sent = Sent(log, SUBMIT);
    ASSERT_EQ(sent.size(), 1U);
    // The group is still empty here, because it first comes with the reply to a submit.
    EXPECT_EQ(sent[0], R"({"playerName":"playerer-uid","playerId":"player-uid","pictureUrl":"1","groupId":"",)"
                       R"("leaderboardId":"120001","score":0,"rank":0})");
}

TEST_F(RankDataTest, SubmitSendsTheStoredPointsOnlyForMinusOneAndCapsLargeOnes) {
    struct Case {
        int stored;
        int score;
        int sentLow, sentHigh; ///< the range the sent score lies in
        int storedAfterLow, storedAfterHigh;
    };
    // 1501 is over the limit and is replaced by a value from 150 to 159, while 1500 itself is
    // kept. With a score of 5 or 0 the message carries 0, and the stored 80 stays untouched.
    const Case cases[] = {{1501, -1, 150, 159, 150, 159}, {1500, -1, 1500, 1500, 1500, 1500},
                          {80, 5, 0, 0, 80, 80},          {80, 0, 0, 0, 80, 80}};
    Record().SetGoldenTreeBoardId(120001);
    // Keeps the random replacement the same from run to run; the checks still accept its whole
    // range.
    eng::Random::Seed(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " / " << c.score);
        Record().SetGoldenTreeActPoint(c.stored);
        eng::LogCapture log;
        Rank().ReqSubmitBoardScore(c.score);
        const std::vector<std::string> sent = Sent(log, SUBMIT);
        ASSERT_EQ(sent.size(), 1U);
        const int score = eng::json::Parse(sent[0]).value()["score"].get<int>();
        EXPECT_GE(score, c.sentLow);
        EXPECT_LE(score, c.sentHigh);
        EXPECT_GE(Record().goldenTreeActPoint(), c.storedAfterLow);
        EXPECT_LE(Record().goldenTreeActPoint(), c.storedAfterHigh);
        if (c.score == -1) {
            EXPECT_EQ(score, Record().goldenTreeActPoint()) << "the replacement is what is sent";
        }
    }
}

TEST_F(RankDataTest, NothingIsSentWithoutABoardOrWhileTheFeatureIsHidden) {
    Record().SetGoldenTreeActPoint(2000);
    eng::LogCapture log;
    // The cap is applied before the board check, so 2000 is replaced in the record although no
    // message goes out.
    Rank().ReqSubmitBoardScore(-1);
    EXPECT_LE(Record().goldenTreeActPoint(), 159) << "the replacement stays stored";
    Record().SetGoldenTreeGroupId("g1");
    Rank().ReqGetLeaderBoard();

    // Now the board is set and the group is missing, the reverse of the step before. A request
    // needs both.
    Record().SetGoldenTreeBoardId(120001);
    Record().SetGoldenTreeGroupId("");
    Rank().ReqGetLeaderBoard();

    // Board and group are both present from here on, so the hidden flag alone holds the messages
    // back.
    Record().SetGoldenTreeGroupId("g1");
    GameData::SetBHideNewFunc(true);
    Rank().ReqGetLeaderBoard();
    Rank().ReqSubmitBoardScore(0);
    EXPECT_TRUE(Sent(log, SUBMIT).empty());
    EXPECT_TRUE(Sent(log, REQUEST).empty());

    GameData::SetBHideNewFunc(false);
    Rank().ReqGetLeaderBoard();
    // The capture spans the whole test, so finding exactly one request also shows that none of the
    // earlier calls sent one. The key is spelled "leaderBoardId" here but "leaderboardId" in a
    // submit, and both spellings must stay.
    EXPECT_EQ(Sent(log, REQUEST),
              std::vector<std::string>{R"({"leaderBoardId":"120001","maxResults":30,"timestamp":10,"groupId":"g1"})"});
}

TEST_F(RankDataTest, ASubmitReplyStoresThePlayersEntryAndGroupThenAsksForTheBoard) {
    Record().SetGoldenTreeBoardId(120001);
    eng::LogCapture log;
    // The second entry has another id and group "g1", so storing "grp-7" shows that the group is
    // taken from the player's own entry.
    const std::string reply = Json{{"boardlist", Json::array({Entry("player-uid", 12, "grp-7"), Entry("x", 3)})}}.dump();
    Rank().SaveSubmitBoardScoreData(reply);
    EXPECT_TRUE(log.Contains("SaveSubmitBoardScoreData == " + reply));
    ASSERT_NE(Rank().MyServerBoardData(), nullptr);
    EXPECT_EQ(Rank().MyServerBoardData()->score, 12);
    EXPECT_EQ(Record().goldenTreeGroupId(), "grp-7");
    ASSERT_EQ(Sent(log, REQUEST).size(), 1U);
    // The group has to be stored before the request is built; otherwise the request would go out
    // with the old one.
    EXPECT_NE(Sent(log, REQUEST)[0].find("\"groupId\":\"grp-7\""), std::string::npos);
    EXPECT_TRUE(Rank().GetServerBoardBNull()) << "a submit reply is not the board";
}

TEST_F(RankDataTest, HostileRepliesAreRejectedWithALogLineAndChangeNothing) {
    Record().SetGoldenTreeBoardId(120001);
    // With a board and a group already set, a request would be possible, so its absence below
    // shows that a rejected reply does not trigger one.
    Record().SetGoldenTreeGroupId("kept");
    // Nested 100000 levels deep: a parser that recurses without a limit could run out of stack on
    // this.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The texts fail at different depths: no JSON at all, the wrong root, a wrong type inside an
    // entry, and numbers too large for a double or a 64-bit integer. The one with group "evil"
    // breaks off after a readable entry, so nothing may be stored until the whole text has been
    // accepted.
    const std::string cases[] = {
        "",
        "not json",
        "null",
        "[]",
        "{\"boardlist\": 5}",
        "{\"boardlist\": [{\"score\": \"lots\"}]}",
        "{\"boardlist\": [{\"score\": 1e400}]}",
        "{\"boardlist\": [{\"score\": 99999999999999999999999}]}",
        "{\"boardlist\": [{\"playerId\": 7}]}",
        "{\"boardlist\": [{\"groupId\": \"evil\"}], \"boardlist\": 1",
        deep,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        eng::LogCapture log;
        Rank().SaveGetLeaderBoardData(text);
        Rank().SaveSubmitBoardScoreData(text);
        EXPECT_TRUE(log.Contains("board reply rejected"));
        EXPECT_TRUE(Rank().GetServerBoardBNull());
        EXPECT_EQ(Rank().MyServerBoardData(), nullptr);
        EXPECT_EQ(Record().goldenTreeGroupId(), "kept");
        EXPECT_TRUE(Sent(log, REQUEST).empty());
    }
    // Unknown keys do not cause a rejection, so a reply may carry more fields than the module
    // reads.
    Rank().SaveGetLeaderBoardData(R"({"boardlist":[],"extra":{"ignored":true}})");
    EXPECT_FALSE(Rank().GetServerBoardBNull()) << "an empty board is still a board";
}

TEST_F(RankDataTest, WithoutABackendBoardTheBestRobotsButOneAndThePlayerAreRanked) {
    Record().SetGoldenTreeBoardId(120001);
    Record().SetGoldenTreeActPoint(130);
    // Robots score 100 to 129. Dropping the lowest leaves 29, and the player with 130 fills the
    // list of 30 and leads it.
    UseRobots(30);
    const std::vector<RankData::Entry> board = Rank().GetRankList();
    ASSERT_EQ(board.size(), 30U);
    EXPECT_EQ(CountRobots(board), 29);
    for (size_t i = 0; i < board.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(board[i]->rank, static_cast<std::int64_t>(i) + 1);
        if (i > 0) {
            EXPECT_GE(board[i - 1]->score, board[i]->score);
        }
        EXPECT_NE(board[i]->playerId, "880001") << "the lowest robot (score 100) is dropped";
    }
    const RankData::Entry mine = Rank().GetMyRankData();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->score, 130);
    EXPECT_EQ(mine->rank, 1);
    EXPECT_EQ(mine->playerName, Record().username());
}

TEST_F(RankDataTest, ABackendBoardKeepsOnlyTheBestRobotsThatStillFit) {
    Record().SetGoldenTreeBoardId(120001);
    UseRobots(40);
    struct Case {
        int backend;
        int robots;
        size_t rows;
    };
    // Robots fill what the backend leaves free: 30 - 25 = 5. With 45 backend rows there is no room
    // for robots, and the list is cut to 30.
    const Case cases[] = {{25, 5, 30}, {30, 0, 30}, {45, 0, 30}, {0, 29, 30}};  // an empty board: the last robot becomes the player
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backend);
        // Each save replaces the board of the case before. Backend scores start at 10 and fall, so
        // any robot, with at least 100, ranks above them.
        Rank().SaveGetLeaderBoardData(Board(c.backend, 10));
        const std::vector<RankData::Entry> board = Rank().GetRankList();
        EXPECT_EQ(board.size(), c.rows);
        EXPECT_EQ(CountRobots(Rank().RankShowList()), c.robots);
        if (c.robots > 0) {
            EXPECT_EQ(board.front()->playerId, "880040") << "the best robot (score 139)";
        }
    }
}

TEST_F(RankDataTest, ThePlayerOnTheBackendBoardShowsTheLocalPointsAndOtherwiseTakesTheLastRow) {
    Record().SetGoldenTreeBoardId(120001);
    Record().SetGoldenTreeActPoint(5000);
    UseRobots(40);
    // Three entries and the 27 below make a full board of 30. The player's backend score of 1
    // differs from the 5000 stored locally, so the result shows which one is used.
    Json list = Json::array({Entry("a", 50), Entry("player-uid", 1), Entry("b", 40)});
    for (int i = 0; i < 27; ++i) {
        list.push_back(Entry("c" + std::to_string(i), 20));
    }
    Rank().SaveGetLeaderBoardData(Json{{"boardlist", list}}.dump());
    // GetRankList has not been called for this board, so GetMyRankData has to deliver the final
    // score and rank by itself.
    RankData::Entry mine = Rank().GetMyRankData();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->score, 5000);
    EXPECT_EQ(mine->rank, 1);
    // Compares pointers: the entry shown is the very object in the saved board, still at its
    // received index 1. Ranking therefore must not reorder the saved list, and a change to the
    // entry is visible through both.
    EXPECT_EQ((*Rank().ServerBoardData())[1], mine) << "the backend's own record shows it";

    // Not on the board: the last row of the unsorted board becomes the player and keeps its score.
    Rank().SaveGetLeaderBoardData(Board(30, 100));
    mine = Rank().GetMyRankData();
    ASSERT_NE(mine, nullptr);
    // The last of 30 rows has 100 - 29 = 71. The stored 5000 points are not used when the player
    // takes over a row.
    EXPECT_EQ(mine->score, 71);
    EXPECT_EQ(mine->rank, 30);
    EXPECT_EQ(mine->playerName, Record().username());
}

TEST_F(RankDataTest, NoRobotsWithoutAPositiveBoardId) {
    for (int boardId : {0, -1}) {
        SCOPED_TRACE(boardId);
        Record().SetGoldenTreeBoardId(boardId);
        Rank().MakeRobotCfg();
        EXPECT_TRUE(Rank().RobotRankData().empty());
        const std::vector<RankData::Entry> board = Rank().GetRankList();
        // The player's own row is still added, so the list is not empty even with neither robots
        // nor a backend board.
        ASSERT_EQ(board.size(), 1U);
        EXPECT_EQ(board[0]->playerId, "player-uid");
        EXPECT_EQ(board[0]->rank, 1);
    }
}

TEST_F(RankDataTest, RobotNamesDependOnlyOnTheBoardIdAndMissingNamesReadError) {
    // No random seed is set in this test, so the names have to repeat from the board id alone.
    Record().SetGoldenTreeBoardId(120003);
    UseRobots(30);
    Rank().MakeRobotCfg();
    std::vector<std::string> first;
    for (const auto& robot : Rank().RobotRankData()) {
        first.push_back(robot->playerName);
    }
    Rank().MakeRobotCfg();
    std::vector<std::string> again;
    for (const auto& robot : Rank().RobotRankData()) {
        again.push_back(robot->playerName);
    }
    // Compares the lists in order: each robot must get the same name again, not merely a name from
    // the same set.
    EXPECT_EQ(first, again);
    Record().SetGoldenTreeBoardId(120004);
    Rank().MakeRobotCfg();
    std::vector<std::string> other;
    for (const auto& robot : Rank().RobotRankData()) {
        other.push_back(robot->playerName);
    }
    EXPECT_NE(first, other);

    GameData::Clear();
    // One name for several robots: the first gets it and the second finds none left.
    datatest::LoadTables({{"game_tbcsvrobotnamecfg", Json::array({Json{{"id", 1}, {"playerName", "only"}}})}});
    Register();
    Rank().MakeRobotCfg();
    // A fatal check, because the two lines below read indexes 0 and 1.
    ASSERT_GE(Rank().RobotRankData().size(), 2U);
    EXPECT_EQ(Rank().RobotRankData()[0]->playerName, "only");
    EXPECT_EQ(Rank().RobotRankData()[1]->playerName, "error");
}

TEST_F(RankDataTest, TheFourReplyListenersLiveFromInitUntilTheRegistryIsCleared) {
    const int ids[] = {1000031, 1000032, 1000033, 1000034};
    for (int id : ids) {
        SCOPED_TRACE(id);
        ASSERT_NE(BrineFramework::EventDispatcher::Find(id), nullptr);
        // Exactly one listener per event; a second one would handle the same reply twice.
        EXPECT_EQ(BrineFramework::EventDispatcher::Find(id)->Listeners().size(), 1U);
    }
    GameData::Clear();
    for (int id : ids) {
        SCOPED_TRACE(id);
        // The dispatcher entry itself stays after clearing and only its listener list is emptied,
        // so Find can still be dereferenced.
        EXPECT_TRUE(BrineFramework::EventDispatcher::Find(id)->Listeners().empty());
    }
}

TEST(RankDataMessages, EntriesRoundTripAndMissingTextsAreWrittenEmpty) {
    RankData::OneUserData entry;
    entry.playerId = "u";
    // Too large for 32 bits, so the score must stay 64-bit through writing, reading and copying.
    entry.score = 9'000'000'000;
    EXPECT_EQ(entry.ToJson(), R"({"playerName":"","playerId":"u","pictureUrl":"","groupId":"","leaderboardId":"",)"
                              R"("score":9000000000,"rank":0})");
    const std::optional<RankData::OneUserData> back = RankData::OneUserData::FromJson(entry.ToJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->score, 9'000'000'000);
    const RankData::OneUserData copy(*back);
    EXPECT_EQ(copy.playerId, "u");
    // A text where a number belongs rejects the whole entry; the rank is not quietly set to 0.
    EXPECT_FALSE(RankData::OneUserData::FromJson("{\"rank\": \"first\"}").has_value());
}

TEST_F(RankDataTest, MutatedRepliesNeverBreakTheBoard) {
    Record().SetGoldenTreeBoardId(120001);
    const std::string valid = Board(3);
    // JSON punctuation, digits, and the letters of true, false, null and exponents keep many
    // edited texts close to valid, so they get past the first character of the parser.
    const std::string alphabet = "{}[]\":,0123456789-eE.nultrfas \\";
    // A fixed seed makes a failing round repeatable.
    eng::Random::Seed(99);
    for (int round = 0; round < 3000; ++round) {
        std::string text = valid;
        const int edits = eng::Random::Range(1, 6);
        for (int e = 0; e < edits; ++e) {
            // Passing the size as the upper bound relies on Range leaving it out. At most five
            // edits cannot empty a text of three entries, so there is always a position to draw.
            const auto at = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(text.size())));
            const char c = alphabet[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(alphabet.size())))];
            switch (eng::Random::Range(0, 3)) {
            case 0: text[at] = c; break;
            case 1: text.insert(at, 1, c); break;
            default: text.erase(at, 1); break;
            }
        }
        // Nothing is reset between rounds. An edited text that still parses replaces the saved
        // board, so later rounds also run on odd boards left by earlier ones.
        Rank().SaveGetLeaderBoardData(text);
        Rank().SaveSubmitBoardScoreData(text);
        const std::vector<RankData::Entry> board = Rank().GetRankList();
        // Whatever was accepted or refused, the list keeps to its limit and holds at least one
        // row.
        ASSERT_LE(board.size(), 30U);
        ASSERT_FALSE(board.empty());
    }
}
