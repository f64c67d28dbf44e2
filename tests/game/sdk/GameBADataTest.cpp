// The analytics facade: its level clock, records as exact JSON texts, milestones, first-day ads and no-show rules.
#include "game/sdk/GameBAData.h"

#include <gtest/gtest.h>

#include "SdkGameFixture.h"
#include "engine/time/Time.h"
#include "game/board/LevelController.h"

using board::LevelController;

using Marrowlight::GameSDK::BAMainStageData;
using Marrowlight::GameSDK::BAPaymentResultData;
using Marrowlight::GameSDK::BAPolicyData;
using Marrowlight::GameSDK::BAStageEventDta;
using Marrowlight::GameSDK::GameBAData;
using app::GPUserData;
using app::GPUserDataManager;
using app::GameData;

// The virtual clock moves only through Advance(), which makes the result exact. The level starts
// at 3.0 s, so 2.9 s later the answer is 2, cut down and not rounded; after 0.2 s more, 3.1 s have
// passed and it is 3. Time counted from zero would give 5 at the first check.
TEST(GameBAData, CostTimeIsWholeSecondsSinceTheLevelClockStarted) {
    eng::Time::Reset();
    eng::Time::SetVirtual(true);
    eng::Time::Advance(3.0f);
    GameBAData::SetLevelStartTime();
    eng::Time::Advance(2.9f);
    EXPECT_EQ(GameBAData::GetCurrentCostTime(), 2);
    eng::Time::Advance(0.2f);
    EXPECT_EQ(GameBAData::GetCurrentCostTime(), 3);
    // The clock is shared by the whole process, so virtual time must not stay on for the next
    // test.
    eng::Time::Reset();
}

TEST(GameBAData, MilestonesFollowTheirSteps) {
    struct Case {
        int n;
        bool milestone;
    };
    // The rows fit steps that widen: by 1 up to 20, by 5 up to 50, by 10 up to 200 and by 20 above
    // that. So 55 fails although it is a multiple of 5, and 210 although it is a multiple of 10.
    // Zero is no milestone.
    const Case cases[] = {{0, false},   {1, true},    {20, true},   {21, false},  {25, true},   {26, false},
                          {50, true},   {55, false},  {60, true},   {65, false},  {200, true},  {210, false},
                          {220, true},  {230, false}, {240, true},  {1100, true}, {1110, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(GameBAData::IsMilestone(c.n), c.milestone);
    }
}

TEST(GameBAData, RecordsAreWrittenWithTheirFieldsInDeclarationOrder) {
    BAMainStageData main;
    main.stage_id = "12";
    main.stage_form_id = "...";
    main.round = 1;
    main.straight_win = -2;
    main.type = 9;
    main.tile = 72;
    main.layer = 4;
    main.tile_left = 30;
    main.layer_left = 3;
    main.temp = 2;
    main.count = 45;
    main.status = 1;
    main.cost_time = 183;
    main.tool_use = {{"1", 2}};
    // The full text is compared, so a renamed, moved or dropped field fails. Fields never set
    // here, such as is_saved and ad_num, are still written with their defaults, and each tool
    // entry becomes an object with id and num.
    EXPECT_EQ(main.ToJson(),
              R"({"stage_id":"12","stage_form_id":"...","round":1,"straight_win":-2,"type":9,"tile":72,"layer":4,)"
              R"("tile_left":30,"layer_left":3,"temp":2,"count":45,"status":1,"cost_time":183,)"
              R"("tool_use":[{"id":"1","num":2}],"is_saved":false,"is_nonet":false,"ad_num":0})");
    BAStageEventDta stage;
    stage.cost_time = 5;
    stage.tool_id = 2;
    const std::string text = stage.ToJson();
    // rfind with position 0 returns 0 only if the text starts with this piece, so it checks that
    // "key" comes first.
    EXPECT_EQ(text.rfind(R"({"key":"stage_event",)", 0), 0u);
    EXPECT_NE(text.find(R"("cost_time":5,"tool_id":2,"tool_use":[])"), std::string::npos);
    BAPolicyData policy;
    EXPECT_EQ(policy.ToJson(), R"({"status":0})");
    BAPaymentResultData payment;
    // 0.12 has no exact float value. The writer must give the short form 0.12 and not the digits
    // of the nearest float, which begin 0.1199.
    payment.price = 0.12f;
    EXPECT_NE(payment.ToJson().find(R"("price":0.12,)"), std::string::npos);
}

namespace {

// Runs the facade against the fake SDK with a manager in place, so that the events can be read
// back from the device's calls. The fake has to be there before the manager is made.
class GameBADataEvents : public sdktest::SdkGameFixture {
protected:
    void SetUp() override {
        SdkGameFixture::SetUp();
        UseFakeSdk();
        MakeManager();
    }
};

} // namespace

TEST_F(GameBADataEvents, PaymentResultsCarryTheProductRowOrItsFallbacks) {
    // The second argument ends up as order_id and the third as server_order_id. Price and currency
    // are not passed in: 0.99 comes from the product's row.
    GameBAData::ExcutePaymentResult("mahjong_coins_500", "tx", "order", true, 0, "purchase_success");
    GameBAData::ExcutePaymentResult("unknown_product", "", "", false, 7, "payment_failed");
    sdktest::AnalyticsLog analytics(device());
    const auto success = analytics.Events("purchase_success");
    ASSERT_EQ(success.size(), 1u);
    EXPECT_EQ(success[0], R"(purchase_success {"success":true,"price":0.99,"currency":"USD","quantity":1,)"
                          R"("order_id":"tx","server_order_id":"order","product_id":"mahjong_coins_500",)"
                          R"("receipt_id":"","http_code":0,"http_message":"","role_id":"fake-distinct-0001","role_name":"player"})")
        << "without a uid the role id is the analytics distinct id";
    const auto failed = analytics.Events("payment_failed");
    ASSERT_EQ(failed.size(), 1u);
    // An unknown product has no row, so the price falls back to 0.0 while the currency stays USD.
    // The piece ends at http_code, so the fields after it are not checked for the failure.
    EXPECT_NE(failed[0].find(R"({"success":false,"price":0.0,"currency":"USD","quantity":1,"order_id":"",)"
                             R"("server_order_id":"","product_id":"unknown_product","receipt_id":"","http_code":7,)"),
              std::string::npos)
        << failed[0];
}

TEST_F(GameBADataEvents, GiftPricesRoundHalvesAwayFromZeroAndPoliciesGoStraightToTheService) {
    // The price is sent in whole hundredths: 0.125 becomes 12.5 and then 13, where rounding halves
    // to even would give 12. The float holds 0.125 exactly, so this really is a half.
    GameBAData::ExcuteGameTriggerGift("1001", "No Ads", 0.125f, true);
    GameBAData::ExcutePolicyEvent(0);
    GameBAData::ExcutePolicyEvent(1);
    sdktest::AnalyticsLog analytics(device());
    EXPECT_EQ(analytics.Events("game_trigger_gift"),
              std::vector<std::string>{R"(game_trigger_gift {"product_id":"1001","product_name":"No Ads","price":13,"is_first":true})"});
    EXPECT_EQ(analytics.Events("policy"),
              (std::vector<std::string>{R"(policy {"status":0})", R"(policy {"status":1})"}));
}

// Only the pair sent last is remembered. The second call repeats it and is dropped; after the
// interstitial the first pair is new again, which makes three events out of four calls.
TEST_F(GameBADataEvents, ANoShowPairRepeatedInARowIsSentOnce) {
    GameBAData::ExcuteAdNoShow("REWARDED", "Revive");
    GameBAData::ExcuteAdNoShow("REWARDED", "Revive");
    GameBAData::ExcuteAdNoShow("INTER", "Win");
    GameBAData::ExcuteAdNoShow("REWARDED", "Revive");
    sdktest::AnalyticsLog analytics(device());
    EXPECT_EQ(analytics.Count("ad_no_show"), 3);
}

TEST_F(GameBADataEvents, TheFirstThirdAndFifthAdOfTheFirstDaySendAnEvent) {
    datatest::SetUtc(2026, 3, 10, 12);
    // Held by reference, so the setters change the manager's own record and not a copy.
    GPUserData& user = GPUserDataManager::GPUserData();
    user.SetShouldCheckNewUser(true);
    user.SetFirstDayLocalDate(0);
    // Stops the test here if the window is closed, since the counts below would then say nothing
    // about the numbering.
    ASSERT_TRUE(user.IsWithinFirstDayWindow());
    // Six ads are shown: the first, third and fifth send an event, the second, fourth and sixth do
    // not.
    for (int i = 0; i < 6; ++i) {
        GameBAData::CheckExcuteKSAdShow();
    }
    sdktest::AnalyticsLog analytics(device());
    EXPECT_EQ(analytics.Count("ad_show_1"), 1);
    EXPECT_EQ(analytics.Count("ad_show_2"), 0);
    EXPECT_EQ(analytics.Count("ad_show_3"), 1);
    EXPECT_EQ(analytics.Count("ad_show_5"), 1);
    // A day later the window is over. The next ad sends nothing, and the total over all numbers
    // stays at three.
    datatest::SetUtc(2026, 3, 11, 12);
    GameBAData::CheckExcuteKSAdShow();
    EXPECT_EQ(analytics.Events("ad_show_").size(), 3u);
}

TEST_F(GameBADataEvents, MilestoneEventsFollowTheLevelAndTheWins) {
    struct Case {
        int levelIndex;
        int wins;
        std::vector<std::string> calls;
    };
    // The level index counts from zero, so index 8 is reported as level 9, while the wins are used
    // as they are. At 200 the pass event is missing although both tracked events are sent, so it
    // follows a narrower rule of its own. 21 and 210 are no milestones and send nothing.
    const Case cases[] = {
        {8, 9, {"trackEvent Finish_level_9", "logEvent pass_9", "trackEvent Total_Wins_9"}},
        {20, 21, {}},
        {199, 200, {"trackEvent Finish_level_200", "trackEvent Total_Wins_200"}},
        {209, 210, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        device().ClearCalls();
        LevelController::LoadedLevelIndex = c.levelIndex;
        // The total of wins is taken from the player's level number, which is why the wins column
        // is stored there.
        GPUserDataManager::Instance()->SetLevelNum(c.wins);
        GameBAData::ExcuteFinishUniqueLevelAppFlyer();
        GameBAData::ExcuteFinishUniqueLevelFirebase();
        GameBAData::ExcuteFinishTotalWinsAppFlyer();
        std::vector<std::string> calls;
        // Every device call since the clear is collected, not only analytics, so an unexpected
        // call of another kind fails the row too.
        for (const auto& call : device().Calls()) {
            calls.push_back(call.method + " " + eng::native::AsText(call.args.at(0).value));
        }
        EXPECT_EQ(calls, c.calls);
    }
    // A static value that outlives the test, so it is put back to 0 for the tests that follow.
    LevelController::LoadedLevelIndex = 0;
}

TEST_F(GameBADataEvents, LevelEventsNeedTheRealGameAndALevel) {
    eng::LogCapture log;
    GameBAData::ExcuteMainStage(1, 0);
    // Outside the real game the call ends before it writes a line. Once the flag is set it gets as
    // far as the next check, logs the missing level controller and still sends no event.
    EXPECT_FALSE(log.Contains("ExcuteMainStage"));
    GameData::SetBFromStartScene(true);
    GameBAData::ExcuteMainStage(1, 0);
    EXPECT_TRUE(log.Contains("ExcuteMainStage: no level controller"));
    sdktest::AnalyticsLog analytics(device());
    EXPECT_EQ(analytics.Count("main_stage"), 0);
}
