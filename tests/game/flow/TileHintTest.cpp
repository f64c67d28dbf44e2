// The idle tile hint: every hint tile pulses, the first three carry a marker that follows the pulse, and the
// hide puts everything back.
#include "game/flow/TileHint.h"

#include <gtest/gtest.h>

#include "game/flow/GameFlowFixture.h"

using flow::TileHint;

using board::LevelController;
using board::PebblorBehavior;

namespace {

// Each test adds a hint node of its own to the booted scene and drives it either directly or
// through the static ShowCurrent and HideCurrent. Showing moves markers from the hint node onto
// tiles and starts the pulse; hiding has to undo both, so parents and scales are compared before,
// during and after.
class TileHintTest : public flowtest::GameFlowFixture {
protected:
    /// A hint node with markers eff0..eff3 (one more than is used).
    TileHint* MakeHint() {
        // The node joins the active scene, so a test has to boot before it calls this.
        eng::Node* node = eng::SceneManager::GetActiveScene().AddRoot(eng::Node::CreateDetached("TileHint"));
        for (int i = 0; i < TileHint::MARKERS + 1; ++i) {
            node->AddChild(eng::Node::CreateDetached("eff" + std::to_string(i)));
        }
        // Added after the markers, so they are already there when the component starts; the step
        // that follows lets it hide them.
        auto* hint = node->AddComponent<TileHint>();
        Step();
        return hint;
    }
};

} // namespace

TEST_F(TileHintTest, HintTilesPulseAndTheFirstThreeCarryAMarker) {
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    TileHint* hint = MakeHint();
    ASSERT_EQ(hint->EffList().size(), 4u);
    for (const auto& marker : hint->EffList()) {
        EXPECT_FALSE(marker->activeSelf()) << "hidden once at the start";
    }
    const std::vector<PebblorBehavior*> expected = LevelController::GetHintTiles();
    ASSERT_FALSE(expected.empty());
    // Recorded before ShowEff, since the pulse changes the very scales that HideEff must restore.
    std::vector<eng::Vec3> scales;
    for (PebblorBehavior* tile : expected) {
        scales.push_back(tile->node()->transform().localScale());
    }
    ASSERT_TRUE(hint->ShowEff());
    EXPECT_TRUE(TileHint::IsShown());
    ASSERT_EQ(hint->TargetList().size(), expected.size());
    for (std::size_t i = 0; i < hint->EffList().size(); ++i) {
        SCOPED_TRACE(i);
        eng::Node* marker = hint->EffList()[i].Get();
        // With two hint tiles, markers 0 and 1 are used while 2 and 3 stay hidden under the hint
        // node; with four tiles, marker 3 is still left over.
        const bool used = i < expected.size() && i < TileHint::MARKERS;
        EXPECT_EQ(marker->activeSelf(), used);
        EXPECT_EQ(marker->parent() == hint->node(), !used);
        if (used) {
            EXPECT_EQ(marker->parent(), expected[i]->GetVisualTransform());
            EXPECT_NEAR(marker->transform().localPosition().x, 0.0f, 1e-4f);
        }
    }
    StepTime(0.6); // past the pulse's first wait, into its first growth
    bool pulsing = false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // One changed scale is enough to show that the pulse runs.
        pulsing = pulsing || !(expected[i]->node()->transform().localScale() == scales[i]);
    }
    EXPECT_TRUE(pulsing);

    hint->HideEff();
    EXPECT_FALSE(TileHint::IsShown());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Compared exactly, so a scale that is merely close to the old one fails.
        EXPECT_TRUE(expected[i]->node()->transform().localScale() == scales[i]) << "the pulse ends where it began";
    }
    for (const auto& marker : hint->EffList()) {
        EXPECT_FALSE(marker->activeSelf());
        EXPECT_EQ(marker->parent(), hint->node());
    }
}

TEST_F(TileHintTest, WithNoLevelNothingShowsAndTheFlowsCallsReachTheLiveHint) {
    Boot(false);
    TileHint* hint = MakeHint();
    // Clearing the flag is enough to make both ways of showing the hint refuse.
    LevelController::isLevelLoaded = false;
    EXPECT_FALSE(hint->ShowEff());
    EXPECT_FALSE(TileHint::ShowCurrent());
    EXPECT_FALSE(hint->EffList()[0]->activeSelf());
    ASSERT_TRUE(WaitPlayable());
    EXPECT_TRUE(TileHint::ShowCurrent());
    // The static call was given no node, so targets in this hint's list prove that it found the
    // one made here.
    EXPECT_FALSE(hint->TargetList().empty()) << "the level flow's call lights the live hint node";
    TileHint::HideCurrent();
    EXPECT_FALSE(hint->EffList()[0]->activeSelf());
}
