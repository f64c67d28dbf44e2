// The encouragement: which docks count as a triple under way or as one still in reach, and the switch and the
// missing dock keeping every effect hidden.
#include "game/flow/EncouragePlayEffect.h"

#include <gtest/gtest.h>

#include "game/board/DockBehavior.h"
#include "game/flow/GameFlowFixture.h"

TEST(EncouragePlayEffect, ATripleIsUnderWayWhenOneKindHoldsThreeTiles) {
    struct Case {
        std::vector<int> dock;
        bool triple;
    };
    const Case cases[] = {{{}, false}, {{1, 1}, false}, {{1, 2, 1}, false}, {{1, 2, 1, 1}, true}, {{3, 3, 3}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.dock));
        EXPECT_EQ(EncouragePlayEffect::HasTriple(c.dock), c.triple);
    }
}

TEST(EncouragePlayEffect, ATripleIsInReachWhenTheClickableBoardTilesCanCompleteADockKind) {
    struct Case {
        std::vector<int> dock;
        std::vector<int> board;
        bool possible;
    };
    const Case cases[] = {
        {{1}, {1, 1}, true},          // one in the dock, two on the board
        {{1}, {1}, false},            // only one such board tile
        {{1, 1}, {1}, true},          // two in the dock, one on the board
        {{1, 1}, {2, 2}, false},
        {{1, 1, 1}, {}, true},        // the dock holds the triple itself
        {{2, 1}, {1, 1}, true},       // a later kind of the dock
        {{2, 3}, {4, 4, 4}, false},   // a triple made only of board tiles does not count
        {{}, {1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.dock) + " " + ::testing::PrintToString(c.board));
        EXPECT_EQ(EncouragePlayEffect::HasPossibleMatch(c.dock, c.board), c.possible);
    }
}

namespace {

class EncouragePlayEffectLiveTest : public flowtest::GameFlowFixture {
protected:
    EncouragePlayEffect* MakeEffect(bool on) {
        eng::Node* node = eng::SceneManager::GetActiveScene().AddRoot(eng::Node::CreateDetached("Encourage"));
        auto* effect = node->AddComponent<EncouragePlayEffect>();
        effect->SetBOpenCheck(on);
        Step();
        return effect;
    }
};

} // namespace

TEST_F(EncouragePlayEffectLiveTest, WithTheSwitchOffOrNoDockNothingShowsWhateverTheDockDoes) {
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        EncouragePlayEffect* effect = MakeEffect(on);
        if (on) {
            LevelController::Dock = nullptr; // the level's dock is gone
        }
        DockBehavior::ElementAdded.Invoke(nullptr);
        StepTime(0.2);
        effect->CheckShowChallengeEffect();
        EXPECT_FALSE(effect->IsInChallenge());
        EXPECT_FALSE(effect->CheckIfHasMatch());
        EXPECT_FALSE(effect->CheckIfHasPossibleMatch());
        DockBehavior::MatchCombined.Invoke(DockBehavior::Triple{});
        StepTime(0.2);
        EXPECT_LT(effect->LastGodHandTime(), 0.0f) << "no praise";
    }
}

TEST_F(EncouragePlayEffectLiveTest, TheGameScenesEffectsComeFromTheirAssetAndStartHidden) {
    Boot(true, 3);
    const std::vector<EncouragePlayEffect*> found = eng::SceneManager::FindObjectsOfType<EncouragePlayEffect>();
    ASSERT_EQ(found.size(), 1u);
    eng::Node* content = found[0]->node()->Find("EncouragePlayEffect(Clone)");
    if (content == nullptr && found[0]->node()->childCount() > 0) {
        content = found[0]->node()->GetChild(0);
    }
    ASSERT_NE(content, nullptr);
    for (const char* path : {"godHandEffect", "challengeEffect"}) {
        SCOPED_TRACE(path);
        ASSERT_NE(content->Find(path), nullptr);
        EXPECT_FALSE(content->Find(path)->activeSelf());
    }
    EXPECT_EQ(Errors(), "");
}
