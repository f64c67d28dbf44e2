// A fresh clock and timer manager per test, and a frame step.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "framework/core/TimerManager.h"

class TimerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetConsole(false);
        eng::Time::Reset();
        BrineFramework::Timer::TimerManager::Instance().Reset();
    }
    void TearDown() override {
        BrineFramework::Timer::TimerManager::Instance().Reset();
        eng::Time::Reset();
    }
    /// One frame of the given length, then the manager's pass.
    static void Frame(float seconds) {
        eng::Time::Advance(seconds);
        Manager().Update();
    }
    static BrineFramework::Timer::TimerManager& Manager() { return BrineFramework::Timer::TimerManager::Instance(); }
};
