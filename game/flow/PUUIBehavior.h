// One power-up button of the in-level bar: its count, lock, grey cover, coin price or ad mark, its press
// (use, buy with coins, or a rewarded ad whose grant presses it again) and its idle highlight.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/core/EventHandler.h"
#include "game/flow/PUSettings.h"
#include "game/views/PUButtonBase.h"

namespace eng {
class Button;
class Image;
class Text;
} // namespace eng

namespace flow {

class PUBehavior;

/// The button template's bound elements.
class PUButtonView final : public PUButtonBase {
public:
    using PUButtonBase::Ad;
    using PUButtonBase::Amount;
    using PUButtonBase::AmountText;
    using PUButtonBase::Bg;
    using PUButtonBase::Coin;
    using PUButtonBase::EffIcon;
    using PUButtonBase::Effect;
    using PUButtonBase::Gray;
    using PUButtonBase::Icon;
    using PUButtonBase::Lock;
    using PUButtonBase::PriceText;
    using PUButtonBase::Purchase;
};

enum class enBtnState : int { Default = 0, NotOpen = 1, NotEnough = 2, CantRelease = 3 };

class PUUIBehavior : public eng::Component {
public:
    static constexpr const char* TYPE_NAME = "PUUIBehavior";
    static constexpr int DEFAULT_PRICE = 160;
    /// The button's parts, bound through its view.
    enum class ButtonPart : int {
        Background = 0,
        Icon = 1,
        EffIcon = 2,
        Effect = 3,
        Amount = 4,
        AmountText = 5,
        Purchase = 6,
        AdMark = 7,
        CoinMark = 8,
        CoinText = 9,
        Lock = 10,
        Gray = 11,
    };

    PUUIBehavior() = default;
    /// A copy binds its own parts and listeners when it wakes.
    PUUIBehavior(const PUUIBehavior& other) : eng::Component(other) {}
    PUUIBehavior& operator=(const PUUIBehavior&) = delete;

    void Init(PUBehavior* behaviour);
    void InitPrice();
    virtual void ApplyVisuals();
    void Redraw();
    void SetBtnState(enBtnState state);
    void UpdateBtnStateShow() { SetBtnState(m_btnState); }
    void RefreshBtnState();
    void Activate();
    void Disable();
    void ShowOrHideEffect(bool show);
    [[nodiscard]] int GetAmount() const;
    [[nodiscard]] int GetUseId() const { return static_cast<int>(Type()) + 1; }
    [[nodiscard]] std::string GetAdKey() const { return "BuyItem" + std::to_string(GetUseId()); }
    /// The level index from which the button may be used.
    [[nodiscard]] int UnlockLevelIndex() const;
    void OnButtonClicked();
    void BeforeUsePowerUpFunc(int id);
    void CheckNeedAddByAds(int id);
    void ReportAdImpress();
    /// The ad grant of an item: the button of that item is pressed again, so the item is used at once.
    void CbAddItemByAd(int id);

    [[nodiscard]] PUBehavior* Behavior() const;
    [[nodiscard]] const std::shared_ptr<PUSettings>& Settings() const { return m_settings; }
    [[nodiscard]] PUType Type() const { return m_settings ? m_settings->type : PUType::Hint; }
    [[nodiscard]] bool IsActive() const { return m_isActive; }
    [[nodiscard]] enBtnState BtnState() const { return m_btnState; }
    [[nodiscard]] bool BuyOrWatchAd() const { return m_buyOrWatchAd; }
    [[nodiscard]] int PriceCoin() const { return m_priceCoin; }
    [[nodiscard]] bool IsEffectShown() const { return m_effectShown; }
    /// Whether the part is shown (tests, bots).
    [[nodiscard]] bool IsPartShown(ButtonPart part) const;
    /// The bound view of the button template (bound on first need, the button may be set up before it wakes),
    /// or none when the node was not built from it.
    [[nodiscard]] PUButtonView* View() const;
    [[nodiscard]] std::string AmountLabel() const;

    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    [[nodiscard]] eng::Node* Part(ButtonPart part) const;

private:
    void Use();
    /// Buys one item with coins (full game); true when one was bought.
    bool BuyWithCoins();
    static void SetShown(eng::Node* part, bool shown);

    mutable std::shared_ptr<PUButtonView> m_view;
    mutable bool m_viewTried = false;
    eng::Ref<PUBehavior> m_behavior;
    std::shared_ptr<PUSettings> m_settings;
    bool m_buyOrWatchAd = true;
    int m_priceCoin = DEFAULT_PRICE;
    bool m_isActive = false;
    enBtnState m_btnState = enBtnState::Default;
    std::string m_alertStr;
    bool m_effectShown = false;
    eng::Vec3 m_initBgScale{1.0f, 1.0f, 1.0f};
    eng::Vec3 m_initIconRot{};
    eng::Vec3 m_initIconScal{1.0f, 1.0f, 1.0f};
    eng::Tween m_showTween;
    eng::Tween m_effectTween;
    eng::Tween m_bounceTween;
    std::vector<eng::Connection> m_connections;
    BrineFramework::EventHandler m_adGetItem;
    bool m_listening = false;
};

/// A button that also writes the power-up's title.
class PUCustomUIBehavior final : public PUUIBehavior {
public:
    static constexpr const char* TITLE = "Title"; ///< the title's child: a titled template has no binding of its own
    void ApplyVisuals() override;
    static void Register();
};

} // namespace flow
