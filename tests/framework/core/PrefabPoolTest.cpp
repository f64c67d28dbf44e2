/*
 * Tests pools of prefab copies. CreatePool parks copies under one inactive container node, Spawn
 * takes the oldest parked copy or clones a new one, and Recycle parks a copy again behind the
 * others. The static calls share one pool component, reached through Instance(), and use the
 * prefab to find the right copies. The prefabs are detached nodes owned by the fixture, so they
 * survive an engine reset within a test.
 */
#include "framework/core/PrefabPool.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/ObjectPoolExtensions.h"

using BrineFramework::ObjectPoolExtensions;
using BrineFramework::PoolInitMode;
using BrineFramework::PrefabPool;

namespace {

class Marker : public eng::Component {
public:
    int value = 7;
};

class PrefabPoolTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Log::SetConsole(false);
        coin = eng::Node::CreateDetached("Coin");
        coin->AddComponent<Marker>();
        gem = eng::Node::CreateDetached("Gem");
    }
    void TearDown() override {
        // The prefabs are freed after the engine fixture has gone down, so they outlive the pool
        // that was given their addresses.
        EngineFixture::TearDown();
        coin.reset();
        gem.reset();
    }

    std::unique_ptr<eng::Node> coin;
    std::unique_ptr<eng::Node> gem;
};

} // namespace

TEST_F(PrefabPoolTest, InstanceMakesThePoolNodeWithAnInactiveContainer) {
    PrefabPool* pool = PrefabPool::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->node()->name(), "[ObjectPool]");
    ASSERT_NE(pool->Container(), nullptr);
    EXPECT_EQ(pool->Container()->name(), "[PoolContainer]");
    EXPECT_EQ(pool->Container()->parent(), pool->node());
    // An inactive parent keeps each parked copy out of the active hierarchy, whatever the copy's
    // own flag says.
    EXPECT_FALSE(pool->Container()->activeSelf());
    EXPECT_EQ(PrefabPool::Instance(), pool);
}

TEST_F(PrefabPoolTest, SpawnTakesTheOldestFreeCopyAndPlacesItUnderTheParent) {
    PrefabPool::CreatePool(coin.get(), 2);
    // The list is copied before Spawn, so free[0] still names the oldest copy after it has left
    // the pool.
    const std::vector<eng::Node*> free = PrefabPool::GetPooled(coin.get());
    ASSERT_EQ(free.size(), 2U);
    EXPECT_FALSE(free[0]->activeInHierarchy());

    eng::Node* board = eng::Node::Create("Board");
    eng::Node* copy = PrefabPool::Spawn(coin.get(), board, {1, 2, 0}, eng::Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(copy, free[0]);
    EXPECT_EQ(copy->parent(), board);
    // The position passed to Spawn is local to the parent, not a world position.
    EXPECT_EQ(copy->transform().localPosition(), eng::Vec3(1, 2, 0));
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(PrefabPool::CountPooled(coin.get()), 1);
    EXPECT_EQ(PrefabPool::CountSpawned(coin.get()), 1);
}

TEST_F(PrefabPoolTest, ARecycledCopyWaitsInTheContainerBehindOlderOnes) {
    PrefabPool::CreatePool(coin.get(), 1);
    eng::Node* first = PrefabPool::Spawn(coin.get());
    // The single parked copy is already out, so this call has to clone.
    eng::Node* made = PrefabPool::Spawn(coin.get());
    EXPECT_NE(made, first) << "an empty pool makes a new copy";
    // made goes back first although it is the younger copy: the queue follows the order of return,
    // not of creation, so the next Spawn gives made.
    PrefabPool::Recycle(made);
    PrefabPool::Recycle(first);
    EXPECT_EQ(made->parent(), PrefabPool::Instance()->Container());
    EXPECT_EQ(PrefabPool::CountSpawned(coin.get()), 0);
    EXPECT_EQ(PrefabPool::GetPooled(coin.get()), (std::vector<eng::Node*>{made, first}));
    EXPECT_EQ(PrefabPool::Spawn(coin.get()), made);
}

TEST_F(PrefabPoolTest, RecyclingThePrefabIsRefusedAndStrangersAreDestroyed) {
    PrefabPool::CreatePool(coin.get(), 1);
    eng::LogCapture log;
    PrefabPool::Recycle(coin.get());
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "ObjectPool: 你正在尝试回收预制体 Coin，该行为不被支持！"), 1);

    // The pool never spawned this node, so Recycle destroys it instead of parking it.
    eng::Ref<eng::Node> stranger(eng::Node::Create("Stranger"));
    PrefabPool::Recycle(stranger.Get());
    // A parked copy is not out on loan either, but it must be spared; otherwise a second Recycle
    // of the same copy would destroy a pooled one.
    eng::Ref<eng::Node> parked(PrefabPool::GetPooled(coin.get()).front());
    PrefabPool::Recycle(parked.Get());
    Step();
    EXPECT_FALSE(stranger);
    EXPECT_TRUE(parked) << "a copy already in the container stays";
    EXPECT_EQ(PrefabPool::CountPooled(coin.get()), 1);
}

TEST_F(PrefabPoolTest, ACopyDestroyedElsewhereIsSkipped) {
    PrefabPool::CreatePool(coin.get(), 2);
    const std::vector<eng::Node*> free = PrefabPool::GetPooled(coin.get());
    // Destroying a parked copy behind the pool's back leaves a dead entry at the front, which both
    // the count and Spawn have to pass over.
    eng::Destroy(free[0]);
    Step();
    EXPECT_EQ(PrefabPool::CountPooled(coin.get()), 1);
    EXPECT_EQ(PrefabPool::Spawn(coin.get()), free[1]);
}

TEST_F(PrefabPoolTest, AnUnpooledPrefabIsCopiedButNotRecorded) {
    eng::Node* copy = PrefabPool::Spawn(gem.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Gem(Clone)");
    // gem has no pool, so the copy is live but not counted as spawned.
    EXPECT_EQ(PrefabPool::CountSpawned(gem.get()), 0);
}

TEST_F(PrefabPoolTest, RecycleAllAndDestroyAllReachTheRightCopies) {
    // A size of 0 parks no copies but still makes the prefab known, so the spawns below are
    // recorded.
    PrefabPool::CreatePool(coin.get(), 0);
    PrefabPool::CreatePool(gem.get(), 0);
    PrefabPool::Spawn(coin.get());
    PrefabPool::Spawn(coin.get());
    eng::Ref<eng::Node> gemCopy(PrefabPool::Spawn(gem.get()));
    // Takes back the two coins only; the gem copy stays out.
    PrefabPool::RecycleAll(coin.get());
    EXPECT_EQ(PrefabPool::CountPooled(coin.get()), 2);
    EXPECT_EQ(PrefabPool::CountSpawned(gem.get()), 1);

    // Reaches parked and spawned copies alike: the two coins in the container and the gem that is
    // still out.
    PrefabPool::DestroyAll();
    Step();
    EXPECT_EQ(PrefabPool::CountAllPooled(), 0);
    EXPECT_EQ(PrefabPool::CountSpawned(gem.get()), 0);
    EXPECT_FALSE(gemCopy);
}

TEST_F(PrefabPoolTest, ASecondPoolOnAnotherNodeRemovesItsOwnNode) {
    PrefabPool* first = PrefabPool::Instance();
    eng::Ref<eng::Node> other(eng::Node::Create("Other"));
    // The first pool stays the instance. The newcomer takes its whole node down with it, not just
    // the component, so a pool should not share a node with other things.
    other->AddComponent<PrefabPool>();
    Step();
    EXPECT_FALSE(other);
    EXPECT_EQ(PrefabPool::Instance(), first);
}

TEST_F(PrefabPoolTest, PresetPoolsAreMadeAtTheChosenMoment) {
    // Holds the parked counts expected right after activation and after one more frame.
    struct Case {
        PoolInitMode mode;
        int afterAwake;
        int afterStart;
    };
    for (const Case& c :
         {Case{PoolInitMode::Awake, 3, 3}, Case{PoolInitMode::Start, 0, 3}, Case{PoolInitMode::Manually, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each mode needs an engine without a pool from the previous round, since a second pool
        // would remove itself.
        engtest::ResetEngine();
        eng::Node* node = eng::Node::Create("Pools");
        // The node stays inactive while the fields are set, because Awake runs on activation and
        // must already see the mode and the presets.
        node->SetActive(false);
        auto* pool = node->AddComponent<PrefabPool>();
        pool->poolInitMode = c.mode;
        pool->presetPools.push_back({3, coin.get()});
        node->SetActive(true);
        EXPECT_EQ(PrefabPool::CountPooled(coin.get()), c.afterAwake);
        // Start runs within this frame: that mode goes from 0 to 3 copies, while Manually stays at
        // 0.
        Step();
        EXPECT_EQ(PrefabPool::CountPooled(coin.get()), c.afterStart);
    }
}

TEST_F(PrefabPoolTest, NeverDestroyKeepsThePoolAcrossSceneLoads) {
    eng::Node* node = eng::Node::Create("Pools");
    node->SetActive(false);
    // Set before activation, as the test expects the node to have moved to the kept scene without
    // a frame passing.
    node->AddComponent<PrefabPool>()->neverDestroy = true;
    node->SetActive(true);
    EXPECT_EQ(node->scene(), &eng::SceneManager::KeptScene());
}

TEST_F(PrefabPoolTest, ComponentReceiversSpawnAndRecycleTheirNodes) {
    // The component stands for the node it sits on: the whole Coin node is copied, and the caller
    // gets the Marker of the copy.
    const Marker* prefab = coin->GetComponent<Marker>();
    ObjectPoolExtensions::CreatePool(prefab, 1);
    Marker* spawned = ObjectPoolExtensions::Spawn(prefab);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->value, 7);
    EXPECT_EQ(ObjectPoolExtensions::GetSpawned(prefab), std::vector<Marker*>{spawned});
    ObjectPoolExtensions::Recycle(spawned);
    EXPECT_EQ(ObjectPoolExtensions::CountPooled(prefab), 1);
}
