// The base, consent and sign-in bridges.
#include "game/sdk/ServiceSdks.h"

#include <gtest/gtest.h>

#include "SdkFixture.h"

using namespace Marrowlight::GameSDK;
using L = GameSDKCallbackListener;

using ServiceSdksTest = sdktest::SdkFixture;

// Exercises the three bridges first without a device and then with the fake one, whose recorded
// calls show what crossed over. Callbacks wait in the listener's event slots until a message
// arrives, except that sign-in without a device answers inside the call itself.
TEST_F(ServiceSdksTest, OffTheDeviceQueriesAreFixedAndSignInAnswersAtOnce) {
    EXPECT_FALSE(CMPSdk::IsGDPRCountry());
    EXPECT_EQ(CMPSdk::GetAdLevels(), -1);
    EXPECT_TRUE(LoginSdk::CheckLoginedForAndroid(LoginSdk::ThirdPartyType::Google));
    EXPECT_EQ(LoginSdk::GetOpenId(LoginSdk::ThirdPartyType::Apple), "");
    BaseSdk::InitBaseSDK(false);
    CMPSdk::InitCMPSdk(true);
    std::string answer;
    LoginSdk::Login([&answer](std::string id, int type, int error) {
        answer = id + "," + std::to_string(type) + "," + std::to_string(error);
    }, LoginSdk::ThirdPartyType::Google);
    // The answer reads as an empty id, type 3 and error 3. It is already there when Login returns,
    // and nothing is left waiting in the slot.
    EXPECT_EQ(answer, ",3,3");
    EXPECT_EQ(L::OnLoginedEvent.Count(), 0u);
    // A consent request off the device is stored and never answered.
    int calls = 0;
    CMPSdk::StartCMP([&calls](bool, int) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(L::OnCMPFinishedEvent.Count(), 1u);
}

TEST_F(ServiceSdksTest, ConsentRequestsShareOneSlotAndTheFirstAnswerEndsThemBoth) {
    UseFakeDevice();
    std::vector<std::string> trace;
    CMPSdk::StartCMP([&trace](bool, int) { trace.push_back("start"); });
    // This request overwrites the callback of the one before, though both native calls are still
    // made. A bool prints as 0 or 1, so "false|3" gives "update 03".
    CMPSdk::UpdateCMP([&trace](bool ok, int code) { trace.push_back("update " + std::to_string(ok) + std::to_string(code)); });
    EXPECT_EQ(device().Count("startGDPR"), 1);
    EXPECT_EQ(device().Count("updateGDPR"), 1);
    (void)Message("OnCMPFinished", "false|3");
    EXPECT_EQ(trace, (std::vector<std::string>{"update 03"}));
    // A refusal empties the slot just as a success would, so the second answer finds no callback
    // and the trace stays at one entry.
    EXPECT_EQ(L::OnCMPFinishedEvent.Count(), 0u);
    (void)Message("OnCMPFinished", "true|0");
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(ServiceSdksTest, NativeCallsCarryTheirArgumentsInOrder) {
    UseFakeDevice();
    BaseSdk::InitBaseSDK(false);
    CMPSdk::InitCMPSdk(true);
    LoginSdk::Login({}, LoginSdk::ThirdPartyType::Google);
    // The list holds the calls of all classes in the order they were made, so the indexes below
    // follow the three calls above.
    const auto& calls = device().Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].classPath, BaseSdk::androidClassPath);
    EXPECT_EQ(calls[0].args.size(), 2u);
    EXPECT_EQ(calls[1].classPath, CMPSdk::androidClassPath);
    ASSERT_EQ(calls[1].args.size(), 3u);
    EXPECT_EQ(eng::native::AsText(calls[1].args[1].value), "");
    EXPECT_TRUE(eng::native::AsBool(calls[1].args[2].value));
    EXPECT_EQ(calls[2].method, "login");
    EXPECT_EQ(eng::native::AsInt(calls[2].args[0].value), 2);
    // The empty callback still takes the slot, and the answer must clear it without trying to run
    // it.
    EXPECT_EQ(L::OnLoginedEvent.Count(), 1u);
    (void)Message("OnLogined", "abc|2|0");
    EXPECT_EQ(L::OnLoginedEvent.Count(), 0u);
}
