/*
 * Tests a controller that gathers the particle systems below its node and starts or stops them
 * together. One test builds the effect from JSON and follows it from load through Play and Stop;
 * the other builds it by hand and destroys a system the controller had already seen. The systems
 * must not start by themselves, whatever their own settings ask for.
 */
#include "framework/ui/ParticleController.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "framework/ui/FrameworkUiComponents.h"

namespace {

using BrineFramework::ParticleController;
using BrineFramework::ParticleSystem;

class ParticleControllerTest : public engtest::EngineFixture {};

TEST_F(ParticleControllerTest, SystemsStayStillUntilTheControllerPlaysThem) {
    // The component names in the JSON below have to be registered before it is instantiated.
    BrineFramework::RegisterFrameworkUiComponents();
    const auto asset = nlohmann::ordered_json::parse(R"({
        "name": "Effect", "components": [{"type": "ParticleController"}],
        "children": [
            {"name": "Sparks", "components": [{"type": "ParticleSystem"}]},
            {"name": "Off", "active": false, "children": [
                {"name": "Smoke", "components": [{"type": "ParticleSystem", "playOnAwake": true}]}]}]
    })");
    eng::Node* effect = eng::InstantiateFromJson(asset);
    ASSERT_NE(effect, nullptr);
    auto* controller = effect->GetComponent<ParticleController>();
    // Both systems are known before the first frame, including the one under the inactive "Off".
    ASSERT_EQ(controller->particleSystems().size(), 2u);
    auto* sparks = effect->Find("Sparks")->GetComponent<ParticleSystem>();
    auto* smoke = effect->Find("Off/Smoke")->GetComponent<ParticleSystem>();
    Step();
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_FALSE(sparks->playOnAwake);
    // Smoke's asset sets playOnAwake to true, yet becoming active must not start it; that is left
    // to Play.
    effect->Find("Off")->SetActive(true);
    EXPECT_FALSE(smoke->isPlaying()) << "an inactive system is collected too";

    controller->Play();
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(smoke->isPlaying());
    controller->Stop();
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_FALSE(smoke->isPlaying());
}

TEST_F(ParticleControllerTest, ADestroyedSystemIsSkipped) {
    eng::Node* effect = eng::Node::Create("Effect");
    eng::Node* child = eng::Node::Create("Sparks", effect);
    child->AddComponent<ParticleSystem>();
    eng::Node* other = eng::Node::Create("Smoke", effect);
    auto* smoke = other->AddComponent<ParticleSystem>();
    // Added after both systems exist, so that Sparks is there to be collected before it is
    // destroyed.
    auto* controller = effect->AddComponent<ParticleController>();
    eng::Destroy(child);
    // The step completes the destruction, leaving the controller with a system that is gone; Play
    // must pass over it and still reach Smoke.
    Step();
    controller->Play();
    EXPECT_TRUE(smoke->isPlaying());
}

} // namespace
