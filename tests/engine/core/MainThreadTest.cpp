/*
 * Exercises a process-wide queue that lets any thread hand work to the thread that pumps it. Post
 * stores a callable, Pump runs what was waiting and returns how many items it ran, and WaitForWork
 * blocks until something is queued or the time runs out. The lambdas capture locals by reference,
 * so they must be pumped or cleared before those locals go out of scope.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// The queue is static and outlives each test, so it is emptied on both sides to keep leftover work
// from reaching another test.
class MainThread : public ::testing::Test {
protected:
    void SetUp() override { eng::MainThread::Clear(); }
    void TearDown() override { eng::MainThread::Clear(); }
};

} // namespace

TEST_F(MainThread, PumpRunsPostsInOrderOnTheCallingThread) {
    std::vector<int> order;
    std::thread::id ranOn;
    eng::MainThread::Post([&] { order.push_back(1); });
    eng::MainThread::Post([&] {
        order.push_back(2);
        ranOn = std::this_thread::get_id();
    });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(eng::MainThread::Pump(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(eng::MainThread::Pump(), 0u);
}

TEST_F(MainThread, PostDuringPumpWaitsForTheNextPump) {
    int nested = 0;
    // The inner post lands while Pump is running. Holding it for the next call keeps work that
    // reposts itself from trapping Pump in an endless loop.
    eng::MainThread::Post([&] { eng::MainThread::Post([&] { ++nested; }); });
    eng::MainThread::Pump();
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(eng::MainThread::PendingCount(), 1u);
    eng::MainThread::Pump();
    EXPECT_EQ(nested, 1);
}

TEST_F(MainThread, ThrowingWorkIsLoggedAndTheRestStillRuns) {
    eng::Log::SetConsole(false);
    eng::LogCapture capture;
    bool after = false;
    eng::MainThread::Post([] { throw std::runtime_error("boom"); });
    eng::MainThread::Post([&] { after = true; });
    // The item that threw still counts as run, hence 2. Its exception is logged and does not leave
    // Pump.
    EXPECT_EQ(eng::MainThread::Pump(), 2u);
    EXPECT_TRUE(after);
    EXPECT_TRUE(capture.Contains("boom"));
    eng::Log::SetConsole(true);
}

TEST_F(MainThread, PostsFromManyThreadsAllArrive) {
    constexpr int THREADS = 8;
    constexpr int PER_THREAD = 500;
    std::vector<std::thread> threads;
    int count = 0;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < PER_THREAD; ++i) {
                // The counter needs no lock or atomic: the posting threads only queue this lambda,
                // and the increments all run inside Pump on the test's thread.
                eng::MainThread::Post([&] { ++count; });
            }
        });
    }
    // Joining first makes sure that all 4000 posts are queued before the single Pump.
    for (auto& t : threads) {
        t.join();
    }
    eng::MainThread::Pump();
    EXPECT_EQ(count, THREADS * PER_THREAD);
}

TEST_F(MainThread, WaitForWorkWakesOnAPostFromAnotherThread) {
    // With an empty queue and no time to wait, the call reports that there is no work.
    EXPECT_FALSE(eng::MainThread::WaitForWork(std::chrono::milliseconds(0)));
    bool ran = false;
    std::thread poster([&] { eng::MainThread::Post([&] { ran = true; }); });
    // Ten seconds is only an upper limit. The call succeeds whether the post comes before the wait
    // or during it.
    EXPECT_TRUE(eng::MainThread::WaitForWork(std::chrono::seconds(10)));
    poster.join();
    eng::MainThread::Pump();
    EXPECT_TRUE(ran);
}

TEST_F(MainThread, ClearDropsQueuedWork) {
    bool ran = false;
    eng::MainThread::Post([&] { ran = true; });
    // A null callable is dropped at once, so the pending count is 1 and not 2.
    eng::MainThread::Post(nullptr);
    EXPECT_EQ(eng::MainThread::PendingCount(), 1u);
    eng::MainThread::Clear();
    eng::MainThread::Pump();
    EXPECT_FALSE(ran);
}
