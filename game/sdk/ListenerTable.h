// The message listener's one table: its hundred events and its ninety-four receivers, as X-macros.
#pragma once

// Events: X(event, callback signature); each group kind adds its success (text) and failure (code) events.
#define SDK_LISTENER_EVENTS(X)                                                                                  \
    X(OnAdInitializedEvent, GameSdkNoneParamVoidCallback)                                                       \
    X(OnAdPaidEvent, GameSdkAdPaidCallback)                                                                     \
    X(OnRewardAdLoadSuccessEvent, GameSdkNoneParamVoidCallback)                                                 \
    X(OnRewardAdLoadFailEvent, GameSdkIntParamVoidCallback)                                                     \
    X(OnRewardAdViewedEvent, GameSdkNoneParamVoidCallback)                                                      \
    X(OnRewardAdCanceledEvent, GameSdkNoneParamVoidCallback)                                                    \
    X(OnRewardAdClickedEvent, GameSdkStringParamVoidCallback)                                                   \
    X(OnRewardAdImpressionEvent, GameSdkStringParamVoidCallback)                                                \
    X(OnFullAdLoadSuccessEvent, GameSdkNoneParamVoidCallback)                                                   \
    X(OnFullAdLoadFailEvent, GameSdkIntParamVoidCallback)                                                       \
    X(OnFullAdClosedEvent, GameSdkIntParamVoidCallback)                                                         \
    X(OnFullAdClickedEvent, GameSdkStringParamVoidCallback)                                                     \
    X(OnFullAdImpressionEvent, GameSdkStringParamVoidCallback)                                                  \
    X(OnOpenAdLoadSuccessEvent, GameSdkNoneParamVoidCallback)                                                   \
    X(OnOpenAdLoadFailEvent, GameSdkIntParamVoidCallback)                                                       \
    X(OnOpenAdClosedEvent, GameSdkNoneParamVoidCallback)                                                        \
    X(OnBannerAdLoadSuccessEvent, GameSdkNoneParamVoidCallback)                                                 \
    X(OnBannerAdLoadFailEvent, GameSdkIntParamVoidCallback)                                                     \
    X(OnBannerAdClickedEvent, GameSdkStringParamVoidCallback)                                                   \
    X(OnBannerAdImpressionEvent, GameSdkStringParamVoidCallback)                                                \
    X(OnBannerAdShownEvent, GameSdkNoneParamVoidCallback)                                                       \
    X(OnRemoteConfigLoadedEvent, GameSdkBoolParamVoidCallback)                                                  \
    X(OnCMPFinishedEvent, GameSdkBoolIntParamVoidCallback)                                                      \
    X(OnQueryProductDetailsSuccessEvent, GameSdkNoneParamVoidCallback)                                          \
    X(OnQueryProductDetailsFailEvent, GameSdkIntParamVoidCallback)                                              \
    X(OnPurchaseSuccessEvent, GameSdkStringStringStringParamVoidCallback)                                       \
    X(OnPurchaseFailEvent, GameSdkStringIntParamVoidCallback)                                                   \
    X(OnRestoreSuccessEvent, GameSdkStringStringStringParamVoidCallback)                                        \
    X(OnRestoreFailEvent, GameSdkStringIntParamVoidCallback)                                                    \
    X(OnConsumeSuccessEvent, GameSdkStringParamVoidCallback)                                                    \
    X(OnConsumeFailEvent, GameSdkStringIntParamVoidCallback)                                                    \
    X(OnGetUserDataSuccessEvent, GameSdkNoneParamVoidCallback)                                                  \
    X(OnGetUserDataFailEvent, GameSdkIntParamVoidCallback)                                                      \
    X(OnPostUserDataEvent, GameSdkNoneParamVoidCallback)                                                        \
    X(OnDeleteUserDataSuccessEvent, GameSdkNoneParamVoidCallback)                                               \
    X(OnDeleteUserDataFailEvent, GameSdkIntParamVoidCallback)                                                   \
    X(OnLinkUserWithOpenIdSuccessEvent, GameSdkNoneParamVoidCallback)                                           \
    X(OnLinkUserWithOpenIdFailEvent, GameSdkIntParamVoidCallback)                                               \
    X(OnUnlinkUserWithOpenIdSuccessEvent, GameSdkNoneParamVoidCallback)                                         \
    X(OnUnlinkUserWithOpenIdFailEvent, GameSdkIntParamVoidCallback)                                             \
    X(OnGetRankDataSuccessEvent, GameSdkStringParamVoidCallback)                                                \
    X(OnGetRankDataFailEvent, GameSdkIntParamVoidCallback)                                                      \
    X(OnGetEventStatusSuccessEvent, GameSdkStringParamVoidCallback)                                             \
    X(OnGetEventStatusFailEvent, GameSdkIntParamVoidCallback)                                                   \
    X(OnGroupChatConnectSuccessEvent, GameSdkNoneParamVoidCallback)                                             \
    X(OnGroupChatConnectFailEvent, GameSdkIntParamVoidCallback)                                                 \
    X(OnGroupChatMessageSentSuccessEvent, GameSdkNoneParamVoidCallback)                                         \
    X(OnGroupChatMessageSentFailEvent, GameSdkIntParamVoidCallback)                                             \
    X(OnGroupChatMessageReceivedEvent, GameSdkStringParamVoidCallback)                                          \
    X(OnLoginedEvent, GameSdkStringIntIntParamVoidCallback)                                                     \
    X(OnAssetStatusUpdatedEvent, GameSdkPADAssetStatusUpdatedCallback)                                          \
    X(OnGetAssetStatusFailedEvent, GameSdkStringParamVoidCallback)                                              \
    X(OnGetAssetPathSuccessEvent, GameSdkStringStringParamVoidCallback)                                         \
    X(OnGetAssetPathFailedEvent, GameSdkStringParamVoidCallback)

// The twenty-three chunked backend kinds: X(kind, message name, builder).
#define SDK_GROUP_KINDS(X)                                                                                      \
    X(GetGroupConfig, GetGroupConfig, groupConfigBuilder)                                                       \
    X(GetGroupByUserId, GetGroupByUserId, groupByUserIdBuilder)                                                 \
    X(CreateGroup, CreateGroup, createGroupBuilder)                                                             \
    X(EditGroup, EditGroup, editGroupBuilder)                                                                   \
    X(RecommendGroups, RecommendGroups, recommendGroupsBuilder)                                                 \
    X(SearchGroups, SearchGroups, searchGroupsBuilder)                                                          \
    X(JoinGroup, JoinGroup, joinGroupBuilder)                                                                   \
    X(LeaveGroup, LeaveGroup, leaveGroupBuilder)                                                                \
    X(KickPlayer, KickPlayer, kickPlayerBuilder)                                                                \
    X(GetGroupMembers, GetGroupMembers, groupMembersBuilder)                                                    \
    X(GetApplyList, GetApplyList, applyListBuilder)                                                             \
    X(ApproveApplication, ApproveApplication, approveApplicationBuilder)                                        \
    X(RejectApplication, RejectApplication, rejectApplicationBuilder)                                           \
    X(AssignRole, AssignRole, assignRoleBuilder)                                                                \
    X(DeleteRole, DeleteRole, deleteRoleBuilder)                                                                \
    X(TransferRole, TransferRole, transferRoleBuilder)                                                          \
    X(GetGroupChatMessagesByType, GetGroupChatMessagesByType, groupChatMessagesByTypeBuilder)                   \
    X(GetUGPPropertyById, GetUGPPropertyById, ugpPropertyByIdBuilder)                                           \
    X(CreateUGPProperty, CreateUGPProperty, createUGPPropertyBuilder)                                           \
    X(ClaimUGPProperty, ClaimUGPProperty, claimUGPPropertyBuilder)                                              \
    X(GetUGPPropertyClaims, GetUGPPropertyClaims, ugpPropertyClaimsBuilder)                                     \
    X(CheckUGPPropertyClaimed, CheckIfUGPPropertyClaimed, checkUGPPropertyClaimedBuilder)                       \
    X(GetUGPPropertiesByGroup, GetUGPPropertiesByGroup, ugpPropertiesByGroupBuilder)

// Receivers without a payload: X(message, event, information line).
#define SDK_NONE_RECEIVERS(X)                                                                                   \
    X(OnAdInitialized, OnAdInitializedEvent, "-------AdMob initialize succeed-------")                          \
    X(OnRewardAdLoaded, OnRewardAdLoadSuccessEvent, "-------OnRewardAdLoaded-------")                           \
    X(OnRewardAdViewed, OnRewardAdViewedEvent, "-------OnRewardAdViewed-------")                                \
    X(OnRewardAdCanceled, OnRewardAdCanceledEvent, "-------OnRewardAdCanceled-------")                          \
    X(OnFullAdLoaded, OnFullAdLoadSuccessEvent, "-------OnFullAdLoaded-------")                                 \
    X(OnOpenAdLoaded, OnOpenAdLoadSuccessEvent, "-------OnOpenAdLoaded-------")                                 \
    X(OnOpenAdClosed, OnOpenAdClosedEvent, "-------OnOpenAdClosed-------")                                      \
    X(OnBannerAdLoaded, OnBannerAdLoadSuccessEvent, "-------OnBannerAdLoaded-------")                           \
    X(OnBannerAdShown, OnBannerAdShownEvent, "-------OnBannerAdShown-------")                                   \
    X(OnQueryProductDetailsSuccess, OnQueryProductDetailsSuccessEvent, "-------Query Product Details Success-------")

// Receivers of one error code: X(message, event, information prefix, with the code, suffix, warning prefix).
// The query-failure line shows the payload as received; the others show the parsed code.
#define SDK_CODE_RECEIVERS(X)                                                                                   \
    X(OnRewardAdLoadFailed, OnRewardAdLoadFailEvent, "-------OnRewardAdLoadFailed. ErrorCode is ", true,        \
      "-------", "OnRewardAdLoadFailed: Invalid error code message: ")                                         \
    X(OnFullAdLoadFailed, OnFullAdLoadFailEvent, "-------OnFullAdLoadFailed-------", false, "",                 \
      "OnFullAdLoadFailed: Invalid error code message: ")                                                      \
    X(OnFullAdClosed, OnFullAdClosedEvent, "-------OnFullAdClosed. ErrorCode is ", true, "-------",             \
      "OnFullAdClosed: Invalid error code message: ")                                                          \
    X(OnOpenAdLoadFailed, OnOpenAdLoadFailEvent, "-------OnOpenAdLoadFailed. ErrorCode is ", true, "-------",   \
      "OnOpenAdLoadFailed: Invalid error code message: ")                                                      \
    X(OnQueryProductDetailsFailed, OnQueryProductDetailsFailEvent,                                              \
      "-------Query Product Details Failed. ErrorCode is ", true, "-------", "Invalid error code message: ")

// Receivers of a whole text: X(message, event, information prefix, with the payload, suffix).
#define SDK_TEXT_RECEIVERS(X)                                                                                   \
    X(OnRewardAdClicked, OnRewardAdClickedEvent, "-------OnRewardAdClicked-------", false, "")                  \
    X(OnRewardAdImpression, OnRewardAdImpressionEvent, "-------OnRewardAdImpression-------", false, "")         \
    X(OnFullAdClicked, OnFullAdClickedEvent, "-------onFullAdClicked-------", false, "")                        \
    X(OnFullAdImpression, OnFullAdImpressionEvent, "-------onFullAdImpression-------", false, "")               \
    X(OnBannerAdClicked, OnBannerAdClickedEvent, "-------OnBannerAdClicked-------", false, "")                  \
    X(OnBannerAdImpression, OnBannerAdImpressionEvent, "-------OnBannerAdImpression-------", false, "")         \
    X(OnHandleConsumePurchaseSuccess, OnConsumeSuccessEvent, "-------OnHandleConsumePurchaseSuccess: productId is ", \
      true, "-------")                                                                                          \
    X(OnGetAssetStatusFailed, OnGetAssetStatusFailedEvent, "--- onGetAssetStatusFailed: The assetName is ", true, "") \
    X(OnGetAssetPathFailed, OnGetAssetPathFailedEvent, "--- onGetAssetPathFailed: The assetName is ", true, "")

// Status receivers through the common status handling: X(message, success event, failure event).
#define SDK_COMMON_STATUS_RECEIVERS(X)                                                                          \
    X(OnLinkUserWithOpenId, OnLinkUserWithOpenIdSuccessEvent, OnLinkUserWithOpenIdFailEvent)                    \
    X(OnUnlinkUserWithOpenId, OnUnlinkUserWithOpenIdSuccessEvent, OnUnlinkUserWithOpenIdFailEvent)              \
    X(OnGroupChatConnectStatus, OnGroupChatConnectSuccessEvent, OnGroupChatConnectFailEvent)                    \
    X(OnGroupChatMessageSent, OnGroupChatMessageSentSuccessEvent, OnGroupChatMessageSentFailEvent)

// Backend status receivers with their own lines: X(message, success action, failure action, warning).
#define SDK_BACKEND_STATUS_RECEIVERS(X)                                                                         \
    X(OnGetUserData, OnGetUserDataSuccessEvent.Invoke(), OnGetUserDataFailEvent.Invoke(code),                   \
      "OnGetUserData: Invalid getUserDataStatus format.")                                                      \
    X(OnPostUserData, OnPostUserDataEvent.Invoke(), (void)code, "OnPostUserData: Invalid postUserDataStatus format.") \
    X(OnDeleteUserData, OnDeleteUserDataSuccessEvent.Invoke(), OnDeleteUserDataFailEvent.Invoke(code),          \
      "Invalid deleteUserDataStatus format.")                                                                  \
    X(OnGetRankData, (void)0, OnGetRankDataFailEvent.Invoke(code), "Invalid getRankDataStatus format.")         \
    X(OnGetEventStatus, (void)0, OnGetEventStatusFailEvent.Invoke(code), "Invalid eventStatus format.")

// Receivers written out by hand (their own payloads): the rest of the ninety-four.
#define SDK_SPECIAL_RECEIVERS(X)                                                                                \
    X(OnAdPaid)                                                                                                 \
    X(OnBannerAdLoadFailed)                                                                                     \
    X(OnRemoteConfigLoaded)                                                                                     \
    X(OnCMPFinished)                                                                                            \
    X(OnHandlePurchaseSuccess)                                                                                  \
    X(OnHandlePurchaseFailed)                                                                                   \
    X(OnHandleRestoreSuccess)                                                                                   \
    X(OnHandleRestoreFailed)                                                                                    \
    X(OnHandleConsumePurchaseFailed)                                                                            \
    X(OnGetRankDataChunk)                                                                                       \
    X(OnGetEventStatusChunk)                                                                                    \
    X(OnGroupChatMessageReceivedChunk)                                                                          \
    X(OnLogined)                                                                                                \
    X(OnAssetStatusUpdated)                                                                                     \
    X(OnGetAssetPathSuccess)
