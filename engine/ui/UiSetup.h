// Setting the UI up: component registration and the frame-loop hooks of input and UI.
#pragma once

#include "engine/app/Engine.h"

namespace eng {

struct UiInstallation {
    PhaseHookHandle input; ///< Input::Update
    PhaseHookHandle ui;    ///< canvases, layout, selectable states, pointer routing
};

/// Registers the UI, camera and collider components with the component registry (safe to repeat).
void RegisterUiComponents();

/// Registers the components, then hooks Input::Update into the Input phase and, in the UI phase,
/// Canvas::ForceUpdateCanvases, Selectable::RefreshAll and EventSystem::Process. Call once per
/// engine (the program at start-up, a test after resetting the engine).
UiInstallation InstallUi(Engine& engine);

} // namespace eng
