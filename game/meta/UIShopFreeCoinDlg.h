// The free-coin offer after a shop visit without a purchase: 50 coins for a rewarded ad.
#pragma once

#include "game/views/ShopFreeCoinDlgBase.h"

namespace meta {

class UIShopFreeCoinDlg : public ShopFreeCoinDlgBase {
public:
    static constexpr const char* PLACEMENT = "ShopFreeCoin";
    static constexpr int AD_TYPE = 5;
    static constexpr int COINS = 50;
    static constexpr float SOUND_DELAY = 0.7f; ///< seconds, scaled
    static constexpr float COIN_DELAY = 1.0f;  ///< seconds, scaled

    void PlayAd();
    /// The ad was watched: coin sound and coins later, the offer closes now.
    void AddCoinAnim();

protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;
    void OnDestroyed() override;
    bool OnEscButtonPressed() override;
};

} // namespace meta
