// The strip-code keeper: a scene that carries it loads, and the component changes nothing.
#include "game/app/DisStripCode.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "game/GameComponents.h"

#include <nlohmann/json.hpp>

using app::DisStripCode;

namespace {

// Adds nothing to the engine fixture; it only gives the suite its own name.
class DisStripCodeTest : public engtest::EngineFixture {};

} // namespace

TEST_F(DisStripCodeTest, ASceneNodeCarryingItLoadsAndItLeavesTheNodeAsItWas) {
    // The scene text names the component by a string, so the game's types are registered before it
    // is read.
    GameComponents::Register();
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(
        R"({"name": "Keep", "children": [{"name": "Child"}], "components": [{"type": "DisStripCode"}]})");
    eng::Node* node = eng::InstantiateFromJson(json);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->GetComponent<DisStripCode>(), nullptr);
    // Three frames give the component the chance to act before the node is checked.
    Step(3);
    EXPECT_TRUE(node->activeSelf());
    EXPECT_EQ(node->childCount(), 1);
    EXPECT_EQ(node->componentCount(), 1) << "no component is added";
}
