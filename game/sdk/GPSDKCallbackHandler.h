// The handler of routed host-message keys: reward grants, the one-time no-ads offer and game events.
#pragma once

#include <string>

#include "engine/native/AtomicEvent.h"

namespace Marrowlight::GameSDK {

class GPSDKCallbackHandler {
public:
    /// Integer preference: 1 once the no-ads offer was shown after an interstitial.
    static constexpr const char* saveKey1 = "firstGiftBag";
    /// Float preference: the game time of the last power-up granted by an ad.
    static constexpr const char* AdAddItemKey = "AdAddItem";
    static constexpr int GiftOfferLevel = 10;
    static constexpr int GiftOfferPayId = 1001;

    /// Raised for every routed key; the ad-loading page hides itself.
    eng::native::AtomicEvent<> OnHideAdsLoading;
    /// Raised after the no-ads offer opened.
    eng::native::AtomicEvent<> OnShowGiftBagDlg;

    /// Handles one routed key; failures are caught and logged with the key.
    void OnRecieveJavaData(const std::string& key, const std::string& contentJson, const std::string& uid);

private:
    void HandleSDKCallback(const std::string& key, const std::string& contentJson, const std::string& uid);
    void CheckRewardAdSuc();
    void CheckShowGiftBagDlgAsync();
};

} // namespace Marrowlight::GameSDK
