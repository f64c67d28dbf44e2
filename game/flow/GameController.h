// The game scene's level-flow controller: here whether a level is played and the snapshot save on pause.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

class LevelController;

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

    /// The game scene's controller, when one exists.
    [[nodiscard]] static GameController* Instance();
    /// The game scene's level controller, or none.
    [[nodiscard]] static LevelController* levelController();
    /// Revive after a lost level: play stops until the revive shuffle ends; the level controller revives.
    static void Revive();
    /// Leaves the level: the snapshot is saved while one is played, then the level is unloaded.
    static void ReturnToMenu();
    /// Starts a level: records the play time, clears the analytics records and loads it.
    static void LoadLevel(int index, std::function<void()> onLoaded, const std::string& dynamicStr, int baLoadState,
                          bool forceOpen);

    /// The hub's pause notice: a pause during a level saves the level snapshot at once.
    void OnAppPause(bool isPause);

protected:
    void Awake() override;

    void OnDestroy() override;

private:
    static inline double s_lastPlayTime = 0.0;
    static inline bool s_hasShowGuide = true; ///< the guide flow comes with the in-level page
};
