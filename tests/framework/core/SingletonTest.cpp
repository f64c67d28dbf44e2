/*
 * Tests the Singleton base class: the first Instance() call builds the object, and later or
 * simultaneous calls get that same one. Both test types count their constructions, so a second
 * build would show.
 */
#include "framework/core/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

using BrineFramework::Singleton;

namespace {

std::atomic<int> g_constructed{0};

class Counted : public Singleton<Counted> {
public:
    int value = 0;

private:
    // The base class builds the object, so it needs access to the private constructor.
    friend class Singleton<Counted>;
    Counted() { g_constructed.fetch_add(1); }
};

struct Racer : Singleton<Racer> {
    Racer() { ++built; }
    static inline std::atomic<int> built{0};
};

} // namespace

TEST(Singleton, FirstUseCreatesTheOneInstanceAndLaterUsesShareIt) {
    Counted& first = Counted::Instance();
    first.value = 42;
    EXPECT_EQ(&Counted::Instance(), &first);
    EXPECT_EQ(Counted::Instance().value, 42);
    EXPECT_EQ(g_constructed.load(), 1);
}

TEST(Singleton, ThreadsRacingOnFirstUseBuildOneInstance) {
    constexpr int THREADS = 8;
    std::latch start(THREADS);
    std::vector<Racer*> seen(THREADS, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i) {
        threads.emplace_back([&, i] {
            // Holds the threads until the eighth arrives, so that their first calls come as close
            // together as possible.
            start.arrive_and_wait();
            // Each thread writes only its own slot and is joined before the slots are read, so no
            // lock is needed.
            seen[static_cast<std::size_t>(i)] = &Racer::Instance();
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(Racer::built.load(), 1);
    for (Racer* r : seen) {
        EXPECT_EQ(r, seen.front());
    }
}
