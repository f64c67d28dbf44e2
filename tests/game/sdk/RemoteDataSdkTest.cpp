// The backend-data bridge: requests, pending kinds, the player-record post, groups and the group chat.
#include "game/sdk/RemoteDataSdk.h"

#include <gtest/gtest.h>

#include "SdkFixture.h"

using namespace Marrowlight::GameSDK;
using L = GameSDKCallbackListener;
using eng::native::Kind;
using eng::native::KindOf;

using RemoteDataSdkTest = sdktest::SdkFixture;

// Calls the request functions with no device or with the fake one, then plays the native side by
// handing messages to the listener through Message. A request parks its callbacks in the
// listener's static event slots, and the matching message later finds them there. The tests
// therefore read two things: the calls the fake device recorded and each slot's Count. The fixture
// resets those statics around each test, so exact counts such as 0 and 1 can be expected.
TEST_F(RemoteDataSdkTest, OffTheDeviceReadsAreFixedAndRequestsStayPendingForever) {
    EXPECT_EQ(RemoteDataSdk::GetUid(), "");
    EXPECT_EQ(RemoteDataSdk::GetIntValue("k"), 0);
    EXPECT_EQ(RemoteDataSdk::GetLongValue("k"), 0);
    EXPECT_EQ(RemoteDataSdk::GetDoubleValue("k"), 0.0);
    EXPECT_FALSE(RemoteDataSdk::GetBoolValue("k"));
    EXPECT_EQ(RemoteDataSdk::GetStringValue("k"), "");
    int calls = 0;
    // Success and failure share one counter, so a total of 0 shows that neither of them ran.
    RemoteDataSdk::GetRankData([&calls](std::string) { ++calls; }, [&calls](int) { ++calls; }, 1, 10, false);
    RemoteDataSdk::GetGroupConfig([&calls](std::string) { ++calls; }, {});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(L::OnGetRankDataSuccessEvent.Count(), 1u);
    // The failure callback passed to GetGroupConfig is empty, yet its slot counts 1: an empty
    // callback is stored like a real one.
    EXPECT_EQ(L::OnGetGroupConfigFailEvent.Count(), 1u);
}

TEST_F(RemoteDataSdkTest, ThePostSendsEmptyTextsAsEmptyObjectsAndTheRankParametersAsOneSortedMap) {
    UseFakeDevice();
    const RankParams params{{"b", "2"}, {"a", "1"}};
    // The callback stays on the C++ side, so the native arguments are numbered from the uid: the
    // two empty texts land at 1 and 2, and the map is the sixth, at 5.
    RemoteDataSdk::PostUserData({}, "uid", "", "", "name", "3", &params);
    const auto posts = device().CallsOf("postUserData");
    ASSERT_EQ(posts.size(), 1u);
    ASSERT_EQ(posts[0].args.size(), 6u);
    EXPECT_EQ(eng::native::AsText(posts[0].args[1].value), "{}");
    EXPECT_EQ(eng::native::AsText(posts[0].args[2].value), "{}");
    EXPECT_EQ(KindOf(posts[0].args[5].value), Kind::Object);
    EXPECT_EQ(device().CallsOf("<init>").at(0).classPath, "java.util.TreeMap");
    EXPECT_EQ(device().Count("put"), 2);
    // The map created for the call must be released by the time the post returns, or each post
    // would leave a Java object behind.
    EXPECT_EQ(device().LiveObjects(), 0);
    // A null parameter map is refused with an exception, while an empty one is accepted. The count
    // after the throw shows that this path leaves no object alive either.
    EXPECT_THROW(RemoteDataSdk::PostUserData({}, "uid", "", "", "n", "1", nullptr), std::invalid_argument);
    EXPECT_EQ(device().LiveObjects(), 0);
}

TEST_F(RemoteDataSdkTest, TwoRequestsOfOneKindAndOneAnswerCallTheLatestCallbackOnce) {
    std::vector<std::string> got;
    RemoteDataSdk::GetRankData([&got](std::string d) { got.push_back("first " + d); }, {}, 1, 10, false);
    // This overload takes one more text but fills the same slots, so the first request's callback
    // is replaced, not queued.
    RemoteDataSdk::GetRankData([&got](std::string d) { got.push_back("second " + d); }, {}, 1, 10, "code", false);
    (void)Message("OnGetRankDataChunk", "[r]");
    (void)Message("OnGetRankDataChunk", L::END_MARKER);
    // The chunk is held until the end marker, then delivered once as a whole. The success also
    // empties the failure slot, so no later error can reach a finished request.
    EXPECT_EQ(got, (std::vector<std::string>{"second [r]"}));
    EXPECT_EQ(L::OnGetRankDataSuccessEvent.Count(), 0u);
    EXPECT_EQ(L::OnGetRankDataFailEvent.Count(), 0u);
}

TEST_F(RemoteDataSdkTest, AFailedPostKeepsWaitingAndTheNextSuccessReachesTheNewestPostOnce) {
    const RankParams none;
    int first = 0;
    int second = 0;
    RemoteDataSdk::PostUserData([&first] { ++first; }, "u", "", "{}", "n", "1", &none);
    (void)Message("OnPostUserData", "false|1");
    // The failure before this line ran no callback. This post then takes over the slot, so the
    // success that follows counts for second and leaves first at 0.
    RemoteDataSdk::PostUserData([&second] { ++second; }, "u", "", "{}", "n", "1", &none);
    (void)Message("OnPostUserData", "true|0");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(L::OnPostUserDataEvent.Count(), 0u);
}

TEST_F(RemoteDataSdkTest, GroupAndPropertyRequestsCallTheirMethodsWithTheirArgumentKinds) {
    UseFakeDevice();
    // The last argument is too large for 32 bits, so it has to travel as a Long; sent as an Int it
    // would be cut.
    RemoteDataSdk::ApproveApplication({}, {}, "op", "g", "ap", 1234567890123LL);
    RemoteDataSdk::GetUGPPropertiesByGroup({}, {}, "g", 1, 0, 20);
    RemoteDataSdk::ConnectToGroupChat({}, {}, {}, "g", "u", true);
    RemoteDataSdk::CheckIfUGPPropertyClaimed({}, {}, "p", "u");
    struct Case {
        const char* method;
        std::vector<Kind> kinds;
    };
    const Case cases[] = {
        {"approveApplication", {Kind::Text, Kind::Text, Kind::Text, Kind::Long}},
        {"getUGPPropertiesByGroup", {Kind::Text, Kind::Int, Kind::Int, Kind::Int}},
        {"connectToGroupChat", {Kind::Text, Kind::Text, Kind::Bool}},
        {"checkIfUGPPropertyClaimed", {Kind::Text, Kind::Text}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const auto calls = device().CallsOf(c.method);
        ASSERT_EQ(calls.size(), 1u);
        // Only the kinds are compared, in order. A native method is found by its signature, so an
        // Int in place of a Bool or a Long would miss it.
        std::vector<Kind> kinds;
        for (const auto& arg : calls[0].args) {
            kinds.push_back(KindOf(arg.value));
        }
        EXPECT_EQ(kinds, c.kinds);
    }
    EXPECT_EQ(L::OnCheckUGPPropertyClaimedSuccessEvent.Count(), 1u);
}

TEST_F(RemoteDataSdkTest, AnEmptyGroupResultStillReachesTheSuccessCallback) {
    std::vector<std::string> got;
    // An end marker with no chunk before it completes an empty text, which counts as success: the
    // trace gets "ok[]" and no failure code.
    RemoteDataSdk::GetUGPPropertyDetailsById([&got](std::string d) { got.push_back("ok[" + d + "]"); },
                                             [&got](int c) { got.push_back("fail " + std::to_string(c)); }, "p");
    (void)Message("OnGetUGPPropertyByIdChunk", L::END_MARKER);
    // Joining answers with a single status message instead of chunks, and the 9 in "false|9" is
    // the code handed to the failure callback.
    RemoteDataSdk::JoinGroup({}, [&got](int c) { got.push_back("fail " + std::to_string(c)); }, "u", "g");
    (void)Message("OnJoinGroup", "false|9");
    EXPECT_EQ(got, (std::vector<std::string>{"ok[]", "fail 9"}));
}

TEST_F(RemoteDataSdkTest, TheChatMessageCallbackLivesFromConnectToDisconnect) {
    std::vector<std::string> got;
    auto callbackOf = [&got](const char* who) {
        return GameSdkStringParamVoidCallback([&got, who](std::string m) { got.push_back(std::string(who) + m); });
    };
    RemoteDataSdk::ConnectToGroupChat({}, {}, callbackOf("a:"), "g", "u", false);
    // A second connect replaces the message callback, so the slot still counts 1 and "hi" arrives
    // as "b:hi" alone.
    RemoteDataSdk::ConnectToGroupChat({}, {}, callbackOf("b:"), "g", "u", false);
    EXPECT_EQ(L::OnGroupChatMessageReceivedEvent.Count(), 1u);
    (void)Message("OnGroupChatConnectStatus", "true|0");
    (void)Message("OnGroupChatMessageReceivedChunk", "hi");
    (void)Message("OnGroupChatMessageReceivedChunk", L::END_MARKER);
    EXPECT_EQ(got, (std::vector<std::string>{"b:hi"}));
    // Disconnecting empties the message slot. The end marker sent next would otherwise deliver an
    // empty message and make the size 2.
    RemoteDataSdk::DisconnectFromGroupChat();
    (void)Message("OnGroupChatMessageReceivedChunk", L::END_MARKER);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(L::OnGroupChatMessageReceivedEvent.Count(), 0u);
    // A pending connection survives a disconnect.
    int connected = 0;
    RemoteDataSdk::ConnectToGroupChat([&connected] { ++connected; }, {}, {}, "g", "u", false);
    RemoteDataSdk::DisconnectFromGroupChat();
    (void)Message("OnGroupChatConnectStatus", "true|0");
    EXPECT_EQ(connected, 1);
}
