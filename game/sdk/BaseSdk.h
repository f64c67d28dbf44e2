// The native base service; off the device its calls do nothing.
#pragma once

class BaseSdk {
public:
    BaseSdk() = delete;
    static void InitBaseSDK(bool /*showDebugLog*/) {}
};
