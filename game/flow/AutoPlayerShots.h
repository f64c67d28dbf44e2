// The bot's screenshots: one PNG the first time each page or panel is fully shown, named after its class.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Event.h"

namespace flow {

class AutoPlayerShots {
public:
    /// Saves the last drawn frame to a file; false with the reason when it cannot.
    using Saver = std::function<bool(const std::string& file, std::string& error)>;

    static constexpr int SETTLE_FRAMES = 2; ///< frames from the notice to the picture, so it shows drawn
    static constexpr float SETTLE_SECONDS = 0.4f; ///< unscaled time from the notice, so pop-ins have landed
    /// The loading cover of a scene switch is pictured in the frame it is first shown, over the scene it hides,
    /// before the next scene is drawn beneath it.
    static constexpr const char* SCENE_COVER = "LoadingUI";
    /// The in-level page's first-play guide, pictured once it has popped in.
    static constexpr const char* GUIDE_SHOT = "UIGameGuide";

    /// Hooks into the main engine's frame and the page manager's opened notice.
    AutoPlayerShots(std::filesystem::path dir, Saver saver);
    ~AutoPlayerShots();
    AutoPlayerShots(const AutoPlayerShots&) = delete;
    AutoPlayerShots& operator=(const AutoPlayerShots&) = delete;

    /// A view named name is shown: its picture is taken once it is fully shown (a few frames later, and for
    /// a page that brings its controls in later, once they are in), once per name.
    void Notice(const std::string& name);
    /// Whether the view of that name has finished showing: the level-complete page once its controls are in
    /// and take taps, the first-play guide once it has popped in; any other view (or a page that is not there)
    /// at once.
    [[nodiscard]] static bool FullyShown(const std::string& name);
    /// A picture is waiting: the bot holds its taps so the view stays as it was shown.
    [[nodiscard]] static bool AnyPending();
    /// Names whose picture was saved, in order.
    [[nodiscard]] const std::vector<std::string>& Saved() const { return m_saved; }

    /// Removes "--screenshot-dir DIR" (or "--screenshot-dir=DIR") from the arguments and answers the rest; dir
    /// is the folder given, and error says what was wrong.
    [[nodiscard]] static std::vector<std::string_view> TakeFlag(const std::vector<std::string_view>& args,
                                                                std::string& dir, std::string& error);
    /// A panel's class from its id: a panel opened more than once carries a running index after its class.
    [[nodiscard]] static std::string PanelClass(const std::string& panelId);

private:
    struct Pending {
        std::string name;
        std::int64_t dueFrame = 0;
        double dueTime = 0.0; ///< unscaled seconds
        bool waitsForShown = false; ///< the settle time starts once the view is fully shown
    };

    void OnFrame();
    void PollPanels();

    static inline AutoPlayerShots* s_current = nullptr; ///< the live one, for the bot's pause

    std::filesystem::path m_dir;
    Saver m_saver;
    std::set<std::string> m_seen;
    std::vector<Pending> m_pending;
    std::vector<std::string> m_saved;
    eng::Connection m_hook;
    eng::Connection m_pageOpened;
};

} // namespace flow
