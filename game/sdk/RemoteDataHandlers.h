// The private handlers and resets of the backend-data bridge's link, group, chat and property kinds.
#pragma once

#include <string>

#include "game/sdk/GameSDKCallbackListener.h"
#include "game/sdk/RemoteDataSdk.h"

namespace Marrowlight::GameSDK {

// Receives the listener's answers for the paired kinds and hands each to the callback stored in
// RemoteDataSdk. For every kind a macro generates a success handler, a failure handler, a reset
// and a subscribe method, which work on that kind's two static slots and two listener events. A
// request fills the slots and calls the subscribe method; whichever handler fires first copies its
// callback, resets the whole kind and only then calls the copy. That order lets a callback start a
// new request of the same kind without the reset wiping the new slots.
struct RemoteDataHandlers {
    using L = GameSDKCallbackListener;
    using R = RemoteDataSdk;

    /// A paired kind: the handler takes the stored callback, resets the kind, then calls it.
#define SDK_PAIRED_KIND(K, SuccessArgs, SuccessCall, SuccessSlot, FailSlot, SuccessEvent, FailEvent)            \
    static void On##K##Success SuccessArgs {                                                                    \
        const auto callback = R::SuccessSlot;                                                                   \
        Reset##K##Callbacks();                                                                                  \
        CallIfSet SuccessCall;                                                                                  \
    }                                                                                                           \
    static void On##K##Failed(int errorCode) {                                                                  \
        const auto callback = R::FailSlot;                                                                      \
        Reset##K##Callbacks();                                                                                  \
        CallIfSet(callback, errorCode);                                                                         \
    }                                                                                                           \
    static void Reset##K##Callbacks() {                                                                         \
        R::SuccessSlot = {};                                                                                    \
        R::FailSlot = {};                                                                                       \
        L::SuccessEvent.Remove(&On##K##Success);                                                                \
        L::FailEvent.Remove(&On##K##Failed);                                                                    \
    }                                                                                                           \
    static void Subscribe##K() {                                                                                \
        L::SuccessEvent.Add(&On##K##Success);                                                                   \
        L::FailEvent.Add(&On##K##Failed);                                                                       \
    }

    // These four kinds answer success without data, so their handler parameter list is empty and
    // the callback is called alone. The kinds from SDK_GROUP_KINDS pass one text instead. Argument
    // lists are given in parentheses so that the comma in (callback, data) does not split the
    // macro argument. A kind added to that list also needs its success and failure events in
    // GameSDKCallbackListener, or the generated code does not compile.
    SDK_PAIRED_KIND(LinkUserWithOpenId, (), (callback), mLinkUserWithOpenIdSuccessCallback,
                    mLinkUserWithOpenIdFailedCallback, OnLinkUserWithOpenIdSuccessEvent, OnLinkUserWithOpenIdFailEvent)
    SDK_PAIRED_KIND(UnlinkUserWithOpenId, (), (callback), mUnlinkUserWithOpenIdSuccessCallback,
                    mUnlinkUserWithOpenIdFailedCallback, OnUnlinkUserWithOpenIdSuccessEvent,
                    OnUnlinkUserWithOpenIdFailEvent)
    SDK_PAIRED_KIND(GroupChatConnect, (), (callback), mGroupChatConnectSuccessCallback,
                    mGroupChatConnectFailedCallback, OnGroupChatConnectSuccessEvent, OnGroupChatConnectFailEvent)
    SDK_PAIRED_KIND(GroupChatMessageSent, (), (callback), mGroupChatMessageSentSuccessCallback,
                    mGroupChatMessageSentFailedCallback, OnGroupChatMessageSentSuccessEvent,
                    OnGroupChatMessageSentFailEvent)
#define SDK_GROUP_PAIRED(K, M, B)                                                                               \
    SDK_PAIRED_KIND(K, (std::string data), (callback, data), m##K##SuccessCallback, m##K##FailedCallback,       \
                    On##K##SuccessEvent, On##K##FailEvent)
    SDK_GROUP_KINDS(SDK_GROUP_PAIRED)
#undef SDK_GROUP_PAIRED
#undef SDK_PAIRED_KIND

    static void SubscribeLink() { SubscribeLinkUserWithOpenId(); }
    // Like SubscribeLink, a short name for the generated method. RemoteDataSdk calls it after
    // filling the unlink slots, since the subscription itself stores no callback.
    static void SubscribeUnlink() { SubscribeUnlinkUserWithOpenId(); }
};

} // namespace Marrowlight::GameSDK
