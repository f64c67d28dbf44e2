// The notification, asset-pack and device-utility bridges.
#include "game/sdk/DeviceSdks.h"

#include <gtest/gtest.h>

#include "SdkFixture.h"

using namespace Marrowlight::GameSDK;
using L = GameSDKCallbackListener;

using DeviceSdksTest = sdktest::SdkFixture;

// Checks the notification, asset-pack and device-utility bridges, first with their fixed answers
// off the device, then with messages on the fake one. Asset path requests get no answer off the
// device, so their subscription stays in place. On the fake device status callbacks persist while
// path callbacks are used up by their first answer.
TEST_F(DeviceSdksTest, OffTheDeviceQueriesAreFixedAndAssetRequestsStayStored) {
    EXPECT_EQ(UtilSdk::GetAndroidDensity(), 1.0f);
    EXPECT_FALSE(UtilSdk::CheckChromeBook());
    EXPECT_EQ(UtilSdk::GetTotalMemory(), 0);
    EXPECT_EQ(UtilSdk::GetAvailableMemory(), 0);
    EXPECT_EQ(UtilSdk::GenerateRandomUUIDString(12), "");
    NotificationSdk::SendAlarmRemind({9, 20}, 1, 7, 0, 3, "a", "n");
    int calls = 0;
    PADSdk::GetAssetPath("pack", 0, [&calls](std::string, std::string) { ++calls; }, {});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(L::OnGetAssetPathSuccessEvent.Count(), 1u);
}

TEST_F(DeviceSdksTest, TheStatusListenerIsPersistentAndPathAnswersAreOneShot) {
    UseFakeDevice();
    int updates = 0;
    PADSdk::RegisterListener([&updates](std::string, int, int, std::int64_t, std::int64_t, int) { ++updates; });
    PADSdk::RegisterListener([&updates](std::string, int, int, std::int64_t, std::int64_t, int) { ++updates; });
    (void)Message("OnAssetStatusUpdated", "pack|2|0|100|50|50");
    // Two registrations make two subscriptions, so a single message counts twice.
    EXPECT_EQ(updates, 2);
    PADSdk::UnregisterListener();
    (void)Message("OnAssetStatusUpdated", "pack|4|0|100|100|100");
    // Unregistering leaves the callbacks subscribed on this side: the next message adds two more,
    // 2 + 2 = 4.
    EXPECT_EQ(updates, 4);
    std::string path;
    PADSdk::GetAssetPath("pack", 1, [&path](std::string, std::string p) { path = p; }, {});
    (void)Message("OnGetAssetPathSuccess", "pack|/data/pack");
    (void)Message("OnGetAssetPathSuccess", "pack|/other");
    // The first answer used up the callback, so the second path does not overwrite it. The paired
    // failure subscription went with it.
    EXPECT_EQ(path, "/data/pack");
    EXPECT_EQ(L::OnGetAssetPathFailedEvent.Count(), 0u);
    NotificationSdk::SendAlarmRemind({9, 20}, 1, 7, 0, 3, "a", "n");
    const auto call = device().CallsOf("sendAlarmRemind").at(0);
    EXPECT_EQ(eng::native::KindOf(call.args[0].value), eng::native::Kind::IntArray);
    // The two numbers in braces travel as one int array, and the six other values follow
    // separately: 1 + 6 = 7.
    EXPECT_EQ(call.args.size(), 7u);
    UtilSdk::ShowToast("hi");
    EXPECT_EQ(device().Count("doAlert"), 1);
}

TEST_F(DeviceSdksTest, AFailureWhileReadingTheDensityIsLoggedOnceAndGivesOne) {
    UseFakeDevice();
    // Reading the density needs the activity, so taking it away forces the failure path, which
    // gives the same 1.0 as off the device.
    device().SetActivityAvailable(false);
    eng::LogCapture log;
    EXPECT_EQ(UtilSdk::GetAndroidDensity(), 1.0f);
    EXPECT_EQ(log.Count("[AndroidDensityHelper]"), 1);
}
