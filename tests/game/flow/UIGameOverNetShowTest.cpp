// The network notice: each mark shows with its state, the text names the weak network first.
#include "game/flow/UIGameOverNetShow.h"

#include <gtest/gtest.h>

#include "framework/localization/LocalizeMgr.h"
#include "framework/modules/resource/ViewAsset.h"
#include "game/flow/CoinPanelFixture.h"

using flow::UIGameOverNetShow;

namespace {

using Json = nlohmann::ordered_json;

// Builds the notice alone from a small view tree, so the test needs neither a page nor a real
// network state.
class UIGameOverNetShowTest : public flowtest::CoinPanelFixture {
protected:
    UIGameOverNetShow* Notice() {
        // The component's fields name the children they refer to, so a child renamed here must be
        // renamed in the matching field too.
        const Json tree = Json::parse(R"({"name": "Notice", "components": [
            {"type": "UIGameOverNetShow", "leakNetObj": "leak", "noNetObj": "lost", "hintLb": "hint"}],
            "children": [{"name": "leak"}, {"name": "lost"}, {"name": "hint", "components": [{"type": "Text"}]}]})");
        eng::Node* holder = eng::SceneManager::GetActiveScene().AddRoot(eng::Node::CreateDetached("Holder"));
        eng::Node* node = BrineFramework::ViewAsset(tree).Instantiate(holder);
        return node != nullptr ? node->GetComponent<UIGameOverNetShow>() : nullptr;
    }
};

} // namespace

TEST_F(UIGameOverNetShowTest, EachMarkFollowsItsFlagAndTheTextNamesTheWeakNetworkFirst) {
    UIGameOverNetShow* notice = Notice();
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->HintLb(), nullptr);
    struct Case {
        bool lost, leak;
        const char* term;
    };
    // A weak network decides the text whatever the lost flag says. Otherwise the disconnected text
    // is used, even when neither flag is set.
    const Case cases[] = {{true, false, "UINetworkDisconnectedDes2"}, {false, true, "UINetworkDisconnectedDes1"},
                          {true, true, "UINetworkDisconnectedDes1"}, {false, false, "UINetworkDisconnectedDes2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lost) + std::to_string(c.leak));
        // One notice goes through all the cases, so each call must also switch off what the one
        // before left on: the lost mark is on after the first case and has to be off in the
        // second.
        notice->RefreshNetShow(c.lost, c.leak);
        EXPECT_EQ(notice->NoNetObj()->activeSelf(), c.lost);
        EXPECT_EQ(notice->LeakNetObj()->activeSelf(), c.leak);
        EXPECT_EQ(notice->HintLb()->text(), BrineFramework::LocalizeMgr::GetString(c.term));
    }
}
