/*
 * Checks the engine's frame loop: the order of its phases, hooks added and removed while they run,
 * fixed steps, quitting and run limits. Hooks and components write into a journal or raise
 * counters, and the tests compare these after stepping frames by hand or through Run on a headless
 * platform. The engine is one global object, so the fixture resets it around each test, and the
 * tests that loop over cases reset it again for each case.
 */
#include "engine/app/Engine.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/app/HeadlessPlatform.h"
#include "engine/scene/Recorder.h"

using engtest::Journal;
using engtest::Recorder;

namespace {

class EngineTest : public engtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // With the fixed step equal to the frame time, a default Step runs one FixedUpdate, which
        // the expected journals count on.
        eng::Time::SetFixedDeltaTime(engtest::FRAME);
    }
    void HookAll() {
        for (int p = 0; p < eng::PHASE_COUNT; ++p) {
            const auto phase = static_cast<eng::Phase>(p);
            (void)engine().AddPhaseHook(phase, [this, phase] { journal.push_back(eng::PhaseName(phase)); });
        }
    }
    Journal journal;
};

/// Reads IsQuitting the way singletons do.
class QuitWatcher : public eng::Component {
public:
    explicit QuitWatcher(Journal* journal) : m_journal(journal) {}
    void OnApplicationQuit() override { m_journal->push_back(eng::Engine::IsQuitting() ? "Quit(quitting)" : "Quit"); }
    void OnDestroy() override { m_journal->push_back(eng::Engine::IsQuitting() ? "OnDestroy(quitting)" : "OnDestroy"); }

private:
    // Borrowed from the fixture, whose TearDown resets the scenes before the journal is destroyed.
    Journal* m_journal;
};

} // namespace

TEST_F(EngineTest, PhasesRunInTheDocumentedOrder) {
    HookAll();
    eng::Node* node = eng::Node::Create("N");
    node->AddComponent<Recorder>(&journal, "c");
    // Drops whatever was recorded while the component was added, so the journal holds one frame.
    journal.clear();
    Step();
    // Within a phase the component's callback comes before the hooks. Start appears in the first
    // frame and is gone from the second.
    EXPECT_EQ(journal, (Journal{"Input", "c.Start", "c.FixedUpdate", "FixedStep", "c.Update", "Update", "Tasks",
                                "Tweens", "c.LateUpdate", "LateUpdate", "UI", "Render", "EndOfFrame"}));

    // Destroys come last: after the EndOfFrame hooks.
    (void)engine().AddPhaseHook(eng::Phase::EndOfFrame, [node] { eng::Destroy(node); });
    journal.clear();
    Step();
    EXPECT_EQ(journal,
              (Journal{"Input", "c.FixedUpdate", "FixedStep", "c.Update", "Update", "Tasks", "Tweens", "c.LateUpdate",
                       "LateUpdate", "UI", "Render", "EndOfFrame", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(EngineTest, HookAddedDuringADispatchRunsFromTheNextAndRemovedOnesStop) {
    int late = 0;
    int victimCalls = 0;
    eng::PhaseHookHandle victim;
    eng::PhaseHookHandle self;
    bool added = false;
    self = engine().AddPhaseHook(eng::Phase::Update, [&] {
        if (!added) {
            added = true;
            (void)engine().AddPhaseHook(eng::Phase::Update, [&] { ++late; });
        }
        // The victim was added after this hook, so it is removed in the same dispatch before its
        // turn and must not run at all.
        EXPECT_TRUE(engine().RemovePhaseHook(victim));
    });
    victim = engine().AddPhaseHook(eng::Phase::Update, [&] { ++victimCalls; });
    Step();
    EXPECT_EQ(late, 0);
    EXPECT_EQ(victimCalls, 0);
    // This has to come before the next steps: a second run of the hook would find the victim
    // already gone and fail its own expectation.
    EXPECT_TRUE(engine().RemovePhaseHook(self));
    EXPECT_FALSE(engine().RemovePhaseHook(self));
    Step(2);
    EXPECT_EQ(late, 2);
}

TEST_F(EngineTest, RunFrameFromInsideAFrameIsRefused) {
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    (void)engine().AddPhaseHook(eng::Phase::Update, [this] { engine().RunFrame(engtest::FRAME); });
    Step(2);
    eng::Log::SetConsole(true);
    // The refused inner calls do not advance the frame count; each outer frame still finishes and
    // counts once.
    EXPECT_EQ(eng::Time::frameCount(), 2);
    EXPECT_EQ(log.Count("RunFrame called from inside a frame"), 2);
}

TEST_F(EngineTest, ThrowingPhaseHookIsLoggedAndTheFrameGoesOn) {
    eng::Log::SetConsole(false);
    eng::LogCapture log;
    int after = 0;
    (void)engine().AddPhaseHook(eng::Phase::Tasks, [] { throw std::runtime_error("task blew"); });
    (void)engine().AddPhaseHook(eng::Phase::Tasks, [&] { ++after; });
    Step(2);
    eng::Log::SetConsole(true);
    // The hook added after the throwing one still runs in both frames, so the exception is caught
    // per hook and not per phase.
    EXPECT_EQ(after, 2);
    EXPECT_EQ(log.Count("Exception in a Tasks phase hook: task blew"), 2);
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeWithACap) {
    struct Case {
        const char* name;
        float timeScale;
        float frame;
        int frames;
        int expectedSteps;
    };
    // Two 0.05 s frames make 0.1 s, or five steps of 0.02 s, so the remainder of the first frame
    // must carry over. At half speed ten frames also give 0.1 s. The 1 s frame would need 50 steps
    // and is cut to 8.
    const Case cases[] = {
        {"one step per 0.02 s frame", 1.0f, 0.02f, 10, 10},
        {"0.05 s frames accumulate", 1.0f, 0.05f, 2, 5},
        {"half speed", 0.5f, 0.02f, 10, 5},
        {"paused time", 0.0f, 0.02f, 10, 0},
        {"a long frame is capped", 1.0f, 1.0f, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also drops the previous case's hook, which refers to a steps variable that no longer
        // exists.
        engtest::ResetEngine();
        eng::Time::SetFixedDeltaTime(0.02f);
        eng::Time::SetTimeScale(c.timeScale);
        int steps = 0;
        (void)engine().AddPhaseHook(eng::Phase::FixedStep, [&] { ++steps; });
        Step(c.frames, c.frame);
        EXPECT_EQ(steps, c.expectedSteps);
    }
}

TEST_F(EngineTest, QuitIsSeenAtOnceBroadcastAtTheEndOfTheFrameAndStopsTheRun) {
    eng::Node::Create("N")->AddComponent<QuitWatcher>(&journal);
    int frames = 0;
    (void)engine().AddPhaseHook(eng::Phase::Update, [&] {
        // Quit is called in the middle of frame 3; that frame still runs to its end and counts, so
        // Run returns 3.
        if (++frames == 3) {
            eng::Engine::Quit();
            EXPECT_TRUE(eng::Engine::IsQuitting());
            EXPECT_TRUE(journal.empty()) << "OnApplicationQuit waits for the end of the frame";
        }
    });
    eng::HeadlessPlatform platform;
    // Without limits, Quit is the one thing that ends this run.
    EXPECT_EQ(engine().Run(platform, {}), 3);
    EXPECT_EQ(journal, (Journal{"Quit(quitting)"}));
    // Shutdown destroys the scene's objects but does not send OnApplicationQuit again.
    engine().Shutdown();
    EXPECT_EQ(journal, (Journal{"Quit(quitting)", "OnDestroy(quitting)"}));
    EXPECT_EQ(eng::SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(EngineTest, ShutdownAfterALimitSendsQuitOnce) {
    eng::Node::Create("N")->AddComponent<QuitWatcher>(&journal);
    eng::HeadlessPlatform platform;
    eng::RunLimits limits;
    limits.frames = 5;
    EXPECT_EQ(engine().Run(platform, limits), 5);
    engine().Shutdown();
    // A repeated call must find nothing left to do: neither callback is recorded twice.
    engine().Shutdown();
    EXPECT_EQ(journal, (Journal{"Quit(quitting)", "OnDestroy(quitting)"}));
}

TEST_F(EngineTest, RunStopsAtTheLimit) {
    struct Case {
        const char* name;
        std::optional<double> seconds;
        std::optional<std::int64_t> frames;
        std::int64_t expected;
    };
    // A minute must give exactly 3600 frames, so summed steps of 1/60 s may not drift by a frame.
    // With both limits set, 10 frames come before the 60 that one second needs. A limit of zero
    // stops the run before its first frame.
    const Case cases[] = {
        {"frames", std::nullopt, 7, 7},
        {"one second at 60 fps", 1.0, std::nullopt, 60},
        {"a minute of game time", 60.0, std::nullopt, 3600},
        {"the first limit reached wins", 1.0, 10, 10},
        {"zero frames", std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engtest::ResetEngine();
        eng::HeadlessPlatform platform;
        EXPECT_EQ(engine().Run(platform, {c.seconds, c.frames}), c.expected);
        EXPECT_EQ(eng::Time::frameCount(), c.expected);
    }
}

TEST_F(EngineTest, RunOnTheVirtualClockAdvancesRealTimeByTheSteps) {
    // Four steps of 0.5 s make 2 s of real time, however fast the test itself runs.
    eng::HeadlessPlatform platform(0.5f);
    (void)engine().Run(platform, {std::nullopt, 4});
    EXPECT_TRUE(eng::Time::IsVirtual());
    EXPECT_DOUBLE_EQ(eng::Time::realtimeSinceStartup(), 2.0);
}

TEST_F(EngineTest, AScopedPhaseHookGoesWithItsConnectionAndNeverTouchesALaterHook) {
    int scoped = 0;
    int later = 0;
    {
        eng::Connection hook = engine().ConnectPhaseHook(eng::Phase::Update, [&] { ++scoped; });
        Step();
        EXPECT_EQ(scoped, 1);
    }
    Step();
    EXPECT_EQ(scoped, 1) << "gone with its connection";

    eng::Connection stale = engine().ConnectPhaseHook(eng::Phase::Update, [&] { ++scoped; });
    // The reset removes the hook while stale still refers to it. If a handle could match a hook
    // added later, the Disconnect below would remove the wrong one.
    engtest::ResetEngine();
    (void)engine().AddPhaseHook(eng::Phase::Update, [&] { ++later; });
    stale.Disconnect(); // its hook went with the reset; the new one stays
    Step();
    EXPECT_EQ(later, 1);
    EXPECT_EQ(scoped, 1);
}
