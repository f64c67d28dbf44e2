/*
 * Runs a recording tween case through its life: start, optional delay, steps, completion or kill.
 * The runner validates the case, calls Invoke with a state going from 0 to 1, then
 * DefaultComplete, then the OnComplete callback. Probe and the callback write to one shared log,
 * so the tests can check the order of these calls as well as their number.
 */
#include "kit/tween/TweenCase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/KitFixture.h"

namespace {

/// Records what the runner calls, in order.
class Probe final : public kit::TweenCase {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<float> states;
    std::vector<float> eased;
    bool valid = true;

protected:
    // Stores the raw state and the eased value as a pair, so a test can check one against the
    // other.
    void Invoke() override {
        states.push_back(state());
        eased.push_back(Interpolate(state()));
        log->push_back("invoke");
    }
    void DefaultComplete() override { log->push_back("default complete"); }
    bool Validate() override { return valid; }
};

class TweenCaseTest : public kittest::KitFixture {
protected:
    // The probe's log pointer and its callback both refer to the fixture, so a probe must not be
    // stepped after the fixture is gone.
    std::shared_ptr<Probe> Make(float duration) {
        auto probe = std::make_shared<Probe>();
        probe->log = &m_log;
        probe->SetDuration(duration).OnComplete([this] { m_log.push_back("callback"); });
        return probe;
    }
    std::vector<std::string> m_log;
};

} // namespace

TEST_F(TweenCaseTest, StateRunsFromZeroToOneThenCompletionStepThenCallback) {
    auto probe = Make(0.5f);
    probe->SetEasing(eng::Ease::InQuad).StartTween();
    EXPECT_TRUE(m_log.empty()) << "nothing runs inside StartTween";
    StepTime(0.25);
    ASSERT_FALSE(probe->states.empty());
    // 0.25 s of 0.5 s is a state of 0.5. The tolerance of 0.04 equals 0.02 s of this tween and
    // leaves room for the time being cut into whole frames.
    EXPECT_NEAR(probe->state(), 0.5f, 0.04f);
    // InQuad is the square of the state, so a state of 0.5 must give about 0.25.
    EXPECT_NEAR(probe->eased.back(), probe->state() * probe->state(), 1e-5f);
    StepTime(0.3);
    EXPECT_TRUE(probe->IsCompleted());
    EXPECT_FALSE(probe->IsActive());
    EXPECT_EQ(probe->states.back(), 1.0f) << "the last step sees the end";
    // At least one invoke plus the two completion entries; this also guards the size() - 2 index
    // below.
    ASSERT_GE(m_log.size(), 3u);
    EXPECT_EQ(m_log[m_log.size() - 2], "default complete");
    EXPECT_EQ(m_log.back(), "callback");
    for (std::size_t i = 1; i < probe->states.size(); ++i) {
        EXPECT_GE(probe->states[i], probe->states[i - 1]);
    }
}

TEST_F(TweenCaseTest, KillStopsStepsWithoutCompletion) {
    auto probe = Make(1.0f);
    probe->StartTween();
    StepTime(0.2);
    const std::size_t steps = probe->states.size();
    probe->Kill();
    // Takes the clock to 1.7 s, well past the 1 s length, so a completion that was merely late
    // would show up here.
    StepTime(1.5);
    EXPECT_EQ(probe->states.size(), steps);
    EXPECT_TRUE(probe->IsKilled());
    EXPECT_FALSE(probe->IsCompleted());
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "callback"), 0);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "default complete"), 0);
}

TEST_F(TweenCaseTest, InvalidCaseIsKilledBeforeItsStep) {
    auto probe = Make(1.0f);
    probe->valid = false;
    probe->StartTween();
    Step(3);
    EXPECT_TRUE(probe->IsKilled());
    // An empty log shows that validation comes before Invoke, and that the kill it causes skips
    // both completion steps.
    EXPECT_TRUE(m_log.empty());
}

TEST_F(TweenCaseTest, CompleteJumpsToTheEndAtOnce) {
    auto probe = Make(10.0f);
    probe->StartTween();
    Step();
    // Only one frame of the 10 s has passed. The checks follow with no step between, so the final
    // Invoke at state 1 and the callback must both run inside Complete.
    probe->Complete();
    EXPECT_EQ(probe->states.back(), 1.0f);
    EXPECT_EQ(m_log.back(), "callback");
    Step(5);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "callback"), 1) << "the callback runs once";
}

TEST_F(TweenCaseTest, ZeroLengthCaseCompletesOnTheNextUpdate) {
    auto probe = Make(0.0f);
    probe->StartTween();
    EXPECT_FALSE(probe->IsCompleted());
    Step();
    EXPECT_TRUE(probe->IsCompleted());
    EXPECT_EQ(m_log.back(), "callback");
}

TEST_F(TweenCaseTest, RunningCaseOutlivesItsLastHolderAndDelaysCountFromTheStart) {
    std::weak_ptr<Probe> weak;
    {
        auto probe = Make(0.1f);
        probe->SetDelay(0.2f).StartTween();
        // The block's end drops the test's only strong reference, so from here on the running
        // tween alone keeps the probe alive.
        weak = probe;
    }
    StepTime(0.15);
    ASSERT_FALSE(weak.expired());
    EXPECT_TRUE(weak.lock()->states.empty()) << "still in its delay";
    // The clock reaches 0.4 s, past the 0.2 s delay plus the 0.1 s duration.
    StepTime(0.25);
    EXPECT_EQ(m_log.back(), "callback");
    Step(2);
    EXPECT_TRUE(weak.expired()) << "freed once it ended";
}

TEST_F(TweenCaseTest, UnscaledCaseRunsWhileTheGameIsPaused) {
    auto scaled = Make(0.2f);
    auto unscaled = Make(0.2f);
    unscaled->SetUnscaled(true);
    scaled->StartTween();
    unscaled->StartTween();
    // The scale changes after both cases have started, so it has to take effect on a tween that is
    // already running.
    eng::Time::SetTimeScale(0.0f);
    StepTime(0.5);
    EXPECT_TRUE(unscaled->IsCompleted());
    EXPECT_FALSE(scaled->IsCompleted());
}
