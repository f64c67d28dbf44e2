/*
 * Checks a per-type component lookup, Instance, that takes an active component already in a scene
 * and otherwise creates a root node named after the class. The instance is then kept and answered
 * without another search until it is freed at the end of a frame. After quit or during shutdown,
 * with none made before, the lookup answers null and builds nothing. Probe counts its Awake calls
 * and CountRoots counts root nodes by name, so the tests can tell a reused instance from a newly
 * built one.
 */
#include "framework/core/ComponentSingleton.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

using BrineFramework::ComponentSingleton;

namespace {

class Probe : public ComponentSingleton<Probe> {
public:
    static inline int awakened = 0;
    static inline Probe* seenInAwake = nullptr;

protected:
    void Awake() override {
        ++awakened;
        // Asked from inside Awake, so the lookup must already be able to find this object;
        // otherwise it would start building a second one.
        seenInAwake = Instance();
    }
};

/// A singleton with no hooks of its own.
class Hub : public ComponentSingleton<Hub> {};

/// Asks for the probe while it is torn down.
class AsksOnDestroy : public eng::Component {
public:
    static inline bool asked = false;
    static inline Probe* answer = nullptr;

protected:
    void OnDestroy() override {
        asked = true;
        answer = Probe::Instance();
    }
};

int CountRoots(std::string_view name) {
    int count = 0;
    for (int s = 0; s < eng::SceneManager::sceneCount(); ++s) {
        const eng::Scene* scene = eng::SceneManager::GetSceneAt(s);
        for (int i = 0; i < scene->rootCount(); ++i) {
            count += scene->GetRoot(i)->name() == name ? 1 : 0;
        }
    }
    return count;
}

class ComponentSingletonTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Log::SetConsole(false);
        // These statics outlive a test, so leftovers from an earlier one would spoil the counts.
        Probe::awakened = 0;
        Probe::seenInAwake = nullptr;
        AsksOnDestroy::asked = false;
        AsksOnDestroy::answer = nullptr;
    }
};

} // namespace

TEST_F(ComponentSingletonTest, FirstUseCreatesANodeNamedAfterTheClass) {
    Probe* probe = Probe::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->node()->name(), "[Probe]");
    EXPECT_EQ(Probe::Instance(), probe);
    EXPECT_EQ(Probe::awakened, 1);
    EXPECT_EQ(Probe::seenInAwake, probe) << "Awake of the new instance already finds it";
    EXPECT_EQ(CountRoots("[Probe]"), 1);
}

TEST_F(ComponentSingletonTest, AnActiveComponentInTheSceneIsTakenInsteadOfANewNode) {
    eng::Node* holder = eng::Node::Create("Hub");
    Probe* placed = holder->AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), placed);
    EXPECT_EQ(CountRoots("[Probe]"), 0);
}

TEST_F(ComponentSingletonTest, AnInactiveComponentDoesNotCountAndANewOneIsMade) {
    eng::Node* holder = eng::Node::Create("Hub");
    // Deactivated before the component is added, so this Probe is at no time active.
    holder->SetActive(false);
    Probe* hidden = holder->AddComponent<Probe>();
    Probe* probe = Probe::Instance();
    EXPECT_NE(probe, hidden);
    EXPECT_EQ(CountRoots("[Probe]"), 1);
}

TEST_F(ComponentSingletonTest, TwoActiveInstancesLogTheErrorOncePerLookupAndKeepOne) {
    Hub* a = eng::Node::Create("A")->AddComponent<Hub>();
    Hub* b = eng::Node::Create("B")->AddComponent<Hub>();
    eng::LogCapture log;
    Hub* found = Hub::Instance();
    // Which of the two wins is left open; the test asks that it is one of them and that later
    // lookups give the same one.
    EXPECT_TRUE(found == a || found == b);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "there should never be more than 1 singleton"), 1);
    EXPECT_EQ(Hub::Instance(), found) << "the kept one is answered without another search";
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "there should never be more than 1 singleton"), 1);
    EXPECT_EQ(CountRoots("[Hub]"), 0);
}

TEST_F(ComponentSingletonTest, ADestroyedInstanceIsReplacedOnceItIsFreed) {
    Probe* first = Probe::Instance();
    eng::Destroy(first->node());
    EXPECT_EQ(Probe::Instance(), first) << "still there until the end of the frame";
    // Destroy only schedules the removal; Step runs the frame whose end frees the node, and after
    // that the lookup makes a replacement.
    Step();
    Probe* second = Probe::Instance();
    ASSERT_NE(second, nullptr);
    // Awake ran once for each of the two instances. The pointers are not compared, since the
    // allocator may place the second at the freed address.
    EXPECT_EQ(Probe::awakened, 2);
    EXPECT_EQ(CountRoots("[Probe]"), 1);
}

TEST_F(ComponentSingletonTest, AfterQuitStartsInstanceAnswersNoneAndBuildsNothing) {
    eng::Engine::Quit();
    eng::LogCapture log;
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, "[Singleton] Instance '(anonymous namespace)::Probe' already destroyed "
                                                "on application quit. Won't create again - returning null."),
              1);
    EXPECT_EQ(CountRoots("[Probe]"), 0);
    EXPECT_EQ(Probe::awakened, 0);
}

TEST_F(ComponentSingletonTest, TeardownAtShutdownDoesNotBuildANewInstance) {
    eng::Node::Create("Asker")->AddComponent<AsksOnDestroy>();
    engine().Shutdown();
    // Without this check a shutdown that skipped OnDestroy would pass too, because answer is null
    // from the start.
    EXPECT_TRUE(AsksOnDestroy::asked);
    EXPECT_EQ(AsksOnDestroy::answer, nullptr);
    EXPECT_EQ(Probe::awakened, 0);
    EXPECT_EQ(CountRoots("[Probe]"), 0);
}
