// The analytics facade: here its level clock.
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

    // Stubs for the dialogs until the full facade lands: each logs its event.
    static void ExcuteGameTriggerEvent(const std::string& name);
    static void ExcutePolicyEvent(int status);
    static void ExcuteAdImpress(const std::string& place);
    static void ExcuteAdClick(const std::string& place);
    static void ExcuteAdNoShow(const std::string& adType, const std::string& place);

private:
    static inline int s_lastStage = -1;
    static inline int s_operCnt = 0;
    static inline float m_levelStartTime = 0.0f; ///< seconds, real time since start-up
};
