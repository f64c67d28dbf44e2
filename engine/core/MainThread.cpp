/*
 * Collects work from other threads in one locked queue and runs it on whichever thread calls Pump.
 * Post appends and wakes waiters, WaitForWork blocks without taking anything, and Pump or Clear
 * empties the queue by swapping it out. Work therefore runs, or is destroyed, with the mutex free
 * and may itself call Post.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Log.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/StaticResets.h"

namespace eng {
namespace {

struct Queue {
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<std::function<void()>> items;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

// Stops exceptions here, so one failing item does not cost the rest of the batch its turn.
void RunOne(std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        Log::Error(std::string("MainThread: posted work threw: ") + e.what());
    } catch (...) {
        Log::Error("MainThread: posted work threw an unknown exception");
    }
}

} // namespace

void MainThread::Post(std::function<void()> work) {
    if (!work) {
        return;
    }
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        q.items.push_back(std::move(work));
    }
    q.posted.notify_all();
}

std::size_t MainThread::Pump() {
    Queue& q = TheQueue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        // The swap fixes this batch: items posted while it runs land in the emptied queue.
        batch.swap(q.items);
    }
    for (auto& work : batch) {
        RunOne(work);
    }
    return batch.size();
}

bool MainThread::WaitForWork(std::chrono::milliseconds maxWait) {
    Queue& q = TheQueue();
    std::unique_lock lock(q.mutex);
    // The predicate is checked before waiting and after each wake, so work already queued returns
    // at once and a spurious wake does not end the wait.
    return q.posted.wait_for(lock, maxWait, [&] { return !q.items.empty(); });
}

std::size_t MainThread::PendingCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.items.size();
}

void MainThread::Clear() {
    Queue& q = TheQueue();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.items);
    }
    // Destroyed outside the lock: a captured object's destructor may post.
}

} // namespace eng

namespace {
const eng::StaticResetEntry s_staticReset("eng::MainThread", &eng::MainThread::Clear, eng::StaticResets::Layer::Engine);
} // namespace
