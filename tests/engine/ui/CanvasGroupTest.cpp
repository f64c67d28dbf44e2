/*
 * Nests three groups above a plain leaf node and checks what CanvasGroup::Resolve makes of them,
 * with a table that varies the inner group's ignore flag and the outer group's enabled state.
 * Alphas multiply, as in 0.5 * 0.5 * 0.8 = 0.2, while a single false along the way turns
 * interactable or blocksRaycasts off. A separate test checks the limits of SetAlpha on a group
 * that belongs to no node.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

namespace engtest {
namespace {

using eng::CanvasGroup;

class CanvasGroupTest : public UiFixture {};

TEST_F(CanvasGroupTest, GroupsCombineUpToOneThatIgnoresItsParents) {
    struct Case {
        const char* name;
        bool innerIgnoresParents;
        bool outerEnabled;
        float alpha;
        bool interactable;
        bool blocks;
    };
    // Outer: alpha 0.5, not interactable. Middle: alpha 0.5, not blocking. Inner: alpha 0.8.
    const Case cases[] = {
        {"all three", false, true, 0.2f, false, false},
        {"inner ignores its parents", true, true, 0.8f, true, true},
        {"outer disabled", false, false, 0.4f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* outer = eng::Node::Create("Outer");
        auto* og = outer->AddComponent<CanvasGroup>();
        og->SetAlpha(0.5f);
        og->SetInteractable(false);
        // Once disabled, the outer group drops out altogether: alpha becomes 0.5 * 0.8 = 0.4 and
        // its interactable = false no longer counts, while the middle group still turns blocking
        // off.
        og->SetEnabled(c.outerEnabled);
        eng::Node* middle = eng::Node::Create("Middle", outer);
        auto* mg = middle->AddComponent<CanvasGroup>();
        mg->SetAlpha(0.5f);
        mg->SetBlocksRaycasts(false);
        eng::Node* inner = eng::Node::Create("Inner", middle);
        auto* ig = inner->AddComponent<CanvasGroup>();
        ig->SetAlpha(0.8f);
        ig->SetIgnoreParentGroups(c.innerIgnoresParents);
        eng::Node* leaf = eng::Node::Create("Leaf", inner);

        const eng::GroupState s = CanvasGroup::Resolve(*leaf);
        EXPECT_NEAR(s.alpha, c.alpha, 1e-6f);
        EXPECT_EQ(s.interactable, c.interactable);
        EXPECT_EQ(s.blocksRaycasts, c.blocks);
        eng::DestroyImmediate(outer);
    }
}

TEST_F(CanvasGroupTest, AlphaIsClamped) {
    CanvasGroup g;
    g.SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(g.alpha(), 1.0f);
    g.SetAlpha(-0.5f);
    EXPECT_FLOAT_EQ(g.alpha(), 0.0f);
}

} // namespace
} // namespace engtest
