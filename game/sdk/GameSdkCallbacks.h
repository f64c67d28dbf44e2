// The callback signatures through which the native bridge reports its results.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Delegate.h"

namespace Marrowlight::GameSDK {

using GameSdkNoneParamVoidCallback = eng::Delegate<void()>;
using GameSdkIntParamVoidCallback = eng::Delegate<void(int)>;
using GameSdkBoolParamVoidCallback = eng::Delegate<void(bool)>;
using GameSdkStringParamVoidCallback = eng::Delegate<void(std::string)>;
using GameSdkStringStringParamVoidCallback = eng::Delegate<void(std::string, std::string)>;
using GameSdkStringStringStringParamVoidCallback = eng::Delegate<void(std::string, std::string, std::string)>;
using GameSdkStringIntParamVoidCallback = eng::Delegate<void(std::string, int)>;
using GameSdkStringIntIntParamVoidCallback = eng::Delegate<void(std::string, int, int)>;
using GameSdkBoolIntParamVoidCallback = eng::Delegate<void(bool, int)>;
using GameSdkBoolIntStringParamVoidCallback = eng::Delegate<void(bool, int, std::string)>;
/// adPlatform, adId, adType, adTypeDisplayed, adNetwork, adMoney, currency.
using GameSdkAdPaidCallback =
    eng::Delegate<void(std::string, std::string, std::string, std::string, std::string, double, std::string)>;
/// assetName, assetStatus, errorCode, totalBytes, bytesDownloaded, transferProgressPercentage.
using GameSdkPADAssetStatusUpdatedCallback =
    eng::Delegate<void(std::string, int, int, std::int64_t, std::int64_t, int)>;

/// Calls a stored callback when there is one.
template <typename D, typename... A>
void CallIfSet(const D& callback, A&&... args) {
    if (callback) {
        callback(std::forward<A>(args)...);
    }
}

} // namespace Marrowlight::GameSDK
