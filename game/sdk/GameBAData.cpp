// The analytics facade's level clock.
#include "game/sdk/GameBAData.h"

#include "engine/time/Time.h"

void GameBAData::SetLevelStartTime() {
    m_levelStartTime = static_cast<float>(eng::Time::realtimeSinceStartup());
}

int GameBAData::GetCurrentCostTime() {
    return static_cast<int>(static_cast<float>(eng::Time::realtimeSinceStartup()) - m_levelStartTime);
}
