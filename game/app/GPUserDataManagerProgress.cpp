// The player-save manager's operations on progress, coins, power-ups, streaks, flags and identity.
#include "game/app/GPUserDataManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/data/PlayerPrefs.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "game/app/ConfigHelper.h"
#include "game/app/Grants.h"
#include "game/sdk/GPSDKMgr.h"

using Marrowlight::GameSDK::GPSDKMgr;

namespace app {

namespace {

/// a + b held to the int range: a count never wraps to the other sign.
int SaturatingAdd(int a, int b) {
    // The sum is formed in 64 bits, where two ints cannot overflow, and is clamped only
    // afterwards: 2147483647 + 1 gives 2147483647 instead of an undefined signed overflow.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Only 0 and 1 count as groups. SetUserABState and SetForceABState ignore any other value: they
// store nothing and raise nothing.
bool IsABGroup(int state) {
    return state == 0 || state == 1;
}

} // namespace

// A negative stored level reads as 0, so the comparisons with maxLevelNum and the totals built on
// this getter never see a value below zero.
int GPUserDataManager::GetLevelNum() const {
    return std::max(_userData->levelNum(), 0);
}

void GPUserDataManager::SetLevelNum(int levelNum) {
    _userData->SetLevelNum(levelNum);
    Raise("levelNum");
}

// Steps the level counter until it stops at maxLevelNum; from there each call advances the endless
// counter instead. The call that reaches the cap does both: with a cap of 100, a stored 99 becomes
// 100 and the endless count goes up by one, and the next call keeps 100 and adds one more to the
// endless count.
void GPUserDataManager::InceaseLevelNum() {
    const int next = SaturatingAdd(_userData->levelNum(), 1);
    if (next >= maxLevelNum) {
        IncreaseInfinitLevelNum();
        _userData->SetLevelNum(maxLevelNum);
    } else {
        _userData->SetLevelNum(next);
    }
    Raise("levelNum");
}

void GPUserDataManager::IncreaseInfinitLevelNum() {
    _userData->SetInfinitLevelNum(SaturatingAdd(_userData->infinitLevelNum(), 1));
    Raise("infinitLevelNum");
}

int GPUserDataManager::GetInfinitLevelNum() const {
    return std::max(_userData->infinitLevelNum(), 0);
}

bool GPUserDataManager::GetBInfinitMode() const {
    return GetLevelNum() >= maxLevelNum;
}

// Below the cap this is the level number itself. At the cap it depends on a 1-based endless
// position: an endless count of 0 gives position 1, a count of 4 gives 5. The function given to
// SetEndlessLevelOf turns that position into a level; without such a function the position itself
// is the answer.
int GPUserDataManager::GetFinalLevelNum() const {
    if (GetLevelNum() < maxLevelNum) {
        return GetLevelNum();
    }
    const int endless = _userData->infinitLevelNum();
    // The raw field is read here, not the clamped getter, so negative counts need their own case:
    // they all give position 1, where adding one to -5 would give -4.
    const int position = endless < 0 ? 1 : SaturatingAdd(endless, 1);
    return s_endlessLevelOf != nullptr ? s_endlessLevelOf(position) : position;
}

// Passing nullptr makes GetFinalLevelNum answer the plain position again.
void GPUserDataManager::SetEndlessLevelOf(int (*levelOf)(int position)) {
    s_endlessLevelOf = levelOf;
}

// From the cap on, this is the endless count alone and does not carry on from maxLevelNum. It can
// differ from GetFinalLevelNum, which maps a position instead.
int GPUserDataManager::GetShowLevelNum() const {
    return GetLevelNum() < maxLevelNum ? GetLevelNum() : GetInfinitLevelNum();
}

// Both getters clamp at zero, so a negative counter takes nothing off the total: level 12 with an
// endless count of -1 gives 12.
int GPUserDataManager::GetPassLevelCnt() const {
    return SaturatingAdd(GetLevelNum(), GetInfinitLevelNum());
}

void GPUserDataManager::RecordLevelEntry(int levelId) {
    _userData->IncrementLevelPlayCount(levelId);
    Raise("levelPlayRecord");
}

int GPUserDataManager::GetLevelPlayCount(int levelId) const {
    return _userData->GetLevelPlayCount(levelId);
}

// Hands out the live list, not a copy. Edits made through it raise no event by themselves, and
// adding or erasing records can invalidate references and iterators held elsewhere.
std::vector<LevelPlayRecord>& GPUserDataManager::GetAllLevelRecords() {
    return _userData->levelPlayRecord();
}

// Searches from the back and erases one record per call, the last one with this id. The event is
// raised only when a record was removed; an unknown id changes nothing.
void GPUserDataManager::ClearLevelRecord(int levelId) {
    std::vector<LevelPlayRecord>& records = _userData->levelPlayRecord();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->levelId == levelId) {
            // The base() of a reverse iterator points one element past the one it denotes, hence
            // the extra step: for a match at index 2, it.base() is index 3 and
            // std::next(it).base() is index 2. The erase invalidates the loop's iterators, so the
            // method must return without another turn.
            records.erase(std::next(it).base());
            Raise("levelPlayRecord");
            return;
        }
    }
}

void GPUserDataManager::ClearAllLevelRecords() {
    _userData->levelPlayRecord().clear();
    Raise("levelPlayRecord");
}

// Records keep their list order: level 3 played twice, then level 5 played once, reads "关卡记录:
// 关卡3:2次, 关卡5:1次".
std::string GPUserDataManager::GetLevelRecordsSummary() const {
    const std::vector<LevelPlayRecord>& records = _userData->levelPlayRecord();
    if (records.empty()) {
        return "无关卡记录";
    }
    std::vector<std::string> parts;
    parts.reserve(records.size());
    for (const LevelPlayRecord& record : records) {
        parts.push_back(eng::text::Format("关卡{0}:{1}次", record.levelId, record.playCount));
    }
    return "关卡记录: " + eng::text::Join(", ", parts);
}

int GPUserDataManager::GetCoin() const {
    return _userData->coin();
}

// Stores an absolute balance directly on the player data. Relative changes go through
// Grants::Execute in AddCoin and DelCoin.
void GPUserDataManager::SetCoin(int coin) {
    _userData->SetCoin(coin);
    Raise("coin");
}

void GPUserDataManager::AddCoin(int coin) {
    (void)Grants::Execute(*this, GrantCommand("coins").Credit(GrantKind::Coin, coin));
}

// The answer is the outcome of the grant command. A caller must check it before handing over what
// the coins were meant to pay for.
bool GPUserDataManager::DelCoin(int coin) {
    return Grants::Execute(*this, GrantCommand("coins").Spend(GrantKind::Coin, coin)).ok();
}

int GPUserDataManager::GetHintItemCount() const {
    return _userData->inGameItemHintCnt();
}

void GPUserDataManager::SetHintItemCount(int count) {
    _userData->SetInGameItemHintCnt(count);
    Raise("inGameItemHintCnt");
}

void GPUserDataManager::AddHintItem(int count) {
    (void)Grants::Execute(*this, GrantCommand("power-ups").Credit(GrantKind::Hint, count));
}

bool GPUserDataManager::UseHintItem(int count) {
    return Grants::Execute(*this, GrantCommand("power-ups").Spend(GrantKind::Hint, count)).ok();
}

// The price and the item travel in one command, so the spend and the credit are submitted together
// and not as two separate grants. The outcome is not reported to the caller.
void GPUserDataManager::BuyHintItemDirectly(int price) {
    (void)Grants::Execute(*this, GrantCommand("buy").Spend(GrantKind::Coin, price).Credit(GrantKind::Hint, 1));
}

int GPUserDataManager::GetShuffleItemCount() const {
    return _userData->inGameItemShuffleCnt();
}

void GPUserDataManager::SetShuffleItemCount(int count) {
    _userData->SetInGameItemShuffleCnt(count);
    Raise("inGameItemShuffleCnt");
}

void GPUserDataManager::AddShuffleItem(int count) {
    (void)Grants::Execute(*this, GrantCommand("power-ups").Credit(GrantKind::Shuffle, count));
}

bool GPUserDataManager::UseShuffleItem(int count) {
    return Grants::Execute(*this, GrantCommand("power-ups").Spend(GrantKind::Shuffle, count)).ok();
}

void GPUserDataManager::BuyShuffleItemDirectly(int price) {
    (void)Grants::Execute(*this, GrantCommand("buy").Spend(GrantKind::Coin, price).Credit(GrantKind::Shuffle, 1));
}

int GPUserDataManager::GetUndoItemCount() const {
    return _userData->inGameItemUndoCnt();
}

void GPUserDataManager::SetUndoItemCount(int count) {
    _userData->SetInGameItemUndoCnt(count);
    Raise("inGameItemUndoCnt");
}

void GPUserDataManager::AddUndoItem(int count) {
    (void)Grants::Execute(*this, GrantCommand("power-ups").Credit(GrantKind::Undo, count));
}

bool GPUserDataManager::UseUndoItem(int count) {
    return Grants::Execute(*this, GrantCommand("power-ups").Spend(GrantKind::Undo, count)).ok();
}

void GPUserDataManager::BuyUndoItemDirectly(int price) {
    (void)Grants::Execute(*this, GrantCommand("buy").Spend(GrantKind::Coin, price).Credit(GrantKind::Undo, 1));
}

// The id comes from m_willAddItemId, which must have been set before. Only the three power-up ids
// lead to a grant, of one item; with any other value the call does nothing.
void GPUserDataManager::AddItemByAd() {
    if (m_willAddItemId == ITEM_HINT || m_willAddItemId == ITEM_SHUFFLE || m_willAddItemId == ITEM_UNDO) {
        (void)Grants::Execute(*this, GrantCommand("ad").Credit(Grants::KindOfItemId(m_willAddItemId), 1));
    }
}

void GPUserDataManager::AddCommonItemData(int id, int value) {
    (void)Grants::Execute(*this, GrantCommand("award").Credit(Grants::KindOfItemId(id), value));
}

// Every id other than the three power-ups answers the coin balance, so an unknown id does not read
// as zero.
int GPUserDataManager::GetItemNumberById(int id) const {
    switch (id) {
    case ITEM_HINT:
        return GetHintItemCount();
    case ITEM_SHUFFLE:
        return GetShuffleItemCount();
    case ITEM_UNDO:
        return GetUndoItemCount();
    default:
        return GetCoin();
    }
}

// The data is reset in one call, but an event names a single field, so each of the three counters
// gets its own.
void GPUserDataManager::ResetAllItems() {
    _userData->ResetAllItems();
    Raise("inGameItemHintCnt");
    Raise("inGameItemShuffleCnt");
    Raise("inGameItemUndoCnt");
}

void GPUserDataManager::IncrementWinCount() {
    _userData->IncrementWinCount();
    Raise("continusWinCnt");
}

void GPUserDataManager::IncrementFailCount() {
    _userData->IncrementFailCount();
    Raise("continusFailCnt");
}

void GPUserDataManager::IncrementLevelPassPoint(float addPoint) {
    _userData->SetLevelPassActivityPoint(_userData->levelPassActivityPoint() + addPoint);
    Raise("levelPassActivityPoint");
}

float GPUserDataManager::GetLevelPassPoint() const {
    return _userData->levelPassActivityPoint();
}

void GPUserDataManager::ResetLevelPassPoint() {
    _userData->SetLevelPassActivityPoint(0.0f);
    Raise("levelPassActivityPoint");
}

// Moves the stage up by one, but never past the highest Id in the level-pass table: with Ids 1 to
// 30, stage 29 becomes 30 and stage 30 stays. The cap comes from the table, so without a loaded,
// non-empty table the stage is kept and an error is logged.
void GPUserDataManager::IncrementLevelPassStage() {
    const auto& tables = ConfigHelper::Tables();
    if (tables == nullptr || tables->TbLevelPassCfg().DataList().empty()) {
        eng::Log::Error("IncrementLevelPassStage: the level-pass table is not loaded; the stage stays " +
                        std::to_string(_userData->levelPassActivityStage()));
        return;
    }
    // All rows are searched, so the table need not be sorted by Id. The smallest int is a start
    // that any Id can replace, and the check for an empty table above keeps it from ending up as
    // the cap.
    int lastStage = std::numeric_limits<int>::min();
    for (const auto& row : tables->TbLevelPassCfg().DataList()) {
        lastStage = std::max(lastStage, row->Id());
    }
    const int next = SaturatingAdd(_userData->levelPassActivityStage(), 1);
    _userData->SetLevelPassActivityStage(std::min(lastStage, next));
    Raise("levelPassActivityStage");
}

bool GPUserDataManager::GetBNoAd() const {
    return _userData->noAd();
}

void GPUserDataManager::EnableNoAd() {
    (void)Grants::Execute(*this, GrantCommand("no-ads").Credit(GrantKind::NoAd, 1));
}

void GPUserDataManager::SetTime(int time) {
    _userData->SetTime(time);
    Raise("time");
}

void GPUserDataManager::SetUserABState(int abState) {
    if (IsABGroup(abState)) {
        _userData->SetUserABState(abState);
        Raise("userABState");
    }
}

void GPUserDataManager::SetForceABState(int abState) {
    if (IsABGroup(abState)) {
        _userData->SetForceSetABState(abState);
        Raise("forceSetABState");
    }
}

void GPUserDataManager::SetUID(std::string_view uid) {
    _userData->SetUid(uid);
    Raise("uid");
}

std::string GPUserDataManager::GetUID() const {
    return _userData->uid();
}

// The source type is written only when the SDK manager's check answers true. In every other case
// the stored value stays, so this method never sets it back.
void GPUserDataManager::CheckSetMediaSourceType() {
    GPSDKMgr* sdk = GPSDKMgr::Instance();
    if (sdk == nullptr) {
        eng::Log::Warning("CheckSetMediaSourceType: no SDK manager, the ad source stays");
        return;
    }
    if (sdk->GetBAdjoeNetwork()) {
        _userData->SetAdsourceType(1);
    }
}

void GPUserDataManager::AddVersion() {
    _userData->SetVersion(SaturatingAdd(_userData->version(), 1));
}

int GPUserDataManager::GetVersion() const {
    return _userData->version();
}

std::string GPUserDataManager::GetLocalGameVersion() {
    return eng::PlayerPrefs::GetString(gameVersionKey, "");
}

// Answers the version it has just stored. When the settings are not loaded, it returns an empty
// text and leaves the stored version alone.
std::string GPUserDataManager::SaveLocalGameVersion() {
    const BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting();
    if (setting == nullptr || setting->settings == nullptr) {
        eng::Log::Error("SaveLocalGameVersion: the settings are not loaded; the stored game version stays");
        return {};
    }
    std::string version = setting->settings->GetVersion();
    eng::PlayerPrefs::SetString(gameVersionKey, version);
    return version;
}

// The flag is a member of the manager itself, not a field of the player data behind _userData.
void GPUserDataManager::SetBShopRed(bool value) {
    m_BShopRed = value;
    Raise("");
}

// The value printed as Score is the coin balance. The level is the raw stored number, so a
// negative one shows here although GetLevelNum would answer 0.
std::string GPUserDataManager::GetDataSummary() const {
    const app::GPUserData& d = *_userData;
    return eng::text::Format("Level: {0}, Score: {1}, Time: {2}, UID: {3}, userABState: {4}, ", d.levelNum(), d.coin(),
                             d.time(), d.uid(), d.userABState()) +
           eng::text::Format("Hint: {0}, Shuffle: {1}, Undo: {2}, ", d.inGameItemHintCnt(), d.inGameItemShuffleCnt(),
                             d.inGameItemUndoCnt()) +
           eng::text::Format("HasChanges: {0}\n", d.HasChanges());
}

} // namespace app
