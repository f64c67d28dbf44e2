// The SDK manager: the first component is the instance, and the backend settings come from the environment.
#include "game/sdk/GPSDKMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace {

class GPSDKMgrTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Log::SetConsole(false);
    }
    void TearDown() override {
        ::unsetenv("MAHJONG_REMOTE_URL");
        ::unsetenv("MAHJONG_REMOTE_APP_ID");
        ::unsetenv("MAHJONG_REMOTE_APP_SECRET");
        EngineFixture::TearDown();
    }
};

} // namespace

TEST_F(GPSDKMgrTest, SettingsAreEmptyUnlessTheEnvironmentGivesThemAndTheSecretIsNeverLogged) {
    ::unsetenv("MAHJONG_REMOTE_APP_SECRET");
    auto* plain = eng::Node::Create("A")->AddComponent<GPSDKMgr>();
    EXPECT_EQ(plain->remoteSecret(), "");
    EXPECT_EQ(plain->remoteAppId(), "");

    ::setenv("MAHJONG_REMOTE_URL", "https://backend.example", 1);
    ::setenv("MAHJONG_REMOTE_APP_ID", "app", 1);
    ::setenv("MAHJONG_REMOTE_APP_SECRET", "00000000-1111-2222-3333-444444444444", 1);
    eng::LogCapture log;
    auto* configured = eng::Node::Create("B")->AddComponent<GPSDKMgr>();
    EXPECT_EQ(configured->remoteUrl(), "https://backend.example");
    EXPECT_EQ(configured->remoteAppId(), "app");
    EXPECT_EQ(configured->remoteSecret(), "00000000-1111-2222-3333-444444444444");
    (void)configured->GetBAdjoeNetwork();
    EXPECT_EQ(log.Count("00000000-1111-2222-3333-444444444444"), 0);
}

TEST_F(GPSDKMgrTest, TheFirstComponentIsTheInstanceUntilItIsDestroyed) {
    auto* first = eng::Node::Create("A")->AddComponent<GPSDKMgr>();
    eng::Node::Create("B")->AddComponent<GPSDKMgr>();
    EXPECT_EQ(GPSDKMgr::Instance(), first);
    eng::Destroy(first->node());
    Step();
    EXPECT_EQ(GPSDKMgr::Instance(), nullptr);
}

TEST_F(GPSDKMgrTest, OffTheDeviceTheInstallIsNotFromTheRewardOfferNetwork) {
    auto* sdk = eng::Node::Create("A")->AddComponent<GPSDKMgr>();
    eng::LogCapture log;
    EXPECT_FALSE(sdk->GetBAdjoeNetwork());
    EXPECT_TRUE(log.Contains("networkya   unknown"));
}
