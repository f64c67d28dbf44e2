// The listener: every receiver's message to its event and values, rejected payloads, chunks and lines.
#include "game/sdk/GameSDKCallbackListener.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <stdexcept>

#include "SdkFixture.h"

using namespace Marrowlight::GameSDK;
using L = GameSDKCallbackListener;

namespace {

// Filled by the recorders, which capture just the event's name and therefore need a place outside
// the fixture.
std::vector<std::string> s_raised;

// Streams print a bool as 1 or 0 by default. Spelling it out keeps a flag apart from a number in
// the recorded text.
template <typename T>
void Put(std::ostringstream& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out << (value ? "true" : "false");
    } else {
        out << value;
    }
}

// The argument types are deduced from the event's own signature, so one template serves events
// with any number of values. The name is kept as a pointer, so it must outlive the subscription;
// the macros below pass string literals, which do.
template <typename... A>
void Record(ListenerEvent<eng::Delegate<void(A...)>>& event, const char* name) {
    // The fold expression runs left to right and writes a comma before each value but the first,
    // for example "OnCMPFinishedEvent(false,3)". An event without values gives just "()".
    event.Add([name](A... args) {
        std::ostringstream out;
        out << name << "(";
        bool first = true;
        ((out << (first ? "" : ","), Put(out, args), first = false), ...);
        out << ")";
        s_raised.push_back(out.str());
    });
}

class ListenerTest : public sdktest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // The list is global and would otherwise still hold what an earlier test recorded.
        s_raised.clear();
    }
    // Subscribes through the listener's own macro lists, so an event added there is recorded
    // without a change here. For a group kind the name is pasted together: GetGroupConfig becomes
    // OnGetGroupConfigSuccessEvent and OnGetGroupConfigFailEvent.
    void RecordAll() {
#define SDK_RECORD(name, sig) Record(L::name, #name);
        SDK_LISTENER_EVENTS(SDK_RECORD)
#undef SDK_RECORD
#define SDK_RECORD_GROUP(K, M, B)                                                                               \
    Record(L::On##K##SuccessEvent, "On" #K "SuccessEvent");                                                     \
    Record(L::On##K##FailEvent, "On" #K "FailEvent");
        SDK_GROUP_KINDS(SDK_RECORD_GROUP)
#undef SDK_RECORD_GROUP
    }
    // Returns just what this one message raised, joined by semicolons. An empty text means that
    // the receiver took the message but raised no event; a message that is not taken fails the
    // expectation.
    std::string Raised(std::string_view message, const std::string& payload) {
        s_raised.clear();
        EXPECT_TRUE(Message(message, payload)) << message;
        std::string all;
        for (const std::string& r : s_raised) {
            all += (all.empty() ? "" : ";") + r;
        }
        return all;
    }
};

} // namespace

TEST_F(ListenerTest, TheTableHasNinetyFourReceiversHundredEventsAndTwentySixBuilders) {
    EXPECT_EQ(L::ReceiverNames().size(), 94u);
    // A set drops duplicates, so the same size as above proves that no receiver name occurs twice.
    EXPECT_EQ(std::set<std::string>(L::ReceiverNames().begin(), L::ReceiverNames().end()).size(), 94u);
    int events = 0;
// Each list entry expands to one increment, and each group kind adds two for its success and fail
// events. Adding an event or a receiver means changing the fixed numbers in this test as well.
#define SDK_COUNT(name, sig) ++events;
    SDK_LISTENER_EVENTS(SDK_COUNT)
#undef SDK_COUNT
#define SDK_COUNT_GROUP(K, M, B) events += 2;
    SDK_GROUP_KINDS(SDK_COUNT_GROUP)
#undef SDK_COUNT_GROUP
    EXPECT_EQ(events, 100);
    EXPECT_EQ(L::BuilderCount(), 26);
    // An unknown name is refused through the return value instead of being ignored in silence.
    EXPECT_FALSE(L::Receive("NoSuchMessage", ""));
}

TEST_F(ListenerTest, EachMessageRaisesItsEventWithTheParsedValuesOrNothing) {
    RecordAll();
    struct Case {
        const char* message;
        const char* payload;
        const char* raised;
    };
    // An empty third column means the payload is rejected or raises nothing by design. Missing and
    // surplus parts are both refused, and "1,5" is no number because the decimal sign must be a
    // point. "true|0" for group config or rank data stays silent, as their data comes in chunks.
    // 5000000000 does not fit in 32 bits, so it is accepted in the fourth part of the asset status
    // but not in the second.
    const Case cases[] = {
        {"OnAdInitialized", "ignored", "OnAdInitializedEvent()"},
        {"OnAdPaid", "a|b|c|d|e|0.0125|USD", "OnAdPaidEvent(a,b,c,d,e,0.0125,USD)"},
        {"OnAdPaid", "a|b|c|d|e|1,5|USD", ""},
        {"OnAdPaid", "a|b|c|d|e|0.5", ""},
        {"OnRewardAdLoadFailed", "3", "OnRewardAdLoadFailEvent(3)"},
        {"OnRewardAdLoadFailed", "x", ""},
        {"OnRewardAdViewed", "", "OnRewardAdViewedEvent()"},
        {"OnRewardAdClicked", "admob", "OnRewardAdClickedEvent(admob)"},
        {"OnFullAdClosed", "0", "OnFullAdClosedEvent(0)"},
        {"OnFullAdClosed", "", ""},
        {"OnBannerAdLoadFailed", "x", ""},
        {"OnBannerAdShown", "", "OnBannerAdShownEvent()"},
        {"OnRemoteConfigLoaded", "True", "OnRemoteConfigLoadedEvent(true)"},
        {"OnRemoteConfigLoaded", "1", ""},
        {"OnCMPFinished", "false|3", "OnCMPFinishedEvent(false,3)"},
        {"OnCMPFinished", "false", ""},
        {"OnQueryProductDetailsFailed", "9", "OnQueryProductDetailsFailEvent(9)"},
        {"OnHandlePurchaseSuccess", "p|o|t", "OnPurchaseSuccessEvent(p,o,t)"},
        {"OnHandlePurchaseSuccess", "p|o", ""},
        {"OnHandlePurchaseFailed", "p|7", "OnPurchaseFailEvent(p,7)"},
        {"OnHandlePurchaseFailed", "p|x", ""},
        {"OnHandleRestoreSuccess", "a&b&|o|t", "OnRestoreSuccessEvent(a&b&,o,t)"},
        {"OnHandleRestoreFailed", "p|2", "OnRestoreFailEvent(p,2)"},
        {"OnHandleConsumePurchaseSuccess", "", "OnConsumeSuccessEvent()"},
        {"OnHandleConsumePurchaseFailed", "p|4", "OnConsumeFailEvent(p,4)"},
        {"OnGetUserData", "true|0", "OnGetUserDataSuccessEvent()"},
        {"OnGetUserData", "false|8", "OnGetUserDataFailEvent(8)"},
        {"OnPostUserData", "true|0", "OnPostUserDataEvent()"},
        {"OnPostUserData", "false|1", ""},
        {"OnDeleteUserData", "false|2", "OnDeleteUserDataFailEvent(2)"},
        {"OnLinkUserWithOpenId", "true|0", "OnLinkUserWithOpenIdSuccessEvent()"},
        {"OnUnlinkUserWithOpenId", "false|5", "OnUnlinkUserWithOpenIdFailEvent(5)"},
        {"OnGetRankData", "true|0", ""},
        {"OnGetRankData", "false|5", "OnGetRankDataFailEvent(5)"},
        {"OnGetEventStatus", "false|6", "OnGetEventStatusFailEvent(6)"},
        {"OnGetGroupConfig", "true|0", ""},
        {"OnGetGroupConfig", "false|12", "OnGetGroupConfigFailEvent(12)"},
        {"OnGetGroupConfig", "true|", ""},
        {"OnCheckIfUGPPropertyClaimed", "false|1", "OnCheckUGPPropertyClaimedFailEvent(1)"},
        {"OnGroupChatConnectStatus", "true|0", "OnGroupChatConnectSuccessEvent()"},
        {"OnGroupChatMessageSent", "false|3", "OnGroupChatMessageSentFailEvent(3)"},
        {"OnLogined", "abc|2|0", "OnLoginedEvent(abc,2,0)"},
        {"OnLogined", "abc|x|0", ""},
        {"OnAssetStatusUpdated", "pack|2|0|5000000000|10|50", "OnAssetStatusUpdatedEvent(pack,2,0,5000000000,10,50)"},
        {"OnAssetStatusUpdated", "pack|5000000000|0|1|1|1", ""},
        {"OnGetAssetStatusFailed", "pack", "OnGetAssetStatusFailedEvent(pack)"},
        {"OnGetAssetPathSuccess", "pack|/p", "OnGetAssetPathSuccessEvent(pack,/p)"},
        {"OnGetAssetPathSuccess", "pack|/p|x", ""},
        {"OnGetAssetPathFailed", "pack", "OnGetAssetPathFailedEvent(pack)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " " + c.payload);
        EXPECT_EQ(Raised(c.message, c.payload), c.raised);
    }
}

TEST_F(ListenerTest, ChunksAssembleAndTheBuilderIsEmptyAfterTheEndMarker) {
    RecordAll();
    // Chunks are only collected and raise nothing. The end marker raises the joined text, here
    // "ab" and "cd" as "abcd", and empties the builder.
    EXPECT_EQ(Raised("OnGetGroupConfigChunk", "ab"), "");
    EXPECT_EQ(Raised("OnGetGroupConfigChunk", "cd"), "");
    EXPECT_EQ(Raised("OnGetGroupConfigChunk", L::END_MARKER), "OnGetGroupConfigSuccessEvent(abcd)");
    EXPECT_EQ(L::BuilderText("groupConfigBuilder"), "");
    // With nothing collected, group config still raises its event with an empty text, unlike rank
    // data below.
    EXPECT_EQ(Raised("OnGetGroupConfigChunk", L::END_MARKER), "OnGetGroupConfigSuccessEvent()");
    // The end marker with a blank is text.
    EXPECT_EQ(Raised("OnGetGroupConfigChunk", " _SEND_END_"), "");
    // The text remains in the builder, because no exact end marker has followed it.
    EXPECT_EQ(L::BuilderText("groupConfigBuilder"), " _SEND_END_");
    // Rank data and event status raise only a non-empty result.
    EXPECT_EQ(Raised("OnGetRankDataChunk", L::END_MARKER), "");
    EXPECT_EQ(Raised("OnGetRankDataChunk", "[1]"), "");
    // The empty attempt before leaves no trace: the next result holds just its own chunk.
    EXPECT_EQ(Raised("OnGetRankDataChunk", L::END_MARKER), "OnGetRankDataSuccessEvent([1])");
    EXPECT_EQ(L::BuilderText("rankDataBuilder"), "");
    EXPECT_EQ(Raised("OnGroupChatMessageReceivedChunk", "hi"), "");
    EXPECT_EQ(Raised("OnGroupChatMessageReceivedChunk", L::END_MARKER), "OnGroupChatMessageReceivedEvent(hi)");
}

TEST_F(ListenerTest, AFailingSubscriberLeavesNoHalfResultForTheNextOne) {
    // Throws when the finished text is raised, that is, while the end marker is being handled.
    L::OnGetGroupMembersSuccessEvent.Add([](std::string) { throw std::runtime_error("subscriber failed"); });
    (void)Message("OnGetGroupMembersChunk", "first");
    // An empty chunk is valid and adds nothing, so the delivery succeeds.
    EXPECT_TRUE(eng::native::HostDelivery::Deliver(L::OBJECT_NAME, "OnGetGroupMembersChunk", "") );
    // The subscriber's exception comes back as false from the delivery and does not reach the
    // test. The builder must be empty all the same, or "first" would be put in front of the next
    // result.
    EXPECT_FALSE(eng::native::HostDelivery::Deliver(L::OBJECT_NAME, "OnGetGroupMembersChunk", L::END_MARKER));
    EXPECT_EQ(L::BuilderText("groupMembersBuilder"), "");
}

TEST_F(ListenerTest, WithDebugModeOffOnlyTheRemoteConfigurationLineIsWritten) {
    eng::LogCapture log;
    RecordAll();
    // Each receiver gets one payload that is no number or flag and one that is a valid status, so
    // both the rejecting and the accepting paths are tried for stray lines.
    for (const std::string& name : L::ReceiverNames()) {
        (void)Message(name, "x");
        (void)Message(name, "true|0");
    }
    (void)Message("OnRemoteConfigLoaded", "True");
    // Exactly one line, from the last message: neither payload of the loop is the text True.
    ASSERT_EQ(log.Count("OnRemoteConfigLoaded True"), 1);
    // The dashes frame the debug lines, as the next test shows, so a count of 0 covers them for
    // every receiver at once.
    EXPECT_EQ(log.Count("-------"), 0);
    EXPECT_EQ(log.Count("Invalid"), 0);
}

TEST_F(ListenerTest, WithDebugModeOnLinesFollowTheirRows) {
    L::debugMode = true;
    eng::LogCapture log;
    (void)Message("OnBannerAdLoadFailed", "x");
    // A rejected payload gives two lines, first the raw text as received and then the reason.
    EXPECT_TRUE(log.Contains("-------OnBannerAdLoadFailed. ErrorCode is x-------"));
    EXPECT_TRUE(log.Contains("OnBannerAdLoadFailed. Invalid error code message: x"));
    (void)Message("OnLogined", "abc|x|0");
    // A bad number in this message is dropped without any line, even in debug mode.
    EXPECT_FALSE(log.Contains("OnLogined"));
    (void)Message("OnGetGroupConfig", "true|0");
    // The flag is written with a capital letter although the payload has "true": the line shows
    // the parsed value, not the raw text.
    EXPECT_TRUE(log.Contains("-------OnGetGroupConfig: isSuccess is True, errorCode is 0-------"));
    (void)Message("OnGetGroupConfig", "yes|0");
    EXPECT_TRUE(log.Contains("OnGetGroupConfig: Invalid status format."));
    (void)Message("OnRemoteConfigLoaded", "1");
    // This receiver expects a flag, yet its line speaks of an error code. The wording is matched
    // as it is.
    EXPECT_TRUE(log.Contains("Invalid error code message: 1"));
}

TEST_F(ListenerTest, RandomPayloadsNeverCrashAReceiver) {
    RecordAll();
    L::debugMode = true;
    // Thousands of rejected payloads would flood the output in debug mode. Logging is a global
    // switch, so it is turned on again at the end.
    eng::Log::SetEnabled(false);
    // Pieces that parsers tend to trip over: separators, signs, blanks, a number too large for 32
    // bits, an exponent, a decimal comma, the end marker and a byte that is not valid UTF-8.
    const std::vector<std::string> pieces = {"|", "true", "FALSE", "-", "0", "99999999999", "1.5e3", " ", "",
                                             "x", "_SEND_END_", "\xff", "1,5", "+", "\t"};
    // A fixed seed gives the same payloads on every run, so a failure can be repeated. Unsigned
    // overflow wraps by definition, and the shift drops the low bits, which repeat after short
    // cycles in this kind of generator.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (const std::string& name : L::ReceiverNames()) {
        for (int i = 0; i < 60; ++i) {
            std::string payload;
            // Between 0 and 7 pieces; with 0 the receiver gets an empty payload.
            const int parts = static_cast<int>(next() % 8);
            for (int p = 0; p < parts; ++p) {
                payload += pieces[next() % pieces.size()];
            }
            // Must be true for nonsense as well: a bad payload is handled inside the receiver and
            // is not a failed delivery.
            EXPECT_TRUE(Message(name, payload));
        }
    }
    eng::Log::SetEnabled(true);
}
