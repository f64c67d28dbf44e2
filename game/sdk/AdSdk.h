// The native ad service's questions; off the device no ad is ever loaded.
#pragma once

class AdSdk {
public:
    AdSdk() = delete;
    [[nodiscard]] static bool IsRewardAdLoaded() { return false; }
    [[nodiscard]] static bool IsFullAdLoaded() { return false; }
};
