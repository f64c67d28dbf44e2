// The player's save record.
#include "game/app/GPUserData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/core/Utf16.h"
#include "engine/data/Json.h"

namespace app {

namespace {

using eng::DateTime;
using eng::DateTimeKind;

/// Serials of change marks, shared by every record so a capture never matches a mark made later.
std::uint64_t s_markSerial = 0;

constexpr int RESET_HOUR = 5;
constexpr int USERNAME_UID_CHARS = 6;

/// Change keys whose JSON member is not "_" + key.
struct KeyMember {
    // Name used in the change marks and in the upload text.
    std::string_view key;
    // Name of the same field in the record's own JSON.
    std::string_view member;
};
constexpr std::array<KeyMember, 2> RENAMED_MEMBERS{{{"noAd", "_bNoAd"}, {"adsourceType", "_adSourceType"}}};

/// Change keys left out of the upload text.
constexpr std::array<std::string_view, 3> NOT_UPLOADED{"username", "userhead", "adsourceType"};

/// Every key of the upload text that MarkAllAsChanged marks.
constexpr std::array<std::string_view, 25> MARK_ALL_KEYS{"levelNum",
                                                         "infinitLevelNum",
                                                         "coin",
                                                         "time",
                                                         "userABState",
                                                         "forceSetABState",
                                                         "version",
                                                         "inGameItemHintCnt",
                                                         "inGameItemShuffleCnt",
                                                         "inGameItemUndoCnt",
                                                         "continusWinCnt",
                                                         "continusFailCnt",
                                                         "levelPassActivityStage",
                                                         "levelPassActivityPoint",
                                                         "uid",
                                                         "noAd",
                                                         "levelPlayRecord",
                                                         "goldenTreeActPoint",
                                                         "goldenTreeTodayWinCnt",
                                                         "goldenTreeActOpen",
                                                         "goldenTreeBoardId",
                                                         "goldenTreeLastRank",
                                                         "goldenTreeGroupId",
                                                         "videoPlayCntFirstDay",
                                                         "firstDayWindowStartUtcTicks"};

// Leads from a change key to the field in the serialised record: "coin" becomes "_coin" by the
// general rule, while "noAd" is found in the table and becomes "_bNoAd".
std::string MemberOf(std::string_view key) {
    for (const KeyMember& renamed : RENAMED_MEMBERS) {
        if (renamed.key == key) {
            return std::string(renamed.member);
        }
    }
    return "_" + std::string(key);
}

/// a + b held to the int range: a count never wraps to the other sign.
int SaturatingAdd(int a, int b) {
    // Added in 64 bits because an int sum would overflow before it could be clamped: 2147483647 +
    // 1 stays 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// Local midnight of a yyyymmdd date; an impossible date is logged and reads as 0001-01-01.
DateTime LocalMidnightOf(int date) {
    // 20240315 splits into 20240315 / 10000 = 2024, 202403 % 100 = 3 and 20240315 % 100 = 15.
    return DateTime::FromYmdHms(date / 10000, date / 100 % 100, date % 100, 0, 0, 0, DateTimeKind::Local);
}

} // namespace

// A new record counts its circle awards as reset just now and today as its first day. The marks
// are cleared last, so default values do not count as changes.
GPUserData::GPUserData() {
    _circleAwardLastResetTicks = DateTime::UtcNow().Ticks();
    StartFirstDayWindowToday();
    m_changedFields.Clear();
}

// The first day is held twice: as the UTC instant of local midnight and as a yyyymmdd local date.
// The window checks compare the date; LoadFromJson falls back on the instant when the date is
// absent.
void GPUserData::StartFirstDayWindowToday() {
    _firstDayWindowStartUtcTicks = DateTime::Today().ToUniversalTime().Ticks();
    _firstDayLocalDate = GetTodayLocalDateInt();
}

// Each mark takes a fresh serial, even for a key marked before, so that ClearChanges can tell a
// captured change from a later one to the same field.
void GPUserData::Mark(std::string_view key) {
    m_changedFields.Insert(std::string(key), ++s_markSerial);
}

void GPUserData::SetLevelPassActivityPoint(float value) {
    // denorm_min is the smallest positive float, so practically any real difference counts as a
    // change. Setting an equal value leaves no mark, and neither does NaN, since the comparison is
    // then false.
    if (std::fabs(_levelPassActivityPoint - value) > std::numeric_limits<float>::denorm_min()) {
        _levelPassActivityPoint = value;
        Mark("levelPassActivityPoint");
    }
}

void GPUserData::SetUid(std::string_view value) {
    // An empty value is ignored, so a known uid cannot be blanked through this setter.
    if (!value.empty() && value != _uid) {
        _uid = std::string(value);
        Mark("uid");
    }
}

std::string GPUserData::username() const {
    if (!_username.empty()) {
        return _username;
    }
    // Without a chosen name, the last six UTF-16 units of the uid are used: "12345678" has length
    // 8, starts at 2 and gives "player345678". A uid shorter than six units is used whole, as
    // start is held at 0.
    const int length = eng::Utf16Length(_uid);
    const int start = std::max(0, length - USERNAME_UID_CHARS);
    return "player" + eng::Utf16Substring(_uid, start);
}

void GPUserData::SetLevelPlayRecord(std::vector<LevelPlayRecord> value) {
    _levelPlayRecord = std::move(value);
    Mark("levelPlayRecord");
}

const std::vector<int>& GPUserData::circleAwardCntList() {
    EnsureCircleAwardListInitialized();
    return _circleAwardCntList;
}

void GPUserData::SetCircleAwardCntList(std::vector<int> value) {
    _circleAwardCntList = std::move(value);
    Mark("circleAwardCntList");
}

// Capped on reading as well as in the setter, because loading JSON writes the record without going
// through the setter. Low values such as the cleared state's -1 pass unchanged.
int GPUserData::goldenTreeLastRank() const {
    return std::min(_goldenTreeLastRank, GOLDEN_TREE_RANK_CAP);
}

void GPUserData::SetGoldenTreeLastRank(int value) {
    _goldenTreeLastRank = std::min(value, GOLDEN_TREE_RANK_CAP);
}

// The stored count outlives the window; outside it the count merely reads as 0.
int GPUserData::videoPlayCntFirstDay() {
    return IsWithinFirstDayWindow() ? _videoPlayCntFirstDay : 0;
}

void GPUserData::IncrementLevelPlayCount(int levelId) {
    auto it = std::find_if(_levelPlayRecord.begin(), _levelPlayRecord.end(),
                           [levelId](const LevelPlayRecord& r) { return r.levelId == levelId; });
    // A level has no entry until its first play, which adds one with a count of 1;
    // GetLevelPlayCount reports 0 for a level without an entry.
    if (it != _levelPlayRecord.end()) {
        it->playCount = SaturatingAdd(it->playCount, 1);
    } else {
        _levelPlayRecord.push_back({levelId, 1});
    }
    Mark("levelPlayRecord");
}

int GPUserData::GetLevelPlayCount(int levelId) const {
    auto it = std::find_if(_levelPlayRecord.begin(), _levelPlayRecord.end(),
                           [levelId](const LevelPlayRecord& r) { return r.levelId == levelId; });
    return it != _levelPlayRecord.end() ? it->playCount : 0;
}

void GPUserData::AddHintItem(int count) {
    _inGameItemHintCnt = SaturatingAdd(_inGameItemHintCnt, count);
    Mark("inGameItemHintCnt");
}

// Spending is all or nothing: with 2 hints left, a request for 3 returns false and changes neither
// the count nor the marks. The shuffle and undo items follow the same rule.
bool GPUserData::UseHintItem(int count) {
    if (_inGameItemHintCnt < count) {
        return false;
    }
    _inGameItemHintCnt = SaturatingAdd(_inGameItemHintCnt, -count);
    Mark("inGameItemHintCnt");
    return true;
}

void GPUserData::AddShuffleItem(int count) {
    _inGameItemShuffleCnt = SaturatingAdd(_inGameItemShuffleCnt, count);
    Mark("inGameItemShuffleCnt");
}

bool GPUserData::UseShuffleItem(int count) {
    if (_inGameItemShuffleCnt < count) {
        return false;
    }
    _inGameItemShuffleCnt = SaturatingAdd(_inGameItemShuffleCnt, -count);
    Mark("inGameItemShuffleCnt");
    return true;
}

void GPUserData::AddUndoItem(int count) {
    _inGameItemUndoCnt = SaturatingAdd(_inGameItemUndoCnt, count);
    Mark("inGameItemUndoCnt");
}

bool GPUserData::UseUndoItem(int count) {
    if (_inGameItemUndoCnt < count) {
        return false;
    }
    _inGameItemUndoCnt = SaturatingAdd(_inGameItemUndoCnt, -count);
    Mark("inGameItemUndoCnt");
    return true;
}

// Reaches beyond the three power-up counts: the golden tree's state and its win count for today
// are cleared too.
void GPUserData::ResetAllItems() {
    _inGameItemHintCnt = 0;
    _inGameItemShuffleCnt = 0;
    _inGameItemUndoCnt = 0;
    ClearAllGoldTreeData();
    _goldenTreeTodayWinCnt = 0;
    Mark("inGameItemHintCnt");
    Mark("inGameItemShuffleCnt");
    Mark("inGameItemUndoCnt");
}

// The two streaks exclude each other: a win ends the fail streak and a fail ends the win streak.
// Both fields are therefore written and marked each time.
void GPUserData::IncrementWinCount() {
    _continusWinCnt = SaturatingAdd(_continusWinCnt, 1);
    _continusFailCnt = 0;
    Mark("continusWinCnt");
    Mark("continusFailCnt");
}

void GPUserData::IncrementFailCount() {
    _continusFailCnt = SaturatingAdd(_continusFailCnt, 1);
    _continusWinCnt = 0;
    Mark("continusFailCnt");
    Mark("continusWinCnt");
}

void GPUserData::ResetWinFailCount() {
    _continusWinCnt = 0;
    _continusFailCnt = 0;
    Mark("continusWinCnt");
    Mark("continusFailCnt");
}

// Leaves the golden tree's win count for today as it is; ResetAllItems clears that one separately.
void GPUserData::ClearAllGoldTreeData() {
    _goldenTreeActPoint = 0;
    _goldenTreeActOpen = false;
    _goldenTreeBoardId = -1;
    _goldenTreeGroupId.clear();
    _goldenTreeLastRank = -1;
}

void GPUserData::AddCircleAwardCount(int idx, int delta) {
    // The daily reset has to come before the addition. Otherwise an award earned just after the
    // boundary would join the old day's count and be wiped by the next call that resets.
    TryResetCircleAwardCountsByDaily5AM();
    EnsureCircleAwardListInitialized();
    if (idx >= 0 && idx < CIRCLE_AWARD_SLOTS) {
        _circleAwardCntList[static_cast<std::size_t>(idx)] =
            SaturatingAdd(_circleAwardCntList[static_cast<std::size_t>(idx)], delta);
        Mark("circleAwardCntList");
    }
}

// Not a plain read: the first call after a daily boundary zeroes and marks the counts before
// answering. An index outside the slots gives 0.
int GPUserData::GetCircleAwardCount(int idx) {
    TryResetCircleAwardCountsByDaily5AM();
    EnsureCircleAwardListInitialized();
    return idx >= 0 && idx < CIRCLE_AWARD_SLOTS ? _circleAwardCntList[static_cast<std::size_t>(idx)] : 0;
}

int GPUserData::GetTotalCircleAwardCnt() const {
    // std::accumulate adds in the type of its initial value, so the 64-bit zero keeps the sum from
    // overflowing before it is clamped to int.
    std::int64_t total = std::accumulate(_circleAwardCntList.begin(), _circleAwardCntList.end(), std::int64_t{0});
    return static_cast<int>(
        std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void GPUserData::TryResetCircleAwardCountsByDaily5AM() {
    EnsureCircleAwardListInitialized();
    const DateTime now = DateTime::Now();
    // The boundary is the latest 05:00 local time already reached. At 06:00 on the 10th it is
    // 05:00 on the 10th; at 03:00 on the 10th it steps back to 05:00 on the 9th.
    DateTime boundary = now.Date().AddHours(RESET_HOUR);
    if (now.Hour() < RESET_HOUR) {
        boundary = boundary.AddDays(-1);
    }
    // Ticks are stored in UTC and turned into local time to match the boundary. A value of 0 means
    // no reset is recorded and reads as the earliest date, which forces one.
    const DateTime lastReset = _circleAwardLastResetTicks == 0
                                   ? DateTime::MinValue()
                                   : DateTime::FromTicks(_circleAwardLastResetTicks, DateTimeKind::Utc).ToLocalTime();
    if (lastReset < boundary) {
        ResetCircleAwardCounts();
    }
}

void GPUserData::ResetCircleAwardCounts() {
    _circleAwardCntList.assign(CIRCLE_AWARD_SLOTS, 0);
    // The moment of the reset is stored, not the boundary. It lies at or past the boundary, so
    // further checks do nothing until the next 05:00.
    _circleAwardLastResetTicks = DateTime::UtcNow().Ticks();
    Mark("circleAwardCntList");
    Mark("circleAwardLastResetTicks");
}

void GPUserData::EnsureCircleAwardListInitialized() {
    // A loaded or assigned list may have another length. It is replaced by zeros, not padded or
    // cut, so that slot indexes below CIRCLE_AWARD_SLOTS are valid afterwards.
    if (_circleAwardCntList.size() != CIRCLE_AWARD_SLOTS) {
        _circleAwardCntList.assign(CIRCLE_AWARD_SLOTS, 0);
    }
}

DateTime GPUserData::GetNextDaily5AMLocal() {
    const DateTime now = DateTime::Now();
    const DateTime today5 = now.Date().AddHours(RESET_HOUR);
    // At exactly 05:00 the answer is tomorrow's, so the result is later than now.
    return now < today5 ? today5 : today5.AddDays(1);
}

std::int64_t GPUserData::GetNextDaily5AMUnixSeconds() {
    return GetNextDaily5AMLocal().ToUnixSeconds();
}

std::int64_t GPUserData::GetSecondsUntilNext5AM() {
    const DateTime next = GetNextDaily5AMLocal();
    // The cast drops the fraction: 59.9 seconds left gives 59.
    return static_cast<std::int64_t>((next - DateTime::Now()).TotalSeconds());
}

bool GPUserData::IsWithinFirstDayWindow() {
    // With the new-user check off, the window counts as closed whatever the date.
    if (!m_shouldCheckNewUser) {
        return false;
    }
    const int today = GetTodayLocalDateInt();
    // A record without a first day takes today, so the window opens on the first query.
    if (_firstDayLocalDate == 0) {
        _firstDayLocalDate = today;
    }
    return today == _firstDayLocalDate;
}

void GPUserData::IncrementVideoPlayFirstDay(int delta) {
    // Zero or negative deltas and plays outside the window are dropped without a mark.
    if (delta > 0 && IsWithinFirstDayWindow()) {
        _videoPlayCntFirstDay = SaturatingAdd(_videoPlayCntFirstDay, delta);
        Mark("videoPlayCntFirstDay");
    }
}

DateTime GPUserData::GetFirstDayWindowStartLocal() {
    if (_firstDayLocalDate == 0) {
        _firstDayLocalDate = GetTodayLocalDateInt();
    }
    return LocalMidnightOf(_firstDayLocalDate);
}

DateTime GPUserData::GetFirstDayWindowEndLocal() {
    return GetFirstDayWindowStartLocal().AddDays(1);
}

std::int64_t GPUserData::GetSecondsUntilFirstDayEnd() {
    const DateTime end = GetFirstDayWindowEndLocal();
    const DateTime now = DateTime::Now();
    // The end is exclusive: from the following local midnight on, the result is 0 and never
    // negative.
    return now >= end ? 0 : static_cast<std::int64_t>((end - now).TotalSeconds());
}

int GPUserData::GetTodayLocalDateInt() {
    return ToLocalDateInt(DateTime::Now());
}

int GPUserData::ToLocalDateInt(DateTime local) {
    // 15 March 2024 gives 20240000 + 300 + 15 = 20240315. Such numbers sort in date order, and
    // LocalMidnightOf takes them apart again.
    return local.Year() * 10000 + local.Month() * 100 + local.Day();
}

std::string GPUserData::GetChangedDataJson() const {
    // The whole record is serialised and the marked fields are picked from it, so the text carries
    // their present values, not those at the time of marking.
    const eng::json::Json full = eng::json::ToJson(*this);
    eng::json::Json changed = eng::json::Json::object();
    for (const auto& [key, serial] : m_changedFields) {
        if (std::find(NOT_UPLOADED.begin(), NOT_UPLOADED.end(), key) != NOT_UPLOADED.end()) {
            continue;
        }
        // The lookup uses the member name but the output uses the change key: the value of
        // "_bNoAd" is written as "noAd". A key without a matching member is passed over.
        const auto member = full.find(MemberOf(key));
        if (member != full.end()) {
            changed[key] = *member;
        }
    }
    return eng::json::Dump(changed);
}

std::string GPUserData::GetFullDataJson() const {
    return eng::json::ToJsonText(*this);
}

eng::Status GPUserData::LoadFromJson(std::string_view json) {
    eng::Status status = eng::json::OverwriteText(json, *this);
    if (!status.ok()) {
        return status;
    }
    // What was just loaded is the new baseline, so earlier marks no longer apply. On a failed
    // parse the return above leaves them standing.
    m_changedFields.Clear();
    // A record without the local date derives it from the stored window start; one that has
    // neither counts today as its first day.
    if (_firstDayLocalDate == 0) {
        _firstDayLocalDate =
            _firstDayWindowStartUtcTicks != 0
                ? ToLocalDateInt(DateTime::FromTicks(_firstDayWindowStartUtcTicks, DateTimeKind::Utc).ToLocalTime())
                : GetTodayLocalDateInt();
    }
    if (_firstDayWindowStartUtcTicks == 0) {
        _firstDayWindowStartUtcTicks = DateTime::Today().ToUniversalTime().Ticks();
    }
    return status;
}

void GPUserData::MarkAllAsChanged() {
    // Marks the listed keys whether or not their values changed, so the next GetChangedDataJson
    // considers them all.
    for (std::string_view key : MARK_ALL_KEYS) {
        Mark(key);
    }
}

void GPUserData::ClearChanges(const ChangeMarks& captured) {
    for (const auto& [key, serial] : captured) {
        const std::uint64_t* current = m_changedFields.Find(key);
        // A mark goes only if its serial is still the captured one. If "coin" was captured at
        // serial 7 and marked again as 12, the mark stays and the newer value is still reported as
        // changed.
        if (current != nullptr && *current == serial) {
            m_changedFields.Erase(key);
        }
    }
}

void GPUserData::Reset() {
    // These four values survive a reset. They are copied out first because the assignment below
    // overwrites the whole record.
    const std::string username = _username;
    const int userhead = _userhead;
    const int adSourceType = _adSourceType;
    const bool shouldCheckNewUser = m_shouldCheckNewUser;
    // Assigning keeps the list objects in place, so references handed out stay valid.
    *this = GPUserData();
    _username = username;
    _userhead = userhead;
    _adSourceType = adSourceType;
    m_shouldCheckNewUser = shouldCheckNewUser;
    // The restored values are no changes either, so the record ends up without marks.
    m_changedFields.Clear();
}

} // namespace app
