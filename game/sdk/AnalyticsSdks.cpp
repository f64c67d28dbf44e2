// The analytics service bridges and their parameter conversions.
#include "game/sdk/AnalyticsSdks.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/native/NativeBridge.h"
#include "game/sdk/GameSDKCallbackListener.h"
#include "game/sdk/NativeCall.h"

namespace Marrowlight::GameSDK {

namespace {

using eng::native::Arg;
using eng::native::Kind;
using eng::native::NativeBridge;
using eng::native::ObjectRef;
using eng::native::ScopedObject;
using nativecall::BoolQuery;
using nativecall::Call;
using nativecall::Command;
using nativecall::CommandWithActivity;
using nativecall::DoubleQuery;
using nativecall::IntQuery;
using nativecall::OnDevice;
using nativecall::TextQuery;

// Forwards analytics events, user properties and remote-config or attribution queries to Java
// classes, named by class path and method name. Plain calls go straight through the nativecall
// helpers. Events with parameters first turn the map into a Java object: a Bundle for three of the
// services, a HashMap of boxed values for attribution. BundleRules picks which value kinds a
// service's bundle accepts. These paths check OnDevice before they touch NativeBridge, so off the
// device they return without building anything. The one piece of state kept here is the
// remote-config callback, which is used once.
enum class BundleRules { Analytics, AppAnalytics, Facebook };

/// The bundle's put call of a value, or none where the service skips that kind.
std::optional<std::pair<const char*, Arg>> BundleEntry(const ParamValue& value, BundleRules rules) {
    // The variant holds exactly one alternative and get_if matches the exact type without
    // converting, so the order of these tests does not affect the result. An int32 never falls
    // through to putLong, for instance.
    if (const auto* t = std::get_if<std::string>(&value)) {
        return std::pair<const char*, Arg>{"putString", *t};
    }
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        return std::pair<const char*, Arg>{"putInt", *i};
    }
    if (const auto* l = std::get_if<std::int64_t>(&value)) {
        // Facebook bundles leave out int64 and float but keep int32 and double. A count held as
        // int64 5 is dropped, while int32 5 is sent with putInt.
        if (rules == BundleRules::Facebook) {
            return std::nullopt;
        }
        return std::pair<const char*, Arg>{"putLong", *l};
    }
    if (const auto* f = std::get_if<float>(&value)) {
        if (rules == BundleRules::Facebook) {
            return std::nullopt;
        }
        return std::pair<const char*, Arg>{"putFloat", *f};
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return std::pair<const char*, Arg>{"putDouble", *d};
    }
    if (const auto* b = std::get_if<bool>(&value)) {
        return std::pair<const char*, Arg>{"putBoolean", *b};
    }
    if (const auto* o = std::get_if<OtherValue>(&value)) {
        // Only the Analytics rules send the text form of other kinds; the remaining two leave the
        // parameter out.
        if (rules != BundleRules::Analytics) {
            return std::nullopt;
        }
        return std::pair<const char*, Arg>{"putString", o->text};
    }
    return std::nullopt; // absent
}

// Builds a Bundle entry by entry in map order. An entry without a put call is skipped alone and
// the rest still go in, so a map holding only skipped values gives an empty bundle, not a null
// one. ParamMap is a vector and may repeat a key; the later put then replaces the earlier one, so
// a=1 followed by a=2 leaves 2.
ObjectRef MakeBundle(const ParamMap& parameters, BundleRules rules) {
    NativeBridge& bridge = NativeBridge::Current();
    const ObjectRef bundle = bridge.NewObject("android.os.Bundle", {});
    for (const auto& [key, value] : parameters) {
        if (auto entry = BundleEntry(value, rules)) {
            (void)bridge.CallMethod(bundle, entry->first, {Arg(key), entry->second}, Kind::Void);
        }
    }
    return bundle;
}

/// The boxed platform object of an attribution parameter; absent values fail.
ObjectRef Boxed(const ParamValue& value) {
    // A HashMap stores objects, not primitives, so each number or truth value needs its Java
    // wrapper. The wrapper keeps the C++ width: int32 becomes Integer, int64 becomes Long.
    NativeBridge& bridge = NativeBridge::Current();
    if (const auto* t = std::get_if<std::string>(&value)) {
        return bridge.NewObject("java.lang.String", {*t});
    }
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        return bridge.NewObject("java.lang.Integer", {*i});
    }
    if (const auto* l = std::get_if<std::int64_t>(&value)) {
        return bridge.NewObject("java.lang.Long", {*l});
    }
    if (const auto* f = std::get_if<float>(&value)) {
        return bridge.NewObject("java.lang.Float", {*f});
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return bridge.NewObject("java.lang.Double", {*d});
    }
    if (const auto* b = std::get_if<bool>(&value)) {
        return bridge.NewObject("java.lang.Boolean", {*b});
    }
    if (const auto* o = std::get_if<OtherValue>(&value)) {
        return bridge.NewObject("java.lang.String", {o->text});
    }
    // Reached only for an absent value. TrackEvent catches this, so one absent parameter stops the
    // whole event, whereas a bundle would merely lack that key.
    throw std::runtime_error("Object reference not set to an instance of an object.");
}

// Keeps a Java null apart from an empty text: null gives nullopt, while an empty string comes back
// as a present, empty value.
std::optional<std::string> OptionalText(const eng::native::Value& value) {
    if (eng::native::IsNull(value)) {
        return std::nullopt;
    }
    return eng::native::AsText(value);
}

} // namespace

// ---- ThinkingDataSdk ----

void ThinkingDataSdk::Init(const std::string& appId, const std::string& serverUrl, bool isDebug) {
    // Only the app id is wrapped in Secret; the server address and the debug flag are passed as
    // they are.
    CommandWithActivity(androidClassPath, "init", {eng::native::Secret(appId), serverUrl, isDebug});
}

void ThinkingDataSdk::LogEvent(const std::string& eventName) {
    Command(androidClassPath, "logEvent", {eventName});
}

void ThinkingDataSdk::LogEvent(const std::string& eventName, const ParamMap* parameters) {
    // Must come before MakeBundle, which asks for the current bridge and creates a Java object.
    if (!OnDevice()) {
        return;
    }
    // Tests the map itself, not what survives conversion. A map with one absent value is not
    // empty, so it takes the bundle path below and sends an empty bundle with the name.
    if (parameters == nullptr || parameters->empty()) {
        (void)Call(androidClassPath, "logEvent", {eventName});
        return;
    }
    ScopedObject bundle(MakeBundle(*parameters, BundleRules::Analytics));
    (void)Call(androidClassPath, "logEvent", {eventName, bundle.get()});
}

void ThinkingDataSdk::LogEvent(const std::string& eventName, const std::string& jsonParameters) {
    Command(androidClassPath, "logEvent", {eventName, jsonParameters});
}

void ThinkingDataSdk::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    Command(androidClassPath, "setUserProperty", {propertyName, propertyValue});
}

void ThinkingDataSdk::SetPublicProperty(const std::string& propertyName, const std::string& propertyValue) {
    Command(androidClassPath, "setPublicProperty", {propertyName, propertyValue});
}

void ThinkingDataSdk::BoundAccountId(const std::string& accountId) {
    Command(androidClassPath, "boundAccountId", {accountId});
}

void ThinkingDataSdk::UnboundAccountId() {
    Command(androidClassPath, "unboundAccountId");
}

// nullopt means either off the device or a null from Java; the caller cannot tell which.
// Exceptions from the call are not caught here, unlike in the AttrSdk getters.
std::optional<std::string> ThinkingDataSdk::GetDistinctId() {
    if (!OnDevice()) {
        return std::nullopt;
    }
    return OptionalText(Call(androidClassPath, "getDistinctId", {}, Kind::Text));
}

// ---- FirebaseSdk ----

void FirebaseSdk::InitFirebaseSDK() {
    CommandWithActivity(androidClassPath, "init");
}

void FirebaseSdk::SetRemoteConfigUpdateCallback(GameSdkBoolParamVoidCallback callback) {
    // Stored before subscribing, so the handler finds the callback even if the event comes at
    // once. There is a single slot: a second registration before the event replaces the first
    // callback.
    mRemoteConfigCallback = std::move(callback);
    GameSDKCallbackListener::OnRemoteConfigLoadedEvent.Add(&FirebaseSdk::OnRemoteConfigLoaded);
}

// Delivers the result once, then unsubscribes. A further event finds the slot empty and calls
// nothing.
void FirebaseSdk::OnRemoteConfigLoaded(bool success) {
    if (mRemoteConfigCallback) {
        const GameSdkBoolParamVoidCallback callback = std::move(mRemoteConfigCallback);
        // Emptied explicitly because a moved-from object need not test as empty, and done before
        // the call so that the slot no longer holds the callback while it runs.
        mRemoteConfigCallback = {};
        callback(success);
    }
    GameSDKCallbackListener::OnRemoteConfigLoadedEvent.Remove(&FirebaseSdk::OnRemoteConfigLoaded);
}

void FirebaseSdk::SetEventAdRevenueImpression(const std::string& eventAdRevenueImpression) {
    Command(androidClassPath, "setEventAdRevenueImpression", {eventAdRevenueImpression});
}

std::string FirebaseSdk::GetUserPseudoId() {
    return TextQuery(androidClassPath, "getUserPseudoId");
}

void FirebaseSdk::SetUserProperty(const std::string& key, const std::string& value) {
    Command(androidClassPath, "setUserProperty", {key, value});
}

void FirebaseSdk::LogEvent(const std::string& eventName) {
    Command(androidClassPath, "logEvent", {eventName});
}

void FirebaseSdk::LogEvent(const std::string& eventName, const ParamMap* parameters) {
    if (!OnDevice()) {
        return;
    }
    // Only reached on the device; elsewhere a null map returns quietly above. An empty map is
    // accepted and sends an empty bundle, where ThinkingDataSdk would send the name alone.
    if (parameters == nullptr) {
        throw std::invalid_argument("FirebaseSdk.LogEvent: no parameter map");
    }
    const ObjectRef bundle = MakeBundle(*parameters, BundleRules::AppAnalytics);
    (void)Call(androidClassPath, "logEvent", {eventName, bundle});
}

bool FirebaseSdk::GetRemoteConfigUpdateStatus() {
    return BoolQuery(androidClassPath, "getRemoteConfigUpdateStatus");
}

int FirebaseSdk::GetIntRemoteConfig(const std::string& key) {
    return IntQuery(androidClassPath, "getIntRemoteConfig", {key});
}

double FirebaseSdk::GetDoubleRemoteConfig(const std::string& key) {
    return DoubleQuery(androidClassPath, "getDoubleRemoteConfig", {key});
}

std::string FirebaseSdk::GetStringRemoteConfig(const std::string& key) {
    return TextQuery(androidClassPath, "getStringRemoteConfig", {key});
}

bool FirebaseSdk::GetBoolRemoteConfig(const std::string& key) {
    // The Java method says Boolean where the C++ one says Bool; the string has to follow the Java
    // name.
    return BoolQuery(androidClassPath, "getBooleanRemoteConfig", {key});
}

void FirebaseSdk::SetConsent() {
    Command(androidClassPath, "setConsent");
}

// ---- AttrSdk ----

void AttrSdk::InitAttrSDK(const std::string& sdkKey, const std::string& sdkSecret, bool isDebug) {
    // The Java entry point is named initialize here, while the other three bridges call init.
    CommandWithActivity(androidClassPath, "initialize",
                        {eng::native::Secret(sdkKey), eng::native::Secret(sdkSecret), isDebug});
}

// Calls the same Java method name as the overload below, but with one argument and without its try
// block, so an exception from the call would reach the caller.
void AttrSdk::TrackEvent(const std::string& eventToken) {
    Command(androidClassPath, "trackEvent", {eventToken});
}

void AttrSdk::TrackEvent(const std::string& eventName, const ParamMap* parameterValues) {
    if (!OnDevice()) {
        return;
    }
    try {
        NativeBridge& bridge = NativeBridge::Current();
        ScopedObject map(bridge.NewObject("java.util.HashMap", {}));
        // A null map throws inside the try, so it ends as a logged "Unexpected error" and no
        // event. An empty map passes and sends the name with an empty HashMap.
        if (parameterValues == nullptr) {
            throw std::runtime_error("Object reference not set to an instance of an object.");
        }
        for (const auto& [key, value] : *parameterValues) {
            // Scoped to one pass of the loop, since the HashMap holds its own reference once put
            // returns. That put is called with Kind::Object because HashMap.put returns the
            // previous value, while the Bundle setters return nothing.
            ScopedObject boxed(Boxed(value));
            (void)bridge.CallMethod(map.get(), "put", {key, boxed.get()}, Kind::Object);
        }
        (void)Call(androidClassPath, "trackEvent", {eventName, map.get()});
    } catch (const std::invalid_argument& e) {
        eng::Log::Error(std::string("Error: ") + e.what());
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Unexpected error: ") + e.what());
    }
}

// Callers have two forms of no answer to handle: the text "unknown" off the device or after an
// exception, and nullopt when the Java call succeeds but returns null.
std::optional<std::string> AttrSdk::GetAttrNetwork() {
    if (!OnDevice()) {
        return "unknown";
    }
    try {
        return OptionalText(Call(androidClassPath, "getAttrNetwork", {}, Kind::Text));
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Error calling getAttrNetwork: ") + e.what());
        return "unknown";
    }
}

// Follows the same three outcomes as GetAttrNetwork; a failure in one getter does not affect the
// other, as nothing is cached.
std::optional<std::string> AttrSdk::GetAttrCampaign() {
    if (!OnDevice()) {
        return "unknown";
    }
    try {
        return OptionalText(Call(androidClassPath, "getAttrCampaign", {}, Kind::Text));
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Error calling getAttrCampaign: ") + e.what());
        return "unknown";
    }
}

// ---- FacebookSdk ----

void FacebookSdk::InitFacebookSDK(bool isDebug) {
    CommandWithActivity(androidClassPath, "init", {isDebug});
}

void FacebookSdk::LogEvent(const std::string& eventName) {
    Command(androidClassPath, "logEvent", {eventName});
}

void FacebookSdk::LogEvent(const std::string& eventName, const ParamMap* parameterValues) {
    if (!OnDevice()) {
        return;
    }
    // As in FirebaseSdk, a null map throws on the device only, and the exception is left to the
    // caller.
    if (parameterValues == nullptr) {
        throw std::invalid_argument("FacebookSdk.LogEvent: no parameter map");
    }
    // The Facebook rules can thin out the map: with price as float 1.5 and qty as int32 2, only
    // qty arrives. Storing price as a double keeps it.
    const ObjectRef bundle = MakeBundle(*parameterValues, BundleRules::Facebook);
    (void)Call(androidClassPath, "logEvent", {eventName, bundle});
}

} // namespace Marrowlight::GameSDK
