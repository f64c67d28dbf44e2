// A development run of the game scene: builds the level scene, loads the player's level, and after a win
// or a loss loads the next level or the same one again.
#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "game/board/Fwd.h"
#include "game/board/LevelScene.h"

namespace board {

class LevelSceneStarter : public eng::Component {
public:
    static constexpr const char* TYPE_NAME = "LevelSceneStarter";
    static constexpr float NEXT_LEVEL_DELAY = 1.0f; ///< seconds between an outcome and the next load

    static bool Register();

    [[nodiscard]] const LevelSceneParts& Scene() const { return m_scene; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadCurrent();

    std::shared_ptr<LevelDatabase> m_database;
    LevelSceneParts m_scene;
    float m_outcomeFor = 0.0f;
};

} // namespace board
