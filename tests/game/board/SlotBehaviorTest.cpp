// A dock slot: its anchor, the temporary slots' geometry and the slot move with its settled occupant.
#include "game/board/SlotBehavior.h"

#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

using board::SlotBehavior;

namespace {

// Exercises dock slots built straight onto fresh scene nodes, with no level around them. SlotAt
// makes each slot at y -4 with a given sort order, and the tests then extend, move or initialise
// it and read back its anchor, scale and order. Moves are tweened, so a test has to step frames or
// time before it checks a result. The main tween set is static, which is why TearDown resets it
// between tests.
class SlotBehaviorTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engtest::RunTweensEachFrame();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        eng::Tweens::Main().Reset();
    }
    static SlotBehavior* SlotAt(float x, int order) {
        eng::Node* n = eng::Node::Create("Slot");
        n->transform().SetPosition({x, -4.0f, 0.0f});
        auto* slot = n->AddComponent<SlotBehavior>();
        slot->spriteSortOrder = order;
        return slot;
    }
};

} // namespace

TEST_F(SlotBehaviorTest, TemporarySlotsContinueTheLastTwoAnchorsSpacing) {
    SlotBehavior* a = SlotAt(-3.0f, 30);
    SlotBehavior* b = SlotAt(-2.0f, 35);
    SlotBehavior* c = SlotAt(-1.0f, 40);
    std::vector<SlotBehavior*> slots{a, b, c};
    for (int k = 0; k < 3; ++k) {
        // The last slot goes in first and its left neighbour second, and each result is pushed
        // back to feed the next round. From -1 and -2 comes 0, then from 0 and -1 comes 1.
        slots.push_back(SlotBehavior::GetTempSlot(*slots.back(), *slots[slots.size() - 2]));
    }
    const float expected[] = {0.0f, 1.0f, 2.0f};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const SlotBehavior* temp = slots[static_cast<std::size_t>(3 + k)];
        EXPECT_EQ(temp->AnchorPosition(), (eng::Vec3{expected[k], -4.0f, 0.0f}));
        EXPECT_TRUE(temp->isTemp);
        EXPECT_EQ(temp->Scale, eng::Vec3::One());
        EXPECT_EQ(temp->spriteSortOrder, 45 + 5 * k);
        EXPECT_EQ(temp->node()->parent(), nullptr) << "at the scene root";
        EXPECT_EQ(temp->node()->name(), "Temp Slot");
    }
}

TEST_F(SlotBehaviorTest, AMovingSlotCarriesItsSettledOccupantOntoItsAnchor) {
    SlotBehavior* slot = SlotAt(0.0f, 10);
    slot->offset = {0.0f, 0.5f, 0.0f};
    eng::Node* occupant = eng::Node::Create("Tile");
    // The occupant starts at the slot's bare position although the slot has an offset, so the
    // checks below pass only if the move itself places it.
    occupant->transform().SetPosition({0.0f, -4.0f, 0.0f});
    slot->ChangePosition({2.0f, -4.0f, 0.0f}, occupant);
    // The move must still be running after three frames and be over after a further 0.1 s.
    Step(3);
    EXPECT_TRUE(slot->IsMoving());
    EXPECT_EQ(occupant->transform().position(), slot->AnchorPosition()) << "kept on the anchor every frame";
    StepTime(0.1);
    EXPECT_FALSE(slot->IsMoving());
    EXPECT_EQ(slot->Position(), (eng::Vec3{2.0f, -4.0f, 0.0f}));
    EXPECT_EQ(occupant->transform().position(), slot->AnchorPosition());
}

TEST_F(SlotBehaviorTest, InitPlacesTheSlotAndSetsItsSizeAndOrder) {
    SlotBehavior* slot = SlotAt(0.0f, 10);
    eng::Node* visual = eng::Node::Create("Visuals", slot->node());
    eng::Node* outline = eng::Node::Create("Outline", visual);
    slot->visuals = visual;
    slot->outlineImage = outline;
    slot->Init(7, {3.5f, -4.0f, 0.0f}, {1.2f, 0.9f, 0.0f});
    EXPECT_EQ(slot->Position(), (eng::Vec3{3.5f, -4.0f, 0.0f}));
    EXPECT_EQ(slot->AnchorPosition(), slot->Position()) << "the anchor moves with its slot";
    // The visual's scale is a uniform 0.9, z included, although the size passed in has z 0; Scale
    // keeps that size unchanged.
    EXPECT_EQ(visual->transform().localScale(), (eng::Vec3{0.9f, 0.9f, 0.9f}));
    EXPECT_EQ(slot->Scale, (eng::Vec3{1.2f, 0.9f, 0.0f}));
    EXPECT_FALSE(outline->activeSelf());
    EXPECT_EQ(slot->spriteSortOrder, 45);
}
