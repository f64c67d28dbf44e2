// A watched revive ad revives the lost level: the dock's tiles go back and the revive is reported.
#include "game/sdk/GPSDKCallbackHandler.h"

#include <gtest/gtest.h>

#include "engine/native/FakeDevice.h"
#include "engine/native/HostDelivery.h"
#include "game/app/data/GameData.h"
#include "game/board/LevelSceneFixture.h"
#include "game/flow/GameController.h"
#include "game/sdk/FakeSdk.h"
#include "game/sdk/GPSDKMgr.h"
#include "game/sdk/GameSDKCallbackListener.h"

using flow::GameController;

using board::ElementPosition;
using board::LevelController;

using Marrowlight::GameSDK::FakeSdk;
using Marrowlight::GameSDK::GPSDKMgr;
using app::GameData;

namespace {

using boardtest::Block;
using boardtest::MakeLevel;

// Runs the revive reward against a real level scene, since the grant needs a level, a dock and a
// game controller at the same time. The test fills part of the dock, plays a rewarded ad through
// the manager and lets the fake SDK answer it. It then checks that the dock is empty and searches
// the recorded native calls for the revive report. The bridge, host delivery and start-scene flag
// are global, so TearDown resets them for the next test.
class GPSDKCallbackHandlerRevive : public boardtest::LevelSceneFixture {
protected:
    void TearDown() override {
        (void)eng::native::NativeBridge::Install(nullptr);
        eng::native::HostDelivery::Reset();
        GameData::SetBFromStartScene(false);
        LevelSceneFixture::TearDown();
        // Tweens go last, after the scene they may still be moving has been taken down.
        eng::Tweens::Main().Reset();
    }
};

} // namespace

TEST_F(GPSDKCallbackHandlerRevive, ARevivalAdReturnsTheDockAndReportsTheRevive) {
    eng::native::HostDelivery::Reset();
    Marrowlight::GameSDK::GameSDKCallbackListener::RegisterWithHost();
    auto owned = std::make_unique<eng::native::FakeDevice>();
    // The bridge takes ownership below, so this reference is taken first. It stays usable while
    // the bridge holds the device, which lasts until TearDown.
    eng::native::FakeDevice& device = *owned;
    device.Attach(engine());
    (void)eng::native::NativeBridge::Install(std::move(owned));
    FakeSdk::Install(device);

    Build({MakeLevel({Block(5, 2), Block(6, 3)})});
    Lay(0, {{"ABCDE", "FGHIJ"}, {"AABBCC", "DDEEFF", "GGHHII"}});
    for (const ElementPosition& p : std::vector<ElementPosition>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}) {
        LevelController::SubmitElement(*LevelController::GetTile(p));
    }
    // Gives the submitted tiles time to settle in the dock before they are counted.
    StepTime(1.0);
    ASSERT_EQ(dock->GetOccupiedTileIndices().size(), 3u);
    // Without a controller the grant would fail, and the dock would keep its three tiles.
    eng::Node::Create("GameController")->AddComponent<GameController>();
    GameData::SetBFromStartScene(true);

    GPSDKMgr* mgr = eng::Node::Create(GPSDKMgr::OBJECT_NAME)->AddComponent<GPSDKMgr>();
    mgr->InitAdSdk();
    mgr->InitAdsBeforeLoad();
    mgr->LoadRewardAd();
    // The load has to be answered before the show, or there would be no ad to play.
    Step(3);
    // Code 1 selects the revive reward.
    mgr->PlayRewardedAd("Revive", 1);
    // Long enough for both the ad's answers and the tiles' way back to the board.
    StepTime(2.0);
    EXPECT_TRUE(dock->GetOccupiedTileIndices().empty());
    bool revived = false;
    for (const auto& call : device.CallsOf("logEvent")) {
        // The event name and its JSON text are the two arguments. The size is checked first
        // because an event without parameters carries only its name. The status is looked for as
        // plain text, so the JSON must be written without a space after the colon.
        if (call.args.size() == 2 && eng::native::AsText(call.args[0].value) == "main_stage" &&
            eng::native::AsText(call.args[1].value).find(R"("status":6)") != std::string::npos) {
            revived = true;
        }
    }
    EXPECT_TRUE(revived);
}
