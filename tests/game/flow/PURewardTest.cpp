// The power-up reward row: icons and amount labels at set-up, the amounts added on the grant and the floating
// label's rise and fade on the virtual clock.
#include "game/flow/PUReward.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/modules/resource/ViewAsset.h"
#include "game/flow/GameFlowFixture.h"
#include "game/flow/PUBehavior.h"
#include "game/flow/PUController.h"
#include "game/flow/UIGame.h"

using flow::PUController;
using flow::PUReward;
using flow::PUType;
using flow::UIGame;

namespace {

// Builds the reward row from its real asset inside a running level, so the entries' icons and
// labels are the ones the asset binds. The power-ups must be registered by then, because set-up
// and grant both reach them through PUController.
class PURewardTest : public flowtest::GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        Boot(false);
        // A failed ASSERT in SetUp makes the framework skip the test body, so the tests can use
        // m_reward without checking it.
        ASSERT_TRUE(WaitPlayable());
        // The row is placed under the open game page, so it is laid out and stepped as part of a
        // live scene.
        eng::Node* safe = kit::PageManager::GetPage<UIGame>()->Part(UIGame::Element::SafeArea);
        ASSERT_NE(safe, nullptr);
        eng::Result<eng::json::Json> json = eng::Assets::LoadJson(PUReward::ASSET);
        ASSERT_TRUE(json.ok()) << json.error();
        eng::Node* row = BrineFramework::ViewAsset(json.value()).Instantiate(safe);
        ASSERT_NE(row, nullptr);
        m_reward = row->GetComponent<PUReward>();
        ASSERT_NE(m_reward, nullptr);
        ASSERT_EQ(m_reward->Entries().size(), 3U);
    }
    static int Stored(PUType type) { return PUController::GetPowerUpBehavior(type)->Settings()->Amount(); }
    PUReward* m_reward = nullptr;
};

} // namespace

// "{0}" marks where the amount goes, so "{0} more" with 1 gives "1 more". An empty format writes
// the bare number, and the default one puts an x before it.
TEST_F(PURewardTest, SetUpGivesEachIconItsPowerUpsAndWritesEachAmountInItsFormat) {
    struct Case {
        PUType type;
        int amount;
        const char* format;
        const char* label;
    };
    const Case cases[] = {{PUType::Hint, 2, PUReward::DEFAULT_FORMAT, "x2"},
                          {PUType::Shuffle, 5, "", "5"},
                          {PUType::Undo, 1, "{0} more", "1 more"}};
    // Amounts and formats are filled in before SetUp runs, since that call is what writes them
    // into the labels.
    for (const Case& c : cases) {
        PUReward::Entry* entry = m_reward->EntryOf(c.type);
        ASSERT_NE(entry, nullptr);
        entry->amount = c.amount;
        entry->textFormating = c.format;
    }
    m_reward->SetUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(PUTypeName(c.type));
        const PUReward::Entry* entry = m_reward->EntryOf(c.type);
        EXPECT_EQ(entry->icon->sprite(), PUController::GetPowerUpBehavior(c.type)->Settings()->icon);
        EXPECT_EQ(entry->amountText->text(), c.label);
    }
}

TEST_F(PURewardTest, ApplyAddsEachEntrysAmountToItsPowerUp) {
    // The three amounts differ, so a grant that reached the wrong power-up would give a wrong sum.
    const std::pair<PUType, int> grants[] = {{PUType::Hint, 2}, {PUType::Shuffle, 1}, {PUType::Undo, 4}};
    // Filled in the order of grants, so index i pairs each old amount with its own grant in the
    // last loop.
    std::vector<int> before;
    for (const auto& [type, amount] : grants) {
        m_reward->EntryOf(type)->amount = amount;
        before.push_back(Stored(type));
    }
    m_reward->EntryOf(PUType::Undo)->floatingText = {}; // an entry without a floating label still counts
    m_reward->Apply();
    for (std::size_t i = 0; i < std::size(grants); ++i) {
        SCOPED_TRACE(PUTypeName(grants[i].first));
        EXPECT_EQ(Stored(grants[i].first), before[i] + grants[i].second);
    }
}

// Looks at the label at 0, 0.5, 0.95 and 1.15 of its running time: start, middle, late fade and
// past the end.
TEST_F(PURewardTest, TheFloatingLabelRisesAndFadesOverASecondThenRestsHidden) {
    PUReward::Entry* entry = m_reward->EntryOf(PUType::Hint);
    entry->amount = 3;
    eng::Text* label = entry->floatingText.Get();
    ASSERT_NE(label, nullptr);
    const auto* rect = label->node()->GetComponent<eng::RectTransform>();
    // Copied before Apply moves the label, so the last checks compare with the place it really
    // started from.
    const eng::Vec2 rest = entry->floatingRestPosition;
    EXPECT_FALSE(label->node()->activeSelf()) << "hidden at rest";
    m_reward->Apply();
    EXPECT_TRUE(label->node()->activeSelf());
    EXPECT_EQ(label->text(), "+3");
    EXPECT_FLOAT_EQ(label->color().a, 1.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, rest.y);
    // Half-way a quint-in fade has done 0.5 to the fifth power, about 0.03, so alpha is near 0.97.
    // The 0.8 below leaves room for the step size.
    StepTime(PUReward::FLOAT_SECONDS / 2);
    const float midY = rect->anchoredPosition().y;
    EXPECT_GT(midY, rest.y + 10.0f) << "rising";
    EXPECT_LT(midY, rest.y + PUReward::FLOAT_RISE);
    EXPECT_GT(label->color().a, 0.8f) << "a quint-in fade keeps it clear at first";
    EXPECT_LT(label->color().a, 1.0f);
    // Now at 0.95 of the time: 0.95 to the fifth power is about 0.77, which leaves an alpha near
    // 0.23, well under the limit of 0.6.
    StepTime(PUReward::FLOAT_SECONDS * 0.45);
    EXPECT_LT(label->color().a, 0.6f) << "and fades late";
    // Takes the total to 1.15, past the end, so the label must have been hidden and put back at
    // its rest position for the next grant.
    StepTime(PUReward::FLOAT_SECONDS * 0.2);
    EXPECT_FALSE(label->node()->activeSelf()) << "hidden again";
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, rest.y) << "back at rest";
    EXPECT_EQ(rect->anchoredPosition().x, rest.x);
}
