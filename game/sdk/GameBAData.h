// The analytics facade: here its level clock.
#pragma once

class GameBAData {
public:
    GameBAData() = delete;

    /// Restarts the level clock at the current real time since start-up.
    static void SetLevelStartTime();
    /// Whole seconds since the level clock started, cut toward zero.
    [[nodiscard]] static int GetCurrentCostTime();

private:
    static inline float m_levelStartTime = 0.0f; ///< seconds, real time since start-up
};
