// The analytics facade: here its level clock and the events the start-up and the level flow send.
#pragma once

#include <string>

class GameBAData {
public:
    GameBAData() = delete;

    /// Restarts the level clock at the current real time since start-up.
    static void SetLevelStartTime();
    /// Whole seconds since the level clock started, cut toward zero.
    [[nodiscard]] static int GetCurrentCostTime();

    /// A level stage for analytics (state 0: a fresh start, 10: a resume); kept as the last stage.
    static void ExcuteMainStage(int baLoadState, int costTime);
    [[nodiscard]] static int LastMainStage() { return s_lastStage; }
    /// One player operation in the level.
    static void IncreateOperCnt() { ++s_operCnt; }
    [[nodiscard]] static int OperCnt() { return s_operCnt; }
    static void ResetOperCnt() { s_operCnt = 0; }

    // Loading steps of the start-up: each builds its record; nothing is sent.
    static void ExcuteLoadingEvent10008() {}
    static void ExcuteLoadingEvent10009() {}
    static void ExcuteLoadingEvent10010() {}
    static void ExcuteLoadingEvent10014() {}
    static void ExcuteLoadingEvent10015() {}
    static void ExcuteLoadingEvent10016() {}
    static void ExcuteLoadingEvent10017() {}
    /// The "loading_event" record; kept as the last loading step (off the device it goes nowhere).
    static void ExcuteLoading(const std::string& failCode, const std::string& failMsg, const std::string& eventId,
                              const std::string& eventName, int isKeyEventStep);
    [[nodiscard]] static const std::string& LastLoadingEventId() { return s_lastLoadingId; }
    /// Level-flow events; off the device they go nowhere.
    static void ClearBeforeNewGame() {}
    static void ExcuteFinishUniqueLevelAppFlyer() {}
    static void ExcuteFinishUniqueLevelFirebase() {}
    static void ExcuteFinishTotalWinsAppFlyer() {}
    /// The "policy" event: 0 the consent prompt shown, 1 accepted.
    static void ExcutePolicyEvent(int /*status*/) {}
    static void ExcuteAdNoShow(const std::string& /*adKind*/, const std::string& /*placeStr*/) {}

private:
    static inline std::string s_lastLoadingId;
    static inline int s_lastStage = -1;
    static inline int s_operCnt = 0;
    static inline float m_levelStartTime = 0.0f; ///< seconds, real time since start-up
};
