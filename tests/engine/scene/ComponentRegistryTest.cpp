/*
 * Checks the one-to-one link between a component type and its registered name. Registering marks
 * the record that TypeOf returns for the type; Find hands back that same record by name, and
 * Create builds an instance from it. The records are static, so a type can take a different name
 * only after a reset has cleared the first one.
 */
#include "engine/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

#include "SampleComponents.h"
#include "engine/EngineFixture.h"

namespace {

// Three empty but distinct types, so a clash between two types can be told apart from one type
// registered twice.
class Gadget : public eng::Component {};
class Gizmo : public eng::Component {};
class Widget : public eng::Component {};

class ComponentRegistryTest : public engtest::EngineFixture {};

} // namespace

TEST_F(ComponentRegistryTest, CreatesRegisteredTypesByName) {
    ASSERT_TRUE(eng::RegisterComponent<Gadget>("Gadget"));
    std::unique_ptr<eng::Component> c = eng::ComponentRegistry::Create("Gadget");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(dynamic_cast<Gadget*>(c.get()), nullptr);
    EXPECT_EQ(c->TypeName(), "Gadget");
    // An unknown name gives null rather than an exception, so callers must test the result.
    EXPECT_EQ(eng::ComponentRegistry::Create("Nothing"), nullptr);
}

TEST_F(ComponentRegistryTest, NameClashesAreRefusedAndSameRegistrationIsHarmless) {
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    EXPECT_TRUE(eng::RegisterComponent<Gizmo>("Gizmo"));
    EXPECT_TRUE(eng::RegisterComponent<Gizmo>("Gizmo"));
    // The link is guarded from both ends: here a second type asks for a used name, and on the next
    // line a registered type asks for a second name.
    EXPECT_FALSE(eng::RegisterComponent<Widget>("Gizmo"));
    EXPECT_FALSE(eng::RegisterComponent<Gizmo>("OtherName"));
    eng::Log::SetConsole(true);
    EXPECT_TRUE(log.Contains("the name 'Gizmo' is taken by another type"));
    EXPECT_TRUE(log.Contains("type 'Gizmo' is already registered; 'OtherName' refused"));
    EXPECT_EQ(eng::ComponentRegistry::Find("Gizmo"), &eng::TypeOf<Gizmo>());
    EXPECT_EQ(eng::ComponentRegistry::Find("OtherName"), nullptr);
}

TEST_F(ComponentRegistryTest, RegisteredNameIsTheTypeNameOfComponentsAddedInCode) {
    engtest::RegisterSampleComponents();
    auto* label = eng::Node::Create("N")->AddComponent<engtest::Label>();
    EXPECT_EQ(label->TypeName(), "Label");
    const auto names = eng::ComponentRegistry::Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "Label"), names.end());
}

TEST_F(ComponentRegistryTest, AStaticResetForgetsEveryRegistrationSoTheNextTestStartsClean) {
    ASSERT_TRUE(eng::RegisterComponent<Gadget>("GadgetOfOneTest"));
    EXPECT_EQ(eng::Node::Create("N")->AddComponent<Gadget>()->TypeName(), "GadgetOfOneTest");
    eng::StaticResets::ResetAll();
    EXPECT_EQ(eng::ComponentRegistry::Find("GadgetOfOneTest"), nullptr);
    EXPECT_EQ(eng::ComponentRegistry::Create("GadgetOfOneTest"), nullptr);
    // The record itself outlives the reset; only its flag and its name go back.
    EXPECT_FALSE(eng::TypeOf<Gadget>().registered);
    EXPECT_EQ(eng::TypeOf<Gadget>().name, "Gadget") << "its C++ type name again";
    ASSERT_TRUE(eng::RegisterComponent<Gadget>("Gadget")) << "a new name is free to take";
    EXPECT_EQ(eng::ComponentRegistry::Find("Gadget"), &eng::TypeOf<Gadget>());
}
