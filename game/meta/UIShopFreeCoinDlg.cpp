/*
 * Offers coins for a rewarded ad and keeps the board's raycasts off meanwhile. The watch button
 * leads to PlayAd, which starts the ad but grants nothing; the coins are added when the
 * ShopFreeCoinPanelAnimPlay event reaches AddCoinAnim. Disable in OnOpen is paired with Enable in
 * OnDestroyed, so a new way of closing must still end in destruction.
 */
#include "game/meta/UIShopFreeCoinDlg.h"

#include "engine/tween/Tweens.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/board/RaycastController.h"
#include "game/meta/MetaViewHelpers.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameBAData.h"
#include "kit/audio/AudioController.h"

using board::RaycastController;

using Marrowlight::GameSDK::GPSDKMgr;
using Marrowlight::GameSDK::GameBAData;
using app::EventNameDef;
using app::GPUserDataManager;

namespace meta {

void UIShopFreeCoinDlg::OnOpen() {
    ShopFreeCoinDlgBase::OnOpen();
    GameBAData::ExcuteAdImpress(PLACEMENT);
    RaycastController::Disable();
    // Subscribes only once per view; a second handler would add the coins twice for one ad.
    if (!HasEventMgr()) {
        AddUIEvent(static_cast<int>(EventNameDef::ShopFreeCoinPanelAnimPlay), this, &UIShopFreeCoinDlg::AddCoinAnim);
    }
}

void UIShopFreeCoinDlg::OnClicked(eng::Button* button) {
    ShopFreeCoinDlgBase::OnClicked(button);
    if (button == watchBtn.Get()) {
        PlayAd();
    } else if (button == closeBtn.Get()) {
        (void)CloseSelf();
    }
}

bool UIShopFreeCoinDlg::OnEscButtonPressed() {
    (void)CloseSelf();
    return true;
}

void UIShopFreeCoinDlg::PlayAd() {
    GameBAData::ExcuteAdClick(PLACEMENT);
    // Without a playable ad the failure is reported and the offer stays open.
    if (!meta::CheckRewardAdsPlay()) {
        GameBAData::ExcuteAdNoShow("REWARDED", PLACEMENT);
        return;
    }
    if (GPSDKMgr* sdk = GPSDKMgr::Instance()) {
        sdk->PlayRewardedAd(PLACEMENT, AD_TYPE);
    }
}

void UIShopFreeCoinDlg::AddCoinAnim() {
    // Both run on their own: the dialog is gone by then.
    eng::Tweens::Main().DelayedCall(SOUND_DELAY, [] { kit::AudioController::PlaySound("coinAdd"); });
    if (GPUserDataManager* save = GPUserDataManager::Instance()) {
        // The sound comes at 0.7 s and the coins at 1.0 s, so the sound leads by 0.3 s.
        save->DelayAddCoin(COINS, COIN_DELAY);
    }
    (void)CloseSelf();
}

void UIShopFreeCoinDlg::OnDestroyed() {
    ShopFreeCoinDlgBase::OnDestroyed();
    RaycastController::Enable();
}

} // namespace meta
