// The backend-data bridge: groups, group chat and shared (UGP) properties.
#include "game/sdk/NativeCall.h"
#include "game/sdk/RemoteDataHandlers.h"
#include "game/sdk/RemoteDataSdk.h"

namespace Marrowlight::GameSDK {

namespace {

using H = RemoteDataHandlers;
using eng::native::Args;

// Turns group, chat and shared-property requests into the same two steps: keep the caller's
// callbacks in the slots of the request's kind and subscribe its handlers, then send one static
// call through Send. The answer comes later through GameSDKCallbackListener to the handlers in
// RemoteDataHandlers, which empty the slots again. The slots are static with one pair per kind, so
// storing has to come before sending. Incoming chat messages differ: their handler stays
// subscribed over many messages, until a disconnect, a credential clear or a connect without a
// message callback removes it.
void Send(const char* method, const Args& args = {}) {
    nativecall::Command(RemoteDataSdk::androidClassPath, method, args);
}

} // namespace

// Relies on the method's parameters being named successCallback and failedCallback. K must name
// both a slot pair and a Subscribe method: SDK_STORE(JoinGroup) fills mJoinGroupSuccessCallback
// and mJoinGroupFailedCallback, then calls SubscribeJoinGroup.
#define SDK_STORE(K)                                                                                            \
    SDK_STORE_KIND(K, successCallback, failedCallback)
// The slots are filled first, so a handler that fires after the subscription finds the new
// callbacks. A second request of the same kind overwrites the pair of the one before. The macro is
// three plain statements with their own semicolons, so it cannot be the unbraced body of an if.
#define SDK_STORE_KIND(K, s, f)                                                                                       \
    m##K##SuccessCallback = std::move(s);                                                                       \
    m##K##FailedCallback = std::move(f);                                                                        \
    H::Subscribe##K();

void RemoteDataSdk::GetGroupConfig(S successCallback, F failedCallback) {
    SDK_STORE(GetGroupConfig)
    Send("getGroupConfig");
}

void RemoteDataSdk::GetGroupByUserId(S successCallback, F failedCallback, T userId) {
    SDK_STORE(GetGroupByUserId)
    Send("getGroupByUserId", {userId});
}

void RemoteDataSdk::CreateGroup(S successCallback, F failedCallback, T creatorUserId, T logo, T name, T description,
                                int groupStatus, T requiredConditionsJson) {
    SDK_STORE(CreateGroup)
    Send("createGroup", {creatorUserId, logo, name, description, groupStatus, requiredConditionsJson});
}

void RemoteDataSdk::EditGroup(S successCallback, F failedCallback, T editorUserId, T groupId, T logo, T name,
                              T description, int groupStatus, T requiredConditionsJson) {
    SDK_STORE(EditGroup)
    Send("editGroup", {editorUserId, groupId, logo, name, description, groupStatus, requiredConditionsJson});
}

void RemoteDataSdk::RecommendGroups(S successCallback, F failedCallback, T userId) {
    SDK_STORE(RecommendGroups)
    Send("recommendGroups", {userId});
}

void RemoteDataSdk::SearchGroups(S successCallback, F failedCallback, T groupId, T groupName) {
    // Both texts are sent even when one is empty; the choice between them is left to the native
    // side.
    SDK_STORE(SearchGroups)
    Send("searchGroups", {groupId, groupName});
}

void RemoteDataSdk::JoinGroup(S successCallback, F failedCallback, T userId, T groupId) {
    SDK_STORE(JoinGroup)
    Send("joinGroup", {userId, groupId});
}

void RemoteDataSdk::LeaveGroup(S successCallback, F failedCallback, T userId, T groupId) {
    SDK_STORE(LeaveGroup)
    Send("leaveGroup", {userId, groupId});
}

void RemoteDataSdk::KickPlayer(S successCallback, F failedCallback, T operatorId, T playerId, T groupId) {
    SDK_STORE(KickPlayer)
    Send("kickPlayer", {operatorId, playerId, groupId});
}

void RemoteDataSdk::GetGroupMembers(S successCallback, F failedCallback, T groupId) {
    SDK_STORE(GetGroupMembers)
    Send("getGroupMembers", {groupId});
}

void RemoteDataSdk::GetApplyList(S successCallback, F failedCallback, T groupId, T userId, int limit, int status) {
    SDK_STORE(GetApplyList)
    Send("getApplyList", {groupId, userId, limit, status});
}

void RemoteDataSdk::ApproveApplication(S successCallback, F failedCallback, T operatorId, T groupId, T applicantId,
                                       std::int64_t applicationId) {
    // applicationId stays a 64-bit integer up to the argument list; narrowing it to int would cut
    // large ids.
    SDK_STORE(ApproveApplication)
    Send("approveApplication", {operatorId, groupId, applicantId, applicationId});
}

void RemoteDataSdk::RejectApplication(S successCallback, F failedCallback, T operatorId, T groupId, T applicantId,
                                      std::int64_t applicationId) {
    SDK_STORE(RejectApplication)
    Send("rejectApplication", {operatorId, groupId, applicantId, applicationId});
}

void RemoteDataSdk::AssignRole(S successCallback, F failedCallback, T groupId, T handlerUserId, T targetUserId,
                               T roleCode) {
    SDK_STORE(AssignRole)
    Send("assignRole", {groupId, handlerUserId, targetUserId, roleCode});
}

void RemoteDataSdk::DeleteRole(S successCallback, F failedCallback, T groupId, T handlerUserId, T targetUserId) {
    SDK_STORE(DeleteRole)
    Send("deleteRole", {groupId, handlerUserId, targetUserId});
}

void RemoteDataSdk::TransferRole(S successCallback, F failedCallback, T groupId, T handlerUserId, T targetUserId,
                                 T roleCode) {
    SDK_STORE(TransferRole)
    Send("transferRole", {groupId, handlerUserId, targetUserId, roleCode});
}

void RemoteDataSdk::ConnectToGroupChat(GameSdkNoneParamVoidCallback successCallback, F failedCallback,
                                       S messageCallback, T groupId, T userId, bool fetchMessages) {
    // The success callback takes no argument here, so the kind is written out in
    // RemoteDataHandlers and does not come from the group list.
    SDK_STORE_KIND(GroupChatConnect, successCallback, failedCallback)
    const bool hasMessageCallback = static_cast<bool>(messageCallback);
    // Moved only after the test above, because a moved-from callback need not say any more whether
    // it held something.
    mGroupChatMessageCallback = std::move(messageCallback);
    // At most one subscription of the message handler.
    GameSDKCallbackListener::OnGroupChatMessageReceivedEvent.Remove(&RemoteDataSdk::OnGroupChatMessageReceived);
    // Without a message callback the handler stays off, so a reconnect with an empty one also ends
    // the delivery set up by an earlier connect.
    if (hasMessageCallback) {
        GameSDKCallbackListener::OnGroupChatMessageReceivedEvent.Add(&RemoteDataSdk::OnGroupChatMessageReceived);
    }
    // Sent last, so that a quick connect answer or first message already finds its handler.
    Send("connectToGroupChat", {groupId, userId, fetchMessages});
}

void RemoteDataSdk::SendGroupChatMessage(GameSdkNoneParamVoidCallback successCallback, F failedCallback,
                                         T jsonMessage) {
    SDK_STORE_KIND(GroupChatMessageSent, successCallback, failedCallback)
    Send("sendGroupChatMessage", {jsonMessage});
}

void RemoteDataSdk::GetGroupChatMessagesByType(S successCallback, F failedCallback, int messageType, int limit) {
    SDK_STORE(GetGroupChatMessagesByType)
    Send("getGroupChatMessagesByType", {messageType, limit});
}

void RemoteDataSdk::DisconnectFromGroupChat() {
    Send("disconnectFromGroupChat");
    // Only message delivery ends here; the connect and message-sent pairs keep waiting for their
    // own answers.
    ResetGroupChatMessageCallback();
}

void RemoteDataSdk::ClearGroupChatCredentials() {
    Send("clearGroupChatCredentials");
    // Without this the old message callback would stay subscribed after the credentials are gone.
    ResetGroupChatMessageCallback();
}

// Does not reset anything, unlike the paired handlers, since one connect can bring many messages.
void RemoteDataSdk::OnGroupChatMessageReceived(std::string message) {
    CallIfSet(mGroupChatMessageCallback, message);
}

// Can run at any time, also when no message callback was ever set: the slot is simply emptied
// again.
void RemoteDataSdk::ResetGroupChatMessageCallback() {
    GameSDKCallbackListener::OnGroupChatMessageReceivedEvent.Remove(&RemoteDataSdk::OnGroupChatMessageReceived);
    mGroupChatMessageCallback = {};
}

void RemoteDataSdk::GetUGPPropertyDetailsById(S successCallback, F failedCallback, T propertyId) {
    // The kind is named GetUGPPropertyById, without the "Details" of the method, so search for
    // that name to find its slots and events.
    SDK_STORE(GetUGPPropertyById)
    Send("getUGPPropertyDetailsById", {propertyId});
}

void RemoteDataSdk::CreateUGPProperty(S successCallback, F failedCallback, T createParamsJson) {
    SDK_STORE(CreateUGPProperty)
    Send("createUGPProperty", {createParamsJson});
}

void RemoteDataSdk::ClaimUGPProperty(S successCallback, F failedCallback, T propertyId, T userId) {
    SDK_STORE(ClaimUGPProperty)
    Send("claimUGPProperty", {propertyId, userId});
}

void RemoteDataSdk::GetUGPPropertyClaims(S successCallback, F failedCallback, T propertyId, int page, int size) {
    SDK_STORE(GetUGPPropertyClaims)
    Send("getUGPPropertyClaims", {propertyId, page, size});
}

void RemoteDataSdk::CheckIfUGPPropertyClaimed(S successCallback, F failedCallback, T propertyId, T userId) {
    // The kind drops the "If" of the method name, while the native method keeps it.
    SDK_STORE(CheckUGPPropertyClaimed)
    Send("checkIfUGPPropertyClaimed", {propertyId, userId});
}

void RemoteDataSdk::GetUGPPropertiesByGroup(S successCallback, F failedCallback, T groupId, int status, int isDesc,
                                            int limit) {
    // isDesc travels as an int, not as a bool, and is passed on with whatever value it has.
    SDK_STORE(GetUGPPropertiesByGroup)
    Send("getUGPPropertiesByGroup", {groupId, status, isDesc, limit});
}

#undef SDK_STORE
#undef SDK_STORE_KIND

} // namespace Marrowlight::GameSDK
