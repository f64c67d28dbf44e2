// The in-level page: the level label, the coin panel, the power-up bar, the exit and settings buttons, the
// level-entry tip, the first-play guide, the side offer of a free hint for a rewarded ad and the debug controls.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/task/TaskGroup.h"
#include "engine/tween/Tween.h"
#include "game/flow/FlowPage.h"
#include "game/views/UIGameBase.h"

namespace flow {

class CoinPanelBehaviour;
class UITipsDlg;

} // namespace flow
namespace meta {
class UIGoldTreeGame;
}
namespace flow {

class PUUIController;
class UILevelNumberText;
class PUUIPurchasePanel;
class UIGame;

} // namespace flow

namespace eng {
class Image;
}

namespace flow {

/// The page's content, bound on its view asset under the page's node; its buttons call the page.
class UIGameView final : public UIGameBase {
public:
    explicit UIGameView(UIGame& page) : m_page(page) {}

    using UIGameBase::AdBarFill;
    using UIGameBase::AdEffect;
    using UIGameBase::CellCount;
    using UIGameBase::Character;
    using UIGameBase::Coins;
    using UIGameBase::Container;
    using UIGameBase::DebugCompleteBtn;
    using UIGameBase::DebugLevel;
    using UIGameBase::DebugNextBtn;
    using UIGameBase::DebugPrevBtn;
    using UIGameBase::DebugReloadBtn;
    using UIGameBase::ExitBtn;
    using UIGameBase::FloatingText;
    using UIGameBase::Guide;
    using UIGameBase::Level;
    using UIGameBase::OfferBtn;
    using UIGameBase::OkBtn;
    using UIGameBase::PowerUps;
    using UIGameBase::SafeArea;
    using UIGameBase::SettingBtn;
    using UIGameBase::Shade;
    using UIGameBase::TopBar;

protected:
    void OnClicked(eng::Button* button) override;

private:
    UIGame& m_page;
};

class UIGame : public FlowPage {
public:
    /// The page's parts, bound through its view.
    enum class Element : int {
        SafeArea = 0,
        TopBar = 1,
        LevelLabel = 2,
        ExitButton = 3,
        SettingButton = 4,
        CoinsPanel = 5,
        PowerUps = 6,
        CellCount = 7,
        DebugLevel = 8,
        DebugNext = 9,
        DebugComplete = 10,
        DebugPrev = 11,
        DebugReload = 12,
        AdEffect = 13,
        AdButton = 14,
        AdBar = 15,
        AdCharacter = 16,
        Guide = 17,
        GuideButton = 18,
        GuideShade = 19,
    };

    static constexpr const char* TYPE_NAME = "UIGame";
    static constexpr const char* CONTENT = "Assets/GameRes/Prefabs/Game/UIGame.json";
    static constexpr const char* COIN_PANEL_ASSET = "Assets/GameRes/Prefabs/Game/CoinPanel.json";
    static constexpr const char* TIP_ASSET = "Assets/GameRes/Prefabs/Game/UITipsDlg.json";
    static constexpr const char* VIEW_ID = "UIGameView";
    static constexpr const char* CONTENT_NAME = "UIGameContent"; ///< the content's node under the page
    static constexpr const char* AD_PLACE = "SideBuyItem1";
    static constexpr int AD_TYPE_FREE_HINT = 4;

    static constexpr float GUIDE_DOCK_MARGIN = 4.0f;  ///< layout units of clear space around the dock
    static constexpr float GUIDE_LOCK = 1.0f;        ///< unscaled seconds before the guide may be closed
    static constexpr float OFFER_SHIFT = 400.0f;     ///< units left of rest while the offer is out
    static constexpr float OFFER_SLIDE = 1.0f;       ///< seconds, scaled
    static constexpr float OFFER_COUNTDOWN = 10.0f;  ///< seconds, scaled
    static constexpr float OFFER_IDLE_AT = 1.8f;     ///< unscaled seconds from the start to the idle loop
    static constexpr float OFFER_HIDE_DELAY = 0.1f;  ///< unscaled seconds before the slide out
    static constexpr float COMPLETE_DEV_STEP = 0.2f; ///< scaled seconds between two debug hints

    UIGame() = default;
    UIGame(const UIGame& other) : FlowPage(other) {}
    UIGame& operator=(const UIGame&) = delete;
    ~UIGame() override;

    void Init() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;
    void Unload() override;
    /// The back key leaves the level as the exit button does; the key is taken.
    [[nodiscard]] bool OnEscButtonPressed() override;

    /// The level-entry tip (full game); afterDoFunc runs when it is done, at once in a development run.
    void ShowLevelTintDlg(std::function<void()> afterDoFunc, bool bFromSave);
    void UpdateLevelNumber(int levelNumber);
    void UpdateDebugLevel(int levelNumber);
    void ShowOrHideGoldTree(bool bShow);
    /// The side offer: b shows it (sliding in), else it slides out, or hides at once with bForce.
    void ShowOrHideAdEffect(bool b, bool bForce);
    /// The first-play guide, once per player, when the dock holds five tiles and no three alike: shows the
    /// overlay and stores that it was shown; true when it showed.
    bool CheckShowGuide();
    /// The guide's button: once the guide may close, it hides and tap input comes back.
    void GuideButtonCallback();
    void OnAdButtonClick();
    /// Leaves the level for the menu (no confirmation); ignored while a dock tile still moves.
    void ShowExitPopUp();
    void ExitPopUpConfirmExitButton();
    void ExitPopCloseButton() {}
    void ShowUISettings();
    void ShowOrHideGuide(bool b);
    void StopAdShowAnim();
    void RefreshLevelCellCntLb();
    void RefreshUnlcokUI();
    void RefreshGoldTreeUI();

    // Debug controls.
    void ReloadDev();
    /// A typed level number: taken when it reads as a number, clamped into the level database.
    void OnLevelInputUpdatedDev(const std::string& newLevel);
    void PrevLevelDev();
    void NextLevelDev();
    void CompleteDev();

    /// The bar, in the page's content (made on first need).
    [[nodiscard]] PUUIController* PowerUpsUIController();
    /// The page's content from its view asset, once.
    void EnsureContent();
    [[nodiscard]] UILevelNumberText* LevelNumberText() const;
    /// The coin panel made in the top bar at initialise.
    [[nodiscard]] CoinPanelBehaviour* CoinsPanel() const;
    /// The level-entry tip, made from its asset over the page content at initialise.
    [[nodiscard]] UITipsDlg* TintDlg() const;
    [[nodiscard]] bool IsGuideShown() const { return m_guideShown; }
    [[nodiscard]] bool CanCancelGuide() const { return m_canCancelGuide; }
    [[nodiscard]] bool IsAdEffectShown() const;
    /// The offer panel's offset from its rest position (x), and its bar's fill.
    [[nodiscard]] float AdEffectOffset() const;
    [[nodiscard]] float AdEffectFill() const;
    [[nodiscard]] const std::string& CharacterAnimation() const { return m_characterAnim; }
    /// The node of a bound part, or nullptr before the content is made.
    [[nodiscard]] eng::Node* Part(Element element) const;
    [[nodiscard]] UIGameView* View() const { return m_view.get(); }
    /// The power-up purchase panel, made hidden over the page content at initialise.
    [[nodiscard]] PUUIPurchasePanel* PurchasePanel() const;
    /// The button a click on which the page handles, or none for another.
    void OnViewClicked(eng::Button* button);

    static void Register();

protected:
    void Awake() override;
    void OnEnable() override { StopAdShowAnim(); }
    void OnDisable() override { StopAdShowAnim(); }
    /// A board left locked for a guide that never showed gets its input back.
    void Update() override;
    /// The guide's shade keeps the dock clear: it stays live in front of the dimmed page.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void InitPurchasePanel();
    void PlayAdShow();
    void PlayAdHide();
    void SetAdOffset(float dx);
    void PlayCharacter(const char* animation, bool loop);
    eng::Image* AdBar() const;
    /// The level record's displayed and real index set (clamped into the database), then a reload.
    void JumpToLevel(int levelIndex);

    // Neighbours' parts; each does nothing until its class is in.
    void InitCoinPanel();
    void InitTintDlg();
    void InitGoldTreeGameUI();
    void ActivateCoinPanel();
    void HideCoinPanel();
    void HideTintDlg();
    void PlayShowTint(std::function<void()> afterDoFunc, bool bFromSave);
    void ShowSettingsPage();

    eng::Vec2 m_initAdEffPos{};
    eng::Tween m_curAct1; ///< the offer's slide
    eng::Tween m_curAct2; ///< the delay before the slide out
    eng::Tween m_curAct3; ///< the delay before the character's idle loop
    eng::Tween m_curAct4; ///< the count-down bar's fill
    eng::Tween m_guideUnlock;
    eng::Tween m_guidePop;
    std::shared_ptr<meta::UIGoldTreeGame> m_goldTreeGameUI; ///< the gold-tree counter in the top bar
    std::string m_characterAnim;
    bool m_guideShown = false;
    bool m_canCancelGuide = false;
    std::shared_ptr<UIGameView> m_view;
    bool m_contentMade = false;
    eng::TaskGroup m_tasks;
};

} // namespace flow
