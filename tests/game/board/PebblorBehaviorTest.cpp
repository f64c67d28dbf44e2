// The tile's state: draw order, free tint, submit flags and the effect hooks it forwards.
#include "game/board/PebblorBehavior.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/board/LevelController.h"
#include "game/board/TileViewFactory.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using board::ElementPosition;
using board::InGameGoldenTreeData;
using board::LevelController;
using board::PebblorBehavior;
using board::TileData;
using board::TileEffect;

using board::TileEffectType;

namespace {

/// Records the hooks the tile calls.
class RecordingEffect : public TileEffect {
public:
    // The log is borrowed from the fixture, so entries from several effects stand in one list in
    // the order of the calls.
    explicit RecordingEffect(std::vector<std::string>* log, TileEffectType type = TileEffectType::Crate) : m_log(log) {
        effectType = type;
    }
    void OnCreated(PebblorBehavior&) override { m_log->push_back("created"); }
    void OnDisabled(PebblorBehavior&) override { m_log->push_back("disabled"); }
    void Clear() override { m_log->push_back("clear"); }
    void OnStateChanged(bool free) override { m_log->push_back(free ? "free" : "blocked"); }
    void OnSortingOrderChanged(int order) override { m_log->push_back("order " + std::to_string(order)); }
    // Refuses, as does IsClickAllowed below, so that a false from the tile can be traced to its
    // effect; a cleared tile allows the shuffle again.
    [[nodiscard]] bool IsShuffleAllowed() const override { return false; }
    [[nodiscard]] bool IsClickAllowed() const override { return false; }

private:
    std::vector<std::string>* m_log;
};

class PebblorBehaviorTest : public engtest::EngineFixture {
protected:
    PebblorBehavior* MakeTile() { return eng::Node::Create("Tile")->AddComponent<PebblorBehavior>(); }
    // The effect sits on a node of its own and not on the tile's, which is why replacing it can
    // destroy its node and leave the tile alone.
    RecordingEffect* MakeEffect(TileEffectType type = TileEffectType::Crate) {
        return eng::Node::Create("Effect")->AddComponent<RecordingEffect>(&log, type);
    }
    // The golden tree data is static and would otherwise still be counting in the next test.
    void TearDown() override {
        LevelController::GoldenTreeData.reset();
        EngineFixture::TearDown();
    }

    // One object shared by the tiles of a test, since IsSameType goes by the identity of the kind
    // and not by its numbers.
    std::shared_ptr<const TileData> kind = std::make_shared<TileData>(0, 3);
    std::vector<std::string> log;
};

} // namespace

// The cases fit -100 * (layer + 1) + x - y. For {1, 4, 1} that is -200 + 1 - 4 = -203, and the
// group order is 3 * -203 - 1 = -610. One tile is used throughout, so Init must also replace the
// order of the earlier position.
TEST_F(PebblorBehaviorTest, BoardDrawOrderPutsUpperLayersAndRightColumnsInFront) {
    struct Case {
        ElementPosition position;
        int order;
    };
    const Case cases[] = {{{0, 0, 0}, -100}, {{3, 1, 0}, -98}, {{0, 0, 2}, -300}, {{1, 4, 1}, -203}};
    PebblorBehavior* tile = MakeTile();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.order));
        tile->Init(kind, c.position);
        EXPECT_EQ(tile->BoardSortingOrder(), c.order);
        EXPECT_EQ(tile->GroupSortingOrder(), 3 * c.order - 1);
    }
}

TEST_F(PebblorBehaviorTest, TintFollowsTheFreeStateAndTheEffectHearsOnlyChanges) {
    PebblorBehavior* tile = MakeTile();
    tile->Init(kind, {0, 0, 0});
    tile->ApplyEffect(MakeEffect());
    // Forgets the calls made while the effect was put on, so that the log holds just what the
    // state changes cause.
    log.clear();
    // A tile is blocked after Init, so this changes nothing and the effect stays silent, yet the
    // face must still show the 0.7 tint.
    tile->SetIsClickable(false);
    EXPECT_TRUE(log.empty()) << "no change, no notice";
    EXPECT_EQ(tile->FaceColor().r, 0.7f);
    EXPECT_EQ(tile->FaceColor().a, 1.0f);
    tile->SetIsClickable(true);
    tile->SetIsClickable(true);
    EXPECT_EQ(log, (std::vector<std::string>{"free"}));
    EXPECT_EQ(tile->FaceColor().r, 1.0f);
    tile->SetSortingOrder(1000);
    // Order 1000 is tripled to 3000 for the effect, while the group takes 2999. The factor of
    // three leaves room between neighbouring tiles for what is drawn with each of them.
    EXPECT_EQ(log.back(), "order 3000") << "the effect draws just above its tile";
    EXPECT_EQ(tile->GroupSortingOrder(), 2999);
}

// The old effect must hear that it is disabled before the new one hears that it is created, so the
// two are not attached at once.
TEST_F(PebblorBehaviorTest, EffectReplacedDisabledAndClearedWithItsNode) {
    PebblorBehavior* tile = MakeTile();
    tile->Init(kind, {0, 0, 0});
    RecordingEffect* first = MakeEffect();
    tile->ApplyEffect(first);
    EXPECT_FALSE(tile->IsShuffleAllowed());
    EXPECT_FALSE(tile->IsClickAllowed());
    tile->ApplyEffect(MakeEffect());
    EXPECT_EQ(log, (std::vector<std::string>{"created", "disabled", "created"}));
    // The node is marked for destruction but can still be asked about in this frame, so the
    // pointer is read before any step.
    EXPECT_TRUE(first->node()->IsDestroying());
    // Sets the submitted flag first; without it the check after Clear would pass on a tile that
    // had never been submitted.
    tile->MarkAsSubmitted(false);
    tile->Clear();
    EXPECT_EQ(log.back(), "clear");
    EXPECT_EQ(tile->effect.Get(), nullptr);
    EXPECT_FALSE(tile->IsSubmitted()) << "a pooled tile is no longer submitted";
    EXPECT_TRUE(tile->IsShuffleAllowed());
    EXPECT_FALSE(tile->node()->activeSelf());
}

// Both tiles are submitted, but the count goes up by one: the effect's type decides, and a tile
// without an effect adds nothing.
TEST_F(PebblorBehaviorTest, SubmittingAGoldenTreeTileCountsItOnce) {
    LevelController::GoldenTreeData = std::make_shared<InGameGoldenTreeData>();
    PebblorBehavior* golden = MakeTile();
    golden->Init(kind, {0, 0, 0});
    golden->ApplyEffect(MakeEffect(TileEffectType::GoldenTree));
    PebblorBehavior* plain = MakeTile();
    plain->Init(kind, {1, 0, 0});
    golden->MarkAsSubmitted(false);
    plain->MarkAsSubmitted(false);
    EXPECT_TRUE(golden->IsSubmitted());
    EXPECT_EQ(LevelController::GoldenTreeData->CurrentGoldenTreeCnt(), 1);
    golden->ResetSubmitState();
    EXPECT_FALSE(golden->IsSubmitted());
}

// The id is (first + 1) * second: {0, 3} gives 1 * 3 and {2, 1} gives 3 * 1, both 3. Equal ids
// therefore do not prove a match, and the comparison has to use the shared kind object. A null
// tile matches nothing.
TEST_F(PebblorBehaviorTest, SameTypeNeedsTheSameKindObjectNotTheSameElementId) {
    PebblorBehavior* a = MakeTile();
    PebblorBehavior* b = MakeTile();
    PebblorBehavior* c = MakeTile();
    a->Init(kind, {0, 0, 0});
    b->Init(kind, {1, 0, 0});
    c->Init(std::make_shared<TileData>(2, 1), {2, 0, 0}); // 1 * 3 == 3 * 1
    EXPECT_TRUE(a->IsSameType(b));
    EXPECT_EQ(a->UniqueElementID(), c->UniqueElementID());
    EXPECT_FALSE(a->IsSameType(c));
    EXPECT_FALSE(a->IsSameType(nullptr));
}

TEST_F(PebblorBehaviorTest, TheFaceTakesExactlyTheTintOfItsStateWhateverItHadBefore) {
    // Built by the factory because this test needs the face and background renderers.
    PebblorBehavior* tile = board::TileViewFactory::Create(*kind);
    tile->Init(kind, {0, 0, 0});
    eng::SpriteRenderer* face = tile->IconSpriteRenderer();
    ASSERT_NE(face, nullptr);
    struct Case {
        bool free;
        eng::Color expected;
    };
    // The first case repeats the state from Init and the third repeats the second, so the tint
    // must be written even when the state does not change.
    const Case cases[] = {{false, {0.7f, 0.7f, 0.7f, 1.0f}},
                          {true, {1.0f, 1.0f, 1.0f, 1.0f}},
                          {true, {1.0f, 1.0f, 1.0f, 1.0f}},
                          {false, {0.7f, 0.7f, 0.7f, 1.0f}}};
    const eng::Color backColor{0.3f, 0.2f, 0.1f, 1.0f};
    ASSERT_NE(tile->BackgroundSpriteRenderer(), nullptr);
    tile->BackgroundSpriteRenderer()->SetColor(backColor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free ? "free" : "blocked");
        // A multiplied tint would show here: 0.2 * 0.7 gives 0.14, and the alpha would stay at
        // 0.5. The expected values demand a plain overwrite.
        face->SetColor({0.2f, 0.9f, 0.4f, 0.5f}); // what an asset may have set
        tile->SetIsClickable(c.free);
        EXPECT_EQ(face->color(), c.expected);
        EXPECT_EQ(tile->FaceColor(), c.expected);
        EXPECT_EQ(tile->BackgroundSpriteRenderer()->color(), backColor) << "only the face is tinted";
    }
}
