/*
 * Exercises the free list that ObjectPool keeps for each type, in its two forms: Chip items are
 * plain objects held by shared_ptr, while Spark items are engine components handed out as raw
 * pointers. An item goes out through Allocate, comes back through Recycle, and the newest free one
 * goes out again first. Recycled items are kept up to a cap, 9 by default, and those beyond it are
 * dropped. Both pools are shared by the tests here, so the fixture releases them before and after
 * each one.
 */
#include "framework/core/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

using BrineFramework::IPoolable;
using BrineFramework::ObjectPool;

namespace {

class Chip : public IPoolable {
public:
    [[nodiscard]] bool IsRecycled() const override { return m_recycled; }
    void SetIsRecycled(bool value) override { m_recycled = value; }
    void OnRecycled() override { ++recycledCalls; }

    // Lets a test see whether Recycle ran the hook, and that a refused second Recycle did not run
    // it again.
    int recycledCalls = 0;

private:
    bool m_recycled = false;
};

class Spark : public eng::Component, public IPoolable {
public:
    [[nodiscard]] bool IsRecycled() const override { return m_recycled; }
    void SetIsRecycled(bool value) override { m_recycled = value; }
    void OnRecycled() override {}

private:
    bool m_recycled = false;
};

using ChipPool = ObjectPool<Chip>;
using SparkPool = ObjectPool<Spark>;

class ObjectPoolTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Log::SetConsole(false);
        ChipPool::Instance()->Release();
        SparkPool::Instance()->Release();
    }
    void TearDown() override {
        // The pools are emptied before the base teardown, so free Sparks are dropped while the
        // engine fixture is still up.
        ChipPool::Instance()->Release();
        SparkPool::Instance()->Release();
        EngineFixture::TearDown();
    }

    /// Allocates n chips and recycles them all.
    static void FillChips(int n) {
        // All n chips are held before the first one is recycled. Recycling each straight after its
        // Allocate would hand the same chip out again and leave one free item instead of n.
        std::vector<std::shared_ptr<Chip>> chips;
        for (int i = 0; i < n; ++i) {
            chips.push_back(ChipPool::Instance()->Allocate());
        }
        for (const auto& chip : chips) {
            // A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_TRUE(ChipPool::Instance()->Recycle(chip));
        }
    }
};

} // namespace

TEST_F(ObjectPoolTest, AllocateOnAnEmptyPoolCallsTheCreateMethodAndMarksTheItemInUse) {
    int made = 0;
    ChipPool::Instance()->CreateBy([&] {
        ++made;
        return std::make_shared<Chip>();
    });
    std::shared_ptr<Chip> chip = ChipPool::Instance()->Allocate();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(chip->IsRecycled());
    ASSERT_TRUE(ChipPool::Instance()->Recycle(chip));
    // The local pointer keeps the first chip alive, so equal pointers prove reuse rather than a
    // new object at the same address.
    EXPECT_EQ(ChipPool::Instance()->Allocate(), chip) << "a free item is reused";
    EXPECT_EQ(made, 1);
    // Recycle set the flag, so Allocate has to clear it on reused items too, not just on new ones.
    EXPECT_FALSE(chip->IsRecycled());
}

TEST_F(ObjectPoolTest, FreeItemsComeBackLastInFirstOut) {
    auto a = ChipPool::Instance()->Allocate();
    auto b = ChipPool::Instance()->Allocate();
    ASSERT_TRUE(ChipPool::Instance()->Recycle(a));
    ASSERT_TRUE(ChipPool::Instance()->Recycle(b));
    EXPECT_EQ(ChipPool::Instance()->Allocate(), b);
    EXPECT_EQ(ChipPool::Instance()->Allocate(), a);
}

TEST_F(ObjectPoolTest, RecyclingTwiceKeepsTheItemOnce) {
    auto chip = ChipPool::Instance()->Allocate();
    EXPECT_TRUE(ChipPool::Instance()->Recycle(chip));
    EXPECT_FALSE(ChipPool::Instance()->Recycle(chip));
    EXPECT_EQ(ChipPool::Instance()->CurrentCacheCount(), 1);
    // The refused second call must leave both the free count and the hook count at 1.
    EXPECT_EQ(chip->recycledCalls, 1);
    EXPECT_FALSE(ChipPool::Instance()->Recycle(nullptr));
}

TEST_F(ObjectPoolTest, AFullPoolDropsTheItemAndStillAnswersTrue) {
    // Fills the pool to its default cap of 9, so the next item finds no room.
    FillChips(9);
    auto tenth = std::make_shared<Chip>();
    EXPECT_TRUE(ChipPool::Instance()->Recycle(tenth));
    EXPECT_EQ(ChipPool::Instance()->CurrentCacheCount(), 9);
    // True means the item was accepted, not that it was stored: a dropped item is still flagged
    // and still gets its OnRecycled call.
    EXPECT_TRUE(tenth->IsRecycled());
    EXPECT_EQ(tenth->recycledCalls, 1);
}

TEST_F(ObjectPoolTest, LoweringTheCapTrimsAndACapOfZeroKeepsNothingNew) {
    FillChips(5);
    // Lowering the cap acts at once: of 5 free chips, 2 are dropped.
    ChipPool::Instance()->SetMaxCacheCount(3);
    EXPECT_EQ(ChipPool::Instance()->CurrentCacheCount(), 3);

    ChipPool::Instance()->Release();
    FillChips(5);
    // Zero is a special case. It does not trim the 5 chips already free, yet it leaves no room for
    // a sixth.
    ChipPool::Instance()->SetMaxCacheCount(0);
    EXPECT_EQ(ChipPool::Instance()->MaxCacheCount(), 0);
    EXPECT_EQ(ChipPool::Instance()->CurrentCacheCount(), 5) << "0 trims nothing";
    EXPECT_TRUE(ChipPool::Instance()->Recycle(std::make_shared<Chip>()));
    EXPECT_EQ(ChipPool::Instance()->CurrentCacheCount(), 5) << "and keeps no later item";
}

TEST_F(ObjectPoolTest, ReleaseForgetsTheCapTheCreatorAndTheFreeItems) {
    int made = 0;
    ChipPool::Instance()->CreateBy([&] {
        ++made;
        return std::make_shared<Chip>();
    });
    ChipPool::Instance()->SetMaxCacheCount(4);
    FillChips(2);
    ChipPool::Instance()->Release();
    EXPECT_EQ(ChipPool::Instance()->MaxCacheCount(), 9);
    EXPECT_EQ(ChipPool::Instance()->CurrentCacheCount(), 0);
    // FillChips ran the counting creator, so the count is cleared to show only calls made after
    // Release.
    made = 0;
    EXPECT_NE(ChipPool::Instance()->Allocate(), nullptr);
    EXPECT_EQ(made, 0) << "the default creator is back";
}

TEST_F(ObjectPoolTest, AnEmptyCreatorIsLoggedAndGivesNone) {
    // Replaces the default creator with an empty one, so Allocate on the empty pool has nothing to
    // call and must answer null.
    ChipPool::Instance()->CreateBy({});
    eng::LogCapture log;
    EXPECT_EQ(ChipPool::Instance()->Allocate(), nullptr);
    EXPECT_TRUE(log.Contains("made no item"));
}

TEST_F(ObjectPoolTest, ComponentItemsLiveOnNodesNamedAfterTheirClass) {
    Spark* spark = SparkPool::Instance()->Allocate();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->node()->name(), "Spark");
    ASSERT_TRUE(SparkPool::Instance()->Recycle(spark));
    EXPECT_EQ(SparkPool::Instance()->Allocate(), spark);
}

TEST_F(ObjectPoolTest, DroppedAndTrimmedComponentItemsLoseTheirNodes) {
    std::vector<Spark*> sparks;
    // Ten are out at the same time, so they are ten different components, one more than the
    // default cap can take back.
    for (int i = 0; i < 10; ++i) {
        sparks.push_back(SparkPool::Instance()->Allocate());
    }
    std::vector<eng::Ref<eng::Node>> nodes;
    for (Spark* s : sparks) {
        // The Ref is taken before Recycle, because the tenth Spark is dropped there and loses its
        // node. A Ref turns false once its node is destroyed and does not keep it alive.
        nodes.emplace_back(s->node());
        ASSERT_TRUE(SparkPool::Instance()->Recycle(s));
    }
    SparkPool::Instance()->SetMaxCacheCount(3);
    // Gives the engine a frame to finish the destruction before the Refs are read.
    Step();
    int alive = 0;
    for (const auto& n : nodes) {
        alive += n ? 1 : 0;
    }
    // Ten come back, the cap of 9 drops one, and the cap of 3 trims six more: 10 - 1 - 6 = 3.
    EXPECT_EQ(alive, 3);
    EXPECT_FALSE(nodes[9]) << "the tenth did not fit";
    EXPECT_EQ(SparkPool::Instance()->CurrentCacheCount(), 3);
}

TEST_F(ObjectPoolTest, AComponentDestroyedWhileFreeIsNeverHandedOutAgain) {
    Spark* first = SparkPool::Instance()->Allocate();
    Spark* second = SparkPool::Instance()->Allocate();
    ASSERT_TRUE(SparkPool::Instance()->Recycle(first));
    ASSERT_TRUE(SparkPool::Instance()->Recycle(second));
    // second was recycled last and would be handed out next. No frame passes after the
    // destruction, so the pool itself must notice the dead item: the count falls from 2 to 1 and
    // Allocate goes on to first.
    eng::Destroy(second->node());
    EXPECT_EQ(SparkPool::Instance()->CurrentCacheCount(), 1);
    EXPECT_EQ(SparkPool::Instance()->Allocate(), first);
    EXPECT_EQ(SparkPool::Instance()->CurrentCacheCount(), 0);
}
