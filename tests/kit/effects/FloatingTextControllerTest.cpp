/*
 * Follows one pooled text from registration through spawn, rise and return, stepping time by hand.
 * A case ties a name to a detached template, and a static spawn by that name sets the label and
 * places a copy. An unknown name or a null template is refused.
 */
#include "kit/effects/FloatingTextController.h"

#include <gtest/gtest.h>

#include "engine/data/TestFolder.h"
#include "engine/ui/Text.h"
#include "kit/KitFixture.h"
#include "kit/pool/PoolManager.h"

namespace {

using kit::FloatingTextController;

class FloatingTextControllerTest : public kittest::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        kit::PoolManager::Reset();
        m_controller = eng::Node::Create("Scripts Holder")->AddComponent<FloatingTextController>();
        m_template = eng::Node::CreateDetached("Floating");
        m_template->AddChild(eng::Node::CreateDetached("Label"))->AddComponent<eng::Text>();
    }
    void TearDown() override {
        // Runs before m_template is destroyed with the fixture, so no pool outlives the node it
        // copies.
        kit::PoolManager::Reset();
        KitFixture::TearDown();
    }

    FloatingTextController* m_controller = nullptr;
    std::unique_ptr<eng::Node> m_template;
    eng::test::QuietLog m_log;
};

} // namespace

TEST_F(FloatingTextControllerTest, TextRisesFromItsPlaceThenGoesBackToItsPool) {
    ASSERT_TRUE(m_controller->AddCase({"Coins", m_template.get(), 1, {0.0f, 1.0f, 0.0f}, 1.0f, 0.2f}));
    eng::Node* shown = FloatingTextController::SpawnFloatingText("Coins", "+25", {2.0f, 3.0f, 0.0f}, 1.5f);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponentInChildren<eng::Text>(true)->text(), "+25");
    StepTime(0.5);
    EXPECT_GT(shown->transform().position().y, 3.0f);
    EXPECT_FLOAT_EQ(shown->transform().localScale().x, 1.5f);
    // 1.1 s have now passed. The copy is switched off, not destroyed, so its final height can
    // still be read: the start of 3 plus the case's offset of 1.
    StepTime(0.6);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_NEAR(shown->transform().position().y, 4.0f, 1e-4f);

    EXPECT_EQ(FloatingTextController::SpawnFloatingText("Unknown", "x", {}), nullptr);
    EXPECT_TRUE(m_log.Contains("no floating text named 'Unknown'"));
    EXPECT_FALSE(m_controller->AddCase({"Empty", nullptr}));
}
