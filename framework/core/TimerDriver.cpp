/*
 * Keeps one scene component driving the timers: Ensure finds or makes it, the shared s_driver
 * names the one in charge, and that one runs the manager's Update each frame while another returns
 * early.
 */
#include "framework/core/TimerDriver.h"

#include "engine/app/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/TimerManager.h"

namespace BrineFramework {

namespace {

constexpr const char* NODE_NAME = "TimerManager";

} // namespace

TimerDriver* TimerDriver::Ensure() {
    if (eng::Engine::IsQuitting()) {
        return nullptr;
    }
    TimerDriver* driver = s_driver.GetAlive();
    if (driver == nullptr) {
        driver = eng::SceneManager::FindObjectOfType<TimerDriver>();
    }
    if (driver == nullptr) {
        driver = eng::Node::Create(NODE_NAME)->AddComponent<TimerDriver>();
    }
    if (!driver->IsDriving()) {
        s_driver = driver;
    }
    // The root is handed over, not the driver's own node, so a driver found under a parent keeps
    // its whole tree.
    eng::DontDestroyOnLoad(driver->node()->root());
    return driver;
}

void TimerDriver::Awake() {
    if (s_driver.GetAlive() == nullptr) {
        s_driver = this;
    }
}

void TimerDriver::Update() {
    if (!IsDriving()) {
        // The driving one is gone (its scene unloaded): this one takes over.
        if (s_driver.GetAlive() != nullptr) {
            // Without this return, two living drivers would each run the manager in the same
            // frame.
            return;
        }
        s_driver = this;
    }
    Timer::TimerManager::Instance().Update();
}

} // namespace BrineFramework
