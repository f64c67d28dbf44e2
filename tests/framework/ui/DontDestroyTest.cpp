/*
 * Checks that a node with the component is still outside the kept scene right after the component
 * is added, and has moved there once a frame has been stepped.
 */
#include "framework/ui/DontDestroy.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

namespace {

class DontDestroyTest : public engtest::EngineFixture {};

TEST_F(DontDestroyTest, NodeMovesToTheKeptSceneBeforeItsFirstFrame) {
    eng::Node* n = eng::Node::Create("Keeper");
    n->AddComponent<BrineFramework::DontDestroy>();
    EXPECT_NE(n->scene(), &eng::SceneManager::KeptScene());
    Step();
    EXPECT_EQ(n->scene(), &eng::SceneManager::KeptScene());
}

} // namespace
