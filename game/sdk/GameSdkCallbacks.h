// The callback signatures through which the native bridge reports its results.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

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

// A bridge request stores its callbacks in static slots and subscribes the handler of each to the listener's
// event; the first answer clears the slots it settles before calling, so a repeated answer calls nothing.

/// Stores a request's callback and subscribes the handler that answers it.
template <typename Slot, typename Event, typename Handler>
void Arm(Slot& slot, Slot callback, Event& event, Handler handler) {
    slot = std::move(callback);
    event.Add(handler);
}

/// Clears a slot and unsubscribes its handler.
template <typename Slot, typename Event, typename Handler>
void Disarm(Slot& slot, Event& event, Handler handler) {
    slot = {};
    event.Remove(handler);
}

/// A slot answered by itself: take the callback, disarm the slot, then call.
template <typename Slot, typename Event, typename Handler, typename... A>
void OneShot(Slot& slot, Event& event, Handler handler, A&&... args) {
    const Slot callback = slot;
    Disarm(slot, event, handler);
    CallIfSet(callback, std::forward<A>(args)...);
}

/// One slot of a success and failure pair: take its callback, reset the pair (reset disarms both), then call.
template <typename Slot, typename... A>
void AnswerOnce(const Slot& slot, void (*reset)(), A&&... args) {
    const Slot callback = slot; // NOLINT(performance-unnecessary-copy-initialization): reset clears the slot
    reset();
    CallIfSet(callback, std::forward<A>(args)...);
}

} // namespace Marrowlight::GameSDK
