// Fixture for task tests: a fresh clock and scheduler, and frames stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/task/Tasks.h"
#include "engine/time/Time.h"

namespace eng::test {

class TaskFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Time::Reset();
        TaskScheduler::Main().Reset();
    }
    void TearDown() override {
        TaskScheduler::Main().Reset();
        Time::Reset();
    }
    /// One frame of the loop: the clock advances, then the task phase runs.
    static void Frame(float seconds = 0.1f) {
        Time::Advance(seconds);
        TaskScheduler::Main().Tick();
    }
    static void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }
    static TaskScheduler& Scheduler() { return TaskScheduler::Main(); }
};

/// Sets a flag when destroyed: shows that a coroutine frame was freed.
struct FrameProbe {
    bool* destroyed;
    explicit FrameProbe(bool* flag) : destroyed(flag) {}
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;
    ~FrameProbe() { *destroyed = true; }
};

} // namespace eng::test
