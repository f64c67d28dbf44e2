// The game scene's pages (the main menu has files of its own): the in-level page, the level-complete and level-failed pages.
#pragma once

#include <string>

#include "game/flow/FlowPage.h"
#include "game/flow/UIComplete.h"
#include "game/flow/UIMainMenu.h"

/// The in-level page: the level's number and the first-play guide; the back key leaves the level for the menu.
class UIGame : public FlowPage {
public:
    static constexpr const char* GUIDE = "Guide";
    static constexpr const char* GUIDE_BUTTON = "Guide/OkBtn";
    static constexpr float GUIDE_LOCK = 1.0f; ///< unscaled seconds before the guide may be closed

    void Init() override;
    /// Shown: the dock asks this page for the first-play guide.
    void PlayShowAnimation() override;
    void Unload() override;
    /// The first-play guide, once per player, when the dock holds five tiles and no three alike: shows the
    /// overlay and stores that it was shown; true when it showed.
    bool CheckShowGuide();
    /// The guide's button: once the guide may close, it hides and tap input comes back.
    void GuideButtonCallback();
    void ShowOrHideGuide(bool b);
    [[nodiscard]] bool IsGuideShown() const { return m_guideShown; }
    [[nodiscard]] bool OnEscButtonPressed() override;
    /// The side rewarded-ad offer (b shows it); kept as a flag until the offer's view exists.
    void ShowOrHideAdEffect(bool b, bool bForce);
    [[nodiscard]] bool IsAdEffectShown() const { return m_adEffectShown; }

protected:
    /// A board left locked for a guide that never showed gets its input back.
    void Update() override;
    void OnDestroy() override;

private:
    bool m_adEffectShown = false;
    bool m_guideShown = false;
    float m_guideOpenedAt = 0.0f; ///< unscaled seconds
};

/// The level-failed page: the replay button plays the level again.
class UIGameOver : public FlowPage {
public:
    static constexpr const char* REPLAY_BUTTON = "Frame/ReplayBtn";
    static constexpr int REPLAY_BA_STATE = 9; ///< the analytics load status of a replay by the button
    void Init() override;
    void PlayShowAnimation() override;
    void OnReplay();
};

namespace GamePages {
/// Registers the page component types.
void Register();
/// "Level <n>" in the current language, n the 1-based number of a level index.
[[nodiscard]] std::string LevelTitle(int levelIndex);
} // namespace GamePages
