// The analytics facade's level clock.
#include "game/sdk/GameBAData.h"

#include "engine/time/Time.h"

void GameBAData::SetLevelStartTime() {
    m_levelStartTime = static_cast<float>(eng::Time::realtimeSinceStartup());
}

int GameBAData::GetCurrentCostTime() {
    return static_cast<int>(static_cast<float>(eng::Time::realtimeSinceStartup()) - m_levelStartTime);
}

void GameBAData::ExcuteMainStage(int baLoadState, int /*costTime*/) {
    s_lastStage = baLoadState;
    s_operCnt = 0;
}

void GameBAData::ExcuteLoading(const std::string& /*failCode*/, const std::string& /*failMsg*/,
                               const std::string& eventId, const std::string& /*eventName*/, int /*isKeyEventStep*/) {
    s_lastLoadingId = eventId;
}
