// The backend-data bridge: set-up, player record, ranks, event status, groups, group chat, shared properties.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/sdk/GameSdkCallbacks.h"
#include "game/sdk/ListenerTable.h"

namespace Marrowlight::GameSDK {

/// Rank parameters: text keys and values, in their given order (the native side gets them sorted).
using RankParams = std::vector<std::pair<std::string, std::string>>;

// Static front of one native backend class: reads return at once, while requests leave their
// callbacks in static slots and are answered later through listener events. The player-record,
// rank and event-status handlers are declared here, those of the other paired kinds in
// RemoteDataHandlers. Each kind has a single set of slots for the whole program, so two open
// requests of one kind share it and should not overlap. An answer ends its request by giving up
// both the success and the failure side. The chat message slot stands apart, since it serves many
// messages after one connect.
class RemoteDataSdk {
public:
    // Looked up by name at run time, so it has to match the native class exactly, package
    // included; the compiler cannot check it. Both source files of this class send their calls to
    // this path.
    static constexpr const char* androidClassPath = "com.korvid.gamesdk.core.data.remote.RemoteDataSdk";
    // The class has only static members, so an instance would carry no state.
    RemoteDataSdk() = delete;

    // Set-up and direct reads. The app id and the secret travel masked wherever calls are written down.
    static void InitRemoteDataSdk(const std::string& url, const std::string& appId);
    static void SetRemoteAppSecret(const std::string& appSecret);
    // The reads from here to GetOpenId return the native value directly, with no slot or event
    // involved.
    [[nodiscard]] static std::string GetUid();
    // Off the device this answers 0, which a caller cannot tell from a stored 0.
    [[nodiscard]] static int GetIntValue(const std::string& key);
    [[nodiscard]] static std::int64_t GetLongValue(const std::string& key);
    [[nodiscard]] static double GetDoubleValue(const std::string& key);
    [[nodiscard]] static std::string GetStringValue(const std::string& key);
    // Off the device this answers false. A caller that wants another fallback has to test for the
    // device itself.
    [[nodiscard]] static bool GetBoolValue(const std::string& key);
    [[nodiscard]] static std::string GetProperty(const std::string& key);
    [[nodiscard]] static std::string GetMetaData(const std::string& key);
    // loginType is passed on without a range check, as in the lookup and link requests that also
    // take it.
    [[nodiscard]] static std::string GetOpenId(int loginType);

    // Requests, answered through the listener; off the device never.
    static void GetUserDataByUid(GameSdkNoneParamVoidCallback callback, GameSdkIntParamVoidCallback failedCallback,
                                 const std::string& uid);
    // Neither lookup hands the record to its callback: success comes without arguments, failure
    // with a response code.
    static void GetUserDataByOpenId(GameSdkNoneParamVoidCallback callback, GameSdkIntParamVoidCallback failedCallback,
                                    int loginType, const std::string& openId);
    /// Empty data or properties go as "{}"; no rank map fails before the call, as on the device.
    static void PostUserData(GameSdkNoneParamVoidCallback callback, const std::string& uid, const std::string& data,
                             const std::string& properties, const std::string& name, const std::string& avatar,
                             const RankParams* rankparams);
    // Reports failure through a code, which PostUserData has no callback for.
    static void DeleteUserData(GameSdkNoneParamVoidCallback callback, GameSdkIntParamVoidCallback failedcallback,
                               const std::string& uid);
    // The three forms differ in the arguments they send, not in the native method name. This one
    // names no leaderboard.
    static void GetRankData(GameSdkStringParamVoidCallback callback, GameSdkIntParamVoidCallback failedcallback,
                            int page, int pageSize, bool isLocal);
    // isLocal must be given after the code. With a text literal as the fifth and last argument,
    // the call would compile as the shorter form, the literal turning into isLocal = true.
    static void GetRankData(GameSdkStringParamVoidCallback callback, GameSdkIntParamVoidCallback failedcallback,
                            int page, int pageSize, const std::string& leaderboardCode, bool isLocal);
    static void GetRankData(GameSdkStringParamVoidCallback callback, GameSdkIntParamVoidCallback failedcallback,
                            int page, int pageSize, const std::string& leaderboardCode, bool isLocal,
                            int leaderboardType, bool includeGroupInfo);
    // Takes no selector; the status arrives as one text in the success callback.
    static void GetEventStatus(GameSdkStringParamVoidCallback callback, GameSdkIntParamVoidCallback failedcallback);
    static void LinkUserWithOpenId(GameSdkNoneParamVoidCallback successCallback,
                                   GameSdkIntParamVoidCallback failedCallback, const std::string& uid, int loginType,
                                   const std::string& openId);
    // Sends no open id: uid and loginType are all the native side gets to find the link.
    static void UnlinkUserWithOpenId(GameSdkNoneParamVoidCallback successCallback,
                                     GameSdkIntParamVoidCallback failedCallback, const std::string& uid,
                                     int loginType);

    // Groups.
    using S = GameSdkStringParamVoidCallback;
    using F = GameSdkIntParamVoidCallback;
    using T = const std::string&;
    // Callbacks are taken by value so that they can be moved into the slots; texts come by const
    // reference, as they are only read during the call.
    static void GetGroupConfig(S successCallback, F failedCallback);
    static void GetGroupByUserId(S successCallback, F failedCallback, T userId);
    // requiredConditionsJson is passed on unparsed, so malformed JSON is not noticed on this side.
    static void CreateGroup(S successCallback, F failedCallback, T creatorUserId, T logo, T name, T description,
                            int groupStatus, T requiredConditionsJson);
    static void EditGroup(S successCallback, F failedCallback, T editorUserId, T groupId, T logo, T name,
                          T description, int groupStatus, T requiredConditionsJson);
    static void RecommendGroups(S successCallback, F failedCallback, T userId);
    static void SearchGroups(S successCallback, F failedCallback, T groupId, T groupName);
    static void JoinGroup(S successCallback, F failedCallback, T userId, T groupId);
    static void LeaveGroup(S successCallback, F failedCallback, T userId, T groupId);
    // Three texts of the same type stand in a row, so the compiler does not catch a swapped
    // operatorId, playerId or groupId.
    static void KickPlayer(S successCallback, F failedCallback, T operatorId, T playerId, T groupId);
    static void GetGroupMembers(S successCallback, F failedCallback, T groupId);
    // limit comes before status here, whereas GetUGPPropertiesByGroup takes status first and limit
    // last. All are ints, so a mix-up compiles.
    static void GetApplyList(S successCallback, F failedCallback, T groupId, T userId, int limit, int status);
    static void ApproveApplication(S successCallback, F failedCallback, T operatorId, T groupId, T applicantId,
                                   std::int64_t applicationId);
    static void RejectApplication(S successCallback, F failedCallback, T operatorId, T groupId, T applicantId,
                                  std::int64_t applicationId);
    // The role calls take the group first, unlike ApproveApplication and RejectApplication, which
    // begin with the operator.
    static void AssignRole(S successCallback, F failedCallback, T groupId, T handlerUserId, T targetUserId,
                           T roleCode);
    static void DeleteRole(S successCallback, F failedCallback, T groupId, T handlerUserId, T targetUserId);
    static void TransferRole(S successCallback, F failedCallback, T groupId, T handlerUserId, T targetUserId,
                             T roleCode);

    // Group chat.
    static void ConnectToGroupChat(GameSdkNoneParamVoidCallback successCallback, F failedCallback,
                                   S messageCallback, T groupId, T userId, bool fetchMessages);
    // Names neither group nor user, and this class keeps neither from the connect, so the native
    // side has to know the open chat.
    static void SendGroupChatMessage(GameSdkNoneParamVoidCallback successCallback, F failedCallback, T jsonMessage);
    // The messages asked for here come as one text to this successCallback and not to the message
    // callback of ConnectToGroupChat.
    static void GetGroupChatMessagesByType(S successCallback, F failedCallback, int messageType, int limit);
    // Has no callbacks: the caller gets no answer, and the message callback is dropped right after
    // the call.
    static void DisconnectFromGroupChat();
    // Drops the message callback in the same way as a disconnect, so a later chat needs a new
    // ConnectToGroupChat with its callback.
    static void ClearGroupChatCredentials();

    // Shared (UGP) properties.
    static void GetUGPPropertyDetailsById(S successCallback, F failedCallback, T propertyId);
    static void CreateUGPProperty(S successCallback, F failedCallback, T createParamsJson);
    static void ClaimUGPProperty(S successCallback, F failedCallback, T propertyId, T userId);
    static void GetUGPPropertyClaims(S successCallback, F failedCallback, T propertyId, int page, int size);
    static void CheckIfUGPPropertyClaimed(S successCallback, F failedCallback, T propertyId, T userId);
    static void GetUGPPropertiesByGroup(S successCallback, F failedCallback, T groupId, int status, int isDesc,
                                        int limit);

    // Handlers of the player record, ranks and event status.
    static void OnGetUserData();
    // Failure handlers of a pair give up the success side as well, so a request ends with its
    // first answer.
    static void OnGetUserDataFailed(int responseCode);
    static void OnPostUserData();
    static void OnDeleteUserData();
    static void OnDeleteUserDataFailed(int responseCode);
    static void OnGetRankData(std::string rankData);
    static void OnGetRankDataFailed(int responseCode);
    static void OnGetEventStatus(std::string eventStatus);
    static void OnGetEventStatusFailed(int responseCode);

    // Slots.
    static inline GameSdkNoneParamVoidCallback mPostUserDataCallback;
    // The slots have to be reachable from outside the class, since ResetBridgeSlots and
    // RemoteDataHandlers name them directly. Being static inline, each is one object shared by all
    // source files.
    static inline GameSdkNoneParamVoidCallback mGetUserDataSuccessCallback;
    static inline GameSdkIntParamVoidCallback mGetUserDataFailedCallback;
    static inline GameSdkNoneParamVoidCallback mDeleteUserDataSuccessCallback;
    static inline GameSdkIntParamVoidCallback mDeleteUserDataFailedCallback;
    // One pair for all GetRankData forms; the callback cannot see which form was used.
    static inline GameSdkStringParamVoidCallback mGetRankDataSuccessCallback;
    static inline GameSdkIntParamVoidCallback mGetRankDataFailedCallback;
    static inline GameSdkStringParamVoidCallback mGetEventStatusSuccessCallback;
    static inline GameSdkIntParamVoidCallback mGetEventStatusFailedCallback;
    // The link and unlink slots are read by the generated handlers in RemoteDataHandlers, so
    // renaming one means changing the macro arguments there.
    static inline GameSdkNoneParamVoidCallback mLinkUserWithOpenIdSuccessCallback;
    static inline GameSdkIntParamVoidCallback mLinkUserWithOpenIdFailedCallback;
    static inline GameSdkNoneParamVoidCallback mUnlinkUserWithOpenIdSuccessCallback;
    static inline GameSdkIntParamVoidCallback mUnlinkUserWithOpenIdFailedCallback;
#define SDK_GROUP_SLOTS(K, M, B)                                                                                \
    static inline GameSdkStringParamVoidCallback m##K##SuccessCallback;                                         \
    static inline GameSdkIntParamVoidCallback m##K##FailedCallback;
    // Declares a success and a failure slot for each kind in the list. The same list generates the
    // handlers and the clearing in ResetBridgeSlots, so the three stay in step.
    SDK_GROUP_KINDS(SDK_GROUP_SLOTS)
#undef SDK_GROUP_SLOTS
    static inline GameSdkNoneParamVoidCallback mGroupChatConnectSuccessCallback;
    // Filled by SDK_STORE_KIND, which builds the name from the kind, so its spelling must keep the
    // pattern m, kind, FailedCallback.
    static inline GameSdkIntParamVoidCallback mGroupChatConnectFailedCallback;
    // Has no failure partner and is not emptied by a message. It lasts until a disconnect, a
    // credential clear, a new connect or the static reset.
    static inline GameSdkStringParamVoidCallback mGroupChatMessageCallback;
    static inline GameSdkNoneParamVoidCallback mGroupChatMessageSentSuccessCallback;
    static inline GameSdkIntParamVoidCallback mGroupChatMessageSentFailedCallback;

private:
    friend struct RemoteDataHandlers;
    // Has to run before the rank command is sent, as it sets up both sides of the answer.
    static void PrepareRankDataCallbacks(GameSdkStringParamVoidCallback callback, GameSdkIntParamVoidCallback failed);
    static void ResetGetUserDataCallback();
    static void ResetDeleteUserDataCallback();
    static void ResetGetRankDataCallback();
    static void ResetGetEventStatusCallback();
    // Called after both the disconnect and the credential clear.
    static void ResetGroupChatMessageCallback();
    // May be private although the listener calls it, because its address is taken inside member
    // functions, where access is allowed.
    static void OnGroupChatMessageReceived(std::string message);
};

} // namespace Marrowlight::GameSDK
