// The thread-safe event: changes from several threads at once lose nothing; dead listeners are skipped.
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(SyncEvent, ConcurrentAddsAndRemovesLoseNoChange) {
    eng::SyncEvent<int> list;
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 100;
    std::vector<eng::SyncEvent<int>::Handler> keep;
    // The handlers are built before the threads start, so the vector is only read while they run
    // and needs no lock.
    for (int i = 0; i < THREADS * PER_THREAD; ++i) {
        keep.emplace_back([](int) {});
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i) {
                // Each thread has its own block of 100 handlers, so thread 2 uses 200 to 299 and
                // no two threads remove the same one.
                list.Add(keep[t * PER_THREAD + i]);
                list.Add([](int) {});
                // Calling the list here mixes dispatches with changes from the other threads.
                list.Invoke(i);
            }
            for (int i = 0; i < PER_THREAD; ++i) {
                EXPECT_TRUE(list.Remove(keep[t * PER_THREAD + i]));
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    // 800 handlers go in and the 400 kept ones come out, so 400 unnamed ones must remain.
    EXPECT_EQ(list.Count(), static_cast<std::size_t>(THREADS * PER_THREAD));
}

TEST(SyncEvent, HandlerWhoseGuardFailsIsSkipped) {
    eng::SyncEvent<> list;
    bool alive = false;
    int calls = 0;
    eng::SyncEvent<>::Handler guarded = [&] { ++calls; };
    guarded.SetGuard([&] { return alive; });
    list.Add(guarded);
    list.Invoke();
    EXPECT_EQ(calls, 0);
    // A failed guard only skips the handler here and leaves it listed, so it runs once the guard
    // passes again. The plain event drops such a listener.
    alive = true;
    list.Invoke();
    EXPECT_EQ(calls, 1);
}
