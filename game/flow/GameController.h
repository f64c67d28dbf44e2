// The game scene's level-flow controller: starts the level machinery, enters levels (fresh or resumed), runs the
// win and loss sequences, revives, replays, returns to the menu, saves on pause and shows idle hints.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/task/TaskGroup.h"
#include "game/board/Fwd.h"
#include "game/board/LevelScene.h"

namespace BrineFramework {
class GameModule;
}

namespace app {
class RecoverLevelData;
}

namespace kit {
class FloatingTextController;
class PageManager;
class ParticlesController;
} // namespace kit

namespace flow {

class GameController : public eng::Component {
public:
    using Callback = std::function<void()>;

    static constexpr const char* TYPE_NAME = "GameController";
    static constexpr const char* guideKey = "Guide5Hint";
    static constexpr const char* DEV_HOST_PATH = "Assets/GameRes/Prefabs/Main/GameModule";
    static constexpr const char* BG_SHOW_INDEX_KEY = "BgShowIndex";
    static constexpr float WIN_DELAY = 1.0f;           ///< seconds of scaled time from the win to its step
    static constexpr float IDLE_HINT_FULL = 10.0f;     ///< idle seconds before the tile hint, full game
    static constexpr float IDLE_POWER_UP_FULL = 15.0f; ///< idle seconds before the power-up highlight
    static constexpr float IDLE_HINT_DEV = 5.0f;       ///< the same in a development run
    static constexpr float IDLE_POWER_UP_DEV = 7.5f;
    static constexpr float IDLE_PUSH = 100.0f; ///< seconds the idle clock moves ahead after a hint
    static constexpr int MAX_TREE_POINTS = 6;

    /// True while a level is in play and accepts moves.
    static inline bool isGameActive = false;
    /// Scene-clock time of the player's last action.
    static inline float lastOperateTime = 0.0f;
    /// Displayed level index whose golden-tree points were last added.
    static inline int lastAddScoreLevel = -1;

    enum class LevelOutcome { None, Completed, Failed };
    /// The outcome the level controller last reported; None while a level is played (read by bots and tests).
    static inline LevelOutcome lastOutcome = LevelOutcome::None;

    GameController();
    ~GameController() override;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    /// The running controller, or none.
    [[nodiscard]] static GameController* Instance();
    [[nodiscard]] static kit::ParticlesController* particlesController();
    [[nodiscard]] static kit::FloatingTextController* floatingTextController();
    [[nodiscard]] static board::LevelController* levelController();
    [[nodiscard]] static bool IsGameActive() { return isGameActive; }
    /// A win is waiting for its delayed step: the level still counts as active, but nothing may leave it.
    [[nodiscard]] static bool IsWinPending() { return s_winPending; }

    /// Enters level index: resumed from the snapshot when it is this level's and valid (full game, not forced).
    static void LoadLevel(int index, Callback onLevelLoaded, std::string dynamicStr, int baLoadState, bool forceOpen);
    /// The player's next level (full game) or the displayed one (development run).
    static void LoadNextLevel(Callback onLevelLoaded);
    static void OnLevelCompleted();
    static void OnLevelFailed();
    static void Revive();
    static void ReplayLevel(int baLoadState);
    static void ReturnToMenu();
    /// The idle clock restarts; with bforce or a level in play the idle highlights go.
    static void RecordLastPlayTime(bool bforce);
    [[nodiscard]] static double LastPlayTime() { return lastOperateTime; }
    [[nodiscard]] static bool GetHasShowGuide();
    static void SetHasShowGuide();
    /// Tests and tools: the guide counts as shown (true) or as not shown (false) whatever is stored.
    static void SetHasShowGuide(bool shown);
    [[nodiscard]] static bool HasBgChange(int levelIndex);
    static void CheckShowStory(int levelIndex, const Callback& act);
    /// Scaled seconds since the game scene started.
    [[nodiscard]] static float SceneTime();

    /// The hub's pause notice: a pause during a level saves the snapshot at once.
    void OnAppPause(bool isPause);
    /// Every frame: the tile hint, the power-up highlight and the side ad offer after idle time.
    void CheckShowPlayHint();
    /// Whether the resume rule takes the snapshot for this entry.
    [[nodiscard]] static bool ShouldResume(const app::RecoverLevelData* snapshot, int index, bool fullGame,
                                           bool forceOpen);

    static void Register();
    /// Back to the first state (tests).
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class T> bool CacheComponent(eng::Ref<T>& component);
    void EnsureFramework();
    eng::Task<void> BringUpDevelopmentRun(eng::Ref<BrineFramework::GameModule> host);
    void SetUpScene();
    void CheckSnapshotVersion();
    void OnReviveShuffleComplete();
    static void EnterLevel(int index, Callback onLevelLoaded, std::string dynamicStr, int baLoadState, bool forceOpen);
    static void FinishWin();
    static void ShowCompletionPanels();
    /// The all-collected panel, whose close goes on to the rank check; false when it cannot open.
    static bool OpenPerfectCollect();
    /// Submits the points and opens the rank-change dialog when due; then the complete page.
    static void CheckShowRankChangeDlg();
    static void ShowCompleteUI();
    static void AddGoldTreePoints();
    static void SaveStoreInBackground(bool force);

    std::shared_ptr<board::LevelDatabase> m_database;
    board::LevelSceneParts m_scene;
    float m_sceneStart = 0.0f;
    eng::TaskGroup m_tasks;

    static inline bool s_winPending = false;
    static inline int s_guideOverride = -1; ///< -1 none, 0 not shown, 1 shown
};

} // namespace flow
