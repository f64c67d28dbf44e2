// The analytics facade: fills the event records from the live game and hands them to their sinks.
#pragma once

#include <string>

#include "engine/core/OrderedMap.h"
#include "game/sdk/BaseAnaData.h"

namespace Marrowlight::GameSDK {

// Keeps the level counters and the event records in one process-wide place and offers static calls
// to change, read and report them. The deleted constructor rules out instances, so callers share
// the same state, and a value stays from one level to the next until something resets it. An event
// such as ExcuteLoading copies its arguments into a shared record, turns that into JSON and passes
// it to Track. The numbered start-up steps go through LoadingStep instead, which uses a record of
// its own and ends in the empty TrackEvent.
class GameBAData {
public:
    GameBAData() = delete;

    // Level clock and counters.
    static void SetLevelStartTime();
    [[nodiscard]] static int GetCurrentCostTime();
    // The counters are plain ints without atomics or a lock, so increments from several threads
    // would need ordering by the callers.
    static void IncreateOperCnt() { ++m_operCnt; }
    [[nodiscard]] static int GetOperCnt() { return m_operCnt; }
    [[nodiscard]] static int OperCnt() { return m_operCnt; }
    static void AddRewardAdInOneLevel() { ++ad_num; }
    static void AddToolUseCnt(int id);
    [[nodiscard]] static int GetToolUseTotalCnt();
    static void ClearBeforeNewGame();
    static void ClearBeforeOperate();
    static void IncreaseItemClearCnt() { ++m_clearItemCnt; }
    static void IncreaseSkillItemReleaseCnt() { ++m_skillItemReleaseCnt; }
    static void IncreaseSkillItemCombineCnt() { ++m_skillItemCombineCnt; }
    // Works as a latch: calling it again while the flag is set changes nothing.
    static void SetJustHurtObstacle() { m_justHurtObstacle = true; }
    [[nodiscard]] static bool GetBValidOperate() { return false; }

    // Events.
    static void ExcuteMainStage(int status, int recoverCostTime);
    static void ExcuteStageEvent(int status, int tool_id);
    static void ExcuteCommonEvent();
    static void ExcuteAdImpress(const std::string& placeStr);
    static void ExcuteAdClick(const std::string& placeStr);
    static void ExcuteAdNoShow(const std::string& adTypeStr, const std::string& placeStr);
    static void CheckExcuteKSAdShow();
    static void ExcuteAdEventRevenue(const std::string& adPlatform, const std::string& adId, const std::string& adType,
                                     const std::string& adDisplayType, const std::string& adNetwork,
                                     const std::string& adPlace, double adMoney, const std::string& currency);
    static void ExcuteGameTriggerGift(const std::string& product_id, const std::string& product_name, float price,
                                      bool is_first);
    static void ExcuteCreateOrder(const std::string& storeId, const std::string& orderId, const std::string& receiptId);
    static void ExcutePaymentResult(const std::string& storeId, const std::string& orderId,
                                    const std::string& serverOrderId, bool success, int httpCode,
                                    const std::string& resultKey);
    static void ExcutePolicyEvent(int status);
    static void ExcuteGameTriggerEvent(const std::string& name);
    static void ExcuteGMMode();
    static void ExcuteLoading(const std::string& failCode, const std::string& failMsg, const std::string& eventId,
                              const std::string& eventName, bool isKeyEventStep);
    static void ExcuteFinishUniqueLevelFirebase();
    static void ExcuteFinishUniqueLevelAppFlyer();
    static void ExcuteFinishTotalWinsAppFlyer();
    static void ExcuteGuide(const std::string& _guideId, const std::string& _guideName, const std::string& _guideState);
    static void ExcuteOnline();

    // Start-up steps: built and never sent.
    static void ExcuteLoadingEvent10008();
    static void ExcuteLoadingEvent10009();
    static void ExcuteLoadingEvent10010();
    static void ExcuteLoadingEvent10014();
    static void ExcuteLoadingEvent10015();
    static void ExcuteLoadingEvent10016();
    static void ExcuteLoadingEvent10017();
    static void ExcuteLoadingEvent10029();

    /// Whether a level count is a milestone of the attribution events.
    [[nodiscard]] static bool IsMilestone(int n);
    /// The last main-stage status sent (for the level flow's checks).
    [[nodiscard]] static int LastMainStage() { return BAMainStage.status; }
    // Zeroes the operation count alone; the ad, tool, item and skill counters keep their values.
    static void ResetOperCnt() { m_operCnt = 0; }
    static void ResetStatics();

    // The records are public and static, so a field that an event does not assign still holds what
    // an earlier event or an outside caller put there.
    static inline BAGuideData BAGuide;
    static inline BALoadingData BALoading;
    // LastMainStage reads the status straight from this record, so clearing or reusing the record
    // also changes what the level flow sees.
    static inline BAMainStageData BAMainStage;
    static inline BAStageEventDta BAStageEvent;
    static inline BATkCommonData BATkCommon;
    static inline BAADImporessData BAADImporessDataRecord;
    static inline BAADClickData BAADClickDataRecord;
    static inline BAADNoShowData BAADNoShowDataRecord;
    static inline BAGameTriggerGiftData BAGameTriggerGiftDataRecord;
    static inline BAGameTriggerEventData BAGameTriggerEventDataRecord;
    static inline BACreateOrderData BACreateOrder;
    static inline BAPaymentResultData BAPaymentResult;
    static inline BAAdEventRevenueData BAAdEventRevenue;
    static inline BAPolicyData BAPolicyDataRecord;

private:
    // The arguments are accepted and dropped, yet LoadingStep has already built the JSON by then,
    // so a start-up step still costs that work.
    static void TrackEvent(const std::string& key, const std::string& json) {} ///< start-up steps go nowhere
    static void Track(const std::string& name, const std::string& content);
    static void Direct(const std::string& name, const std::string& content);
    // Takes the id as text because the record's id field is assigned from it directly.
    static void LoadingStep(const char* id, const char* name);
    // Only declared here, so a source file that calls it needs the template's definition in view
    // or an explicit instantiation for that record type.
    template <class R> static void FillLevel(R& record, int status);

    // As a float it loses resolution as the clock grows: at 100,000 seconds neighbouring values
    // are 1/128 second apart.
    static inline float m_levelStartTime = 0.0f; ///< seconds, real time since start-up
    static inline int m_operCnt = 0;
    static inline int ad_num = 0;
    static inline eng::OrderedMap<int, int> m_toolUseDic;
    static inline std::string lastNoAdShowKey;
    // This counter and the two skill counters below are private and go up by one per call of their
    // Increase method.
    static inline int m_clearItemCnt = 0;
    static inline int m_skillItemReleaseCnt = 0;
    static inline int m_skillItemCombineCnt = 0;
    static inline bool m_justHurtObstacle = false;
};

} // namespace Marrowlight::GameSDK
