/*
 * Tests a registry that turns particle templates into pooled bursts. Registering a template gives
 * a handle, and playing by handle or by name takes a copy from the template's pool and counts it
 * as active. Once the burst's duration has passed, the copy goes back to the pool. The calls are
 * static but need a live controller component in the scene, which SetUp adds before any test
 * registers a template.
 */
#include "kit/effects/ParticlesController.h"

#include <gtest/gtest.h>

#include "engine/data/TestFolder.h"
#include "engine/scene/Math.h"
#include "kit/KitFixture.h"
#include "kit/effects/Particle.h"
#include "kit/pool/PoolManager.h"

namespace {

using kit::ParticlesController;

class ParticlesControllerTest : public kittest::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        kit::PoolManager::Reset();
        m_holder = eng::Node::Create("Scripts Holder");
        m_registry = m_holder->AddComponent<ParticlesController>();
        m_template = eng::Node::CreateDetached("Slot Highlight");
        // Half a second is what a burst lasts unless its caller sets another duration.
        m_template->AddComponent<kit::Particle>()->SetDuration(0.5f);
    }
    void TearDown() override {
        kit::PoolManager::Reset();
        KitFixture::TearDown();
    }

    eng::Node* m_holder = nullptr;
    ParticlesController* m_registry = nullptr;
    std::unique_ptr<eng::Node> m_template;
    eng::test::QuietLog m_log;
};

} // namespace

TEST_F(ParticlesControllerTest, RegisteringGivesOneHandlePerNameAndMinusOneWhenItCannot) {
    const int handle = ParticlesController::RegisterParticle(m_template.get());
    EXPECT_GE(handle, 0);
    EXPECT_EQ(ParticlesController::RegisterParticle(m_template.get()), handle);
    EXPECT_EQ(ParticlesController::GetHandle("Slot Highlight"), handle);
    EXPECT_EQ(ParticlesController::RegisterParticle(nullptr), ParticlesController::NO_PARTICLE);

    // Emptied so that the two checks on the log see just the play calls below.
    m_log.Clear();
    EXPECT_EQ(ParticlesController::PlayParticle(ParticlesController::NO_PARTICLE), nullptr);
    EXPECT_TRUE(m_log.Lines().empty()) << "a -1 handle is skipped quietly";
    EXPECT_EQ(ParticlesController::PlayParticle(42), nullptr);
    EXPECT_EQ(ParticlesController::PlayParticle("missing"), nullptr);
    // One warning is for the unknown handle 42 and one for the unknown name; NO_PARTICLE adds
    // none.
    EXPECT_EQ(m_log.Count(eng::LogLevel::Warning, "ParticlesController"), 2);

    // Without its component the registry answers NO_PARTICLE, even for a template it had
    // registered before.
    eng::DestroyImmediate(m_holder);
    EXPECT_EQ(ParticlesController::RegisterParticle(m_template.get()), ParticlesController::NO_PARTICLE);
}

TEST_F(ParticlesControllerTest, BurstIsPlacedLivesItsDurationThenReturnsToItsPool) {
    const int handle = ParticlesController::RegisterParticle(m_template.get());
    kit::ParticleCase* burst = ParticlesController::PlayParticle(handle);
    ASSERT_NE(burst, nullptr);
    // The chained calls act on a burst that is already playing, and 2.0 replaces the template's
    // 0.5 s.
    burst->SetPosition({1.0f, 2.0f, -0.2f}).SetRotation(eng::Quaternion::Euler({-90.0f, 0.0f, 0.0f})).SetDuration(2.0f);
    eng::Node* node = burst->node();
    EXPECT_TRUE(node->activeSelf());
    EXPECT_NEAR(node->transform().position().z, -0.2f, 1e-5f);
    // Angles read back in the range 0 to 360, so the -90 set above comes out as 270.
    EXPECT_NEAR(node->transform().eulerAngles().x, 270.0f, 1e-3f);
    EXPECT_EQ(m_registry->ActiveCount(), 1);

    StepTime(1.9);
    EXPECT_TRUE(node->activeSelf());
    // 2.1 s in all, just past the burst's own duration.
    StepTime(0.2);
    EXPECT_FALSE(node->activeSelf());
    EXPECT_EQ(node->parent(), kit::PoolManager::Container());
    EXPECT_EQ(m_registry->ActiveCount(), 0);

    ParticlesController::PlayParticle("Slot Highlight"); // the template's own 0.5 s
    StepTime(0.55);
    EXPECT_EQ(m_registry->ActiveCount(), 0);
}

TEST_F(ParticlesControllerTest, ManyBurstsAtOnceGrowThePoolAndReuseItAfterwards) {
    // The pool starts with one copy. Four plays with no time between them find it taken after the
    // first, so three more are made.
    const int handle = ParticlesController::RegisterParticle(m_template.get(), 1);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(ParticlesController::PlayParticle(handle), nullptr);
    }
    // The pool's name is the template's node name behind a fixed prefix.
    auto* pool = kit::PoolManager::GetPoolByName("Particle_Slot Highlight");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 4);
    StepTime(0.6);
    EXPECT_EQ(pool->FreeCount(), 4);
    ParticlesController::PlayParticle(handle);
    // A free copy was waiting, so the count stays at 4 instead of growing to 5.
    EXPECT_EQ(pool->Count(), 4);
}
