// Registration of the framework's UI components with the component registry.
#pragma once

namespace BrineFramework {

/// Registers the framework's controls and small components under their class names, so view
/// assets and scenes can carry them. Safe to repeat; call at start-up after the toolkit's own.
void RegisterFrameworkUiComponents();

} // namespace BrineFramework
