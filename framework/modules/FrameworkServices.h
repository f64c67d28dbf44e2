// The framework's part of the program's wiring: its component types and its per-frame timers.
#pragma once

#include "engine/app/Engine.h"

namespace BrineFramework {

/// Registers the framework's component types (safe to repeat) and, while it lives, advances the
/// framework timers once a frame after every component's Update.
class FrameworkServices {
public:
    explicit FrameworkServices(eng::Engine& engine);
    ~FrameworkServices();
    FrameworkServices(const FrameworkServices&) = delete;
    FrameworkServices& operator=(const FrameworkServices&) = delete;

    /// The component types of the module host, its modules and the starter.
    static void RegisterComponents();

private:
    eng::Engine& m_engine;
    eng::PhaseHookHandle m_timers;
};

} // namespace BrineFramework
