// The main-thread dispatch queue: other threads post work, the frame loop pumps it.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace eng {

/// Work posted from any thread runs on the thread that calls Pump (the frame loop, once a frame).
class MainThread {
public:
    /// Queues work; thread-safe. Empty functions are ignored.
    static void Post(std::function<void()> work);

    /// Runs everything posted before this call began, in posting order, on the calling thread.
    /// Work posted while pumping waits for the next pump. An exception thrown by work is logged
    /// and the pump goes on. Returns the number of items run.
    static std::size_t Pump();

    /// Blocks until something is queued or the wait ends; true when work is queued.
    /// For headless tools and tests that wait on other threads without sleeping.
    static bool WaitForWork(std::chrono::milliseconds maxWait);

    [[nodiscard]] static std::size_t PendingCount();

    /// Drops queued work without running it (shutdown and tests).
    static void Clear();
};

} // namespace eng
