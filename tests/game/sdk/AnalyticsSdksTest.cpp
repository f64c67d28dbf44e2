// The analytics service bridges: native calls, parameter conversions, caught failures, off-device results.
#include "game/sdk/AnalyticsSdks.h"

#include <gtest/gtest.h>

#include "SdkFixture.h"

using namespace Marrowlight::GameSDK;
using eng::native::Kind;
using eng::native::KindOf;

namespace {

// Checks how each analytics bridge turns its C++ calls into native ones, and how they differ in
// the parameter kinds they accept and in what they do on failure. The tests read the fake device's
// call list: its class paths, method names, arguments and count of live objects. PutsAfter narrows
// that list to what was stored in a platform container. The last test follows the remote
// configuration callback through the shared listener event instead.
class AnalyticsSdksTest : public sdktest::SdkFixture {
protected:
    // Returns, in call order, the methods called on className while the latest constructed object
    // was of that class. Constructing an object of another class switches collection off, and
    // constructing one of className switches it on again. Calls from several such objects end up
    // in one list, so callers that care clear the device's calls first.
    std::vector<std::string> PutsAfter(const std::string& className) {
        std::vector<std::string> puts;
        bool inside = false;
        for (const auto& call : device().Calls()) {
            if (call.method == "<init>") {
                inside = call.classPath == className;
                continue;
            }
            if (inside && call.classPath == className) {
                puts.push_back(call.method);
            }
        }
        return puts;
    }
};

} // namespace

TEST_F(AnalyticsSdksTest, OffTheDeviceEveryQueryGivesItsFixedValueAndSendsDoNothing) {
    ThinkingDataSdk::Init("id", "url", true);
    ThinkingDataSdk::LogEvent("e", std::string("{}"));
    FirebaseSdk::LogEvent("e", nullptr);
    AttrSdk::TrackEvent("e", nullptr);
    EXPECT_FALSE(ThinkingDataSdk::GetDistinctId().has_value());
    EXPECT_EQ(FirebaseSdk::GetUserPseudoId(), "");
    EXPECT_EQ(FirebaseSdk::GetStringRemoteConfig("k"), "");
    EXPECT_EQ(FirebaseSdk::GetIntRemoteConfig("k"), 0);
    EXPECT_EQ(FirebaseSdk::GetDoubleRemoteConfig("k"), 0.0);
    EXPECT_FALSE(FirebaseSdk::GetRemoteConfigUpdateStatus());
    EXPECT_FALSE(FirebaseSdk::GetBoolRemoteConfig("k"));
    // Attribution answers "unknown" off the device, where the remote configuration texts are
    // empty.
    EXPECT_EQ(AttrSdk::GetAttrNetwork(), "unknown");
    EXPECT_EQ(AttrSdk::GetAttrCampaign(), "unknown");
}

TEST_F(AnalyticsSdksTest, CallsGoToTheNativeMethodsWithTheActivityFirstWhereTaken) {
    UseFakeDevice();
    ThinkingDataSdk::Init("appid", "https://collect", false);
    ThinkingDataSdk::LogEvent("main_stage", std::string(R"({"a":1})"));
    ThinkingDataSdk::SetPublicProperty("stage", "3");
    FirebaseSdk::LogEvent("pass_9");
    (void)FirebaseSdk::GetBoolRemoteConfig("k");
    AttrSdk::TrackEvent("Finish_level_9");
    const auto& calls = device().Calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].classPath, ThinkingDataSdk::androidClassPath);
    EXPECT_EQ(calls[0].method, "init");
    ASSERT_EQ(calls[0].args.size(), 4u);
    EXPECT_EQ(KindOf(calls[0].args[0].value), Kind::Object);
    // The app id is flagged as secret on the argument itself, so the flag travels with the call.
    EXPECT_TRUE(calls[0].args[1].secret);
    EXPECT_EQ(KindOf(calls[0].args[3].value), Kind::Bool);
    EXPECT_EQ(calls[1].method, "logEvent");
    EXPECT_EQ(eng::native::AsText(calls[1].args[1].value), R"({"a":1})");
    EXPECT_EQ(calls[2].method, "setPublicProperty");
    EXPECT_EQ(calls[3].classPath, FirebaseSdk::androidClassPath);
    EXPECT_EQ(calls[4].method, "getBooleanRemoteConfig");
    EXPECT_EQ(calls[5].classPath, AttrSdk::androidClassPath);
    EXPECT_EQ(device().LiveObjects(), 0); // the activity handle was released
}

TEST_F(AnalyticsSdksTest, EachServiceConvertsParameterKindsByItsOwnRules) {
    UseFakeDevice();
    const ParamMap empty;
    ThinkingDataSdk::LogEvent("e", &empty);
    // An empty map counts as no parameters: the call carries the event name alone.
    EXPECT_EQ(device().Calls().back().args.size(), 1u);
    const ParamMap onlyAbsent{{"a", std::monostate{}}};
    ThinkingDataSdk::LogEvent("e", &onlyAbsent);
    // A map whose only value is absent still sends a second argument, but nothing is put into the
    // bundle.
    EXPECT_EQ(device().Calls().back().args.size(), 2u);
    EXPECT_TRUE(PutsAfter("android.os.Bundle").empty());

    // One map holds three kinds, so each service shows which it keeps. The expected puts follow
    // the order in which the entries are written here, not the alphabetical order of the keys.
    const ParamMap mixed{{"l", std::int64_t{5}}, {"f", 1.5f}, {"enum", OtherValue{"Hint"}}};
    struct Case {
        const char* service;
        void (*send)(const ParamMap&);
        std::vector<std::string> puts;
    };
    const Case cases[] = {
        {"analytics", [](const ParamMap& m) { ThinkingDataSdk::LogEvent("e", &m); }, {"putLong", "putFloat", "putString"}},
        {"app analytics", [](const ParamMap& m) { FirebaseSdk::LogEvent("e", &m); }, {"putLong", "putFloat"}},
        {"facebook", [](const ParamMap& m) { FacebookSdk::LogEvent("e", &m); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        // Without this, the puts of the previous service would be counted again for the next one.
        device().ClearCalls();
        c.send(mixed);
        EXPECT_EQ(PutsAfter("android.os.Bundle"), c.puts);
    }
}

TEST_F(AnalyticsSdksTest, AttributionCatchesItsFailuresAndLogsThem) {
    UseFakeDevice();
    eng::LogCapture log;
    // The absent value makes the conversion fail after "event_value" has been put. The event is
    // then not sent, and the objects made so far must still be released.
    const ParamMap withAbsent{{"event_value", std::string("x")}, {"b", std::monostate{}}};
    AttrSdk::TrackEvent("shushu_message", &withAbsent);
    EXPECT_TRUE(log.Contains("Unexpected error: "));
    EXPECT_EQ(device().Count("trackEvent"), 0);
    EXPECT_EQ(device().LiveObjects(), 0);

    const ParamMap good{{"event_value", std::string("d1")}, {"n", 3}};
    AttrSdk::TrackEvent("shushu_message", &good);
    ASSERT_EQ(device().Count("trackEvent"), 1);
    // The count runs over both attempts: one put before the first event failed, then two for the
    // good one, 1 + 2 = 3.
    EXPECT_EQ(device().Count("put"), 3);

    device().FailNextCall("getAttrNetwork", "boom");
    // A failed query falls back to the value that is also given off the device.
    EXPECT_EQ(AttrSdk::GetAttrNetwork(), "unknown");
    EXPECT_TRUE(log.Contains("Error calling getAttrNetwork: getAttrNetwork: boom"));
    device().FailNextCall("logEvent");
    // This service does not catch: the native error reaches the caller, unlike the attribution
    // calls above.
    EXPECT_THROW(ThinkingDataSdk::LogEvent("e"), eng::native::NativeError);
}

TEST_F(AnalyticsSdksTest, OneRemoteConfigurationAnswerReachesTheLatestCallbackOnceAndLeavesNoSubscription) {
    int first = 0;
    int second = 0;
    FirebaseSdk::SetRemoteConfigUpdateCallback([&first](bool) { ++first; });
    // A true answer adds 1 and a false one 100, so exactly 1 proves both a single call and the
    // right flag.
    FirebaseSdk::SetRemoteConfigUpdateCallback([&second](bool ok) { second += ok ? 1 : 100; });
    // Each call adds a subscription although only the latest callback is kept. The single answer
    // below must therefore clear both subscriptions and still run the callback just once.
    EXPECT_EQ(GameSDKCallbackListener::OnRemoteConfigLoadedEvent.Count(), 2u);
    (void)Message("OnRemoteConfigLoaded", "true");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(GameSDKCallbackListener::OnRemoteConfigLoadedEvent.Count(), 0u);
    // An empty callback is accepted too: the answer calls nothing and still leaves no
    // subscription.
    FirebaseSdk::SetRemoteConfigUpdateCallback({});
    (void)Message("OnRemoteConfigLoaded", "false");
    EXPECT_EQ(GameSDKCallbackListener::OnRemoteConfigLoadedEvent.Count(), 0u);
}
