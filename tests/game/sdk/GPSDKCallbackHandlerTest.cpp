// Host messages and the callback handler: reading, the uid store, keys to events, caught failures.
#include "game/sdk/GPSDKCallbackHandler.h"

#include <gtest/gtest.h>

#include "SdkGameFixture.h"
#include "game/app/EventNameDef.h"
#include "game/app/GPUserDataManager.h"
#include "game/flow/AdsPlayStrategy.h"

using flow::AdsPlayStrategy;

using Marrowlight::GameSDK::GPSDKMgr;
using app::EventNameDef;
using app::GPUserDataManager;

using BrineFramework::EventHandler;
using BrineFramework::GameEvent;

namespace {

// Feeds host messages to the SDK manager and watches what its callback handler does with them.
// OnRecieveAndroidMsg takes raw JSON text, while TriggerJavaDataCallback enters one step later
// with the key and content already split. The hidden counter rises whenever a key has been
// handled, which tells a dropped message from a routed one. Content passed on as a game event is
// collected in texts.
class GPSDKCallbackHandlerTest : public sdktest::SdkGameFixture {
protected:
    void SetUp() override {
        SdkGameFixture::SetUp();
        mgr = &MakeManager();
        mgr->RegisterAdsEvent();
        mgr->GetCallbackHandler()->OnHideAdsLoading.Add([this] { ++hidden; });
    }
    void TearDown() override {
        // The handlers capture this fixture and would be called on a destroyed object if they
        // stayed registered.
        for (const auto& [id, handler] : m_listeners) {
            GameEvent::RemoveEventListener(id, handler);
        }
        SdkGameFixture::TearDown();
    }
    // Records each event as its id and content, for example "1000027:ok", so one list shows which
    // event carried which text.
    void ListenText(EventNameDef id) {
        EventHandler handler = EventHandler::Of<std::string>(
            [this, id](const std::string& text) { texts.push_back(std::to_string(static_cast<int>(id)) + ":" + text); });
        GameEvent::AddEventListener(static_cast<int>(id), handler);
        m_listeners.emplace_back(static_cast<int>(id), handler);
    }
    GPSDKMgr* mgr = nullptr;
    int hidden = 0;
    std::vector<std::string> texts;
    std::vector<std::pair<int, EventHandler>> m_listeners;
};

} // namespace

TEST_F(GPSDKCallbackHandlerTest, HostMessagesAreReadOrDroppedWithALine) {
    eng::LogCapture log;
    mgr->OnRecieveAndroidMsg("");
    mgr->OnRecieveAndroidMsg("{not json");
    EXPECT_TRUE(log.Contains("OnRecieveAndroidMsg parse failed: "));
    mgr->OnRecieveAndroidMsg(R"({"content":"x"})");
    mgr->OnRecieveAndroidMsg(R"([1,2])");
    // None of the four messages reached the handler: empty, malformed, without a key, and an array
    // in place of an object.
    EXPECT_EQ(hidden, 0);
    mgr->OnRecieveAndroidMsg(R"({"key":"NoSuchKey"})");
    // A key that nobody knows is still routed, so the loading screen is hidden for it as well.
    EXPECT_EQ(hidden, 1);
}

TEST_F(GPSDKCallbackHandlerTest, AHostUidReplacesThePlayerIdOnlyInThePostedForm) {
    GPUserDataManager::Instance()->SetUID("stored-id");
    struct Case {
        const char* uid;
        const char* stored;
    };
    // The accepted id must come last, because it replaces the stored id that the rejected ones are
    // compared with. An empty, a very short and a blank id all leave the player's id alone.
    const Case cases[] = {{"", "stored-id"}, {"ab", "stored-id"}, {"   ", "stored-id"}, {"new-player", "new-player"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        mgr->OnRecieveAndroidMsg(std::string(R"({"key":"AdCollapsed","uid":")") + c.uid + R"("})");
        EXPECT_EQ(GPUserDataManager::Instance()->GetUID(), c.stored);
    }
}

TEST_F(GPSDKCallbackHandlerTest, KeysPassTheirContentOnAsGameEvents) {
    ListenText(EventNameDef::SensitiveCheckSuc);
    ListenText(EventNameDef::SensitiveCheckError);
    ListenText(EventNameDef::GetLeaderBoardSuc);
    AdsPlayStrategy::SaveBackgroundTime();
    // Makes sure there is a time to clear; otherwise the check for 0 after the message would pass
    // without proving anything.
    ASSERT_NE(AdsPlayStrategy::EnterBackGroundTime(), 0);
    mgr->TriggerJavaDataCallback("AdNotLoaded", "", "");
    EXPECT_EQ(AdsPlayStrategy::EnterBackGroundTime(), 0);
    mgr->TriggerJavaDataCallback("SensitiveSuc", "ok", "");
    mgr->TriggerJavaDataCallback("SensitiveError", "bad", "");
    mgr->TriggerJavaDataCallback("GetLeaderBoardSuc", R"({"boardlist":[]})", "");
    mgr->TriggerJavaDataCallback("GetLeaderBoardFail", "", "");
    // The failed leaderboard request and the missing ad send none of the events listened to here,
    // so five keys give three texts.
    EXPECT_EQ(texts, (std::vector<std::string>{"1000027:ok", "1000029:bad", R"(1000031:{"boardlist":[]})"}));
    // Every one of the five keys hides the loading screen, whether it succeeded or failed.
    EXPECT_EQ(hidden, 5);
}

TEST_F(GPSDKCallbackHandlerTest, ARewardWithoutAPendingShowGrantsNothingAndAFailedGrantIsCaught) {
    eng::LogCapture log;
    mgr->TriggerJavaDataCallback("RewardAdsPlaySuc", "", "");
    EXPECT_TRUE(log.Contains("RewardAdsPlaySuc with no rewarded ad pending"));
    UseFakeSdk();
    mgr->InitAdsBeforeLoad();
    GPUserDataManager::Instance()->SetLevelNum(3);
    // The first half ran with no ad shown. From here an ad is really loaded and played, so the
    // reward message finds a pending show.
    mgr->CheckLoadAllAd();
    Step(3);
    // Code 1 asks for a revive, but this scene has no game controller, level or dock, so the grant
    // fails inside the handler.
    mgr->PlayRewardedAd("Revive", 1);
    Step(3);
    EXPECT_TRUE(log.Contains("GPSDKCallbackHandler Exception when processing callback for key = RewardAdsPlaySuc"));
    // The exception was caught and the pending mark cleared, so the failed reward cannot be
    // claimed by a later message.
    EXPECT_FALSE(mgr->RewardPending());
    EXPECT_FALSE(mgr->RewardAdLoaded()) << "the manager's own rules still ran";
}

TEST_F(GPSDKCallbackHandlerTest, RandomHostMessagesNeverCrashTheRouter) {
    // Thousands of broken messages would flood the log, so it is off for the loop and switched on
    // again afterwards.
    eng::Log::SetEnabled(false);
    // Mostly valid JSON tokens, so that some messages get past the first character. The escaped
    // zero and the lone lead byte of a UTF-8 sequence test the handling of text.
    const std::vector<std::string> pieces = {"{", "}", "\"key\"", ":", "\"AdsLoadSuc\"", ",", "\"content\"",
                                             "\"BannerAd\"", "\"uid\"", "null", "[", "]", "1", "\"\\u0000\"", "\xc3"};
    // A fixed seed gives the same messages on every run, so a crash can be repeated.
    std::uint32_t seed = 777;
    for (int i = 0; i < 2000; ++i) {
        std::string message;
        seed = seed * 1664525u + 1013904223u;
        // The unsigned arithmetic wraps by definition. The low bits of such a generator repeat
        // quickly, so they are shifted away. The result is 0 to 11 pieces, and 0 gives an empty
        // message.
        const int parts = static_cast<int>((seed >> 8) % 12);
        for (int p = 0; p < parts; ++p) {
            seed = seed * 1664525u + 1013904223u;
            message += pieces[(seed >> 8) % pieces.size()];
        }
        mgr->OnRecieveAndroidMsg(message);
    }
    // Valid JSON with the wrong types: a number as the content and null as the uid, which random
    // pieces would rarely produce.
    mgr->OnRecieveAndroidMsg(R"({"key":"AdsLoadSuc","content":7,"uid":null})");
    eng::Log::SetEnabled(true);
    // There is nothing to compare: reaching this line is the result.
    SUCCEED();
}
