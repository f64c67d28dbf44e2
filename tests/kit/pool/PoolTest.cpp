/*
 * Tests pools of node copies and the static manager that owns them by name. A pool makes its
 * starting copies from a template, switches one on when asked and makes another when none is free.
 * A returned copy is switched off and moved under the manager's container, ready to be handed out
 * again. Callers may reparent or even destroy a copy while they hold it, and the pool has to cope
 * with both.
 */
#include "kit/pool/Pool.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/EngineFixture.h"
#include "engine/data/TestFolder.h"
#include "kit/pool/PoolManager.h"

namespace {

using kit::Pool;
using kit::PoolManager;

class PoolTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PoolManager::Reset();
        m_template = eng::Node::CreateDetached("Tile");
        m_template->AddChild(eng::Node::CreateDetached("visual"));
    }
    void TearDown() override {
        // Drops the pools while m_template is still alive, since the fixture's members are
        // destroyed after TearDown.
        PoolManager::Reset();
        EngineFixture::TearDown();
    }
    // A fixed name means a second call within one test meets the pool made by the first.
    Pool* MakePool(int size) { return PoolManager::AddPool({"Tile_tile_0", m_template.get(), size, nullptr}); }

    std::unique_ptr<eng::Node> m_template;
    eng::test::QuietLog m_log;
};

} // namespace

TEST_F(PoolTest, GetSwitchesOnAFreeCopyOrMakesOneAndReturnedCopiesAreReused) {
    Pool* pool = MakePool(2);
    EXPECT_EQ(pool->Count(), 2);
    EXPECT_EQ(pool->FreeCount(), 2);

    // A set of pointers shows that no copy was handed out twice: three requests must leave three
    // entries.
    std::set<eng::Node*> out;
    for (int i = 0; i < 3; ++i) {
        eng::Node* n = pool->GetPooledObject();
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->activeSelf());
        EXPECT_NE(n->Find("visual"), nullptr) << "a whole copy of the template";
        out.insert(n);
    }
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(pool->Count(), 3) << "the third was made";
    EXPECT_EQ(pool->FreeCount(), 0);

    eng::Node* layer = eng::Node::Create("layer");
    eng::Node* tile = *out.begin();
    // Moved out of the container first, so the parent check below proves that returning brings the
    // copy back.
    ASSERT_TRUE(tile->SetParent(layer));
    pool->ReturnToPool(tile);
    EXPECT_FALSE(tile->activeSelf());
    EXPECT_EQ(tile->parent(), PoolManager::Container());
    // The other two copies are still out, so this is the one free copy and the answer is certain.
    EXPECT_EQ(pool->GetPooledObject(), tile) << "a returned copy is handed out again";
    EXPECT_EQ(pool->Count(), 3);

    // Takes back copies that are still in use, without the caller naming them.
    pool->ReturnToPoolEverything();
    EXPECT_EQ(pool->FreeCount(), 3);
}

TEST_F(PoolTest, ForeignNodesAreRefusedAndCopiesDestroyedElsewhereAreForgotten) {
    // A size of 0 makes no copies up front, so both requests below create one.
    Pool* pool = MakePool(0);
    eng::Node* stranger = eng::Node::Create("stranger");
    pool->ReturnToPool(stranger);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_TRUE(m_log.Contains("'stranger' is not one of its copies"));

    eng::Node* a = pool->GetPooledObject();
    eng::Node* b = pool->GetPooledObject();
    eng::Destroy(a); // destroyed with a level, say
    // Destroy takes effect during the engine's step, so the count is read after it.
    Step();
    EXPECT_EQ(pool->Count(), 1);
    pool->ReturnToPool(b);
    // The pool must hand out b and not the entry of the destroyed copy.
    EXPECT_EQ(pool->GetPooledObject(), b);
}

TEST_F(PoolTest, ManagerKeepsOnePoolPerNameAndDestroyingAPoolDestroysItsCopies) {
    Pool* pool = MakePool(1);
    // The name decides: asking for size 5 gives back the existing pool of 1.
    EXPECT_EQ(MakePool(5), pool);
    EXPECT_EQ(PoolManager::GetPoolByName("Tile_tile_0"), pool);
    eng::Node* copy = pool->GetPooledObject();
    // The weak reference can be asked about the node after its destruction, when the raw pointer
    // must not be used.
    const eng::Ref<eng::Node> ref(copy);
    PoolManager::DestroyPool(pool);
    EXPECT_FALSE(PoolManager::HasPool("Tile_tile_0"));
    EXPECT_EQ(ref.GetAlive(), nullptr);

    // A pool without a template can be added; the failure comes when a copy is asked for.
    Pool* orphan = PoolManager::AddPool({"orphan", nullptr, 0, nullptr});
    EXPECT_EQ(orphan->GetPooledObject(), nullptr);
    EXPECT_TRUE(m_log.Contains("Pool orphan: its template is gone"));
}
