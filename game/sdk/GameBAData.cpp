// The analytics facade: level clock, counters, and the level, ad, purchase and misc events.
#include "game/sdk/GameBAData.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Text.h"
#include "engine/core/StaticResets.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/data/GameData.h"
#include "game/app/data/PayData.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/board/LevelData.h"
#include "game/board/LevelGenFunc.h"
#include "game/sdk/AnalyticsSdks.h"
#include "game/sdk/GPSDKMgr.h"

using board::DockBehavior;
using board::LevelController;

using app::GPUserData;
using app::GPUserDataManager;
using app::GameData;
using app::PayData;

namespace Marrowlight::GameSDK {

using Marrowlight::GameSDK::AttrSdk;
using Marrowlight::GameSDK::FirebaseSdk;
using Marrowlight::GameSDK::ThinkingDataSdk;

namespace {

const eng::StaticResetEntry s_reset("GameBAData", &GameBAData::ResetStatics);

// Gate for the level reports and the tool counter: when the game was not entered from the start
// scene, these do nothing.
bool RealGame() {
    return GameData::BFromStartScene();
}

bool Endless() {
    const GPUserDataManager* manager = GPUserDataManager::Instance();
    return manager != nullptr && manager->GetBInfinitMode();
}

// Packs both streaks into one signed number: 3 wins in a row give 3, 2 losses give -2, and neither
// gives 0. A win streak takes precedence over a loss count.
int StraightWin(const GPUserData& record) {
    if (record.continusWinCnt() > 0) {
        return record.continusWinCnt();
    }
    return record.continusFailCnt() > 0 ? -record.continusFailCnt() : 0;
}

struct Product {
    float price = 0.0f;
    std::string currency = "USD";
};

// An unknown product, or missing pay data, reports price 0 in USD. A configured price is rounded
// to two decimals, so a float held as 4.98999 is reported as 4.99.
Product ProductOf(const std::string& storeId) {
    Product product;
    const PayData* pay = GameData::Pay();
    if (pay == nullptr) {
        return product;
    }
    if (auto row = pay->GetPayCfgByStoreProdId(storeId)) {
        product.price = static_cast<float>(eng::RoundHalfEven(static_cast<double>(row->ProductPrice()), 2));
        product.currency = row->Currency();
    }
    return product;
}

// Prefers the player's own id, then the analytics SDK's distinct id, and an empty string if
// neither is there.
std::string RoleId() {
    const GPUserDataManager* manager = GPUserDataManager::Instance();
    if (manager != nullptr && !manager->GetUID().empty()) {
        return manager->GetUID();
    }
    return ThinkingDataSdk::GetDistinctId().value_or("");
}

std::string RoleName() {
    return GPUserDataManager::Instance() != nullptr ? GPUserDataManager::GPUserData().username() : std::string();
}

} // namespace

// Brings the facade's static state back to its starting values. A static field added to the class
// needs a line here as well, or its value survives a reset.
void GameBAData::ResetStatics() {
    BAGuide = {};
    BALoading = {};
    BAMainStage = {};
    BAStageEvent = {};
    BATkCommon = {};
    BAADImporessDataRecord = {};
    BAADClickDataRecord = {};
    BAADNoShowDataRecord = {};
    BAGameTriggerGiftDataRecord = {};
    BAGameTriggerEventDataRecord = {};
    BACreateOrder = {};
    BAPaymentResult = {};
    BAAdEventRevenue = {};
    BAPolicyDataRecord = {};
    m_levelStartTime = 0.0f;
    m_operCnt = 0;
    ad_num = 0;
    m_toolUseDic.Clear();
    lastNoAdShowKey.clear();
    ClearBeforeOperate();
}

// Sends through the SDK manager; without a manager the event is dropped.
void GameBAData::Track(const std::string& name, const std::string& content) {
    if (GPSDKMgr* mgr = GPSDKMgr::Instance()) {
        mgr->TrackEvent(name, content);
    }
}

// Bypasses the manager and goes straight to ThinkingData. Ad revenue, orders, payment results and
// the policy event take this way, so they do not depend on a manager being there.
void GameBAData::Direct(const std::string& name, const std::string& content) {
    ThinkingDataSdk::LogEvent(name, content);
}

// ---- level clock and counters ----

void GameBAData::SetLevelStartTime() {
    m_levelStartTime = static_cast<float>(eng::Time::realtimeSinceStartup());
}

// Whole seconds since the last SetLevelStartTime, with the fraction cut off: 59.9 gives 59. If no
// start was set since a reset, it counts from time 0 of the clock.
int GameBAData::GetCurrentCostTime() {
    return static_cast<int>(static_cast<float>(eng::Time::realtimeSinceStartup()) - m_levelStartTime);
}

// Uses outside a real game are not counted, in line with the level reports that carry these
// counts.
void GameBAData::AddToolUseCnt(int id) {
    if (RealGame()) {
        m_toolUseDic[id] += 1;
    }
}

// Adds up the uses, not the different tools: two uses of one tool and one of another give 3.
int GameBAData::GetToolUseTotalCnt() {
    int total = 0;
    for (const auto& entry : m_toolUseDic) {
        total += entry.second;
    }
    return total;
}

// Clears the level, guide and loading records only. The operation count, tool counts and ad count
// are zeroed by ExcuteMainStage when it gets a starting status.
void GameBAData::ClearBeforeNewGame() {
    BAMainStage.ClearData();
    BAStageEvent.ClearData();
    BAGuide.ClearData();
    BALoading.ClearData();
}

void GameBAData::ClearBeforeOperate() {
    m_clearItemCnt = 0;
    m_skillItemReleaseCnt = 0;
    m_skillItemCombineCnt = 0;
    m_justHurtObstacle = false;
}

// ---- level events ----

template <class R>
void GameBAData::FillLevel(R& record, int status) {
    // The index is zero-based and the reported stage is one-based, so index 0 becomes stage "1".
    // GetLevelPlayCount below takes the zero-based index.
    const int index = LevelController::LoadedLevelIndex;
    record.stage_id = std::to_string(index + 1);
    // Level, generator and dock may each be absent; the fields read from them then become 0, false
    // or empty. The user data has no such fallback, so callers check for the save manager first.
    const auto& gen = LevelController::LevelGenFunc;
    record.stage_form_id = gen ? gen->GetDynamicCfgStr() : std::string();
    record.is_nonet = gen && gen->GetLevelBNoNet();
    const GPUserData& user = GPUserDataManager::GPUserData();
    record.round = user.GetLevelPlayCount(index);
    record.straight_win = StraightWin(user);
    record.type = gen ? gen->GetDynamicData().number : 0;
    record.tile = LevelController::level != nullptr ? LevelController::level->GetAmountOfFilledCells() : 0;
    record.layer = LevelController::level != nullptr ? LevelController::level->AmountOfLayers() : 0;
    record.tile_left = gen ? gen->GetRestTileCount() : 0;
    record.layer_left = gen ? gen->GetRestLayerCount() : 0;
    const DockBehavior* dock = LevelController::Dock.Get();
    record.temp = dock != nullptr ? dock->Rules().GetOccupiedSlotsCount() : 0;
    record.count = m_operCnt;
    record.status = status;
    record.ad_num = ad_num;
    // The record is reused from report to report, so the old entries must go before the current
    // ones are added, or they would be sent again.
    record.tool_use.clear();
    for (const auto& [id, num] : m_toolUseDic) {
        record.tool_use.push_back({std::to_string(id), num});
    }
}

// Updates the clock and counters according to the status, fills the shared record, sends it and
// then refreshes the common properties. The counters have to be settled before FillLevel copies
// them.
void GameBAData::ExcuteMainStage(int status, int recoverCostTime) {
    if (!RealGame()) {
        return;
    }
    if (LevelController::instance == nullptr || GPUserDataManager::Instance() == nullptr) {
        eng::Log::Error("ExcuteMainStage: no level controller or save manager; status " + std::to_string(status) +
                        " is not reported");
        return;
    }
    // These statuses start a level from zero: the operation, tool and ad counts are cleared and
    // the clock restarts, so the report carries cost_time 0.
    if (status == 0 || status == 8 || status == 9) {
        BAMainStage.cost_time = 0;
        m_operCnt = 0;
        m_toolUseDic.Clear();
        ad_num = 0;
        SetLevelStartTime();
    } else if (status == 10) {
        // No other status here sets this back. ExcuteStageEvent copies it, so later step reports
        // also show that the level was resumed.
        BAMainStage.is_saved = true;
        // A resumed level reports the time passed in by the caller, because the running clock
        // knows nothing of the earlier session. Unlike a fresh start, the counters are kept.
        BAMainStage.cost_time = recoverCostTime;
        SetLevelStartTime();
    } else {
        BAMainStage.cost_time = GetCurrentCostTime();
        (void)eng::PlayerPrefs::Save();
    }
    FillLevel(BAMainStage, status);
    // Endless mode sends the same record under its own event name.
    Track(Endless() ? "infinity_stage" : BAMainStageData::key, BAMainStage.ToJson());
    ExcuteCommonEvent();
}

// Reports a step within the level using the counters as they stand; it resets neither clock nor
// counts. FillLevel leaves cost_time, tool_id and is_saved alone, so they are set here.
void GameBAData::ExcuteStageEvent(int status, int tool_id) {
    if (!RealGame()) {
        return;
    }
    if (LevelController::instance == nullptr || GPUserDataManager::Instance() == nullptr) {
        eng::Log::Error("ExcuteStageEvent: no level controller or save manager");
        return;
    }
    FillLevel(BAStageEvent, status);
    BAStageEvent.cost_time = GetCurrentCostTime();
    BAStageEvent.tool_id = tool_id;
    BAStageEvent.is_saved = BAMainStage.is_saved;
    Track(Endless() ? "infinity_stage_event" : BAStageEvent.key, BAStageEvent.ToJson());
}

void GameBAData::ExcuteCommonEvent() {
    if (GPUserDataManager::Instance() == nullptr) {
        return;
    }
    const GPUserData& user = GPUserDataManager::GPUserData();
    // A negative level number is reported as stage 0.
    BATkCommon.stage = user.levelNum() < 0 ? 0 : user.levelNum();
    BATkCommon.coin = user.coin();
    ThinkingDataSdk::SetPublicProperty("stage", std::to_string(BATkCommon.stage));
    ThinkingDataSdk::SetPublicProperty("coin", std::to_string(BATkCommon.coin));
}

// ---- ads ----

void GameBAData::ExcuteAdImpress(const std::string& placeStr) {
    BAADImporessDataRecord.ad_place = placeStr;
    Track(BAADImporessData::key, BAADImporessDataRecord.ToJson());
}

void GameBAData::ExcuteAdClick(const std::string& placeStr) {
    BAADClickDataRecord.ad_place = placeStr;
    Track("ad_click", BAADClickDataRecord.ToJson());
}

// Suppresses direct repeats only. The sequence A, A, B, A is reported as A, B, A, since just the
// last pair is remembered; ResetStatics forgets it.
void GameBAData::ExcuteAdNoShow(const std::string& adTypeStr, const std::string& placeStr) {
    const std::string pair = adTypeStr + placeStr;
    if (pair == lastNoAdShowKey) {
        return;
    }
    lastNoAdShowKey = pair;
    BAADNoShowDataRecord.ad_type = adTypeStr;
    BAADNoShowDataRecord.ad_place = placeStr;
    Track("ad_no_show", BAADNoShowDataRecord.ToJson());
}

// Counts ad plays in the player's first-day window and reports the first, third and fifth, as
// ad_show_1, ad_show_3 and ad_show_5. Plays outside the window are not counted.
void GameBAData::CheckExcuteKSAdShow() {
    if (GPUserDataManager::Instance() == nullptr) {
        return;
    }
    GPUserData& user = GPUserDataManager::GPUserData();
    if (!user.IsWithinFirstDayWindow()) {
        return;
    }
    user.IncrementVideoPlayFirstDay(1);
    // The window is checked again after counting, so an event goes out only if it is still open.
    if (user.IsWithinFirstDayWindow()) {
        const int n = user.videoPlayCntFirstDay();
        if (n == 1 || n == 3 || n == 5) {
            Track("ad_show_" + std::to_string(n), "");
        }
    }
}

void GameBAData::ExcuteAdEventRevenue(const std::string& adPlatform, const std::string& adId,
                                      const std::string& adType, const std::string& adDisplayType,
                                      const std::string& adNetwork, const std::string& adPlace, double adMoney,
                                      const std::string& currency) {
    eng::Log::Info("ad_money === " + eng::text::ToString(adMoney));
    // Cleared first because the record is shared by all calls and must not carry values over from
    // the ad before.
    BAAdEventRevenue.ClearData();
    BAAdEventRevenue.ad_platform = adPlatform;
    BAAdEventRevenue.ad_id = adId;
    BAAdEventRevenue.ad_type = adType;
    BAAdEventRevenue.ad_display_type = adDisplayType;
    BAAdEventRevenue.ad_network = adNetwork;
    BAAdEventRevenue.ad_place = adPlace;
    // The amount is passed on as received, next to its currency; nothing is converted here.
    BAAdEventRevenue.ad_money = adMoney;
    BAAdEventRevenue.currency = currency;
    Direct(BAAdEventRevenueData::key, BAAdEventRevenue.ToJson());
}

// ---- purchases ----

void GameBAData::ExcuteGameTriggerGift(const std::string& product_id, const std::string& product_name, float price,
                                       bool is_first) {
    BAGameTriggerGiftDataRecord.product_id = product_id;
    BAGameTriggerGiftDataRecord.product_name = product_name;
    // A price that is not a number is logged by the conversion and reported as 0 cents.
    BAGameTriggerGiftDataRecord.price = PayData::ConvertPriceToCent(price).value_or(0);
    BAGameTriggerGiftDataRecord.is_first = is_first;
    Track("game_trigger_gift", BAGameTriggerGiftDataRecord.ToJson());
}

// Price and currency come from the product config, not from the store. The order and receipt ids
// are accepted but not used.
void GameBAData::ExcuteCreateOrder(const std::string& storeId, const std::string& /*orderId*/,
                                   const std::string& /*receiptId*/) {
    BACreateOrder.ClearData();
    const Product product = ProductOf(storeId);
    BACreateOrder.price = product.price;
    BACreateOrder.currency = product.currency;
    BACreateOrder.quantity = 1;
    BACreateOrder.product_id = storeId;
    BACreateOrder.role_id = RoleId();
    BACreateOrder.role_name = RoleName();
    Direct(BACreateOrderData::key, BACreateOrder.ToJson());
}

// One record serves all payment outcomes, and resultKey becomes the event name: the store side
// passes purchase_success, payment_failed and consume_success. A successful purchase that is then
// consumed therefore gives two events.
void GameBAData::ExcutePaymentResult(const std::string& storeId, const std::string& orderId,
                                     const std::string& serverOrderId, bool success, int httpCode,
                                     const std::string& resultKey) {
    BAPaymentResult.ClearData();
    const Product product = ProductOf(storeId);
    BAPaymentResult.success = success;
    BAPaymentResult.price = product.price;
    BAPaymentResult.currency = product.currency;
    BAPaymentResult.order_id = orderId;
    BAPaymentResult.quantity = 1;
    BAPaymentResult.product_id = storeId;
    BAPaymentResult.server_order_id = serverOrderId;
    BAPaymentResult.http_code = httpCode;
    BAPaymentResult.role_id = RoleId();
    BAPaymentResult.role_name = RoleName();
    Direct(resultKey, BAPaymentResult.ToJson());
}

// ---- other events ----

void GameBAData::ExcutePolicyEvent(int status) {
    BAPolicyDataRecord.status = status;
    Direct("policy", BAPolicyDataRecord.ToJson());
}

void GameBAData::ExcuteGameTriggerEvent(const std::string& name) {
    BAGameTriggerEventDataRecord.name = name;
    Track("game_trigger_event", BAGameTriggerEventDataRecord.ToJson());
}

void GameBAData::ExcuteGMMode() {
    Track("gm_mode", "");
}

void GameBAData::ExcuteOnline() {
    Track("online", "");
}

void GameBAData::ExcuteGuide(const std::string& _guideId, const std::string& _guideName,
                             const std::string& _guideState) {
    BAGuide.ClearData();
    BAGuide.guide_id = _guideId;
    BAGuide.guide_name = _guideName;
    BAGuide.guide_state = _guideState;
    Track(BAGuideData::key, BAGuide.ToJson());
}

// Milestones thin out as the number grows: each of 1 to 20, multiples of 5 from 25 to 50, of 10
// from 60 to 200, and of 20 above that. So 55 and 210 are none, while 60 and 220 are.
bool GameBAData::IsMilestone(int n) {
    if (n >= 1 && n <= 20) {
        return true;
    }
    if (n >= 25 && n <= 50) {
        return n % 5 == 0;
    }
    if (n >= 60 && n <= 200) {
        return n % 10 == 0;
    }
    // Numbers in the gaps, 21 to 24 and 51 to 59, as well as 0 and below, end up here and give
    // false because they are not above 200.
    return n > 200 && n % 20 == 0;
}

void GameBAData::ExcuteFinishUniqueLevelAppFlyer() {
    // Turns the zero-based index into the level number players see: index 24 is level 25 and gives
    // Finish_level_25.
    const int n = LevelController::LoadedLevelIndex + 1;
    if (!Endless() && IsMilestone(n)) {
        AttrSdk::TrackEvent("Finish_level_" + std::to_string(n));
    }
}

// Uses its own short list of levels instead of IsMilestone. Endless mode reports nothing here
// either.
void GameBAData::ExcuteFinishUniqueLevelFirebase() {
    const int n = LevelController::LoadedLevelIndex + 1;
    if (!Endless() && (n == 9 || n == 11 || n == 12 || n == 16)) {
        FirebaseSdk::LogEvent("pass_" + std::to_string(n));
    }
}

// Goes by the number of levels passed, not by the loaded level, and has no endless-mode check.
// Without a manager the count is 0, which is no milestone, so nothing is sent.
void GameBAData::ExcuteFinishTotalWinsAppFlyer() {
    const GPUserDataManager* manager = GPUserDataManager::Instance();
    const int wins = manager != nullptr ? manager->GetPassLevelCnt() : 0;
    if (IsMilestone(wins)) {
        AttrSdk::TrackEvent("Total_Wins_" + std::to_string(wins));
    }
}

} // namespace Marrowlight::GameSDK
