// The league board view: shown again when live, and its season-result mode that opens the result panel.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/app/config/TbGoldMahjongRankAwardCfg.h"

class UIRankView : public eng::Component {
public:
    using AwardCfgPtr = std::shared_ptr<const cfg::Game::GoldMahjongRankAwardCfg>;

    static constexpr float UNBLOCK_DELAY = 1.0f; ///< seconds, scaled
    static constexpr float RESULT_DELAY = 0.5f;  ///< seconds, scaled

    /// The live view, or none.
    [[nodiscard]] static UIRankView* Instance();
    /// A new view on a node "UIRankView" of the active scene.
    static UIRankView* Open();

    /// Shows the view again.
    void Show();
    /// Season over: buttons blocked, the count-down shows "Finished" and stops; the buttons work again after
    /// 1 s, and after 0.5 s the result panel opens with the player's rank and that rank's award row.
    void ShowGetResultAward();

    [[nodiscard]] bool ButtonsBlocked() const { return m_buttonsBlocked; }
    [[nodiscard]] const std::string& CountDownText() const { return m_countDownText; }
    [[nodiscard]] bool CountDownRunning() const { return m_countDownRunning; }

    /// Raised when the result panel opens: the player's rank (0 when off the board) and its award row.
    eng::Event<int, AwardCfgPtr> ResultPanelOpened;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OpenResultPanel();

    bool m_buttonsBlocked = false;
    bool m_countDownRunning = true;
    std::string m_countDownText;
};
