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

    [[nodiscard]] static bool IsGameActive() { return isGameActive; }
    /// The idle clock: the last moment the player acted (bPress: a press on a tile).
    static void RecordLastPlayTime(bool bPress);
    [[nodiscard]] static double LastPlayTime() { return s_lastPlayTime; }
    /// Whether the first-play guide was already shown.
    [[nodiscard]] static bool GetHasShowGuide() { return s_hasShowGuide; }
    static void SetHasShowGuide(bool shown) { s_hasShowGuide = shown; }

    /// The level was won: play stops and the outcome is kept for the flow.
    static void OnLevelCompleted();
    /// The level was lost: play stops and the outcome is kept for the flow.
    static void OnLevelFailed();

    /// The hub's pause notice: a pause during a level saves the level snapshot at once.
    void OnAppPause(bool isPause);

protected:
    void Awake() override;

    void OnDestroy() override;

private:
    static inline double s_lastPlayTime = 0.0;
    static inline bool s_hasShowGuide = true; ///< the guide flow comes with the in-level page
};
