// The backend-data bridge: set-up, direct reads, the player record, ranks and event status.
#include "game/sdk/RemoteDataSdk.h"

#include <stdexcept>

#include "engine/core/StaticResets.h"
#include "engine/native/NativeBridge.h"
#include "game/sdk/AnalyticsSdks.h"
#include "game/sdk/DeviceSdks.h"
#include "game/sdk/ServiceSdks.h"
#include "game/sdk/GameSDKCallbackListener.h"
#include "game/sdk/NativeCall.h"
#include "game/sdk/RemoteDataHandlers.h"

namespace Marrowlight::GameSDK {

using eng::native::Kind;
using nativecall::BoolQuery;
using nativecall::Call;
using nativecall::Command;
using nativecall::CommandWithActivity;
using nativecall::DoubleQuery;
using nativecall::IntQuery;
using nativecall::LongQuery;
using nativecall::OnDevice;
using nativecall::TextQuery;
using L = GameSDKCallbackListener;
using R = RemoteDataSdk;

// Forwards set-up and keyed reads straight to the native class, and runs the player-record, rank,
// event-status and open-id requests through callback slots. A request arms its slots and listener
// events before its native call; the answer later reaches a handler, which passes on the callback
// together with the reset of the whole pair. The link and unlink requests use the generated
// handlers of RemoteDataHandlers instead. Initialisation is the one call here that passes the host
// activity. The end of the file registers a reset that empties the slots of this bridge and of
// several others.
void RemoteDataSdk::InitRemoteDataSdk(const std::string& url, const std::string& appId) {
    CommandWithActivity(androidClassPath, "init", {url, eng::native::Secret(appId)});
}

// Needs no host activity, unlike init. The value has to stay wrapped in Secret up to the argument
// list for the masking to apply.
void RemoteDataSdk::SetRemoteAppSecret(const std::string& appSecret) {
    Command(androidClassPath, "setRemoteAppSecret", {eng::native::Secret(appSecret)});
}

std::string RemoteDataSdk::GetUid() {
    return TextQuery(androidClassPath, "getUid");
}

// Only the key is sent, with no default beside it, so the native side decides what a missing key
// answers.
int RemoteDataSdk::GetIntValue(const std::string& key) {
    return IntQuery(androidClassPath, "getIntValue", {key});
}

// LongQuery takes no off-device value, so none can be chosen here; the same holds for the double
// and text reads.
std::int64_t RemoteDataSdk::GetLongValue(const std::string& key) {
    return LongQuery(androidClassPath, "getLongValue", {key});
}

double RemoteDataSdk::GetDoubleValue(const std::string& key) {
    return DoubleQuery(androidClassPath, "getDoubleValue", {key});
}

std::string RemoteDataSdk::GetStringValue(const std::string& key) {
    return TextQuery(androidClassPath, "getStringValue", {key});
}

// The native method is called getBooleanValue, so its name does not follow from the name of this
// method as it does for the other reads.
bool RemoteDataSdk::GetBoolValue(const std::string& key) {
    return BoolQuery(androidClassPath, "getBooleanValue", {key});
}

// Differs from GetStringValue and GetMetaData only in the native method asked, so the same key may
// answer differently in each of the three.
std::string RemoteDataSdk::GetProperty(const std::string& key) {
    return TextQuery(androidClassPath, "getProperty", {key});
}

std::string RemoteDataSdk::GetMetaData(const std::string& key) {
    return TextQuery(androidClassPath, "getMetaData", {key});
}

std::string RemoteDataSdk::GetOpenId(int loginType) {
    return TextQuery(androidClassPath, "getOpenId", {loginType});
}

// ---- player record ----

void RemoteDataSdk::GetUserDataByUid(GameSdkNoneParamVoidCallback callback, GameSdkIntParamVoidCallback failedCallback,
                                     const std::string& uid) {
    // Both halves are armed before the command, so an answer that comes back quickly finds its
    // callback whichever way it goes.
    Arm(mGetUserDataSuccessCallback, std::move(callback), L::OnGetUserDataSuccessEvent, &R::OnGetUserData);
    Arm(mGetUserDataFailedCallback, std::move(failedCallback), L::OnGetUserDataFailEvent, &R::OnGetUserDataFailed);
    Command(androidClassPath, "getUserDataByUid", {uid});
}

void RemoteDataSdk::GetUserDataByOpenId(GameSdkNoneParamVoidCallback callback,
                                        GameSdkIntParamVoidCallback failedCallback, int loginType,
                                        const std::string& openId) {
    // The slots and events are those of GetUserDataByUid. An answer carries nothing that tells
    // which of the two lookups it belongs to, so they should not be left open at the same time.
    Arm(mGetUserDataSuccessCallback, std::move(callback), L::OnGetUserDataSuccessEvent, &R::OnGetUserData);
    Arm(mGetUserDataFailedCallback, std::move(failedCallback), L::OnGetUserDataFailEvent, &R::OnGetUserDataFailed);
    Command(androidClassPath, "getUserDataByOpenId", {loginType, openId});
}

void RemoteDataSdk::PostUserData(GameSdkNoneParamVoidCallback callback, const std::string& uid,
                                 const std::string& data, const std::string& properties, const std::string& name,
                                 const std::string& avatar, const RankParams* rankparams) {
    // Armed ahead of the device test, so off the device the callback is stored although no call
    // follows. There is no failure event in this request, hence a single slot.
    Arm(mPostUserDataCallback, std::move(callback), L::OnPostUserDataEvent, &R::OnPostUserData);
    // Only data and properties get this replacement; an empty name or avatar is sent as an empty
    // text.
    const std::string sentData = data.empty() ? "{}" : data;
    const std::string sentProperties = properties.empty() ? "{}" : properties;
    // Leaves before the map is looked at, so a null rankparams raises nothing off the device.
    if (!OnDevice()) {
        return;
    }
    eng::native::NativeBridge& bridge = eng::native::NativeBridge::Current();
    // A TreeMap keeps its keys sorted and holds each key once. The scoped holder is destroyed on
    // every way out, including the throw below and a failing put.
    eng::native::ScopedObject sorted(bridge.NewObject("java.util.TreeMap", {}));
    // Only null is refused. An empty list passes and sends an empty map.
    if (rankparams == nullptr) {
        throw std::invalid_argument("PostUserData: no rank parameter map");
    }
    // A later pair replaces an earlier one with the same key: b=2, a=1, b=3 arrives as a=1, b=3.
    // The result kind is Object because Map.put returns the previous value, which is null for a
    // new key.
    for (const auto& [key, value] : *rankparams) {
        (void)bridge.CallMethod(sorted.get(), "put", {key, value}, Kind::Object);
    }
    (void)Call(androidClassPath, "postUserData", {uid, sentData, sentProperties, name, avatar, sorted.get()});
}

void RemoteDataSdk::DeleteUserData(GameSdkNoneParamVoidCallback callback, GameSdkIntParamVoidCallback failedcallback,
                                   const std::string& uid) {
    // Delete has its own pair, so it can be open beside a lookup without either taking the other's
    // answer.
    Arm(mDeleteUserDataSuccessCallback, std::move(callback), L::OnDeleteUserDataSuccessEvent, &R::OnDeleteUserData);
    Arm(mDeleteUserDataFailedCallback, std::move(failedcallback),
        L::OnDeleteUserDataFailEvent, &R::OnDeleteUserDataFailed);
    Command(androidClassPath, "deleteUserData", {uid});
}

// Hands over the reset of the pair and not just its own slot, so that a success also ends the wait
// for a failure.
void RemoteDataSdk::OnGetUserData() {
    AnswerOnce(mGetUserDataSuccessCallback, &ResetGetUserDataCallback);
}

void RemoteDataSdk::OnGetUserDataFailed(int responseCode) {
    AnswerOnce(mGetUserDataFailedCallback, &ResetGetUserDataCallback, responseCode);
}

// Covers both outcomes, since just one of them answers a request. Leaving the other half armed
// would let a later failure event reach a callback whose request is already done.
void RemoteDataSdk::ResetGetUserDataCallback() {
    Disarm(mGetUserDataSuccessCallback, L::OnGetUserDataSuccessEvent, &R::OnGetUserData);
    Disarm(mGetUserDataFailedCallback, L::OnGetUserDataFailEvent, &R::OnGetUserDataFailed);
}

// Needs no reset function, because this slot has no partner to give up with it.
void RemoteDataSdk::OnPostUserData() {
    OneShot(mPostUserDataCallback, L::OnPostUserDataEvent, &R::OnPostUserData);
}

void RemoteDataSdk::OnDeleteUserData() {
    AnswerOnce(mDeleteUserDataSuccessCallback, &ResetDeleteUserDataCallback);
}

void RemoteDataSdk::OnDeleteUserDataFailed(int responseCode) {
    AnswerOnce(mDeleteUserDataFailedCallback, &ResetDeleteUserDataCallback, responseCode);
}

// Each Disarm must name the same event and handler as the Arm in DeleteUserData, or the
// subscription is not matched.
void RemoteDataSdk::ResetDeleteUserDataCallback() {
    Disarm(mDeleteUserDataSuccessCallback, L::OnDeleteUserDataSuccessEvent, &R::OnDeleteUserData);
    Disarm(mDeleteUserDataFailedCallback, L::OnDeleteUserDataFailEvent, &R::OnDeleteUserDataFailed);
}

// ---- ranks and event status ----

void RemoteDataSdk::PrepareRankDataCallbacks(GameSdkStringParamVoidCallback callback,
                                             GameSdkIntParamVoidCallback failed) {
    // Shared by the three GetRankData forms, so they all answer through one pair and the latest
    // request decides which callbacks are in it.
    Arm(mGetRankDataSuccessCallback, std::move(callback), L::OnGetRankDataSuccessEvent, &R::OnGetRankData);
    Arm(mGetRankDataFailedCallback, std::move(failed), L::OnGetRankDataFailEvent, &R::OnGetRankDataFailed);
}

void RemoteDataSdk::GetRankData(GameSdkStringParamVoidCallback callback, GameSdkIntParamVoidCallback failedcallback,
                                int page, int pageSize, bool isLocal) {
    PrepareRankDataCallbacks(std::move(callback), std::move(failedcallback));
    // The native overload follows from the argument list: this form sends two ints and a bool, for
    // example 1, 20, true.
    Command(androidClassPath, "getRankData", {page, pageSize, isLocal});
}

void RemoteDataSdk::GetRankData(GameSdkStringParamVoidCallback callback, GameSdkIntParamVoidCallback failedcallback,
                                int page, int pageSize, const std::string& leaderboardCode, bool isLocal) {
    PrepareRankDataCallbacks(std::move(callback), std::move(failedcallback));
    // The leaderboard code goes between pageSize and isLocal; moving it would ask for a different
    // native overload.
    Command(androidClassPath, "getRankData", {page, pageSize, leaderboardCode, isLocal});
}

void RemoteDataSdk::GetRankData(GameSdkStringParamVoidCallback callback, GameSdkIntParamVoidCallback failedcallback,
                                int page, int pageSize, const std::string& leaderboardCode, bool isLocal,
                                int leaderboardType, bool includeGroupInfo) {
    PrepareRankDataCallbacks(std::move(callback), std::move(failedcallback));
    // Keeps the four arguments of the form above in their order and appends the last two.
    Command(androidClassPath, "getRankData",
            {page, pageSize, leaderboardCode, isLocal, leaderboardType, includeGroupInfo});
}

// The text is passed to the callback as it came, without being parsed here.
void RemoteDataSdk::OnGetRankData(std::string rankData) {
    AnswerOnce(mGetRankDataSuccessCallback, &ResetGetRankDataCallback, rankData);
}

void RemoteDataSdk::OnGetRankDataFailed(int responseCode) {
    AnswerOnce(mGetRankDataFailedCallback, &ResetGetRankDataCallback, responseCode);
}

// Serves the success and the failure handler alike, whichever of the three forms made the request.
void RemoteDataSdk::ResetGetRankDataCallback() {
    Disarm(mGetRankDataSuccessCallback, L::OnGetRankDataSuccessEvent, &R::OnGetRankData);
    Disarm(mGetRankDataFailedCallback, L::OnGetRankDataFailEvent, &R::OnGetRankDataFailed);
}

void RemoteDataSdk::GetEventStatus(GameSdkStringParamVoidCallback callback, GameSdkIntParamVoidCallback failedcallback) {
    // The event and handler pairs here have to stay in step with ResetGetEventStatusCallback,
    // which takes them back.
    Arm(mGetEventStatusSuccessCallback, std::move(callback), L::OnGetEventStatusSuccessEvent, &R::OnGetEventStatus);
    Arm(mGetEventStatusFailedCallback, std::move(failedcallback),
        L::OnGetEventStatusFailEvent, &R::OnGetEventStatusFailed);
    Command(androidClassPath, "getEventStatus");
}

void RemoteDataSdk::OnGetEventStatus(std::string eventStatus) {
    AnswerOnce(mGetEventStatusSuccessCallback, &ResetGetEventStatusCallback, eventStatus);
}

void RemoteDataSdk::OnGetEventStatusFailed(int responseCode) {
    AnswerOnce(mGetEventStatusFailedCallback, &ResetGetEventStatusCallback, responseCode);
}

// Runs for either outcome and leaves the event-status kind ready for the next request.
void RemoteDataSdk::ResetGetEventStatusCallback() {
    Disarm(mGetEventStatusSuccessCallback, L::OnGetEventStatusSuccessEvent, &R::OnGetEventStatus);
    Disarm(mGetEventStatusFailedCallback, L::OnGetEventStatusFailEvent, &R::OnGetEventStatusFailed);
}

// ---- open-id links ----

void RemoteDataSdk::LinkUserWithOpenId(GameSdkNoneParamVoidCallback successCallback,
                                       GameSdkIntParamVoidCallback failedCallback, const std::string& uid,
                                       int loginType, const std::string& openId) {
    // Stored by hand because the generated Subscribe method only adds the handlers. The slots come
    // first, since the handler reads them when it fires.
    mLinkUserWithOpenIdSuccessCallback = std::move(successCallback);
    mLinkUserWithOpenIdFailedCallback = std::move(failedCallback);
    RemoteDataHandlers::SubscribeLink();
    Command(androidClassPath, "linkUserWithOpenId", {uid, loginType, openId});
}

void RemoteDataSdk::UnlinkUserWithOpenId(GameSdkNoneParamVoidCallback successCallback,
                                         GameSdkIntParamVoidCallback failedCallback, const std::string& uid,
                                         int loginType) {
    // Unlink has slots and events of its own, so an open link request is not disturbed.
    mUnlinkUserWithOpenIdSuccessCallback = std::move(successCallback);
    mUnlinkUserWithOpenIdFailedCallback = std::move(failedCallback);
    RemoteDataHandlers::SubscribeUnlink();
    Command(androidClassPath, "unlinkUserWithOpenId", {uid, loginType});
}

// Resets of the bridge classes' callback slots, for tests and restarts.
namespace {

// Empties the slots only and leaves subscriptions on the listener's events alone. A callback slot
// added to one of these classes has to be added here too, unless it comes from SDK_GROUP_KINDS;
// otherwise its callback survives a reset.
void ResetBridgeSlots() {
    FirebaseSdk::mRemoteConfigCallback = {};
    CMPSdk::mCMPFinishedCallback = {};
    LoginSdk::mLoginedCallback = {};
    PADSdk::mAssetStatusUpdatedCallback = {};
    PADSdk::mGetAssetStatusFailedCallback = {};
    PADSdk::mGetAssetPathSuccessCallback = {};
    PADSdk::mGetAssetPathFailedCallback = {};
    RemoteDataSdk::mPostUserDataCallback = {};
    RemoteDataSdk::mGetUserDataSuccessCallback = {};
    RemoteDataSdk::mGetUserDataFailedCallback = {};
    RemoteDataSdk::mDeleteUserDataSuccessCallback = {};
    RemoteDataSdk::mDeleteUserDataFailedCallback = {};
    RemoteDataSdk::mGetRankDataSuccessCallback = {};
    RemoteDataSdk::mGetRankDataFailedCallback = {};
    RemoteDataSdk::mGetEventStatusSuccessCallback = {};
    RemoteDataSdk::mGetEventStatusFailedCallback = {};
    RemoteDataSdk::mLinkUserWithOpenIdSuccessCallback = {};
    RemoteDataSdk::mLinkUserWithOpenIdFailedCallback = {};
    RemoteDataSdk::mUnlinkUserWithOpenIdSuccessCallback = {};
    RemoteDataSdk::mUnlinkUserWithOpenIdFailedCallback = {};
#define SDK_CLEAR_SLOTS(K, M, B)                                                                                \
    RemoteDataSdk::m##K##SuccessCallback = {};                                                                  \
    RemoteDataSdk::m##K##FailedCallback = {};
    // Clears the pairs of all the kinds in the list, so a new group kind needs no line of its own
    // here.
    SDK_GROUP_KINDS(SDK_CLEAR_SLOTS)
#undef SDK_CLEAR_SLOTS
    RemoteDataSdk::mGroupChatConnectSuccessCallback = {};
    // The chat connect, message and message-sent slots stand outside the group list and are
    // therefore cleared one by one.
    RemoteDataSdk::mGroupChatConnectFailedCallback = {};
    RemoteDataSdk::mGroupChatMessageCallback = {};
    RemoteDataSdk::mGroupChatMessageSentSuccessCallback = {};
    RemoteDataSdk::mGroupChatMessageSentFailedCallback = {};
}

// Constructing this object during static initialisation hands the reset over under its name;
// nothing else in the file refers to it.
const eng::StaticResetEntry s_reset("GameSDK bridges", &ResetBridgeSlots);

} // namespace

} // namespace Marrowlight::GameSDK
