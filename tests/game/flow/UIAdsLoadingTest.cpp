// The ad-loading page: it registers with the SDK callback handler when the scene sets up its pages, hides on
// the handler's notice, and leaves the handler when it is destroyed.
#include "game/flow/UIAdsLoading.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/flow/GameFlowFixture.h"
#include "game/sdk/GPSDKCallbackHandler.h"
#include "game/sdk/GPSDKMgr.h"

using flow::UIAdsLoading;

using Marrowlight::GameSDK::GPSDKCallbackHandler;
using Marrowlight::GameSDK::GPSDKMgr;

namespace {

class UIAdsLoadingTest : public flowtest::GameFlowFixture {
protected:
    /// The SDK manager with its callback handler, kept across the scene load as the first scene keeps it.
    static GPSDKMgr& Manager() {
        eng::Node* node = eng::Node::Create(GPSDKMgr::OBJECT_NAME);
        eng::DontDestroyOnLoad(node);
        GPSDKMgr* mgr = node->AddComponent<GPSDKMgr>();
        mgr->RegisterAdsEvent();
        return *mgr;
    }
};

} // namespace

TEST_F(UIAdsLoadingTest, TheScenesPageRegistersHidesOnTheHandlersNoticeAndLeavesWhenDestroyed) {
    GPSDKMgr& mgr = Manager();
    GPSDKCallbackHandler* handler = mgr.GetCallbackHandler();
    ASSERT_NE(handler, nullptr);
    Boot(true, 20);
    UIAdsLoading* page = kit::PageManager::GetPage<UIAdsLoading>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsRegistered());
    EXPECT_EQ(handler->OnHideAdsLoading.Count(), 1U);
    EXPECT_EQ(handler->OnShowGiftBagDlg.Count(), 1U);
    UIAdsLoading::Show();
    Step();
    ASSERT_TRUE(UIAdsLoading::IsShowing());
    mgr.TriggerJavaDataCallback("AdNotLoaded", "", ""); // a routed key the manager's own rules leave alone
    Step();
    EXPECT_FALSE(UIAdsLoading::IsShowing()) << "hidden by the handler's notice";
    eng::Destroy(page->node());
    Step();
    EXPECT_EQ(handler->OnHideAdsLoading.Count(), 0U);
    EXPECT_EQ(handler->OnShowGiftBagDlg.Count(), 0U);
    mgr.TriggerJavaDataCallback("AdNotLoaded", "", ""); // no listener left to reach the destroyed page
}
