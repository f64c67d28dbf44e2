// The badge: listens from creation when its key is set, follows its counter, stops listening when destroyed.
#include "game/app/RedDotUI.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/scene/Node.h"
#include "framework/reddot/RedDotMgr.h"

using app::RedDotUI;

namespace {

// Drives badges through the shared RedDotMgr and reads back each badge's count and its node's
// active state. The Badge helper sets the key while the node is still inactive, so activation is
// when the component first meets its key. The manager outlives each badge and no test here resets
// it, so the tests use separate keys to stay independent of each other.
class RedDotUITest : public engtest::EngineFixture {
protected:
    /// A badge whose key is set before it is created, as a view asset does.
    static RedDotUI* Badge(const std::string& key) {
        eng::Node* node = eng::Node::Create("Badge");
        node->SetActive(false);
        auto* badge = node->AddComponent<RedDotUI>();
        badge->redDotKey = key;
        node->SetActive(true);
        return badge;
    }
};

} // namespace

TEST_F(RedDotUITest, FollowsItsCounterAndKeepsListeningWhileHidden) {
    RedDotUI* badge = Badge("Test/Badge/a");
    EXPECT_TRUE(badge->node()->activeSelf()) << "the asset's state stays until the first change";
    RedDotMgr::Instance().ChangeValue("Test/Badge/a", 3);
    EXPECT_TRUE(badge->Show());
    EXPECT_EQ(badge->Count(), 3);
    EXPECT_TRUE(badge->node()->activeSelf());
    // Zero deactivates the badge's own node. The change to 2 that follows can only bring it back
    // if the badge still listens while inactive.
    RedDotMgr::Instance().ChangeValue("Test/Badge/a", 0);
    EXPECT_FALSE(badge->node()->activeSelf());
    RedDotMgr::Instance().ChangeValue("Test/Badge/a", 2);
    EXPECT_TRUE(badge->node()->activeSelf());
    EXPECT_EQ(badge->Count(), 2);
}

TEST_F(RedDotUITest, ADestroyedBadgeStopsListening) {
    RedDotUI* badge = Badge("Test/Badge/b");
    eng::Destroy(badge->node());
    // The frame lets the engine carry out the destruction before the counter changes.
    Step();
    RedDotMgr::Instance().ChangeValue("Test/Badge/b", 5); // would reach a freed badge
    RedDotUI* other = Badge("Test/Badge/b");
    RedDotMgr::Instance().ChangeValue("Test/Badge/b", 1);
    EXPECT_EQ(other->Count(), 1);
}

TEST_F(RedDotUITest, RegisteringAKeyShowsItsValueAndDropsTheOldKey) {
    RedDotMgr::Instance().ChangeValue("Test/Badge/d", 4);
    RedDotUI* badge = Badge("Test/Badge/c");
    badge->RegisterRedDotNode("Test/Badge/d");
    EXPECT_EQ(badge->Count(), 4);
    EXPECT_TRUE(badge->node()->activeSelf());
    // The old key drops to zero while the new one stays at 4, so a badge still tied to the old key
    // would hide here.
    RedDotMgr::Instance().ChangeValue("Test/Badge/c", 0);
    EXPECT_TRUE(badge->node()->activeSelf()) << "no longer listening to the old key";
}

TEST_F(RedDotUITest, WithoutAKeyOnlySetCountDrivesIt) {
    RedDotUI* badge = Badge("");
    badge->SetCount(0);
    EXPECT_FALSE(badge->node()->activeSelf());
    badge->SetCount(7);
    EXPECT_TRUE(badge->node()->activeSelf());
    EXPECT_EQ(badge->Count(), 7);
}
