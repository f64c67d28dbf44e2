// The game scene's level-flow controller: here whether a level is played and the snapshot save on pause.
#pragma once

#include "engine/scene/Component.h"

class GameController : public eng::Component {
public:
    /// True while a level is being played; both level snapshot saves do nothing while it is false.
    static inline bool isGameActive = false;

    enum class LevelOutcome { None, Completed, Failed };
    /// The outcome of the level last ended; None while one is played.
    static inline LevelOutcome lastOutcome = LevelOutcome::None;

    /// The level was won: play stops and the outcome is kept for the flow.
    static void OnLevelCompleted();
    /// The level was lost: play stops and the outcome is kept for the flow.
    static void OnLevelFailed();

    /// The hub's pause notice: a pause during a level saves the level snapshot at once.
    void OnAppPause(bool isPause);

protected:
    void Awake() override;
    void OnDestroy() override;
};
