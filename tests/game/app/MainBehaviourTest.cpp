// The hub: one kept node, the four events, C# event semantics for duplicates, removal and dispatch.
#include "game/app/MainBehaviour.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

using app::MainBehaviour;

namespace {

// Steps real engine frames and pause switches, and checks what the hub's listeners leave in a
// plain vector, so that order and number of calls are compared together. Instance() finds or
// creates the hub, listeners go onto one of its four events, and Step() or SetPaused() makes the
// engine dispatch them. Listeners hold references to locals of the test, so those locals have to
// live until the last dispatch that can reach them.
class MainBehaviourTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Log::SetConsole(false);
        // A fixed step as long as a frame gives one fixed step per Step(), which the order test
        // relies on.
        eng::Time::SetFixedDeltaTime(engtest::FRAME);
    }
};

/// A listener with identity (object and method), as the game's users register.
struct Recorder {
    // Borrowed from the test, which also reads it.
    std::vector<std::string>* out = nullptr;
    std::string name;
    void Tick() { out->push_back(name); }
    void Pause(bool paused) { out->push_back(name + (paused ? ":pause" : ":resume")); }
};

} // namespace

TEST_F(MainBehaviourTest, FirstUseCreatesOneKeptNodeNamedAfterTheClass) {
    MainBehaviour* hub = MainBehaviour::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->node()->name(), "[MainBehaviour]");
    EXPECT_EQ(hub->node()->scene(), &eng::SceneManager::KeptScene());
    EXPECT_EQ(MainBehaviour::Instance(), hub);
    EXPECT_EQ(eng::SceneManager::FindObjectsOfType<MainBehaviour>().size(), 1u);
}

// A hub that already sits in a scene is adopted: the search runs before anything is created.
TEST_F(MainBehaviourTest, FindsAHubPlacedInAScene) {
    auto* placed = eng::Node::Create("Placed")->AddComponent<MainBehaviour>();
    EXPECT_EQ(MainBehaviour::Instance(), placed);
}

TEST_F(MainBehaviourTest, TwoHubsLogTheErrorOnEachLookupAndNoThirdIsMade) {
    eng::Node::Create("A")->AddComponent<MainBehaviour>();
    eng::Node::Create("B")->AddComponent<MainBehaviour>();
    // Capturing starts after both hubs exist, so the count of 1 belongs to the lookup alone.
    eng::LogCapture log;
    // A kept ref answers at once; the error shows on lookups that have to search.
    EXPECT_NE(MainBehaviour::Instance(), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "there should never be more than 1 singleton"), 1);
    EXPECT_EQ(eng::SceneManager::FindObjectsOfType<MainBehaviour>().size(), 2u);
}

TEST_F(MainBehaviourTest, NoneOnceTheAppIsQuitting) {
    eng::Engine::Quit();
    eng::LogCapture log;
    // Callers that run during shutdown get null here and have to check for it.
    EXPECT_EQ(MainBehaviour::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("already destroyed on application quit"));
    // The line names the class as the log always has, without its namespace.
    EXPECT_TRUE(log.Contains("[Singleton] Instance 'MainBehaviour' already destroyed"));
    EXPECT_TRUE(eng::SceneManager::FindObjectsOfType<MainBehaviour>(true).empty());
}

TEST_F(MainBehaviourTest, FrameEventsRunOncePerFrameAndFixedStepPerStep) {
    MainBehaviour* hub = MainBehaviour::Instance();
    std::vector<std::string> calls;
    // Registered as update, fixed, late but expected as fixed, update, late: the order comes from
    // the phases of the frame, not from registration.
    hub->AddUpdateListener([&] { calls.push_back("update"); });
    hub->AddFixedStepListener([&] { calls.push_back("fixed"); });
    hub->AddLateFrameListener([&] { calls.push_back("late"); });
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "update", "late", "fixed", "update", "late"}));
}

TEST_F(MainBehaviourTest, PauseAndResumeReachThePauseListeners) {
    MainBehaviour* hub = MainBehaviour::Instance();
    std::vector<std::string> calls;
    Recorder r{&calls, "r"};
    // The callback pairs the object's address with the method, which is what lets an equal pair be
    // found again for removal.
    hub->AddOnAppPauseListener({&r, &Recorder::Pause});
    engine().SetPaused(true);
    engine().SetPaused(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:pause", "r:resume"}));
}

TEST_F(MainBehaviourTest, DuplicatesRunTwiceAndOneRemoveTakesOutOne) {
    MainBehaviour* hub = MainBehaviour::Instance();
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    Recorder b{&calls, "b"};
    hub->AddUpdateListener({&a, &Recorder::Tick});
    hub->AddUpdateListener({&b, &Recorder::Tick});
    hub->AddUpdateListener({&a, &Recorder::Tick});
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    calls.clear();
    hub->RemoveUpdateListener({&a, &Recorder::Tick}); // the last occurrence goes
    Step();
    // From a, b, a the second a is removed, leaving a, b. Removing the first would have left b, a.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    Recorder never{&calls, "never"};
    hub->RemoveUpdateListener({&never, &Recorder::Tick});
    hub->RemoveUpdateListener([] {}); // a lambda equal to nothing registered
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MainBehaviourTest, ChangesMadeDuringADispatchTakeEffectFromTheNextOne) {
    MainBehaviour* hub = MainBehaviour::Instance();
    std::vector<std::string> calls;
    Recorder later{&calls, "later"};
    Recorder added{&calls, "added"};
    // Declared before it is assigned so that the lambda can name itself when it asks to be
    // removed.
    MainBehaviour::PauseCallback self;
    self = [&](bool paused) {
        calls.push_back("self");
        hub->RemoveOnAppPauseListener(self);
        hub->RemoveOnAppPauseListener({&later, &Recorder::Pause});
        hub->AddOnAppPauseListener({&added, &Recorder::Pause});
    };
    // Registered first, so it removes "later" before that listener's turn has come.
    hub->AddOnAppPauseListener(self);
    hub->AddOnAppPauseListener({&later, &Recorder::Pause});

    engine().SetPaused(true);
    // "later" still runs and "added" does not: a dispatch works through the list as it stood when
    // it began.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "later:pause"}));
    calls.clear();
    engine().SetPaused(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"added:resume"}));
}

TEST_F(MainBehaviourTest, AThrowingListenerEndsThatDispatchAndIsLogged) {
    MainBehaviour* hub = MainBehaviour::Instance();
    int after = 0;
    hub->AddUpdateListener([] { throw std::runtime_error("listener blew"); });
    hub->AddUpdateListener([&] { ++after; });
    eng::LogCapture log;
    Step(2);
    // The throwing listener stays registered, so each of the two frames logs one error and neither
    // gets to the second listener.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "listener blew"), 2);
}

TEST_F(MainBehaviourTest, ReleaseSilencesEveryEventUntilNewListenersCome) {
    MainBehaviour* hub = MainBehaviour::Instance();
    int calls = 0;
    hub->AddUpdateListener([&] { ++calls; });
    hub->AddFixedStepListener([&] { ++calls; });
    hub->AddLateFrameListener([&] { ++calls; });
    hub->AddOnAppPauseListener([&](bool) { ++calls; });
    hub->Release();
    Step(3);
    engine().SetPaused(true);
    EXPECT_EQ(calls, 0);

    hub->AddUpdateListener([&] { ++calls; });
    Step();
    // The engine is still paused from above, yet Step() is expected to run the update. Only the
    // new listener counts; the four released ones stay gone.
    EXPECT_EQ(calls, 1);
}
