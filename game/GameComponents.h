// Registers every scene component type the game's scenes and view assets may name, below the framework's.
#pragma once

namespace GameComponents {

/// The kit's, the animation stand-ins' and the game's own; safe to call more than once.
void Register();

} // namespace GameComponents
