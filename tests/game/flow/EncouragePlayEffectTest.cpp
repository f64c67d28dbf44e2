// The encouragement: which docks count as a triple under way or as one still in reach, and the switch and the
// missing dock keeping every effect hidden.
#include "game/flow/EncouragePlayEffect.h"

#include <gtest/gtest.h>

#include "game/board/DockBehavior.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/UiSetup.h"
#include "framework/FrameworkComponents.h"
#include "game/board/BoardTestUtil.h"
#include "game/board/LevelSceneFixture.h"
#include "game/flow/GameFlowFixture.h"

using flow::EncouragePlayEffect;

using board::DockBehavior;
using board::LevelController;

// Checks the encouragement at three depths: the two pure rules over lists of tile kinds, the
// component inside the shipped game scene, and the component on a small board laid out by hand.
// HasTriple and HasPossibleMatch need no scene and take plain vectors. The live tests raise the
// dock's events or submit tiles, let time pass, and then read the challenge state, the time of the
// last praise and which effect nodes are active. The board test is one long sequence in which each
// step depends on the dock and the clock left by the step before.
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

// For at least one kind lying in the dock, its tiles there plus those on the board must reach
// three. With dock {2, 1} and board {1, 1}, kind 2 has 1 + 0 and kind 1 has 1 + 2 = 3, so the
// answer is true.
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
        // The switch is set before the first frame is stepped, so the component never runs a frame
        // with the wrong setting.
        effect->SetBOpenCheck(on);
        Step();
        return effect;
    }
};

} // namespace

TEST_F(EncouragePlayEffectLiveTest, WithTheSwitchOffOrNoDockNothingShowsWhateverTheDockDoes) {
    Boot(true, 3);
    ASSERT_TRUE(WaitPlayable());
    // The order matters: the pass with the switch off still has the level's dock, while the second
    // pass clears it and does not put it back. Each pass therefore has its own single reason for
    // showing nothing.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        EncouragePlayEffect* effect = MakeEffect(on);
        if (on) {
            LevelController::Dock = nullptr; // the level's dock is gone
        }
        // The event is raised by hand instead of by a tap, and the short wait gives any delayed
        // reaction the chance to appear.
        DockBehavior::ElementAdded.Invoke(nullptr);
        StepTime(0.2);
        effect->CheckShowChallengeEffect();
        EXPECT_FALSE(effect->IsInChallenge());
        EXPECT_FALSE(effect->CheckIfHasMatch());
        EXPECT_FALSE(effect->CheckIfHasPossibleMatch());
        DockBehavior::MatchCombined.Invoke(DockBehavior::Triple{});
        StepTime(0.2);
        // A negative time stands for no praise so far; the board test below sees it turn positive
        // after a cleared triple.
        EXPECT_LT(effect->LastGodHandTime(), 0.0f) << "no praise";
    }
}

TEST_F(EncouragePlayEffectLiveTest, TheGameScenesEffectsComeFromTheirAssetAndStartHidden) {
    Boot(true, 3);
    const std::vector<EncouragePlayEffect*> found = eng::SceneManager::FindObjectsOfType<EncouragePlayEffect>();
    ASSERT_EQ(found.size(), 1u);
    eng::Node* content = found[0]->node()->Find("EncouragePlayEffect(Clone)");
    // When the content does not carry the clone name, the first child is taken as the instantiated
    // asset.
    if (content == nullptr && found[0]->node()->childCount() > 0) {
        content = found[0]->node()->GetChild(0);
    }
    ASSERT_NE(content, nullptr);
    for (const char* path : {"godHandEffect", "challengeEffect"}) {
        SCOPED_TRACE(path);
        ASSERT_NE(content->Find(path), nullptr);
        EXPECT_FALSE(content->Find(path)->activeSelf());
    }
    // Only errors that mention this component count here, so an unrelated message in the log does
    // not fail the test.
    EXPECT_EQ(Errors().find("EncouragePlayEffect"), std::string::npos) << Errors();
}

namespace {

class EncouragePlayEffectBoardTest : public boardtest::LevelSceneFixture {
protected:
    /// The effect with both roots, its switch on.
    EncouragePlayEffect* MakeEffect() {
        // The tree below names its components by type string, so the types have to be registered
        // before it is instantiated.
        eng::RegisterUiComponents();
        BrineFramework::FrameworkComponents::Register();
        EncouragePlayEffect::Register();
        // The component's fields are node paths relative to the root, such as Praise/Skeleton, and
        // must match the child names further down in the same text.
        const auto tree = nlohmann::ordered_json::parse(R"({"name": "Encourage", "components": [
            {"type": "EncouragePlayEffect", "godHandEffect": "Praise", "challengeEffect": "Challenge",
             "ghSkeleton": "Praise/Skeleton", "clgSkeleton": "Challenge/Skeleton", "ghText": "Praise/Text"}],
            "children": [
              {"name": "Praise", "children": [{"name": "Skeleton", "components": [{"type": "UISkeletonView"}]},
                                              {"name": "Text", "components": [{"type": "Text"}]}]},
              {"name": "Challenge", "children": [{"name": "Skeleton", "components": [{"type": "UISkeletonView"}]}]}]})");
        eng::Node* node = eng::InstantiateFromJson(tree, nullptr, "Encourage.json");
        EXPECT_NE(node, nullptr);
        auto* effect = node != nullptr ? node->GetComponent<EncouragePlayEffect>() : nullptr;
        if (effect != nullptr) {
            effect->SetBOpenCheck(true);
        }
        Step();
        return effect;
    }
    // Takes columns of row 0. A failed assertion leaves only this helper, not the calling test,
    // which carries on with fewer tiles in the dock.
    static void Submit(std::initializer_list<int> xs) {
        for (int x : xs) {
            ASSERT_TRUE(LevelController::SubmitElement(*TileAt(x, 0)));
        }
    }
    static BrineFramework::UISkeletonView* Skeleton(const EncouragePlayEffect& e, const char* root) {
        // Neither the node nor the component is checked for null, so root must be Praise or
        // Challenge from the tree built above.
        return e.node()->Find(std::string(root) + "/Skeleton")->GetComponent<BrineFramework::UISkeletonView>();
    }
};

} // namespace

TEST_F(EncouragePlayEffectBoardTest, ANearlyFullDockWithNoTripleInReachIsChallengedThenPraisedThenLeftQuiet) {
    Build({boardtest::MakeLevel({boardtest::Block(11, 1)})});
    // Columns 0 to 3 and 4 to 7 hold A to D, columns 8 to 10 hold E. A to D exist only twice each
    // and can never form a triple; E is the one kind that can.
    Lay(0, {{"ABCDABCDEEE"}});
    EncouragePlayEffect* effect = MakeEffect();
    ASSERT_NE(effect, nullptr);
    eng::Node* challenge = effect->node()->Find("Challenge");
    eng::Node* praise = effect->node()->Find("Praise");
    EXPECT_FALSE(challenge->activeSelf());
    EXPECT_FALSE(praise->activeSelf());

    Submit({0, 1, 2}); // three free kinds, each with one tile left on the board: four slots still free
    StepTime(1.0);
    EXPECT_FALSE(effect->IsInChallenge());
    Submit({3}); // three slots free and no kind of the dock can be completed
    StepTime(1.0);
    EXPECT_TRUE(effect->IsInChallenge());
    EXPECT_TRUE(challenge->activeSelf());
    EXPECT_EQ(Skeleton(*effect, "Challenge")->AnimationName(0), EncouragePlayEffect::CHALLENGE_ANIM);
    // Together with the second already stepped this makes 2.1 s, just past the display time.
    StepTime(1.1);
    EXPECT_FALSE(challenge->activeSelf()) << "shown for two seconds";

    // The dock grows from four tiles to seven, then the three E tiles clear and A, B, C, D remain.
    // That is the same dock that raised the challenge, so only the quiet time after the praise can
    // hold it back now.
    Submit({8, 9, 10}); // a triple cleared answers the challenge
    StepTime(1.5);
    EXPECT_FALSE(effect->IsInChallenge());
    EXPECT_GT(effect->LastGodHandTime(), 0.0f);
    EXPECT_TRUE(praise->activeSelf());
    EXPECT_EQ(Skeleton(*effect, "Praise")->AnimationName(0), EncouragePlayEffect::PRAISE_ANIM);
    EXPECT_FLOAT_EQ(Skeleton(*effect, "Praise")->TrackTimeScale(0), EncouragePlayEffect::PRAISE_SPEED);
    EXPECT_FALSE(challenge->activeSelf()) << "no challenge within 25 s of a praise";

    Submit({4}); // A again: two in the dock and none left on the board
    StepTime(1.0);
    EXPECT_FALSE(effect->IsInChallenge()) << "still quiet";
    // The second stepped above has already used part of the quiet time, so waiting the full delay
    // is sure to end it.
    StepTime(effect->Delay());
    // B follows A, giving a dock of A, A, B, B, C, D with one slot free. A and B have no tile left
    // on the board, and C and D have one each, so no kind reaches three.
    Submit({5});
    StepTime(1.0);
    EXPECT_TRUE(effect->IsInChallenge()) << "the quiet ends 25 s after the praise";
}
