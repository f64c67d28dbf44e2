// The app object: the entrance of the login scene and the start-up steps, one frame apart, that end with the
// login screen.
#pragma once

#include <memory>
#include <optional>

#include "engine/task/Task.h"
#include "framework/core/Singleton.h"

namespace flow {
class GMDlg;
}

namespace app {

class GameApp : public BrineFramework::Singleton<GameApp> {
public:
    static constexpr const char* LOADING_CIRCLE_PATH = "Assets/GameRes/Prefabs/CommonUI/LoadingCircleUI";
    static constexpr const char* LOG_VIEWER_NODE = "[LogViewer]"; ///< deactivated when logging is off
    static constexpr int START_STEP_COUNT = 9;

    /// Registers the do-nothing pause listener on the hub and starts the start-up steps, not awaited.
    static void Entrance();
    /// The start-up steps; each runs one frame after the one before, and the task ends a frame after the
    /// last. A step that throws ends the task there (the task system logs it).
    eng::Task<void> CorStartLogicAsync();
    /// The common loading indicator under the Guide layer, registered with the UI module.
    static void InitCommonUI();
    /// Opens the login screen, not awaited.
    static void InitLoginUI();
    static void OnAppPause(bool isPause);
    /// The start-up steps once more (nothing calls it).
    void StartGameLogic();
    /// Back to the login scene with fresh data (nothing calls it).
    static void ReLogin();
    /// Builds and opens the debug dialog on the GM layer by hand, outside the panel table (nothing calls it).
    /// A second call replaces the dialog the first one opened. Answers the dialog, or nullptr (logged).
    static std::shared_ptr<flow::GMDlg> InitGMView();

    /// Whether a local save existed when the entrance ran (or now, when it has not run).
    [[nodiscard]] static bool HadLocalSave();
    /// The last start-up step that ran (1 to 9), 0 before the first.
    [[nodiscard]] static int LastStep() { return s_lastStep; }
    /// Back to the first state (tests).
    static void Reset();

private:
    friend class BrineFramework::Singleton<GameApp>;
    GameApp() = default;

    static void RunStep(int step);
    static void HideLogViewer();
    static eng::Task<void> OpenLoginAsync();

    static inline int s_lastStep = 0;
    static inline std::optional<bool> s_hadLocalSave;
    static inline std::shared_ptr<flow::GMDlg> s_gmDlg; ///< kept alive here: the panel table does not hold it
};

} // namespace app
