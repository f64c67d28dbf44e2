// The SDK manager's lifetime, settings, service start-up, host-activity calls, player record and attribution.
#include "game/sdk/GPSDKMgr.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Text.h"
#include "engine/core/Utf16.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/native/HostDelivery.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/sdk/AnalyticsSdks.h"
#include "game/sdk/GPSDKCallbackHandler.h"
#include "game/sdk/GameSDKCallbackListener.h"
#include "game/sdk/NativeCall.h"
#include "game/sdk/RemoteDataSdk.h"
#include "game/sdk/ServiceSdks.h"

using app::GPUserData;
using app::GPUserDataManager;

namespace Marrowlight::GameSDK {

using namespace Marrowlight::GameSDK;

namespace {

// Holds the single live SDK manager and drives the native services from it. Startup makes the
// listener and manager objects when they are missing, then starts the services in a fixed order.
// Awake claims the instance and registers it for host messages, and OnDestroy gives both up. Calls
// to the host app need a device and its activity, and are dropped without them. The later methods
// pass the player's uid, attribution and login result between the service SDKs and the save
// manager.
eng::Ref<GPSDKMgr> s_instance;

// Constructing this object hands ResetStatics to the engine's static resets, so no other code here
// has to call it.
const eng::StaticResetEntry s_reset("GPSDKMgr", &GPSDKMgr::ResetStatics);

std::string Setting(const char* name) {
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    // Unset and empty variables therefore look the same to the callers.
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool IsBlank(const std::string& text) {
    for (char c : text) {
        // The range from tab to carriage return covers the control characters 9 to 13, line feed
        // included. Empty text counts as blank, because the loop finds nothing to reject.
        if (c != ' ' && (c < '\t' || c > '\r')) {
            return false;
        }
    }
    return true;
}

/// Calls a static method of a host app class with the host activity as its only argument.
void CallHostClass(const char* className, const char* method) {
    // Without a device or an activity the call is dropped silently. Unlike CallAndroid, nothing is
    // caught here, so an exception from the bridge reaches the caller.
    if (!nativecall::OnDevice()) {
        return;
    }
    eng::native::ScopedObject activity(nativecall::TakeActivity());
    if (!activity.get()) {
        return;
    }
    (void)eng::native::NativeBridge::Current().CallStatic(className, method, {activity.get()},
                                                         eng::native::Kind::Void);
}

} // namespace

// The environment is read once, at construction; a variable changed later has no effect on this
// object.
GPSDKMgr::GPSDKMgr()
    : rewardIdHighRelease(Setting("MAHJONG_AD_REWARD_HIGH")), rewardIdLowRelease(Setting("MAHJONG_AD_REWARD_LOW")),
      interIdHighRelease(Setting("MAHJONG_AD_INTER_HIGH")), interIdLowRelease(Setting("MAHJONG_AD_INTER_LOW")),
      bannerIdRelease(Setting("MAHJONG_AD_BANNER")), remoteUrl_(Setting("MAHJONG_REMOTE_URL")),
      remoteAppId_(Setting("MAHJONG_REMOTE_APP_ID")), remoteSecret_(Setting("MAHJONG_REMOTE_APP_SECRET")),
      thinkingDataAppid(Setting("MAHJONG_ANALYTICS_APP_ID")), thinkingDataUrl(Setting("MAHJONG_ANALYTICS_URL")) {}

// Defined here because the header only declares GPSDKCallbackHandler, and the unique_ptr needs the
// complete type to delete it.
GPSDKMgr::~GPSDKMgr() = default;

// Null before the first Awake, and again after OnDestroy of the instance or ResetStatics, so
// callers have to check it.
GPSDKMgr* GPSDKMgr::Instance() {
    return s_instance.Get();
}

// The static initialiser runs on the first call only, so calling this again does not wipe a
// placement in use.
void GPSDKMgr::EnsureInstanceExists() {
    // Only the static state: the placement starts empty. Nothing is created here.
    static const bool s_initialised = [] {
        mCurAdPlace.clear();
        return true;
    }();
    (void)s_initialised;
}

void GPSDKMgr::ResetStatics() {
    s_instance.Reset();
    mCurAdPlace.clear();
    OnShortcutToggleGameRequested.Clear();
}

void GPSDKMgr::Awake() {
    // A second component returns before it registers anything, so the first one keeps both the
    // instance and the host messages.
    if (s_instance.Get() != nullptr) {
        return;
    }
    s_instance = this;
    // Host messages are addressed to this object by name.
    eng::native::HostDelivery::Register(OBJECT_NAME, [](std::string_view method, const std::string& payload) {
        // The manager is looked up at delivery instead of being captured, so a message that
        // arrives when no instance is set gets false and touches no dead object.
        GPSDKMgr* mgr = Instance();
        if (mgr == nullptr || method != "OnRecieveAndroidMsg") {
            return false;
        }
        mgr->OnRecieveAndroidMsg(payload);
        return true;
    });
}

void GPSDKMgr::OnDestroy() {
    eng::Log::Info("AOnDestroy");
    UnsubscribeAll();
    // Only the component that holds the instance may unregister the name. Destroying a duplicate
    // must not cut the live manager off from host messages.
    if (s_instance == this) {
        s_instance.Reset();
        eng::native::HostDelivery::Unregister(OBJECT_NAME);
    }
}

GPSDKMgr* GPSDKMgr::Startup() {
    EnsureInstanceExists();
    // The listener is made before any service starts, so the answers to the start-up calls have a
    // receiver. Its node carries OBJECT_NAME because messages are addressed by that name.
    if (eng::SceneManager::FindObjectOfType<GameSDKCallbackListener>(true) == nullptr) {
        eng::Node* node = eng::Node::Create(GameSDKCallbackListener::OBJECT_NAME);
        eng::DontDestroyOnLoad(node);
        node->AddComponent<GameSDKCallbackListener>();
    }
    // An existing manager is reused, but the service start-up below runs on every call of Startup.
    GPSDKMgr* mgr = Instance();
    if (mgr == nullptr) {
        eng::Node* node = eng::Node::Create(OBJECT_NAME);
        eng::DontDestroyOnLoad(node);
        mgr = node->AddComponent<GPSDKMgr>();
    }
    // The launcher's order: splash, base SDK, ads, backend data, analytics, consent, reminder.
    mgr->HideSplashScreen();
    BaseSdk::InitBaseSDK(false);
    mgr->InitAdSdk();
    mgr->InitRemoteDataSdk();
    mgr->InitThinkingDataSDK();
    mgr->InitCMPSDK();
    mgr->InitNoticationSDK();
    return mgr;
}

// ---- host activity ----

void GPSDKMgr::InitAndroidAndIosSdk() {
    eng::Log::Info("InitAndroidAndIosSdk111");
    // Set before the lookup, so it is done once even when it finds no activity. In that case
    // CallAndroid drops every later call.
    m_hostLookedUp = true;
    eng::Log::Info("InitAndroidAndIosSdk12");
    if (nativecall::OnDevice()) {
        eng::native::ScopedObject activity(nativecall::TakeActivity());
        // Only the presence of an activity is remembered; CallAndroid takes the activity anew for
        // each call.
        m_hasActivity = static_cast<bool>(activity.get());
    }
    eng::Log::Info("InitAndroidAndIosSdk13");
    eng::Log::Info("InitAndroidAndIosSdk14");
}

void GPSDKMgr::CallAndroid(const std::string& funcName) {
    if (!m_hostLookedUp) {
        InitAndroidAndIosSdk();
    }
    if (!m_hasActivity || !nativecall::OnDevice()) {
        return;
    }
    // A failing host method ends as a warning. This matters for Startup, whose first service step,
    // hiding the splash screen, goes through here.
    try {
        eng::native::ScopedObject activity(nativecall::TakeActivity());
        (void)eng::native::NativeBridge::Current().CallMethod(activity.get(), funcName, {}, eng::native::Kind::Void);
    } catch (const std::exception& e) {
        eng::Log::Warning(e.what());
    }
}

void GPSDKMgr::HideSplashScreen() {
    CallAndroid("hideSplashScreen");
}

void GPSDKMgr::CallIOS(const std::string& funcName) {
    eng::Log::Info("[Editor/Android] CallIOS: " + funcName);
}

// ---- service start-up ----

void GPSDKMgr::InitRemoteDataSdk() {
    RemoteDataSdk::InitRemoteDataSdk(remoteUrl_, remoteAppId_);
    RemoteDataSdk::SetRemoteAppSecret(remoteSecret_);
}

void GPSDKMgr::InitThinkingDataSDK() {
    const BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting();
    // Without a setting module the last argument is false; the null check has to come before
    // GmMode.
    ThinkingDataSdk::Init(thinkingDataAppid, thinkingDataUrl, setting != nullptr && setting->GmMode());
}

void GPSDKMgr::InitCMPSDK() {
    CMPSdk::InitCMPSdk(false);
}

void GPSDKMgr::StartCMPSDK() {
    CMPSdk::StartCMP({});
}

void GPSDKMgr::UpdateCMPSDK() {
    CMPSdk::UpdateCMP({});
}

bool GPSDKMgr::GetBCMPShow() const {
    return CMPSdk::IsGDPRCountry();
}

void GPSDKMgr::InitNoticationSDK() {
    EnableDailyNotification();
}

void GPSDKMgr::EnableDailyNotification() {
    CallHostClass("DailyRemindReceiver", "scheduleDailyAlarm");
}

void GPSDKMgr::RequestNotificationPermission() {
    // The request is made at most once: a nonzero preference ends it here, and so does running
    // without a device.
    if (eng::PlayerPrefs::GetInt(PrefKeyNotificationRequested, 0) != 0 || !nativecall::OnDevice()) {
        return;
    }
    eng::native::ScopedObject activity(nativecall::TakeActivity());
    // Returns before the preference is written, so a later call can still ask once an activity
    // exists.
    if (!activity.get()) {
        return;
    }
    (void)eng::native::NativeBridge::Current().CallStatic("NotificationPermissionHelper", "requestIfNeeded",
                                                         {activity.get()}, eng::native::Kind::Void);
    eng::PlayerPrefs::SetInt(PrefKeyNotificationRequested, 1);
    (void)eng::PlayerPrefs::Save();
}

void GPSDKMgr::SetNotificationSet() {
    // Marks the permission as requested without asking: ShouldShowNotificationPrompt then answers
    // false and RequestNotificationPermission returns at once.
    eng::PlayerPrefs::SetInt(PrefKeyNotificationRequested, 1);
}

bool GPSDKMgr::ShouldShowNotificationPrompt() const {
    return eng::PlayerPrefs::GetInt(PrefKeyNotificationRequested, 0) == 0;
}

// ---- player record ----

void GPSDKMgr::PostUserData(std::function<void()> uidGottonAct) {
    GPUserDataManager* manager = GPUserDataManager::Instance();
    // Nothing is posted without a save manager, and the caller's callback is then not called.
    if (manager == nullptr) {
        eng::Log::Warning("PostUserData: no save manager; the player record is not posted");
        return;
    }
    // Shared with the callback below, which may run after this method has returned; a local bool
    // would be gone by then.
    auto hasUid = std::make_shared<bool>(false);
    const std::string uid = RemoteDataSdk::GetUid();
    // A usable uid is not blank and has at least three UTF-16 units: "ab" is refused, "abc"
    // accepted. With a usable one, the caller's callback runs now, without waiting for the post.
    if (!IsBlank(uid) && eng::Utf16Length(uid) >= 3) {
        manager->SetUID(uid);
        if (uidGottonAct) {
            uidGottonAct();
        }
        *hasUid = true;
        ThinkingDataSdk::BoundAccountId(uid);
    }
    const GPUserData& record = GPUserDataManager::GPUserData();
    const RankParams none;
    RemoteDataSdk::PostUserData(
        [hasUid, act = std::move(uidGottonAct)] {
            // The manager is looked up again because the one found above may no longer exist when
            // the answer comes.
            GPUserDataManager* current = GPUserDataManager::Instance();
            // The uid is read again after the post, so one that was not there before is now stored
            // and bound to analytics.
            const std::string posted = RemoteDataSdk::GetUid();
            if (current != nullptr) {
                current->SetUID(posted);
            }
            ThinkingDataSdk::BoundAccountId(posted);
            // Runs the caller's callback only if it did not already run before the post; setting
            // the flag afterwards keeps a second answer from repeating it.
            if (!*hasUid && act) {
                act();
            }
            *hasUid = true;
        },
        manager->GetUID(), "", "{}", record.username(), std::to_string(record.userhead()), &none);
}

// ---- attribution and the analytics sink ----

std::string GPSDKMgr::AttrNetwork() const {
    // A missing network becomes empty text, which matches none of the words searched for below.
    return AttrSdk::GetAttrNetwork().value_or("");
}

bool GPSDKMgr::GetBAdjoeNetwork() const {
    const std::string network = AttrNetwork();
    eng::Log::Info("networkya   " + network);
    // Lowering the case first makes the search ignore case: "Adjoe_DE" becomes "adjoe_de" and
    // matches.
    return eng::text::Contains(eng::text::ToLower(network), "adjoe");
}

bool GPSDKMgr::GetBShowTotalWin() const {
    const std::string network = eng::text::ToLower(AttrNetwork());
    // Only the network is lowered, so the words in mediaSourceArr must be kept in lower case. One
    // word found anywhere in the name is enough.
    for (const std::string& word : mediaSourceArr) {
        if (eng::text::Contains(network, word)) {
            return true;
        }
    }
    return false;
}

void GPSDKMgr::BindShushuAndAppflyer() {
    eng::Log::Info("GetAttrNetwork  = " + AttrNetwork());
    // Without a distinct id the parameter holds an empty value, and the event is still sent.
    const ParamMap parameters{{"event_value", ThinkingDataSdk::GetDistinctId().has_value()
                                                  ? ParamValue(*ThinkingDataSdk::GetDistinctId())
                                                  : ParamValue(std::monostate{})}};
    AttrSdk::TrackEvent("shushu_message", &parameters);
}

void GPSDKMgr::TrackEvent(const std::string& key, const std::string& content) {
    ThinkingDataSdk::LogEvent(key, content);
}

void GPSDKMgr::LoginSDK() {
    // Cleared before the request, so an answer that comes during Login is not overwritten.
    hasLoginOver = false;
    LoginSdk::Login(GameSdkStringIntIntParamVoidCallback(this, &GPSDKMgr::CbLoginResult),
                    LoginSdk::ThirdPartyType::Google);
}

void GPSDKMgr::CbLoginResult(std::string param1, int param2, int param3) {
    // Set for any answer, whatever its error code: GetHasLoginOver tells that the login has ended,
    // not that it succeeded.
    hasLoginOver = true;
    eng::Log::Info("CbLoginResult  openId" + param1 + " loginType:" + std::to_string(param2) +
                   " errorCode:" + std::to_string(param3));
}

} // namespace Marrowlight::GameSDK
