// The coin counter widget: the player's coins, the shop button with its badge, the coin burst and the
// fly-in that credits an award.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/EventHandler.h"
#include "framework/ui/standins/UISkeletonView.h"

namespace flow {

class CoinPanelBehaviour : public eng::Component {
public:
    static constexpr const char* BURST = "animation"; ///< the burst's animation in the skeletal data
    static constexpr float BURST_SECONDS = 1.6f;     ///< scaled seconds the burst stays shown
    static constexpr float FLY_SECONDS = 0.5f;
    static constexpr float FLY_SCALE = 0.4f;
    static constexpr float FLY_BURST_AT = 0.1f;
    static constexpr float FLY_CREDIT_AT = 1.7f;
    static constexpr float FLY_RESET_AT = 2.4f;

    template <class V> void VisitFields(V& v) {
        v("m_text", m_text);
        v("redObj", redObj);
        v("skeleton", skeleton);
        v("flyStartNode", flyStartNode);
        v("button", button);
        v("shopIcon", shopIcon);
        v("bInGame", bInGame);
    }
    static void Register();

    void Init() { UpdateCoins(); }
    /// The label: the player's coins in decimal (full game), "0" in a development run.
    void UpdateCoins();
    /// Shows the panel; the badge shows exactly when the shop's red mark is set.
    void Activate();
    void Hide();
    void SetShopBtnShow(bool b);
    /// The save manager's change listener: any key redraws the label and the badge.
    void CoinChangeFunc(const std::string& param1);
    /// The shop button: clears the shop's red mark and opens the shop.
    void OpenShop();
    /// The coin burst alone (the shop's free coins were granted); credits nothing.
    void AddFreeCoinAnim();
    /// coinSp flies into the panel and coinNum coins are credited 1.7 s later, then action runs. A panel that is
    /// not shown skips the animation but still credits the coins and runs action at once.
    void AddCoinCommonAnim(int coinNum, eng::Node* coinSp, std::function<void()> action);
    void AddEvent();
    void RemoveEvent();

    [[nodiscard]] eng::Text* Label() const { return m_text.Get(); }
    [[nodiscard]] eng::Node* RedObj() const { return redObj.Get(); }
    [[nodiscard]] BrineFramework::UISkeletonView* Skeleton() const { return skeleton.Get(); }
    [[nodiscard]] eng::Node* FlyStartNode() const { return flyStartNode.Get(); }
    [[nodiscard]] eng::Button* ShopButton() const { return button.Get(); }
    [[nodiscard]] bool BInGame() const { return bInGame; }
    void SetBInGame(bool b) { bInGame = b; }

protected:
    void Awake() override { BindShopButton(); }
    void Start() override;
    void OnDestroy() override;

private:
    /// The shop button opens the shop; bound once, whether or not this is the full game.
    void BindShopButton();
    [[nodiscard]] bool Usable() const;
    void ShowSkeleton(bool on) const;
    void RefreshRed() const;
    /// The burst from the setup pose on track 0, once.
    void RestartBurst() const;

    eng::Ref<eng::Text> m_text;
    eng::Ref<eng::Node> redObj;
    eng::Ref<BrineFramework::UISkeletonView> skeleton;
    eng::Ref<eng::Node> flyStartNode;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Node> shopIcon;
    bool bInGame = false;

    eng::Connection m_click;
    eng::Connection m_dataChanged;
    BrineFramework::EventHandler m_freeCoinListener; ///< set while listening; safe once this panel is gone
};

} // namespace flow
