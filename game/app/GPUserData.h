// The player's save record: every persistent field, its change marks and the daily and first-day rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Result.h"
#include "kit/save/ISaveObject.h"

namespace app {

/// Times a level was built fresh.
struct LevelPlayRecord {
    int levelId = 0;
    int playCount = 0;

    template <class V> void Visit(V& v) {
        v("levelId", levelId);
        v("playCount", playCount);
    }
    bool operator==(const LevelPlayRecord&) const = default;
};

/// Main thread only. Setters with a change key mark it only when the value differs; the gold-tree fields
/// are stored without a mark. The saved fields, in Visit order, are the save file's JSON members.
class GPUserData : public kit::ISaveObject {
public:
    /// Change key to the serial of its latest mark; a capture clears only marks that did not move since.
    using ChangeMarks = eng::OrderedMap<std::string, std::uint64_t>;
    static constexpr int CIRCLE_AWARD_SLOTS = 6;
    static constexpr int GOLDEN_TREE_RANK_CAP = 30;
    static constexpr int START_COINS = 300;    ///< coins of a new player
    static constexpr int START_POWER_UPS = 3;  ///< hints, shuffles and undos each, of a new player

    GPUserData();

    [[nodiscard]] int levelNum() const { return _levelNum; }
    void SetLevelNum(int value) { Assign(_levelNum, value, "levelNum"); }
    [[nodiscard]] int infinitLevelNum() const { return _infinitLevelNum; }
    void SetInfinitLevelNum(int value) { Assign(_infinitLevelNum, value, "infinitLevelNum"); }
    [[nodiscard]] int coin() const { return _coin; }
    void SetCoin(int value) { Assign(_coin, value, "coin"); }
    [[nodiscard]] int time() const { return _time; }
    void SetTime(int value) { Assign(_time, value, "time"); }
    [[nodiscard]] int userABState() const { return _userABState; }
    void SetUserABState(int value) { Assign(_userABState, value, "userABState"); }
    [[nodiscard]] int forceSetABState() const { return _forceSetABState; }
    void SetForceSetABState(int value) { Assign(_forceSetABState, value, "forceSetABState"); }
    [[nodiscard]] int version() const { return _version; }
    void SetVersion(int value) { Assign(_version, value, "version"); }
    [[nodiscard]] int inGameItemHintCnt() const { return _inGameItemHintCnt; }
    void SetInGameItemHintCnt(int value) { Assign(_inGameItemHintCnt, value, "inGameItemHintCnt"); }
    [[nodiscard]] int inGameItemShuffleCnt() const { return _inGameItemShuffleCnt; }
    void SetInGameItemShuffleCnt(int value) { Assign(_inGameItemShuffleCnt, value, "inGameItemShuffleCnt"); }
    [[nodiscard]] int inGameItemUndoCnt() const { return _inGameItemUndoCnt; }
    void SetInGameItemUndoCnt(int value) { Assign(_inGameItemUndoCnt, value, "inGameItemUndoCnt"); }
    [[nodiscard]] int continusWinCnt() const { return _continusWinCnt; }
    void SetContinusWinCnt(int value) { Assign(_continusWinCnt, value, "continusWinCnt"); }
    [[nodiscard]] int continusFailCnt() const { return _continusFailCnt; }
    void SetContinusFailCnt(int value) { Assign(_continusFailCnt, value, "continusFailCnt"); }
    [[nodiscard]] int levelPassActivityStage() const { return _levelPassActivityStage; }
    void SetLevelPassActivityStage(int value) { Assign(_levelPassActivityStage, value, "levelPassActivityStage"); }
    [[nodiscard]] float levelPassActivityPoint() const { return _levelPassActivityPoint; }
    /// Marks when the values differ by more than the smallest positive float.
    void SetLevelPassActivityPoint(float value);
    [[nodiscard]] const std::string& uid() const { return _uid; }
    /// Ignores an empty id and the stored one.
    void SetUid(std::string_view value);
    /// The stored name, else "player" and the last six characters of uid.
    [[nodiscard]] std::string username() const;
    void SetUsername(std::string_view value) { Assign(_username, std::string(value), "username"); }
    /// The avatar id; a stored 0 reads as 1.
    [[nodiscard]] int userhead() const { return _userhead == 0 ? 1 : _userhead; }
    void SetUserhead(int value) { Assign(_userhead, value, "userhead"); }
    [[nodiscard]] bool noAd() const { return _bNoAd; }
    void SetNoAd(bool value) { Assign(_bNoAd, value, "noAd"); }
    [[nodiscard]] int adsourceType() const { return _adSourceType; }
    void SetAdsourceType(int value) { Assign(_adSourceType, value, "adsourceType"); }
    /// The list itself, shared with the caller; changing it through this reference marks nothing.
    [[nodiscard]] std::vector<LevelPlayRecord>& levelPlayRecord() { return _levelPlayRecord; }
    void SetLevelPlayRecord(std::vector<LevelPlayRecord> value);
    /// Exactly six counters (a list of another length is replaced by six zeros first).
    [[nodiscard]] const std::vector<int>& circleAwardCntList();
    void SetCircleAwardCntList(std::vector<int> value);
    [[nodiscard]] std::int64_t circleAwardLastResetTicks() const { return _circleAwardLastResetTicks; }
    void SetCircleAwardLastResetTicks(std::int64_t value) {
        Assign(_circleAwardLastResetTicks, value, "circleAwardLastResetTicks");
    }

    // Gold-tree fields: stored without a change mark.
    [[nodiscard]] int goldenTreeActPoint() const { return _goldenTreeActPoint; }
    void SetGoldenTreeActPoint(int value) { _goldenTreeActPoint = value; }
    [[nodiscard]] int goldenTreeTodayWinCnt() const { return _goldenTreeTodayWinCnt; }
    void SetGoldenTreeTodayWinCnt(int value) { _goldenTreeTodayWinCnt = value; }
    [[nodiscard]] bool goldenTreeActOpen() const { return _goldenTreeActOpen; }
    void SetGoldenTreeActOpen(bool value) { _goldenTreeActOpen = value; }
    [[nodiscard]] int goldenTreeBoardId() const { return _goldenTreeBoardId; }
    void SetGoldenTreeBoardId(int value) { _goldenTreeBoardId = value; }
    /// At most 30, stored or read.
    [[nodiscard]] int goldenTreeLastRank() const;
    void SetGoldenTreeLastRank(int value);
    [[nodiscard]] const std::string& goldenTreeGroupId() const { return _goldenTreeGroupId; }
    void SetGoldenTreeGroupId(std::string_view value) { _goldenTreeGroupId = std::string(value); }

    /// The count inside the first-day window, 0 outside it.
    [[nodiscard]] int videoPlayCntFirstDay();
    void SetVideoPlayCntFirstDay(int value) { Assign(_videoPlayCntFirstDay, value, "videoPlayCntFirstDay"); }
    [[nodiscard]] std::int64_t firstDayWindowStartUtcTicks() const { return _firstDayWindowStartUtcTicks; }
    void SetFirstDayWindowStartUtcTicks(std::int64_t value) {
        Assign(_firstDayWindowStartUtcTicks, value, "firstDayWindowStartUtcTicks");
    }
    [[nodiscard]] int firstDayLocalDate() const { return _firstDayLocalDate; }
    void SetFirstDayLocalDate(int value) { Assign(_firstDayLocalDate, value, "firstDayLocalDate"); }
    [[nodiscard]] bool shouldCheckNewUser() const { return m_shouldCheckNewUser; }
    void SetShouldCheckNewUser(bool value) { m_shouldCheckNewUser = value; }

    // Play counts.
    void IncrementLevelPlayCount(int levelId);
    [[nodiscard]] int GetLevelPlayCount(int levelId) const;

    // Power-ups: Add is unbounded and always marks; Use subtracts only when enough are owned.
    void AddHintItem(int count);
    [[nodiscard]] bool UseHintItem(int count);
    void AddShuffleItem(int count);
    [[nodiscard]] bool UseShuffleItem(int count);
    void AddUndoItem(int count);
    [[nodiscard]] bool UseUndoItem(int count);
    /// The three counts to 0 (marked) and the gold-tree fields cleared (unmarked).
    void ResetAllItems();

    // Streaks.
    void IncrementWinCount();
    void IncrementFailCount();
    void ResetWinFailCount();

    // Gold-tree event.
    /// Clears points, joined flag, board, group and last rank; today's win count stays.
    void ClearAllGoldTreeData();
    void InCreateGoldenTreePoint() { ++_goldenTreeActPoint; }

    // Daily wheel; the counters reset at the first use after 05:00 local time.
    void AddCircleAwardCount(int idx, int delta);
    [[nodiscard]] int GetCircleAwardCount(int idx);
    [[nodiscard]] int GetTotalCircleAwardCnt() const;
    void TryResetCircleAwardCountsByDaily5AM();
    void ResetCircleAwardCounts();
    /// Today's 05:00 local time when now is before it, else tomorrow's.
    [[nodiscard]] static eng::DateTime GetNextDaily5AMLocal();
    [[nodiscard]] static std::int64_t GetNextDaily5AMUnixSeconds();
    [[nodiscard]] static std::int64_t GetSecondsUntilNext5AM();

    // First-day window: the whole local calendar day of the first start.
    [[nodiscard]] bool IsWithinFirstDayWindow();
    void IncrementVideoPlayFirstDay(int delta);
    [[nodiscard]] eng::DateTime GetFirstDayWindowStartLocal();
    [[nodiscard]] eng::DateTime GetFirstDayWindowEndLocal();
    [[nodiscard]] std::int64_t GetSecondsUntilFirstDayEnd();
    [[nodiscard]] static int GetTodayLocalDateInt();
    [[nodiscard]] static int ToLocalDateInt(eng::DateTime local);

    // Change marks and the JSON form.
    [[nodiscard]] bool HasChanges() const { return !m_changedFields.Empty(); }
    [[nodiscard]] std::vector<std::string> GetChangedFields() const { return m_changedFields.Keys(); }
    [[nodiscard]] ChangeMarks CaptureChanges() const { return m_changedFields; }
    /// The marked saved fields (but the name, avatar and ad source) with their values, as a JSON object.
    [[nodiscard]] std::string GetChangedDataJson() const;
    /// The whole record, as the save file holds it.
    [[nodiscard]] std::string GetFullDataJson() const;
    /// Members present replace the fields; the marks are cleared; a missing first-day date or window
    /// start is filled in. A text that is no JSON object changes nothing and fails.
    [[nodiscard]] eng::Status LoadFromJson(std::string_view json);
    void MarkAllAsChanged();
    void ClearChanges() { m_changedFields.Clear(); }
    /// Clears the captured marks that were not marked again since the capture.
    void ClearChanges(const ChangeMarks& captured);
    /// Back to defaults; the name, avatar, ad source and first-day check stay.
    void Reset();
    void Flush() override {}

    template <class V> void Visit(V& v) {
        v("_levelNum", _levelNum);
        v("_infinitLevelNum", _infinitLevelNum);
        v("_coin", _coin);
        v("_time", _time);
        v("_userABState", _userABState);
        v("_forceSetABState", _forceSetABState);
        v("_version", _version);
        v("_inGameItemHintCnt", _inGameItemHintCnt);
        v("_inGameItemShuffleCnt", _inGameItemShuffleCnt);
        v("_inGameItemUndoCnt", _inGameItemUndoCnt);
        v("_continusWinCnt", _continusWinCnt);
        v("_continusFailCnt", _continusFailCnt);
        v("_levelPassActivityStage", _levelPassActivityStage);
        v("_levelPassActivityPoint", _levelPassActivityPoint);
        v("_uid", _uid);
        v("_username", _username);
        v("_userhead", _userhead);
        v("_bNoAd", _bNoAd);
        v("_adSourceType", _adSourceType);
        v("_levelPlayRecord", _levelPlayRecord);
        v("_circleAwardCntList", _circleAwardCntList);
        v("_circleAwardLastResetTicks", _circleAwardLastResetTicks);
        v("_goldenTreeActPoint", _goldenTreeActPoint);
        v("_goldenTreeTodayWinCnt", _goldenTreeTodayWinCnt);
        v("_goldenTreeActOpen", _goldenTreeActOpen);
        v("_goldenTreeBoardId", _goldenTreeBoardId);
        v("_goldenTreeLastRank", _goldenTreeLastRank);
        v("_goldenTreeGroupId", _goldenTreeGroupId);
        v("_videoPlayCntFirstDay", _videoPlayCntFirstDay);
        v("_firstDayWindowStartUtcTicks", _firstDayWindowStartUtcTicks);
        v("_firstDayLocalDate", _firstDayLocalDate);
    }

private:
    template <class T> void Assign(T& field, const T& value, std::string_view key) {
        if (field != value) {
            field = value;
            Mark(key);
        }
    }
    void Mark(std::string_view key);
    void EnsureCircleAwardListInitialized();
    void StartFirstDayWindowToday();

    int _levelNum = 0;
    int _infinitLevelNum = -1;
    int _coin = START_COINS;
    int _time = 0;
    int _userABState = 0;
    int _forceSetABState = -1;
    int _version = 0;
    int _inGameItemHintCnt = START_POWER_UPS;
    int _inGameItemShuffleCnt = START_POWER_UPS;
    int _inGameItemUndoCnt = START_POWER_UPS;
    int _continusWinCnt = 0;
    int _continusFailCnt = 0;
    int _levelPassActivityStage = 1;
    float _levelPassActivityPoint = 0.0f;
    std::string _uid;
    std::string _username;
    int _userhead = 0;
    bool _bNoAd = false;
    int _adSourceType = 0;
    std::vector<LevelPlayRecord> _levelPlayRecord;
    std::vector<int> _circleAwardCntList = std::vector<int>(CIRCLE_AWARD_SLOTS, 0);
    std::int64_t _circleAwardLastResetTicks = 0; ///< UTC ticks; 0 means never
    int _goldenTreeActPoint = 0;
    int _goldenTreeTodayWinCnt = 0;
    bool _goldenTreeActOpen = false;
    int _goldenTreeBoardId = -1;
    int _goldenTreeLastRank = -1;
    std::string _goldenTreeGroupId;
    int _videoPlayCntFirstDay = 0;
    std::int64_t _firstDayWindowStartUtcTicks = 0; ///< UTC ticks of the local midnight of the first day
    int _firstDayLocalDate = 0;                    ///< yyyymmdd; 0 means not set
    bool m_shouldCheckNewUser = true;              ///< not saved
    ChangeMarks m_changedFields;                   ///< not saved
};

} // namespace app
