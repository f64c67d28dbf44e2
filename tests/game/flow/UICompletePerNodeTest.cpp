// The level-complete page's level-pass node: the bar, the tip and the chest over the stages of the shipped table.
#include <gtest/gtest.h>

#include "engine/core/Text.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/flow/CompleteFixture.h"

using flow::UICompletePerNode;

using board::LevelController;

using app::GPUserDataManager;

namespace {

using flowtest::CompleteFixture;

// The shipped table's first stages: levels 0-2 (three levels, 100 coins), then 3-7 (five levels, one shuffle).
constexpr int STAGE2_FIRST = 3;
constexpr int STAGE2_LAST = 7;

// Each test writes LevelController::LoadedLevelIndex, calls SetInitBar on the page's node and then
// moves the tweens by hand, so a check placed before a tween step sees what SetInitBar does at
// once.
class UICompletePerNodeTest : public CompleteFixture {
protected:
    void SetUp() override {
        CompleteFixture::SetUp();
        Boot(true, 10);
        ASSERT_NE(Node(), nullptr);
    }
    // Null while there is no page. The assertion in SetUp stops a test before its body in that
    // case, so the bodies use Node() unchecked.
    static UICompletePerNode* Node() { return Page() != nullptr ? Page()->PerNode() : nullptr; }
    static std::string Tip(const char* term, int left) {
        const std::string format = BrineFramework::LocalizeMgr::GetString(term);
        // The number goes into LEFT_FORMAT first, and that piece then fills the localized term.
        // With none left the term is taken as it stands.
        return left <= 0 ? format : eng::text::Format(format, eng::text::Format(UICompletePerNode::LEFT_FORMAT, left));
    }
    static bool TipShown() { return Node()->ProgressUILb()->node()->activeSelf(); }
    // One step of 1.01 s carries the fill to its end but not through the 0.5 s wait after an
    // opened chest; the tests need both.
    static void Fill() { eng::Tweens::Main().Update(1.01f, 1.01f); }
};

TEST_F(UICompletePerNodeTest, TheBarFillsFromThePreviousLevelToThisOneAndTheTipCountsTheLevelsLeft) {
    struct Case {
        int levelIndex;
        float from, to;
        const char* term;
        int left;
        bool tipShown;
    };
    // Each of the five levels is a fifth of the bar: index 5 is the third of 3-7, so the bar runs
    // from 2/5 to 3/5 and 7 - 5 = 2 levels are left.
    const Case cases[] = {
        {STAGE2_FIRST, 0.0f, 0.2f, UICompletePerNode::TIP_MANY, 4, false}, // first level: four left, no tip yet
        {STAGE2_FIRST + 2, 0.4f, 0.6f, UICompletePerNode::TIP_MANY, 2, true},
        {STAGE2_LAST - 1, 0.6f, 0.8f, UICompletePerNode::TIP_ONE, 1, true}, // one left has its own text
        {STAGE2_LAST, 0.8f, 1.0f, UICompletePerNode::TIP_READY, 0, true},   // last level: the chest is ready
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        // SetInitBar is given only the callback and finds its level here, so this has to be set
        // first.
        LevelController::LoadedLevelIndex = c.levelIndex;
        bool settled = false;
        Node()->SetInitBar([&settled] { settled = true; });
        EXPECT_FLOAT_EQ(Node()->BarComp()->fillAmount(), c.from);
        EXPECT_EQ(Node()->ProgressUILb()->text(), Tip(c.term, c.left));
        EXPECT_EQ(TipShown(), c.tipShown);
        EXPECT_TRUE(Node()->TouchCover()->activeSelf());
        Fill();
        EXPECT_FLOAT_EQ(Node()->BarComp()->fillAmount(), c.to);
        EXPECT_EQ(Node()->GetBGetBoxAward(), c.left == 0);
        EXPECT_EQ(settled, c.left > 0) << "a settled bar hands back at once; an opened chest after 0.5 s";
        // The callback writes through a reference to this pass's settled, so the chest's 0.5 s
        // wait has to end before the pass does.
        Fill();
    }
}

TEST_F(UICompletePerNodeTest, TheLastLevelOpensTheChestGrantsAnItemAtOnceAndMovesTheStageOnRightAway) {
    GPUserDataManager* user = GPUserDataManager::Instance();
    const int stage = GPUserDataManager::GPUserData().levelPassActivityStage();
    const int shuffles = user->GetShuffleItemCount();
    LevelController::LoadedLevelIndex = STAGE2_LAST;
    bool settled = false;
    Node()->SetInitBar([&settled] { settled = true; });
    // The stage moves inside SetInitBar, before any tween step, while the item waits for the chest
    // to open at the end of the fill.
    EXPECT_EQ(GPUserDataManager::GPUserData().levelPassActivityStage(), stage + 1) << "before the fill ends";
    EXPECT_EQ(GPUserDataManager::GPUserData().levelPassActivityPoint(), 0.0f);
    EXPECT_EQ(user->GetShuffleItemCount(), shuffles) << "not before the chest opens";
    Fill();
    EXPECT_TRUE(Node()->GetBGetBoxAward());
    EXPECT_EQ(user->GetShuffleItemCount(), shuffles + 1);
    EXPECT_EQ(Node()->AwardID(), 2);
    EXPECT_EQ(Node()->AwardNum(), 1);
    EXPECT_FALSE(settled);
    // The callback and the tap cover are on separate times: at 0.5 s after the fill step the
    // callback has run with the cover still on, and 1.5 s later the cover is off.
    eng::Tweens::Main().Update(0.5f, 0.5f);
    EXPECT_TRUE(settled);
    EXPECT_TRUE(Node()->TouchCover()->activeSelf());
    eng::Tweens::Main().Update(1.5f, 1.5f);
    EXPECT_FALSE(Node()->TouchCover()->activeSelf());
    EXPECT_TRUE(Node()->BtnNode()->activeSelf());
}

TEST_F(UICompletePerNodeTest, ACoinChestIsLeftToTheNextButtonAndAnOrdinaryLevelOnlyAddsPoints) {
    const int coins = Coins();
    LevelController::LoadedLevelIndex = 2; // the last of the first stage, 100 coins
    Node()->SetInitBar([] {});
    Fill();
    EXPECT_TRUE(Node()->GetBGetBoxAward());
    EXPECT_EQ(Node()->AwardID(), 4);
    EXPECT_EQ(Node()->AwardNum(), 100);
    // The coin chest is only recorded as id 4 and amount 100. The balance must not move here,
    // since NextLevelButton credits those coins and they would be paid twice.
    EXPECT_EQ(Coins(), coins);

    // Read again after the chest's pass, so the 10 points are measured from whatever that pass
    // left.
    const float points = GPUserDataManager::GPUserData().levelPassActivityPoint();
    LevelController::LoadedLevelIndex = STAGE2_FIRST;
    Node()->SetInitBar([] {});
    EXPECT_FALSE(Node()->GetBGetBoxAward()) << "each pass starts closed";
    EXPECT_EQ(GPUserDataManager::GPUserData().levelPassActivityPoint(), points + 10.0f);
}

TEST_F(UICompletePerNodeTest, DotsGrowToTheLongestStageAndHideTheSurplusOnAShorterOne) {
    // The longer stage comes first so that the second call finds two dots too many: five exist,
    // three stay active.
    LevelController::LoadedLevelIndex = STAGE2_FIRST; // five levels
    Node()->SetInitBar([] {});
    ASSERT_EQ(Node()->DotNodeList().size(), 5u);
    LevelController::LoadedLevelIndex = 0; // three levels
    Node()->SetInitBar([] {});
    ASSERT_EQ(Node()->DotNodeList().size(), 5u) << "dots are never removed";
    int shown = 0;
    for (const auto& dot : Node()->DotNodeList()) {
        shown += dot->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 3);
}

TEST_F(UICompletePerNodeTest, ALevelNoStageHoldsHidesTheNodeAndGoesOn) {
    LevelController::LoadedLevelIndex = 5000;
    bool settled = false;
    Node()->SetInitBar([&settled] { settled = true; });
    // No tween step comes before this check: without a stage there is nothing to animate and the
    // callback runs inside SetInitBar.
    EXPECT_TRUE(settled);
    EXPECT_FALSE(Node()->Visible());
    LevelController::LoadedLevelIndex = STAGE2_FIRST;
    Node()->SetInitBar([] {});
    EXPECT_TRUE(Node()->Visible()) << "back for a level that has a stage";
}

TEST_F(UICompletePerNodeTest, TheChestFliesBackThenToItsTargetAndSnapsWhenAlreadyThere) {
    eng::Node* chest = Node()->ChestNode();
    ASSERT_NE(chest, nullptr);
    const eng::Vec3 start = chest->transform().position();
    // The target is 500 below the start, so backing off means going up, to a larger y.
    const eng::Vec3 target{start.x, start.y - 500.0f, start.z};
    Node()->MoveSkeletonToDstPosition(target);
    eng::Tweens::Main().Update(0.15f, 0.15f);
    EXPECT_GT(chest->transform().position().y, start.y) << "it backs off away from the target first";
    // This brings the flight to 0.61 s in all, by when the chest is at the target and at a
    // hundredth of its first scale.
    eng::Tweens::Main().Update(0.46f, 0.46f);
    EXPECT_NEAR(chest->transform().position().y, target.y, 0.01f);
    EXPECT_NEAR(chest->transform().localScale().x, Node()->InitLocalScale().x * 0.01f, 1e-4f);

    // Puts the chest back at its start. From the first target it would be about 500 away and the
    // short-distance case below would not arise.
    Node()->ResetSkeletonInitTrans();
    // A distance of 0.005 is under the 0.01 limit, and no tween step follows, so the checks see a
    // placement made in the call itself.
    Node()->MoveSkeletonToDstPosition({start.x + 0.005f, start.y, start.z});
    EXPECT_NEAR(chest->transform().position().x, start.x + 0.005f, 1e-5f) << "within 0.01: placed at once";
    EXPECT_NEAR(chest->transform().localScale().x, Node()->InitLocalScale().x * 0.01f, 1e-4f);
}

} // namespace
